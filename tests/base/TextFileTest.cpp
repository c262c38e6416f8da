/*
 * Checks TextFile against real files in a temporary directory, comparing results, the text read
 * and the bytes left on disk. Text is wide in memory and in the ANSI code page on disk, and the
 * expected bytes are those of code page 1252. Counts are passed by reference: the caller sets what
 * it wants and gets back what was done, 0 after the failures tested here. ReadAll wraps a
 * whole-file read and frees the buffer, which the caller of TextFileReadAll owns.
 */
#include "base/TextFile.h"

#include "base/GlobalBuffers.h"
#include "support/TempDir.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

// What a whole-file read answers: the result, and the text when it succeeded.
struct ReadResult {
    Result result;
    std::wstring text;
    int32_t size;
};

ReadResult ReadAll(const std::wstring& path)
{
    TextFile file(path.c_str());
    wchar_t* buffer = nullptr;
    int32_t size = -1;
    // Braces evaluate from left to right, so size is copied after TextFileReadAll has set it; as
    // arguments in parentheses the order would not be fixed.
    ReadResult read{file.TextFileReadAll(buffer, size), L"", size};
    // A failed read can leave the buffer null; the text then stays empty, and FreeGlobalBuffer
    // takes null.
    if (buffer != nullptr)
        read.text = buffer;
    FreeGlobalBuffer(buffer);
    // The read opens the file itself and must leave it closed, after a failure too.
    EXPECT_FALSE(file.TextFileIsOpen());
    return read;
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int CountFiles(const TempDir& dir)
{
    WIN32_FIND_DATAW found;
    // The pattern also matches the directory's own entries . and .., which the attribute test
    // below leaves out.
    HANDLE search = FindFirstFileW((dir.Path() + L"\\*").c_str(), &found);
    int files = 0;
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++files;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

} // namespace

TEST(TextFile, WritesAndReadsTheAnsiCodePage)
{
    TempDir dir;
    const std::wstring path = dir.File(L"list.txt");
    {
        TextFile file(path.c_str());
        ASSERT_EQ(file.TextFileCreate(), ResultOk);
        EXPECT_EQ(file.TextFileWriteString(L"Gr\u00f6\u00dfe \u20ac\r\n"), ResultOk);
        EXPECT_EQ(file.TextFileWriteQuoted(L"A4"), ResultOk);
        EXPECT_EQ(file.TextFileWriteIfNotEmpty(L""), ResultOk);
        EXPECT_EQ(file.TextFileWriteIfNotEmpty(L";"), ResultOk);
        // Three of the four characters are asked for, so z is not written.
        int32_t count = 3;
        EXPECT_EQ(file.TextFileWriteWide(L"\u20acxyz", count), ResultOk);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(file.TextFileClose(), ResultOk);
    }
    EXPECT_EQ(dir.ReadFile(L"list.txt"), "Gr\xf6\xdf" "e \x80\r\n\"A4\";\x80xy");

    const ReadResult read = ReadAll(path);
    EXPECT_EQ(read.result, ResultOk);
    EXPECT_EQ(read.text, L"Gr\u00f6\u00dfe \u20ac\r\n\"A4\";\u20acxy");
    // One byte per character: 7 for the first word, space and euro sign, 2 for the line end, 4 for
    // the quoted A4, 1 for the semicolon and 3 for the rest.
    EXPECT_EQ(read.size, 17);
}

TEST(TextFile, ReadStopsAtAZeroByte)
{
    TempDir dir;
    // The length is given because the string would otherwise end at the zero byte.
    dir.WriteFile(L"zero.txt", std::string("ab\0cd", 5));
    const ReadResult read = ReadAll(dir.File(L"zero.txt"));
    EXPECT_EQ(read.result, ResultOk);
    EXPECT_EQ(read.text, L"ab");
}

// What the code page's own conversion makes of the bytes up to the first zero byte.
std::wstring CodePageText(const std::string& bytes)
{
    // Going through c_str cuts the bytes at the first zero.
    const std::string text(bytes.c_str());
    // MultiByteToWideChar refuses a length of 0, so empty text is answered without it.
    if (text.empty()) return std::wstring();
    std::wstring wide(text.size(), L'\0');
    const int converted = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                              static_cast<int>(wide.size()));
    wide.resize(converted > 0 ? converted : 0);
    return wide;
}

