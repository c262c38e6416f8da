/*
 * Drives the process-wide trace log through its sinks: a log file, a list window and message
 * boxes. The fixture writes a settings file beside a description file, creates the log from that
 * path, and lets a test trace lines and compare them with a prefix built from the same format
 * texts. Creates and destroys are counted, so the log is destroyed until none is left before its
 * file is read and at the end of each fixture test. Boxes are read back from the dialog driver.
 * The tests without the fixture check error numbers and the derived settings path.
 */
#include "base/TraceLog.h"

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "support/DialogDriver.h"
#include "support/FreedBlockWatch.h"
#include "support/TempDir.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <string>

namespace {

// Both helpers convert character by character without a code page, so they suit ASCII texts only.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// One line of the settings file.
std::string Setting(const wchar_t* key, const std::wstring& value) { return Narrow(key) + "=" + Narrow(value) + "\r\n"; }

// Builds the expected start of a traced line: location, level label, separator. The level indexes
// four labels, so it must be 0 to 3.
std::string Prefix(const char* file, int line, int level)
{
    static const char* const labels[] = {TraceLevelLabel0, TraceLevelLabel1, TraceLevelLabel2, TraceLevelLabel3};
    char location[300];
    FormatText(location, sizeof location, TraceLocationFormat, file, line);
    return std::string(location) + labels[level] + TraceSeparatorText;
}

// Reads from the test executable, the module Open passes by default. An id without a string gives
// an empty text, as the buffer starts zeroed.
std::wstring LoadTestString(UINT id)
{
    wchar_t text[256] = {};
    LoadStringW(GetModuleHandleW(nullptr), id, text, 256);
    return text;
}

// A description file "desc.txt" in a fresh folder, with the trace settings beside it.
class TraceLogTest : public ::testing::Test {
protected:
    // Also runs after a failed assertion, so that a log left open does not reach the next test.
    void TearDown() override { CloseAll(); }

    // Empty settings mean that no settings file is written. The assertions here leave only this
    // helper; the calling test goes on.
    void Open(const std::string& settings, HMODULE module = GetModuleHandleW(nullptr))
    {
        if (!settings.empty()) {
            ASSERT_TRUE(dir_.WriteFile(L"desc.ini", "[" + Narrow(TraceSettingsSection) + "]\r\n" + settings));
        }
        // Copied anew on each call, because CreateTraceLog rewrites the buffer to the name of the
        // settings file.
        CopyText(path_, MAX_PATH, dir_.File(L"desc.txt").c_str());
        CreateTraceLog(module, path_, MAX_PATH, 0);
        ASSERT_NE(GetTraceLog(), nullptr);
    }

    static void CloseAll()
    {
        // One destroy is not enough when a test created the log more than once.
        while (GetTraceLog() != nullptr) {
            DestroyTraceLog();
        }
    }

    // The log file as written so far, read after the log is closed.
    std::string ClosedLogText()
    {
        CloseAll();
        return dir_.ReadFile(L"desc.log");
    }

    TempDir dir_;
    DialogDriver driver_;
    wchar_t path_[MAX_PATH] = {};
};

} // namespace

TEST_F(TraceLogTest, FileLinesHoldLocationLevelAndText)
{
    Open(Setting(TraceFileKey, OnLabelText) + Setting(TraceLevelKey, TraceLevelName0));
    SetTraceLocation("Pages.cpp", 42);
    Trace(TraceLevelDetail, L"loaded %d of %ls", 3, L"A4");
    // Changes the line alone; the file name set before stays, so the second line is expected at
    // "Pages.cpp", 43.
    SetTraceLine(43);
    Trace(TraceLevelInfo, L"%ls", std::wstring(200, L'x').c_str());

    // In the file the limit of 127 characters applies to the message only: the prefix comes on
    // top, and 200 x's become 127.
    EXPECT_EQ(ClosedLogText(), Prefix("Pages.cpp", 42, 0) + "loaded 3 of A4\r\n" +
                                   Prefix("Pages.cpp", 43, 1) + std::string(127, 'x') + "\r\n");
    EXPECT_TRUE(driver_.Boxes().empty());
}

TEST_F(TraceLogTest, ThresholdDecidesWhatIsWritten)
{
    struct Case { int level; bool written; bool box; };
    // The threshold is level 2: level 1 falls below it, level 2 meets it and is written, and level
    // 3 is written and also shows a box.
    const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        driver_.Clear();
        Open(Setting(TraceFileKey, OnLabelText) + Setting(TraceLevelKey, TraceLevelName2));
        SetTraceLocation("Store.cpp", 7);
        Trace(c.level, L"message");
        std::string line = Prefix("Store.cpp", 7, c.level) + "message\r\n";
        // Each pass expects its own line alone, although the folder is the same, so creating the
        // log must start the file anew.
        EXPECT_EQ(ClosedLogText(), c.written ? line : "");
        // Fatal, because the checks below index the first box.
        ASSERT_EQ(driver_.Boxes().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(driver_.Boxes()[0].text, L"message");
            EXPECT_EQ(driver_.Boxes()[0].caption, Widen(Prefix("Store.cpp", 7, c.level)));
        }
    }
}

