#include "base/TextFile.h"

#include <cstring>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/GlobalBuffers.h"
#include "base/TraceLog.h"

namespace {

// Open modes, indexed by TextFileMode.
constexpr int OpenFlags[] = {OF_READ, OF_WRITE, OF_READWRITE};

// Extra bytes behind the factored size in the wide buffer of TextFileReadAll.
constexpr int32_t ReadAllSlack = 5;

// The ANSI form of a path, or false when it would name another file: cut to fit, or with a
// character that the code page lacks (replaced, or mapped to a look-alike).
bool ConvertPath(const wchar_t* path, char* ansi, size_t ansiSize)
{
    BOOL usedDefault = FALSE;
    const int needed = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, nullptr, 0,
                                           nullptr, &usedDefault);
    if (needed <= 0 || static_cast<size_t>(needed) > ansiSize || usedDefault)
        return false;
    const int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, ansi,
                                            static_cast<int>(ansiSize), nullptr, &usedDefault);
    return written == needed && !usedDefault;
}

} // namespace

TextFile::TextFile(const wchar_t* path)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFile %ls", path != nullptr ? path : EmptyText);
    if (!CHECK_ARG(path != nullptr))
        return;
    pathUsable_ = ConvertPath(path, path_, TextFilePathSize);
    if (!pathUsable_) {
        path_[0] = '\0';
        Trace(TraceLevelWarning, L"TextFile: path does not fit the ANSI code page: %ls", path);
    }
}

TextFile::~TextFile()
{
    CloseHandleIfOpen();
}

void TextFile::CloseHandleIfOpen()
{
    if (handle_ == 0)
        return;
    _lclose(handle_);
    handle_ = 0;
}

Result TextFile::TextFileCreate()
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileCreate %hs", path_);
    // A handle from an earlier open would leak, and keep the file from being re-created.
    CloseHandleIfOpen();
    if (!pathUsable_) {
        Trace(TraceLevelWarning, L"TextFileCreate: unusable path");
        return ResultFileNotCreated;
    }
    const HFILE handle = _lcreat(path_, 0);
    if (handle == HFILE_ERROR) {
        Trace(TraceLevelWarning, L"TextFileCreate: cannot create %hs", path_);
        return ResultFileNotCreated;
    }
    handle_ = handle;
    return ResultOk;
}

Result TextFile::TextFileOpen(int mode)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileOpen %hs mode %d", path_, mode);
    if (mode < TextFileModeRead || mode > TextFileModeReadWrite) {
        Trace(TraceLevelWarning, L"TextFileOpen: unknown mode %d", mode);
        return ResultFileBadMode;
    }
    CloseHandleIfOpen();
    if (!pathUsable_) {
        Trace(TraceLevelWarning, L"TextFileOpen: unusable path");
        return ResultFileNotOpened;
    }
    const HFILE handle = _lopen(path_, OpenFlags[mode]);
    if (handle == HFILE_ERROR) {
        Trace(TraceLevelWarning, L"TextFileOpen: cannot open %hs", path_);
        return ResultFileNotOpened;
    }
    handle_ = handle;
    return ResultOk;
}

Result TextFile::TextFileClose()
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileClose %hs", path_);
    if (handle_ == 0) {
        Trace(TraceLevelWarning, L"TextFileClose: not open");
        return ResultFileNotOpen;
    }
    CloseHandleIfOpen();
    return ResultOk;
}

Result TextFile::MeasureOpenFile(int32_t& size)
{
    _llseek(handle_, 0, FILE_BEGIN);
    const LONG end = _llseek(handle_, 0, FILE_END);
    _llseek(handle_, 0, FILE_BEGIN);
    if (end == HFILE_ERROR) {
        Trace(TraceLevelWarning, L"TextFileGetSize: cannot seek in %hs", path_);
        return ResultFailure;
    }
    // A size whose factored count does not fit is refused rather than wrapped round.
    const double factored = static_cast<double>(end) * TextFileSizeFactor;
    if (factored > static_cast<double>(INT32_MAX - ReadAllSlack)) {
        Trace(TraceLevelWarning, L"TextFileGetSize: %hs is too large", path_);
        return ResultFailure;
    }
    size = static_cast<int32_t>(factored);
    return ResultOk;
}