TEST(TextFile, ReadAllGivesWhatTheCodePageGives)
{
    // ASCII runs are widened directly; the first other byte hands the rest to the code page.
    // The cases put that byte, and a zero byte, at every place of a four-byte step.
    const std::string longAscii(1001, 'x');
    // longAscii is 250 steps of four and one character more, so the byte after it comes second in
    // its step.
    const std::string cases[] = {
        "a",
        "abc",
        "abcd",
        "abcde",
        "*Key: value\r\n*Next",
        "\xe9t\xe9",
        "a\xe9",
        "ab\xe9",
        "abc\xe9",
        "abcd\xe9",
        "abcd\xe9" "fgh\x80ij",
        longAscii + "\xfc" + longAscii,
        longAscii + "\xff",
        std::string("abcdef\0gh", 9),
        std::string("ab\xe9\0\xe9z", 6),
        std::string("\0abc", 4),
    };
    TempDir dir;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::Message() << "bytes: " << bytes.size() << " " << bytes.substr(0, 12));
        ASSERT_TRUE(dir.WriteFile(L"text.txt", bytes));
        TextFile file(dir.File(L"text.txt").c_str());
        wchar_t* buffer = nullptr;
        int32_t size = -1;
        size_t length = 0;
        ASSERT_EQ(file.TextFileReadAllCounted(buffer, size, length), ResultOk);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(std::wstring(buffer), CodePageText(bytes));
        EXPECT_EQ(length, wcslen(buffer));
        // The size counts the file's bytes, the length the text before the zero byte: abcdef,
        // zero, gh gives 9 and 6, and places 6 to 8 must be zero.
        EXPECT_EQ(size, static_cast<int32_t>(bytes.size()));
        // Nothing of the bytes is left behind the text: the room the size promises is zero.
        for (size_t i = length; i < bytes.size(); ++i) EXPECT_EQ(buffer[i], L'\0') << i;
        FreeGlobalBuffer(buffer);
    }
}

TEST(TextFile, SizeIsTheFactoredByteCountOpenOrClosed)
{
    TempDir dir;
    dir.WriteFile(L"ten.txt", "0123456789");
    TextFile file(dir.File(L"ten.txt").c_str());
    // Starting at -1 shows whether the call sets the size.
    int32_t size = -1;
    EXPECT_EQ(file.TextFileGetSize(size), ResultOk);
    EXPECT_EQ(size, static_cast<int32_t>(10 * TextFileSizeFactor));
    // A closed file is measured and left closed; an open one, below, stays open.
    EXPECT_FALSE(file.TextFileIsOpen());

    ASSERT_EQ(file.TextFileOpen(TextFileModeRead), ResultOk);
    size = -1;
    EXPECT_EQ(file.TextFileGetSize(size), ResultOk);
    EXPECT_EQ(size, static_cast<int32_t>(10 * TextFileSizeFactor));
    EXPECT_TRUE(file.TextFileIsOpen());

    // Measuring leaves the file at its start.
    wchar_t text[16];
    int32_t read = 4;
    EXPECT_EQ(file.TextFileReadText(text, 16, read), ResultOk);
    EXPECT_EQ(read, 4);
    EXPECT_STREQ(text, L"0123");
    EXPECT_EQ(file.TextFileClose(), ResultOk);
}

TEST(TextFile, FailuresAnswerTheirCodes)
{
    TempDir dir;
    dir.WriteFile(L"empty.txt", "");
    dir.WriteFile(L"some.txt", "some");

    EXPECT_EQ(ReadAll(dir.File(L"empty.txt")).result, ResultFileEmpty);
    EXPECT_EQ(ReadAll(dir.File(L"missing.txt")).result, ResultFileNotOpened);

    TextFile missing(dir.File(L"missing.txt").c_str());
    int32_t size = -1;
    EXPECT_EQ(missing.TextFileGetSize(size), ResultFileNotOpened);
    EXPECT_EQ(size, 0);
    // Opening for writing does not create a file; TextFileCreate does that.
    EXPECT_EQ(missing.TextFileOpen(TextFileModeWrite), ResultFileNotOpened);
    EXPECT_FALSE(FileExists(dir.File(L"missing.txt")));

    TextFile file(dir.File(L"some.txt").c_str());
    // The file exists, so the refusal is due to the mode.
    EXPECT_EQ(file.TextFileOpen(3), ResultFileBadMode);
    EXPECT_EQ(file.TextFileOpen(-1), ResultFileBadMode);
    EXPECT_FALSE(file.TextFileIsOpen());

    // Nothing open.
    EXPECT_EQ(file.TextFileClose(), ResultFileNotOpen);
    EXPECT_EQ(file.TextFileWriteString(L"x"), ResultFileNotOpen);
    wchar_t text[8];
    int32_t count = 4;
    EXPECT_EQ(file.TextFileReadText(text, 8, count), ResultFileNotOpen);
    EXPECT_EQ(count, 0);

    // An empty text writes nothing, open or not.
    EXPECT_EQ(file.TextFileWriteString(L""), ResultOk);
    EXPECT_EQ(file.TextFileWriteString(nullptr), ResultOk);

    ASSERT_EQ(file.TextFileOpen(TextFileModeRead), ResultOk);
    EXPECT_EQ(file.TextFileClose(), ResultOk);
    EXPECT_EQ(file.TextFileClose(), ResultFileNotOpen);
    EXPECT_EQ(dir.ReadFile(L"some.txt"), "some");
}

