#pragma once
// A text file in the ANSI code page, read whole into a wide buffer or written from wide texts,
// through the platform's simple file functions. The path is kept in ANSI; a path that does not
// convert exactly (too long, or with a character the code page lacks) is refused by open and
// create, so the object never works on a file other than the one it was given.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

// TextFileGetSize answers the byte count times this factor, and TextFileReadAll sizes both of its
// buffers from that: at least the size of a wide character, so that the read buffer keeps a zero
// byte behind the text and the wide buffer holds the converted text with its terminator.
constexpr double TextFileSizeFactor = 2.0;
static_assert(TextFileSizeFactor >= sizeof(wchar_t));

// Room for the ANSI path: at most 259 characters and the terminator.
constexpr size_t TextFilePathSize = 260;

enum TextFileMode : int {
    TextFileModeRead = 0,
    TextFileModeWrite = 1,
    TextFileModeReadWrite = 2,
};

class TextFile : public ObjectBase {
public:
    explicit TextFile(const wchar_t* path);
    // Closes a file its owner left open, so that no handle outlives the object.
    ~TextFile() override;

    // Creates or truncates the file for writing.
    Result TextFileCreate();
    Result TextFileOpen(int mode);
    Result TextFileClose();
    bool TextFileIsOpen() const { return handle_ != 0; }

    // Byte count times TextFileSizeFactor; opens and closes the file when it is not open.
    Result TextFileGetSize(int32_t& size);

    // size: bytes to write in, bytes written out. Fewer written than asked is a failure.
    Result TextFileWriteBytes(const void* bytes, int32_t& size);
    // Reads up to size bytes (size out: the count read) and converts them, up to the first zero
    // byte, into out (outChars characters, always terminated).
    Result TextFileReadText(wchar_t* out, size_t outChars, int32_t& size);
    // Reads the whole file into a new wide buffer, which the caller frees with FreeGlobalBuffer;
    // size out is the count of bytes read. Opens and closes the file itself.
    Result TextFileReadAll(wchar_t*& buffer, int32_t& size);
    // The same, and length out: the characters of the text, before its terminator.
    Result TextFileReadAllCounted(wchar_t*& buffer, int32_t& size, size_t& length);

    // count: characters to write in, bytes written out.
    Result TextFileWriteWide(const wchar_t* text, int32_t& count);
    // The whole text; an empty text writes nothing.
    Result TextFileWriteString(const wchar_t* text);
    Result TextFileWriteIfNotEmpty(const wchar_t* text);
    // The text between two QuoteCharText; stops at the first failure.
    Result TextFileWriteQuoted(const wchar_t* text);

private:
    Result MeasureOpenFile(int32_t& size);
    Result MeasureFreshFile(int32_t& size);
    Result FactorSize(int64_t bytes, int32_t& size);
    // Converts the count bytes, up to the first zero byte, into text (textChars characters,
    // terminated, zeroed behind the text); the bytes may lie in the back of text's own memory.
    Result ConvertInPlace(const unsigned char* bytes, size_t count, wchar_t* text, size_t textChars, size_t& length);
    void CloseHandleIfOpen();

    char path_[TextFilePathSize] = {};
    bool pathUsable_ = false;
    HFILE handle_ = 0;
};