Result TextFile::TextFileGetSize(int32_t& size)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileGetSize %hs", path_);
    size = 0;
    if (handle_ != 0)
        return MeasureOpenFile(size);
    const Result opened = TextFileOpen(TextFileModeRead);
    if (Failed(opened))
        return opened;
    const Result measured = MeasureOpenFile(size);
    TextFileClose();
    return measured;
}

Result TextFile::TextFileWriteBytes(const void* bytes, int32_t& size)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileWriteBytes %hs %d bytes", path_, size);
    const int32_t wanted = size;
    size = 0;
    if (handle_ == 0) {
        Trace(TraceLevelWarning, L"TextFileWriteBytes: not open");
        return ResultFileNotOpen;
    }
    if (!CHECK_ARG(wanted >= 0 && (bytes != nullptr || wanted == 0)))
        return ResultFailure;
    if (wanted == 0)
        return ResultOk;
    const UINT written = _lwrite(handle_, static_cast<LPCCH>(bytes), static_cast<UINT>(wanted));
    if (written == static_cast<UINT>(HFILE_ERROR)) {
        Trace(TraceLevelWarning, L"TextFileWriteBytes: write to %hs failed", path_);
        return ResultFileWriteFailed;
    }
    size = static_cast<int32_t>(written);
    if (written != static_cast<UINT>(wanted)) {
        Trace(TraceLevelWarning, L"TextFileWriteBytes: %u of %d bytes written to %hs", written, wanted, path_);
        return ResultFileWriteFailed;
    }
    return ResultOk;
}

Result TextFile::TextFileReadText(wchar_t* out, size_t outChars, int32_t& size)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileReadText %hs %d bytes", path_, size);
    const int32_t wanted = size;
    size = 0;
    if (handle_ == 0) {
        Trace(TraceLevelWarning, L"TextFileReadText: not open");
        return ResultFileNotOpen;
    }
    if (!CHECK_ARG(out != nullptr && outChars > 0 && wanted >= 0))
        return ResultFailure;
    out[0] = L'\0';
    if (wanted == 0)
        return ResultOk;

    unsigned char* bytes = AllocByteBuffer(static_cast<size_t>(wanted));
    if (bytes == nullptr) {
        // Answering success here would let the text read as empty.
        Trace(TraceLevelWarning, L"TextFileReadText: no memory for %d bytes", wanted);
        return ResultFailure;
    }
    const UINT read = _lread(handle_, bytes, static_cast<UINT>(wanted));
    if (read == static_cast<UINT>(HFILE_ERROR)) {
        FreeByteBuffer(bytes);
        Trace(TraceLevelWarning, L"TextFileReadText: read from %hs failed", path_);
        return ResultFailure;
    }
    size = static_cast<int32_t>(read);

    Result result = ResultOk;
    const auto* zero = static_cast<const unsigned char*>(std::memchr(bytes, 0, read));
    const int textBytes = static_cast<int>(zero != nullptr ? zero - bytes : static_cast<ptrdiff_t>(read));
    if (textBytes > 0) {
        const int converted = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCCH>(bytes), textBytes,
                                                  out, static_cast<int>(outChars - 1));
        out[converted > 0 ? converted : 0] = L'\0';
        if (converted <= 0) {
            Trace(TraceLevelWarning, L"TextFileReadText: cannot convert the text of %hs", path_);
            result = ResultFailure;
        }
    }
    FreeByteBuffer(bytes);
    return result;
}