TEST_F(TraceLogTest, WithoutSettingsOnlyErrorsShowTheirBox)
{
    // Without a settings file there is neither window nor log file, and a warning leaves no box;
    // an error still does.
    Open("");
    EXPECT_EQ(GetTraceLog()->Window(), nullptr);
    EXPECT_FALSE(GetTraceLog()->HasFile());
    SetTraceLocation("Model.cpp", 9);
    Trace(TraceLevelWarning, L"not shown");
    Trace(TraceLevelError, L"no %ls", L"paper");
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, L"no paper");
    EXPECT_EQ(driver_.Boxes()[0].caption, Widen(Prefix("Model.cpp", 9, 3)));
    EXPECT_EQ(ClosedLogText(), "");
}

TEST_F(TraceLogTest, WindowSinkListsLinesCutTo127Characters)
{
    std::wstring on = OnLabelText; // the switch in another case: "oN"
    for (wchar_t& c : on) {
        // Flips the case of each letter, so the switch is only recognised if the comparison
        // ignores case.
        c = iswupper(c) ? towlower(c) : towupper(c);
    }
    Open(Setting(TraceWindowKey, on) + Setting(TraceLevelKey, TraceLevelName1));
    HWND window = FindWindowW(nullptr, TraceWindowTitle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, GetTraceLog()->Window());
    EXPECT_FALSE(GetTraceLog()->HasFile());

    SetTraceLocation("View.cpp", 120);
    Trace(TraceLevelInfo, L"hello");
    Trace(TraceLevelInfo, L"%ls", std::wstring(200, L'y').c_str());
    ASSERT_EQ(SendMessageW(window, LB_GETCOUNT, 0, 0), 2);

    std::wstring prefix = Widen(Prefix("View.cpp", 120, 1));
    // LB_GETTEXT takes no buffer size, so the buffer must be larger than the longest entry.
    wchar_t line[512] = {};
    SendMessageW(window, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(std::wstring(line), prefix + L"hello");
    SendMessageW(window, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(line));
    // Unlike in the file, the prefix counts here: an entry has 127 characters in all, so a prefix
    // of 30 would leave room for 97 y's.
    EXPECT_EQ(std::wstring(line), prefix + std::wstring(127 - prefix.size(), L'y'));

    CloseAll();
    // The window belongs to the log and must go with it.
    EXPECT_FALSE(IsWindow(window));
}

TEST(TraceLogErrors, MessageIdOfResultCode)
{
    struct Case { uint32_t code; int id; };
    // Classes 1 to 10 fit 5000 + 500 * class + number: 5000 + 5000 + 7 = 10007, 5000 + 500 + 3 =
    // 5503, and 0x1C2 is 450, giving 5950. Class 11 adds nothing for the class, so number 5 gives
    // 5005. A number above 450 gives plain 5000.
    const Case cases[] = {
        {0x800a0007u, 10007}, // class 10, the last with ids of its own
        {0x80000000u, 5000},
        {0x800a01F4u, 5000},  // low word 500: above 450 whatever the class
        {0x800B0005u, 5005},  // class 11 shares the base
        {0x80010003u, 5503},  // class 1
        {0x800101C2u, 5950},  // 450 is still numbered
        {0x80011003u, 5000},  // bits 12 to 15 set: no class, number above 450
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorMessageId(ResultFromBits(c.code)), c.id) << std::hex << c.code;
    }
}

TEST_F(TraceLogTest, ReportErrorShowsTheCodesMessageWhateverTheThreshold)
{
    Open(Setting(TraceFileKey, OnLabelText));
    SetTraceLocation("TextFile.cpp", 31);
    ReportError(ResultFileEmpty, L"reading %ls", L"x.txt");
    ReportError(ResultRecordNotWritten, L"");

    ASSERT_EQ(driver_.Boxes().size(), 2u);
    // The box shows the resource string of the code, not the caller's text; "reading x.txt" is
    // expected in the file.
    EXPECT_EQ(driver_.Boxes()[0].text, LoadTestString(10007));
    EXPECT_EQ(driver_.Boxes()[0].caption, LoadTestString(ErrorCaptionStringId));
    EXPECT_EQ(driver_.Boxes()[1].text, LoadTestString(5503));

    char prefix[100];
    FormatText(prefix, sizeof prefix, TraceErrorFormat, 0x800a0007u, "TextFile.cpp", 31);
    std::string text = ClosedLogText();
    // Compares the first line only. Without a line feed, find returns npos, npos + 1 is 0, and the
    // empty result fails the comparison.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), std::string(prefix) + "reading x.txt\r\n");

    // Without a log nothing is shown.
    ReportError(ResultFileEmpty, L"dropped");
    // ClosedLogText has destroyed the log above, so the third report adds no box.
    EXPECT_EQ(driver_.Boxes().size(), 2u);
}

