#pragma once
// The library's one trace log: a text file and/or a list window beside the printer's
// description file, and a message box for errors the user must see.
//
//   TRACE_HERE();
//   Trace(TraceLevelInfo, L"loaded %d features from %ls", count, path);

#include <windows.h>

#include <cstddef>
#include <fstream>

#include "base/ResultCodes.h"

enum TraceLevel : int {
    TraceLevelDetail = 0,
    TraceLevelInfo = 1,
    TraceLevelWarning = 2,
    TraceLevelError = 3, // also shown to the user in a message box
};

// String resources of the log's module.
constexpr UINT ErrorCaptionStringId = 12;     // caption of every error box
constexpr UINT LogFileErrorStringId = 71;     // the log file cannot be opened
constexpr int ErrorMessageBaseId = 5000;      // messages of result codes: 5000 to 10450
constexpr int ErrorMessageClassStep = 500;    // ids per class of result codes
constexpr int ErrorMessageClassCount = 10;    // classes 0x10000 to 0xA0000 have their own ids
constexpr int ErrorMessageLastOffset = 450;   // higher low words share the base message

class TraceLog {
public:
    static constexpr size_t SourceFileSize = 260; // bytes; at most 259 characters are kept
    static constexpr size_t CaptionSize = 125;
    static constexpr size_t TextSize = 256;
    static constexpr size_t WidePrefixSize = 281;
    static constexpr size_t PrefixSize = 280;     // narrow prefix, at most 279 characters
    static constexpr size_t MessageSize = 128;    // at most 127 characters of a message
    static constexpr size_t WindowLineSize = 128; // at most 127 characters of a window line

    // logPath may be none or empty: the file sink then has no file.
    TraceLog(HMODULE module, const char* logPath, bool windowSink, bool fileSink, int threshold);
    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    void SetLocation(const char* sourceFile, int line);
    void SetLine(int line) { line_ = line; }

    // Whether a message of the level is written at all: callers skip formatting otherwise.
    bool Accepts(int level) const { return level >= threshold_; }

    void WriteTraceLine(int level, const wchar_t* message);
    void WriteErrorLine(Result code, const wchar_t* message);
    int ShowResourceMessage(UINT textId, UINT captionId, UINT flags);

    HWND Window() const { return window_; }
    // The log's own reference on its module's library (none without one).
    HMODULE Module() const { return module_; }
    bool HasFile() const { return file_.is_open(); }

private:
    void OpenFile(const char* logPath);
    void OpenWindow();
    void WriteLine(const char* prefix, const wchar_t* message);

    HMODULE module_ = nullptr;
    DWORD windowSink_ = 0;
    DWORD fileSink_ = 0;
    int threshold_ = TraceLevelError;
    std::ofstream file_;
    int line_ = 0;
    char sourceFile_[SourceFileSize] = {};
    HWND window_ = nullptr;
    wchar_t caption_[CaptionSize] = {};
    wchar_t text_[TextSize] = {};
    wchar_t prefix_[WidePrefixSize] = {};
};

// Opens the library's log beside the description file. descriptionPath (pathSize characters)
// receives the settings file's path. Logs are counted: a create that answers true counted one
// user, whom exactly one destroy counts down; the last destroy deletes the log. A destroy with no
// user counted does nothing.
bool CreateTraceLog(HMODULE module, wchar_t* descriptionPath, size_t pathSize, int variant);
void DestroyTraceLog();
TraceLog* GetTraceLog();

void SetTraceLocation(const char* sourceFile, int line);
void SetTraceLine(int line);
void Trace(int level, const wchar_t* format, ...);
void ReportError(Result code, const wchar_t* format, ...);

// String id of the message that explains a result code.
int ErrorMessageId(Result code);

// Message box with texts from the log's module; answers MessageBoxW's result.
int ShowResourceMessage(UINT textId, UINT captionId, UINT flags);

#define TRACE_HERE() SetTraceLocation(__FILE_NAME__, __LINE__)