Result TextFile::TextFileReadAll(wchar_t*& buffer, int32_t& size)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileReadAll %hs", path_);
    buffer = nullptr;
    size = 0;
    Result result = TextFileOpen(TextFileModeRead);
    if (Failed(result))
        return result;

    int32_t factored = 0;
    result = TextFileGetSize(factored);
    if (Succeeded(result) && factored < 1) {
        Trace(TraceLevelWarning, L"TextFileReadAll: %hs is empty", path_);
        result = ResultFileEmpty;
    }
    wchar_t* text = nullptr;
    const size_t textChars = (static_cast<size_t>(factored) + ReadAllSlack + 1) / sizeof(wchar_t);
    if (Succeeded(result)) {
        text = AllocWideBuffer(textChars);
        if (text == nullptr) {
            Trace(TraceLevelWarning, L"TextFileReadAll: no memory for %d bytes", factored);
            result = ResultFailure;
        }
    }
    // The read buffer takes the file's own byte count: the factored size is room for the wide
    // text, and a read buffer of that size only doubles the pages a large file touches.
    int32_t read = static_cast<int32_t>(factored / TextFileSizeFactor);
    if (read < 1) read = 1;
    if (Succeeded(result))
        result = TextFileReadText(text, textChars, read);

    const Result closed = TextFileClose();
    if (Succeeded(result))
        result = closed;
    if (Failed(result)) {
        FreeGlobalBuffer(text);
        return result;
    }
    buffer = text;
    size = read;
    return ResultOk;
}

Result TextFile::TextFileWriteWide(const wchar_t* text, int32_t& count)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileWriteWide %hs %d characters", path_, count);
    const int32_t characters = count;
    count = 0;
    if (handle_ == 0) {
        Trace(TraceLevelWarning, L"TextFileWriteWide: not open");
        return ResultFileNotOpen;
    }
    if (!CHECK_ARG(characters >= 0 && (text != nullptr || characters == 0)))
        return ResultFailure;
    if (characters == 0)
        return ResultOk;

    // Sized by the conversion itself: a double-byte code page needs up to two bytes a character.
    const int needed = WideCharToMultiByte(CP_ACP, 0, text, characters, nullptr, 0, nullptr, nullptr);
    unsigned char* bytes = needed > 0 ? AllocByteBuffer(static_cast<size_t>(needed)) : nullptr;
    if (bytes == nullptr) {
        Trace(TraceLevelWarning, L"TextFileWriteWide: cannot convert %d characters", characters);
        return ResultFailure;
    }
    int32_t written = WideCharToMultiByte(CP_ACP, 0, text, characters, reinterpret_cast<LPSTR>(bytes),
                                          needed, nullptr, nullptr);
    Result result = ResultFailure;
    if (written == needed)
        result = TextFileWriteBytes(bytes, written);
    else
        Trace(TraceLevelWarning, L"TextFileWriteWide: conversion failed");
    FreeByteBuffer(bytes);
    count = written > 0 ? written : 0;
    return result;
}

Result TextFile::TextFileWriteString(const wchar_t* text)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileWriteString %hs", path_);
    const size_t length = TextLength(text);
    if (length == 0)
        return ResultOk;
    if (length > static_cast<size_t>(INT32_MAX))
        return ResultFailure;
    int32_t count = static_cast<int32_t>(length);
    return TextFileWriteWide(text, count);
}

Result TextFile::TextFileWriteIfNotEmpty(const wchar_t* text)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileWriteIfNotEmpty %hs", path_);
    if (TextLength(text) == 0)
        return ResultOk;
    return TextFileWriteString(text);
}

Result TextFile::TextFileWriteQuoted(const wchar_t* text)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileWriteQuoted %hs", path_);
    Result result = TextFileWriteString(QuoteCharText);
    if (Succeeded(result))
        result = TextFileWriteString(text);
    if (Succeeded(result))
        result = TextFileWriteString(QuoteCharText);
    return result;
}
