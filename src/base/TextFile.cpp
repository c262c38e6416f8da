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

// Four bytes at once are tested by their high bits: those of the bytes themselves (beyond
// ASCII) and those that subtracting one from each byte sets (a zero byte, the text's end).
constexpr uint32_t EachByteOne = 0x01010101u;
constexpr uint32_t EachByteHighBit = 0x80808080u;
constexpr unsigned BitsPerByte = 8;
constexpr uint32_t LowByteMask = 0x000000FFu;
constexpr uint32_t ThirdByteMask = 0x00FF0000u;
static_assert(sizeof(wchar_t) == 2, "a pair of characters is one 32-bit store");
constexpr unsigned char FirstNonAsciiByte = 0x80;

// Widens bytes up to the first zero byte or byte beyond ASCII, which in every ANSI code page
// stand for the characters of the same codes; answers how many. Bytes and text may overlap as
// long as each character is written no further on than its byte.
// Whether each of the four bytes is ASCII and not zero.
bool AllPlainAscii(uint32_t four) { return ((four | (four - EachByteOne)) & EachByteHighBit) == 0; }

// Four bytes as four characters, two a store: byte 0 (2) to the low half of the first (second)
// pair, byte 1 (3) to its high half.
void StoreWidened(wchar_t* text, uint32_t four)
{
    const uint32_t first = (four & LowByteMask) | ((four << BitsPerByte) & ThirdByteMask);
    const uint32_t second = ((four >> 2 * BitsPerByte) & LowByteMask) | ((four >> BitsPerByte) & ThirdByteMask);
    std::memcpy(text, &first, sizeof first);
    std::memcpy(text + 2, &second, sizeof second);
}

// Widens bytes up to the first zero byte or byte beyond ASCII, which in every ANSI code page
// stand for the characters of the same codes; answers how many. Bytes and text may overlap as
// long as each character is written no further on than its byte.
size_t WidenAsciiPrefix(const unsigned char* bytes, size_t count, wchar_t* text)
{
    constexpr size_t Step = 2 * sizeof(uint32_t);
    size_t i = 0;
    for (; i + Step <= count; i += Step) {
        uint32_t low;
        uint32_t high;
        std::memcpy(&low, bytes + i, sizeof low);
        std::memcpy(&high, bytes + i + sizeof low, sizeof high);
        if (!AllPlainAscii(low) || !AllPlainAscii(high)) break;
        StoreWidened(text + i, low);
        StoreWidened(text + i + sizeof low, high);
    }
    for (; i < count && bytes[i] != 0 && bytes[i] < FirstNonAsciiByte; ++i)
        text[i] = static_cast<wchar_t>(bytes[i]);
    return i;
}

// The first zero byte from start on, or count.
size_t FindZeroByte(const unsigned char* bytes, size_t start, size_t count)
{
    const void* zero = std::memchr(bytes + start, 0, count - start);
    return zero != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - bytes) : count;
}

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
    return FactorSize(end, size);
}

Result TextFile::MeasureFreshFile(int32_t& size)
{
    // Just opened, the file is at its start: its size needs no seeks (each a system call).
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle_)), &bytes))
        return MeasureOpenFile(size);
    return FactorSize(bytes.QuadPart, size);
}

Result TextFile::FactorSize(int64_t bytes, int32_t& size)
{
    // A size whose factored count does not fit is refused rather than wrapped round.
    const double factored = static_cast<double>(bytes) * TextFileSizeFactor;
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
    size_t length = 0;
    return TextFileReadAllCounted(buffer, size, length);
}

Result TextFile::TextFileReadAllCounted(wchar_t*& buffer, int32_t& size, size_t& length)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"TextFileReadAll %hs", path_);
    buffer = nullptr;
    size = 0;
    length = 0;
    Result result = TextFileOpen(TextFileModeRead);
    if (Failed(result))
        return result;

    int32_t factored = 0;
    result = MeasureFreshFile(factored);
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
    int32_t read = 0;
    if (Succeeded(result)) {
        // The bytes go to the back half of the wide buffer and are widened towards its front,
        // so the file's bytes need no buffer of their own (and no pages of their own).
        const size_t wanted = static_cast<size_t>(factored / TextFileSizeFactor);
        const size_t bufferBytes = textChars * sizeof(wchar_t);
        unsigned char* bytes = reinterpret_cast<unsigned char*>(text) + (bufferBytes - wanted);
        const UINT got = _lread(handle_, bytes, static_cast<UINT>(wanted));
        if (got == static_cast<UINT>(HFILE_ERROR)) {
            Trace(TraceLevelWarning, L"TextFileReadAll: read from %hs failed", path_);
            result = ResultFailure;
        } else {
            read = static_cast<int32_t>(got);
            result = ConvertInPlace(bytes, got, text, textChars, length);
        }
    }

    const Result closed = TextFileClose();
    if (Succeeded(result))
        result = closed;
    if (Failed(result)) {
        FreeGlobalBuffer(text);
        length = 0;
        return result;
    }
    buffer = text;
    size = read;
    return ResultOk;
}

Result TextFile::ConvertInPlace(const unsigned char* bytes, size_t count, wchar_t* text, size_t textChars,
                                size_t& length)
{
    // Character i is written over bytes 2i and 2i+1 of the buffer, which lie before byte i of
    // the text as long as the bytes start more than count bytes in (the factored size gives
    // each byte the room of a wide character): no write reaches a byte still to be read.
    size_t done = WidenAsciiPrefix(bytes, count, text);
    if (done < count && bytes[done] != 0) {
        // The first byte beyond ASCII: the rest goes through the code page. A text that is
        // ASCII up to here ends a character here in every ANSI code page, so the two parts
        // convert as the whole would.
        const size_t restEnd = FindZeroByte(bytes, done, count);
        const size_t restBytes = restEnd - done;
        unsigned char* rest = AllocByteBuffer(restBytes);
        if (rest == nullptr) {
            Trace(TraceLevelWarning, L"TextFileReadAll: no memory for %u bytes", static_cast<unsigned>(restBytes));
            return ResultFailure;
        }
        std::memcpy(rest, bytes + done, restBytes);
        const int converted = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCCH>(rest), static_cast<int>(restBytes),
                                                  text + done, static_cast<int>(textChars - 1 - done));
        FreeByteBuffer(rest);
        if (converted <= 0) {
            Trace(TraceLevelWarning, L"TextFileReadAll: cannot convert the text of %hs", path_);
            return ResultFailure;
        }
        done += static_cast<size_t>(converted);
    }
    // What is left of the bytes behind the text goes, as in a buffer never written.
    std::memset(text + done, 0, (textChars - done) * sizeof(wchar_t));
    length = done;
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