TEST_F(TraceLogTest, UnopenableLogFileIsReportedAndSkipped)
{
    // A folder with the log file's name makes opening the file fail.
    ASSERT_TRUE(CreateDirectoryW(dir_.File(L"desc.log").c_str(), nullptr));
    Open(Setting(TraceFileKey, OnLabelText) + Setting(TraceLevelKey, TraceLevelName0));
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, LoadTestString(LogFileErrorStringId));
    EXPECT_EQ(driver_.Boxes()[0].caption, LoadTestString(ErrorCaptionStringId));
    EXPECT_FALSE(GetTraceLog()->HasFile());
    Trace(TraceLevelInfo, L"goes nowhere");
    // The failure is reported once, at creation; tracing afterwards adds no further box.
    EXPECT_EQ(driver_.Boxes().size(), 1u);
}

TEST_F(TraceLogTest, WithoutModuleNoFileAndNoWindow)
{
    // The counter runs on across tests, so only the difference is compared: the missing module
    // counts as one failed check.
    long checks = FailedCheckCount();
    Open(Setting(TraceFileKey, OnLabelText) + Setting(TraceWindowKey, OnLabelText), nullptr);
    EXPECT_EQ(FailedCheckCount(), checks + 1);
    EXPECT_FALSE(GetTraceLog()->HasFile());
    EXPECT_EQ(GetTraceLog()->Window(), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, TraceWindowTitle), nullptr);
    EXPECT_TRUE(driver_.Boxes().empty());
    EXPECT_EQ(ClosedLogText(), "");
}

TEST(TraceLogPaths, SettingsFileBesideTheDescription)
{
    // The stem has 5 + 252 = 257 characters. With ".c" it is 259 and fits MAX_PATH with its
    // terminator; with ".ini" it would be 261, so the path stays unchanged.
    std::wstring longStem = L"C:\\t\\" + std::wstring(252, L'a');
    std::wstring tooLong = L"C:\\t\\" + std::wstring(300, L'a') + L".txt";
    struct Case { std::wstring description; size_t size; std::wstring expected; };
    // Only the last extension is replaced, and a dot in a folder name is not taken for one.
    // "C:\t\p\desc.c" has 13 characters and fits 15, but the ".ini" name has 15 and needs 16 with
    // its terminator.
    const Case cases[] = {
        {L"C:\\t\\p\\desc.txt", MAX_PATH, L"C:\\t\\p\\desc.ini"},
        {L"C:\\t\\p\\desc.tar.gz", MAX_PATH, L"C:\\t\\p\\desc.tar.ini"},
        {L"C:\\t\\dir.v1\\desc", MAX_PATH, L"C:\\t\\dir.v1\\desc.ini"},
        {L"C:\\t\\p\\desc.c", 15, L"C:\\t\\p\\desc.c"},            // the caller's buffer is too small
        {longStem + L".c", MAX_PATH, longStem + L".c"},          // 261 characters with ".ini"
        {tooLong, 400, tooLong},
    };
    DialogDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.description.size());
        std::wstring buffer = c.description;
        // Makes the buffer at least as large as the size passed below, so writing up to that size
        // stays inside it.
        buffer.resize(c.size > buffer.size() ? c.size : buffer.size() + 1);
        CreateTraceLog(GetModuleHandleW(nullptr), buffer.data(), c.size, 0);
        ASSERT_NE(GetTraceLog(), nullptr);
        // c_str() stops at the first zero, which drops the padding added by resize.
        EXPECT_EQ(std::wstring(buffer.c_str()), c.expected);
        DestroyTraceLog();
        EXPECT_EQ(GetTraceLog(), nullptr);
    }
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(TraceLogTest, LogIsSharedUntilTheLastDestroy)
{
    Open(Setting(TraceFileKey, OnLabelText) + Setting(TraceLevelKey, TraceLevelName1));
    // The same module and path share the existing log, so two destroys are needed to end it.
    CreateTraceLog(GetModuleHandleW(nullptr), path_, MAX_PATH, 0); // a second context; path_ now names the .ini
    DestroyTraceLog();
    ASSERT_NE(GetTraceLog(), nullptr);
    SetTraceLocation("Context.cpp", 5);
    Trace(TraceLevelInfo, L"still here");
    DestroyTraceLog();
    EXPECT_EQ(GetTraceLog(), nullptr);
    EXPECT_EQ(dir_.ReadFile(L"desc.log"), Prefix("Context.cpp", 5, 1) + "still here\r\n");
}

// A log replaced by one without a module (the resource library is missing) must not be
// written to while the new one is made: that log traces its own missing module.
TEST_F(TraceLogTest, ReplacingTheLogNeverWritesIntoTheOldOne)
{
    Open(Setting(TraceFileKey, OnLabelText));
    {
        FreedBlockWatch watch;
        // Created without closing the first log, so the replacement happens inside this call.
        ASSERT_TRUE(CreateTraceLog(nullptr, path_, MAX_PATH, 0));
        // Shows that the watch saw blocks being freed; otherwise a count of zero writes below
        // would prove nothing.
        EXPECT_GT(watch.KeptBlocks(), 0) << "the old log was freed";
        EXPECT_EQ(watch.WrittenAfterFree(), 0);
        CloseAll();
    }
}