TEST(TextFile, AWriteThatFailsIsReported)
{
    TempDir dir;
    dir.WriteFile(L"read-only.txt", "keep");
    TextFile file(dir.File(L"read-only.txt").c_str());
    ASSERT_EQ(file.TextFileOpen(TextFileModeRead), ResultOk);
    // The handle was opened for reading, so the write itself fails, and the file still closes
    // normally.
    EXPECT_EQ(file.TextFileWriteString(L"lost"), ResultFileWriteFailed);
    EXPECT_EQ(file.TextFileWriteQuoted(L"lost"), ResultFileWriteFailed);
    int32_t size = 4;
    EXPECT_EQ(file.TextFileWriteBytes("lost", size), ResultFileWriteFailed);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(file.TextFileClose(), ResultOk);
    EXPECT_EQ(dir.ReadFile(L"read-only.txt"), "keep");
}

TEST(TextFile, AReadWithoutMemoryFails)
{
    TempDir dir;
    dir.WriteFile(L"some.txt", "some");
    TextFile file(dir.File(L"some.txt").c_str());
    ASSERT_EQ(file.TextFileOpen(TextFileModeRead), ResultOk);
    wchar_t text[8];
    int32_t size = INT32_MAX; // more than a 32-bit process can allocate
    EXPECT_EQ(file.TextFileReadText(text, 8, size), ResultFailure);
    EXPECT_EQ(size, 0);
    // The buffer was never set here, so the failed read must have terminated it.
    EXPECT_STREQ(text, L"");
}

TEST(TextFile, RefusesAPathThatNamesAnotherFileInAnsi)
{
    TempDir dir;
    // Cut to 259 characters, the path would name this shorter file.
    const std::wstring longPath = dir.Path() + L"\\" + std::wstring(300 - dir.Path().size() - 1, L'a');
    ASSERT_EQ(longPath.size(), 300u);
    // A character the code page lacks would be replaced or mapped to a look-alike.
    dir.WriteFile(L"A.txt", "other");
    const std::wstring foreignPaths[] = {longPath, dir.File(L"\u0100.txt"), dir.File(L"\u03a9.txt")};
    for (const std::wstring& path : foreignPaths) {
        TextFile file(path.c_str());
        EXPECT_EQ(file.TextFileCreate(), ResultFileNotCreated);
        EXPECT_EQ(file.TextFileOpen(TextFileModeReadWrite), ResultFileNotOpened);
        EXPECT_EQ(ReadAll(path).result, ResultFileNotOpened);
    }
    // A.txt is still the one file and unchanged: a path that was converted loosely would have
    // created another or emptied this one.
    EXPECT_EQ(CountFiles(dir), 1);
    EXPECT_EQ(dir.ReadFile(L"A.txt"), "other");
}

TEST(TextFile, CreateTruncatesAndReplacesAnOpenHandle)
{
    TempDir dir;
    dir.WriteFile(L"list.txt", "old contents");
    TextFile file(dir.File(L"list.txt").c_str());
    ASSERT_EQ(file.TextFileOpen(TextFileModeWrite), ResultOk);
    // Create comes while the file is open: the first handle is given up, so one close is enough
    // and the second finds nothing open. Without truncation the file would end up as "new
    // contents".
    ASSERT_EQ(file.TextFileCreate(), ResultOk);
    EXPECT_EQ(file.TextFileWriteString(L"new"), ResultOk);
    EXPECT_EQ(file.TextFileClose(), ResultOk);
    EXPECT_EQ(file.TextFileClose(), ResultFileNotOpen);
    EXPECT_EQ(dir.ReadFile(L"list.txt"), "new");
}
