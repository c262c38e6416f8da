#include "base/TraceLog.h"

#include <cstdarg>
#include <cstdint>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"

namespace {

// The library's log and the number of creates not yet matched by a destroy.
TraceLog* traceLog = nullptr;
int traceLogUsers = 0;

constexpr size_t SidePathSize = MAX_PATH; // settings and log paths, in bytes or characters
constexpr size_t SettingValueSize = 20;

// Result codes: the low word numbers the message within its class; bits 12 to 23 name the class.
constexpr uint32_t ErrorNumberMask = 0xFFFFu;
constexpr uint32_t ErrorClassMask = 0xFFF000u;
constexpr uint32_t ErrorClassUnit = 0x10000u;

const char* LevelLabel(int level)
{
    static const char* const labels[] = {TraceLevelLabel0, TraceLevelLabel1, TraceLevelLabel2, TraceLevelLabel3};
    if (level < TraceLevelDetail) {
        level = TraceLevelDetail;
    }
    if (level > TraceLevelError) {
        level = TraceLevelError;
    }
    return labels[level];
}

const char* LogExtension(int variant)
{
    switch (variant) {
    case 1:
        return TraceLogExtension1;
    case 2:
        return TraceLogExtension2;
    default:
        return TraceLogExtension;
    }
}

// Converts a path to the ANSI code page only when all of it fits: a cut path would name
// another file.
bool PathToAnsi(const wchar_t* path, char* out, size_t outSize)
{
    int needed = WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0 || static_cast<size_t>(needed) > outSize) {
        return false;
    }
    WideToAnsi(out, outSize, path);
    return true;
}

// Where the file name's extension begins, or the end of the path when it has none. A '.' in a
// folder name is not an extension.
size_t ExtensionStart(const char* path)
{
    size_t length = TextLength(path);
    for (size_t i = length; i > 0; --i) {
        char c = path[i - 1];
        if (c == '\\' || c == '/') {
            break;
        }
        if (c == '.') {
            return i - 1;
        }
    }
    return length;
}

// The path with its extension replaced; false (and out empty) when the result does not fit.
bool ReplaceExtension(const char* path, const char* extension, char* out, size_t outSize)
{
    out[0] = 0;
    size_t stem = ExtensionStart(path);
    if (stem + TextLength(extension) + 1 > outSize) {
        return false;
    }
    CopyText(out, stem + 1, path);
    AppendText(out, outSize, extension);
    return true;
}

bool ReadSwitch(const wchar_t* settingsPath, const wchar_t* key)
{
    wchar_t value[SettingValueSize] = {};
    GetPrivateProfileStringW(TraceSettingsSection, key, EmptyText, value, SettingValueSize, settingsPath);
    return TextEqualsNoCase(value, OnLabelText);
}

// Level names are compared exactly; any other text, the default included, means errors only.
int ThresholdFromText(const wchar_t* text)
{
    if (TextEquals(text, TraceLevelName0)) {
        return TraceLevelDetail;
    }
    if (TextEquals(text, TraceLevelName1)) {
        return TraceLevelInfo;
    }
    if (TextEquals(text, TraceLevelName2)) {
        return TraceLevelWarning;
    }
    return TraceLevelError;
}

int ReadThreshold(const wchar_t* settingsPath)
{
    wchar_t value[SettingValueSize] = {};
    GetPrivateProfileStringW(TraceSettingsSection, TraceLevelKey, TraceLevelDefaultText, value, SettingValueSize,
                             settingsPath);
    return ThresholdFromText(value);
}

struct TraceSettings {
    bool windowSink = false;
    bool fileSink = false;
    int threshold = TraceLevelError;
    char logPath[SidePathSize] = {};
};

// Reads the settings file beside the description file and hands its path back in the caller's
// buffer. A path that does not fit leaves the caller's buffer as it was and the log without a
// settings file (sinks off) or without a log file.
TraceSettings ReadTraceSettings(wchar_t* descriptionPath, size_t pathSize, int variant)
{
    TraceSettings settings;
    settings.threshold = ThresholdFromText(TraceLevelDefaultText);
    char description[SidePathSize];
    if (!CHECK_ARG(descriptionPath != nullptr) || !PathToAnsi(descriptionPath, description, SidePathSize)) {
        return settings;
    }
    char settingsAnsi[SidePathSize];
    if (!ReplaceExtension(description, TraceSettingsExtension, settingsAnsi, SidePathSize)) {
        return settings;
    }
    wchar_t settingsPath[SidePathSize];
    AnsiToWide(settingsPath, SidePathSize, settingsAnsi);
    if (TextLength(settingsPath) < pathSize) {
        CopyText(descriptionPath, pathSize, settingsPath);
    }
    settings.windowSink = ReadSwitch(settingsPath, TraceWindowKey);
    settings.fileSink = ReadSwitch(settingsPath, TraceFileKey);
    settings.threshold = ReadThreshold(settingsPath);
    ReplaceExtension(description, LogExtension(variant), settings.logPath, SidePathSize);
    return settings;
}

// Loads a string resource, or takes the fallback when there is no module or no such string.
void LoadText(HMODULE module, UINT id, wchar_t* buffer, size_t size, const wchar_t* fallback)
{
    if (module != nullptr && LoadStringW(module, id, buffer, static_cast<int>(size)) > 0) {
        return;
    }
    CopyText(buffer, size, fallback);
}

// The log outlives the context whose resource library it was given (another context may still
// use it), so it holds a reference of its own on that library: none when there is no library or
// the reference cannot be taken.
HMODULE HoldModule(HMODULE module)
{
    HMODULE held = nullptr;
    if (module == nullptr
        || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(module), &held)) {
        return nullptr;
    }
    return held;
}

} // namespace

TraceLog::TraceLog(HMODULE module, const char* logPath, bool windowSink, bool fileSink, int threshold)
    : module_(HoldModule(module)), windowSink_(windowSink), fileSink_(fileSink), threshold_(threshold)
{
    // Without the resource library there are no message texts: such a log keeps no file and no
    // window, and only its level-3 boxes remain.
    if (!CHECK_ARG(module_ != nullptr)) {
        windowSink_ = 0;
        fileSink_ = 0;
        return;
    }
    if (fileSink_ != 0) {
        OpenFile(logPath);
    }
    if (windowSink_ != 0) {
        OpenWindow();
    }
}

TraceLog::~TraceLog()
{
    if (file_.is_open()) {
        file_.close();
    }
    if (window_ != nullptr && IsWindow(window_)) {
        DestroyWindow(window_);
    }
    if (module_ != nullptr) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
}

void TraceLog::OpenFile(const char* logPath)
{
    if (logPath != nullptr && *logPath != 0) {
        file_.open(logPath, std::ios::out | std::ios::trunc);
    }
    if (!file_.is_open()) {
        fileSink_ = 0;
        ShowResourceMessage(LogFileErrorStringId, ErrorCaptionStringId, 0);
    }
}

void TraceLog::OpenWindow()
{
    window_ = CreateWindowExW(0, TraceWindowClassName, TraceWindowTitle, WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_VSCROLL,
                              CW_USEDEFAULT, CW_USEDEFAULT, 600, 420, nullptr, nullptr, module_, nullptr);
    if (window_ == nullptr) {
        windowSink_ = 0;
    }
}

void TraceLog::SetLocation(const char* sourceFile, int line)
{
    CopyText(sourceFile_, SourceFileSize, sourceFile);
    line_ = line;
}

// Writes one line to the open sinks and leaves the prefix in wide form for a message box.
void TraceLog::WriteLine(const char* prefix, const wchar_t* message)
{
    AnsiToWide(prefix_, WidePrefixSize, prefix);
    if (fileSink_ != 0 && file_.is_open()) {
        // A character of a double-byte code page takes two bytes.
        char ansi[2 * MessageSize];
        WideToAnsi(ansi, sizeof ansi, message);
        file_ << prefix << ansi << '\n';
        file_.flush();
    }
    if (windowSink_ != 0 && window_ != nullptr) {
        wchar_t line[WindowLineSize];
        CopyText(line, WindowLineSize, prefix_);
        AppendText(line, WindowLineSize, message);
        SendMessageW(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
}

void TraceLog::WriteTraceLine(int level, const wchar_t* message)
{
    if (!CHECK_ARG(message != nullptr) || !Accepts(level)) {
        return;
    }
    bool showBox = level >= TraceLevelError;
    if (fileSink_ == 0 && windowSink_ == 0 && !showBox) {
        return;
    }
    char prefix[PrefixSize];
    FormatText(prefix, PrefixSize, TraceLocationFormat, sourceFile_, line_);
    AppendText(prefix, PrefixSize, LevelLabel(level));
    AppendText(prefix, PrefixSize, TraceSeparatorText);
    WriteLine(prefix, message);
    if (showBox) {
        MessageBoxW(nullptr, message, prefix_, MB_ICONHAND);
    }
}

// Errors are written whatever the threshold, and the user always sees the code's message.
void TraceLog::WriteErrorLine(Result code, const wchar_t* message)
{
    if (fileSink_ != 0 || windowSink_ != 0) {
        char prefix[PrefixSize];
        FormatText(prefix, PrefixSize, TraceErrorFormat, static_cast<unsigned>(code), sourceFile_, line_);
        WriteLine(prefix, message != nullptr ? message : EmptyText);
    }
    ShowResourceMessage(static_cast<UINT>(ErrorMessageId(code)), ErrorCaptionStringId, MB_ICONHAND);
}

int TraceLog::ShowResourceMessage(UINT textId, UINT captionId, UINT flags)
{
    LoadText(module_, textId, text_, TextSize, MessageFallbackText);
    LoadText(module_, captionId, caption_, CaptionSize, CaptionFallbackText);
    return MessageBoxW(nullptr, text_, caption_, flags);
}

// One log serves the whole library however many contexts the host opens. Each create replaces
// the log (so the settings of the latest printer apply, and the old log is deleted, never
// leaked) and counts one more user; each destroy of a context that counted itself counts one
// down, and only the last deletes the log, so closing one context never takes the log from
// another that is still open.
bool CreateTraceLog(HMODULE module, wchar_t* descriptionPath, size_t pathSize, int variant)
{
    TraceSettings settings = ReadTraceSettings(descriptionPath, pathSize, variant);
    // The old log goes first (the new one opens the same file and window title), and it is
    // unhooked before it is deleted: whatever the new log traces while it is made must not
    // reach the old one.
    TraceLog* old = traceLog;
    traceLog = nullptr;
    delete old;
    TraceLog* log =
        NewOrNull<TraceLog>(module, settings.logPath, settings.windowSink, settings.fileSink, settings.threshold);
    traceLog = log;
    if (!CHECK_ARG(log != nullptr)) {
        return false;
    }
    ++traceLogUsers;
    return true;
}

void DestroyTraceLog()
{
    if (traceLogUsers == 0) {
        return;
    }
    --traceLogUsers;
    if (traceLogUsers == 0) {
        TraceLog* old = traceLog;
        traceLog = nullptr;
        delete old;
    }
}

TraceLog* GetTraceLog() { return traceLog; }

void SetTraceLocation(const char* sourceFile, int line)
{
    if (traceLog != nullptr && sourceFile != nullptr) {
        traceLog->SetLocation(sourceFile, line);
    }
}

void SetTraceLine(int line)
{
    if (traceLog != nullptr) {
        traceLog->SetLine(line);
    }
}

// Most calls trace below the threshold: they are dropped before anything is formatted.
void Trace(int level, const wchar_t* format, ...)
{
    if (traceLog == nullptr || !traceLog->Accepts(level)) {
        return;
    }
    wchar_t message[TraceLog::MessageSize];
    va_list args;
    va_start(args, format);
    FormatTextV(message, TraceLog::MessageSize, format, args);
    va_end(args);
    traceLog->WriteTraceLine(level, message);
}

void ReportError(Result code, const wchar_t* format, ...)
{
    if (traceLog == nullptr) {
        return;
    }
    wchar_t message[TraceLog::MessageSize];
    va_list args;
    va_start(args, format);
    FormatTextV(message, TraceLog::MessageSize, format, args);
    va_end(args);
    traceLog->WriteErrorLine(code, message);
}

// Classes 0x10000 to 0xA0000 have 500 ids each above 5000; every other class, and every
// number above 450, shares the base message 5000.
int ErrorMessageId(Result code)
{
    uint32_t bits = static_cast<uint32_t>(code);
    uint32_t number = bits & ErrorNumberMask;
    uint32_t errorClass = bits & ErrorClassMask;
    if (number > static_cast<uint32_t>(ErrorMessageLastOffset)) {
        return ErrorMessageBaseId;
    }
    int base = ErrorMessageBaseId;
    uint32_t k = errorClass / ErrorClassUnit;
    if (errorClass % ErrorClassUnit == 0 && k >= 1 && k <= static_cast<uint32_t>(ErrorMessageClassCount)) {
        base += ErrorMessageClassStep * static_cast<int>(k);
    }
    return base + static_cast<int>(number);
}

int ShowResourceMessage(UINT textId, UINT captionId, UINT flags)
{
    if (traceLog != nullptr) {
        return traceLog->ShowResourceMessage(textId, captionId, flags);
    }
    // No log, no module: the fallback texts still tell the user something went wrong.
    wchar_t text[TraceLog::TextSize];
    wchar_t caption[TraceLog::CaptionSize];
    LoadText(nullptr, textId, text, TraceLog::TextSize, MessageFallbackText);
    LoadText(nullptr, captionId, caption, TraceLog::CaptionSize, CaptionFallbackText);
    return MessageBoxW(nullptr, text, caption, flags);
}
