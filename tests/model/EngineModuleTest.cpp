/*
 * Tests the binding to a driver's engine library, from loading and opening a session to the
 * wrappers around its entries. The engine is a double built as a real library: EngineModule loads
 * it through the host's base file name, while DoubleClient opens the same file to set answers and
 * read the recorded calls. A wrapper reaches the engine only when all entries are bound and open
 * gave a handle; otherwise it returns its failure value. The last tests cover the fixed sizes of
 * the out texts and the name and value pairs that HostCallbacks collects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BindingFixture.h"
#include "common/DoubleClient.h"
#include "base/EntryPointNames.h"
#include "base/GlobalBuffers.h"
#include "model/NameValueItem.h"

namespace {

// The two settings differ so that the recorded open call shows whether they were passed in the
// right order.
constexpr int SettingB = 2;
constexpr int SettingC = 1;

class EngineModuleTest : public ::testing::Test {
protected:
    // The double's state outlives a test, so it is reset before the callbacks are connected. The
    // owner needs both pointers: the host to build the engine's file name, and the engine for
    // collecting name and value pairs.
    void SetUp() override
    {
        HostDoubleReset();
        model.host = &host;
        model.settingB = SettingB;
        model.settingC = SettingC;
        model.engine = &engine;
        host.InitHostCallbacks(&model, GetModuleHandleW(nullptr), HostDoubleCookie());
    }

    FakeBindingOwner model;
    HostCallbacks host;
    // Declared after the model because it is given its address, and so destroyed before it.
    EngineModule engine{SettingB, SettingC, &model};
    // Windows keeps one copy of a library loaded from the same path, so this client sees the calls
    // that the engine module makes.
    DoubleClient double_{DriverFile(L"sample.ext")};
};

const char* const EngineEntryNames[] = {
    EngineOpenEntryName, EngineCloseEntryName, EngineSetNumberEntryName, EngineGetNumberEntryName,
    EngineCommitEntryName, EngineNextNameValueEntryName, EngineSetNamedTextEntryName,
    EngineSetIdTextEntryName, EngineGetListEntryName, EngineWritePageExceptionsEntryName,
    EngineReadPageExceptionsEntryName, EngineSavePresetEntryName, EngineLoadPresetEntryName,
    EngineSetStatusTextEntryName, EngineGetStatusTextEntryName, EngineSetDateTextEntryName,
    EngineGetDateTextEntryName, EngineGetValueByNameEntryName, EngineSetValueByNameEntryName,
    EngineCallEntry20EntryName, EngineSetFeatureOptionEntryName, EngineCallEntry22EntryName,
    EngineCallEntry23EntryName,
};
// A new entry has to be added to the table as well, or the test of the exports would pass it by.
static_assert(std::size(EngineEntryNames) == EngineEntryCount);

TEST_F(EngineModuleTest, LoadsTheDriversEngineAndOpensOneSession)
{
    ASSERT_NE(double_.Module(), nullptr);
    // A missing export is reported by name here, before the load below could only fail as a whole.
    for (const char* name : EngineEntryNames) {
        EXPECT_NE(GetProcAddress(double_.Module(), name), nullptr) << name;
    }
    EXPECT_EQ(engine.LoadEngineModule(L"Printer 1", 42), ResultOk);
    EXPECT_EQ(engine.BoundEntryCount(), EngineEntryCount);
    EXPECT_TRUE(engine.IsEngineOpen());
    EXPECT_EQ(engine.Module(), double_.Module());
    EXPECT_EQ(std::wstring(engine.Path()), DriverFile(L"sample.ext"));
    ASSERT_EQ(double_.Calls().size(), 1u);
    // The printer name comes first, then setting B as 2, setting C as 1 and the number given to
    // the load.
    EXPECT_EQ(double_.Calls()[0], L"EngineOpen(Printer 1,2,1,42)");

    // A second load keeps the open session.
    EXPECT_EQ(engine.LoadEngineModule(L"Printer 2", 43), ResultOk);
    // Still one call, so the second load neither opened a new session nor closed the first,
    // although its arguments differ.
    EXPECT_EQ(double_.Calls().size(), 1u);
}

TEST_F(EngineModuleTest, WrappersPassTheHandleFirst)
{
    ASSERT_EQ(engine.LoadEngineModule(L"P", 1), ResultOk);
    // Prepares the value 3 for this name, so that one row shows an answer other than 0 coming back
    // through its wrapper.
    double_.SetAnswer(EngineGetValueByNameEntryName, L"*Darkness", L"1", 3);
    wchar_t text[64];
    int32_t count = 0;
    HKEY key = HKEY_CURRENT_USER;
    struct Case {
        std::function<int32_t()> call;
        int32_t answer;
        const wchar_t* recorded;
    };
    // The rows depend on their order. The date text must be set before it is read back, and close
    // comes last because the wrappers need the open session. The 7 in each recorded call is the
    // handle that open returned.
    const Case cases[] = {
        {[&] { return engine.SetEngineNumber(16, 0); }, 0, L"EngineSetNumber(7,16,0)"},
        {[&] { return engine.GetEngineNumber(16); }, 0, L"EngineGetNumber(7,16)"},
        {[&] { return engine.CommitEngine(); }, 0, L"EngineCommit(7)"},
        {[&] { return engine.SetEngineNamedText(L"*Note", L"hi", 3); }, 0, L"EngineSetNamedText(7,*Note,hi,3)"},
        {[&] { return engine.SetEngineIdText(5, L"A4"); }, 0, L"EngineSetIdText(7,5,A4)"},
        {[&] { return engine.GetEngineList(5, text, 64, &count); }, 0, L"EngineGetList(7,5)"},
        {[&] { return engine.WriteEnginePageExceptions(0, L"1-3", 0); }, 0, L"EngineWritePageExceptions(7,0,1-3,0)"},
        {[&] { return engine.ReadEnginePageExceptions(0, text, 64); }, 0, L"EngineReadPageExceptions(7,0)"},
        {[&] { return engine.SaveEnginePreset(key, L"note"); }, 0, L"EngineSavePreset(7,key,note)"},
        {[&] { return engine.SetEngineStatusText(0, L"1;2"); }, 0, L"EngineSetStatusText(7,0,1;2)"},
        {[&] { return engine.GetEngineStatusText(0, text, 64); }, 0, L"EngineGetStatusText(7,0)"},
        {[&] { return engine.SetEngineDateText(0, L"1d"); }, 0, L"EngineSetDateText(7,0,1d)"},
        {[&] { return engine.GetEngineDateText(0, text, 64); }, 0, L"EngineGetDateText(7,0)"},
        {[&] { return engine.GetEngineValueByName(L"*Darkness", 1); }, 3, L"EngineGetValueByName(7,*Darkness,1)"},
        {[&] { return engine.SetEngineValueByName(L"*Darkness", 4); }, 0, L"EngineSetValueByName(7,*Darkness,4)"},
        {[&] { return engine.CallEngineEntry20(1, 2, 3); }, 0, L"EngineCallEntry20(7,1,2,3)"},
        {[&] { return engine.SetEngineFeatureOption(L"*Orientation", L"Landscape"); }, 0,
         L"EngineSetFeatureOption(7,*Orientation,Landscape)"},
        {[&] { return engine.CallEngineEntry22(1, 2, 3); }, 0, L"EngineCallEntry22(7,1,2,3)"},
        {[&] { return engine.CallEngineEntry23(1, 2); }, 0, L"EngineCallEntry23(7,1,2)"},
        {[&] { return engine.CloseEngine(); }, 0, L"EngineClose(7)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.answer) << static_cast<const void*>(c.recorded);
        // Only the latest call is compared, so a wrapper that did not reach the engine would show
        // the previous row's text.
        EXPECT_EQ(double_.Calls().back(), c.recorded);
    }
    // Several rows write to this buffer, and reading the date text is the last that does.
    EXPECT_STREQ(text, L"1d") << "the date text set before is read back";
    EXPECT_FALSE(engine.IsEngineOpen()) << "closed";
}

TEST_F(EngineModuleTest, EngineLackingAnEntryFailsItsLoadAndEveryValue)
{
    // The engine's path is derived from the base name, so changing that is enough to make the
    // module load the library without the commit entry.
    HostDoubleSetBaseFileName(DriverFile(L"sample_noentry.ppd").c_str());
    DoubleClient incomplete(DriverFile(L"sample_noentry.ext"));
    ASSERT_NE(incomplete.Module(), nullptr);
    EXPECT_EQ(GetProcAddress(incomplete.Module(), EngineCommitEntryName), nullptr);

    EXPECT_EQ(engine.LoadEngineModule(L"P", 1), ResultFailure);
    // Just one is missing from the count, so binding goes on past the absent entry instead of
    // stopping there.
    EXPECT_EQ(engine.BoundEntryCount(), EngineEntryCount - 1);
    EXPECT_EQ(engine.Module(), incomplete.Module()) << "the library stays loaded";
    EXPECT_FALSE(engine.IsEngineOpen());
    // The wrappers fail in different ways: reading a value or a number has its own missing mark,
    // while setting one gives ResultFailure.
    EXPECT_EQ(engine.GetEngineValueByName(L"*Darkness", 0), EngineValueMissing);
    EXPECT_EQ(engine.GetEngineNumber(1), EngineNumberMissing);
    EXPECT_EQ(engine.SetEngineNumber(1, 1), ResultFailure);
    EXPECT_TRUE(incomplete.Calls().empty()) << "the engine is never called";
}

TEST_F(EngineModuleTest, OpenAnsweringZeroLeavesEveryWrapperFailing)
{
    // Zero is no handle, so the load fails although the library and its entries are all there.
    double_.SetAnswer(EngineOpenEntryName, nullptr, nullptr, 0);
    EXPECT_EQ(engine.LoadEngineModule(L"P", 1), ResultFailure);
    EXPECT_EQ(engine.GetEngineValueByName(L"*Darkness", 0), EngineValueMissing);
    EXPECT_EQ(engine.CommitEngine(), ResultFailure);
    // Filled beforehand to show that the wrapper empties the text even when it fails, so a caller
    // does not take old content for an answer.
    wchar_t text[64] = L"old";
    EXPECT_EQ(engine.GetEngineStatusText(0, text, 64), ResultFailure);
    EXPECT_STREQ(text, L"") << "the out text is emptied first";
    EXPECT_EQ(double_.Calls().size(), 1u) << "only open reached the engine";
}

TEST_F(EngineModuleTest, MissingLibraryOrRelativeBaseNameLoadsNothing)
{
    // The first name is absolute but leads to no file. The second would lead to the sample engine
    // in the current folder and is refused for being relative.
    const wchar_t* baseNames[] = {L"C:\\no\\such\\folder\\sample.ppd", L"sample.ppd"};
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(HostDoubleDriverFolder().c_str());
    for (const wchar_t* baseName : baseNames) {
        // A new module for each name, so that nothing from the first attempt can influence the
        // second.
        EngineModule other(SettingB, SettingC, &model);
        HostDoubleSetBaseFileName(baseName);
        EXPECT_EQ(other.LoadEngineModule(L"P", 1), ResultFailure);
        EXPECT_EQ(other.Module(), nullptr);
    }
    SetCurrentDirectoryW(previous);
    EXPECT_TRUE(double_.Calls().empty());
}

// The entries' out texts have fixed sizes: an answer that fits comes back whole (cut only to a
// smaller buffer of the caller's), one that fills the fixed buffer is refused.
TEST_F(EngineModuleTest, OutTextsKeepTheirFixedSizes)
{
    ASSERT_EQ(engine.LoadEngineModule(L"P", 1), ResultOk);
    struct Case {
        const char* entry;
        size_t fixedSize;
        // Gives the four readers one shape, so that a single loop can test them with the caller's
        // buffer and its size.
        std::function<Result(wchar_t*, size_t)> read;
    };
    int32_t count = 0;
    const Case cases[] = {
        {EngineGetStatusTextEntryName, EngineKeyTextSize, [&](wchar_t* t, size_t n) { return engine.GetEngineStatusText(0, t, n); }},
        {EngineGetDateTextEntryName, EngineKeyTextSize, [&](wchar_t* t, size_t n) { return engine.GetEngineDateText(0, t, n); }},
        {EngineGetListEntryName, EngineListTextSize, [&](wchar_t* t, size_t n) { return engine.GetEngineList(0, t, n, &count); }},
        {EngineReadPageExceptionsEntryName, EnginePageExceptionTextSize,
         [&](wchar_t* t, size_t n) { return engine.ReadEnginePageExceptions(0, t, n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // One character larger than the fixed size and filled with question marks, so that a write
        // beyond the fixed size can be seen in the last element.
        std::vector<wchar_t> text(c.fixedSize + 1, L'?');
        // The longest text that fits, since the terminator takes the remaining place.
        const std::wstring fits(c.fixedSize - 1, L'x');
        double_.SetText(c.entry, L"0", fits.c_str());
        EXPECT_EQ(c.read(text.data(), text.size()), ResultOk);
        EXPECT_EQ(std::wstring(text.data()), fits);
        // With 16 places the caller gets 15 characters and a terminator, and the call still
        // succeeds: cutting to the caller's buffer is no error.
        wchar_t small[16];
        EXPECT_EQ(c.read(small, 16), ResultOk);
        EXPECT_EQ(wcslen(small), 15u) << "cut to the caller's buffer";

        // As long as the buffer itself, which leaves no room for the terminator. The answer is
        // refused and emptied, not cut, even though the caller's own buffer could hold it.
        const std::wstring tooLong(c.fixedSize, L'y');
        double_.SetText(c.entry, L"0", tooLong.c_str());
        EXPECT_EQ(c.read(text.data(), text.size()), ResultFailure);
        EXPECT_STREQ(text.data(), L"");
        EXPECT_EQ(text[c.fixedSize], L'?') << "nothing beyond the fixed size is touched";
    }

    // The preset's comment has no fixed size: it comes back in a buffer of its own, which the
    // caller has to release with FreeGlobalBuffer.
    double_.SetText(EngineLoadPresetEntryName, nullptr, L"comment");
    wchar_t* comment = nullptr;
    EXPECT_EQ(engine.LoadEnginePreset(nullptr, &comment), ResultOk);
    ASSERT_NE(comment, nullptr);
    EXPECT_STREQ(comment, L"comment");
    FreeGlobalBuffer(comment);
}

TEST_F(EngineModuleTest, NameValuePairsAreCollectedAndCapped)
{
    EXPECT_EQ(host.CollectEngineNameValues(), ResultOk) << "an engine without a session has no pairs";
    ASSERT_EQ(engine.LoadEngineModule(L"P", 1), ResultOk);
    // A name of the full buffer size has no room for its terminator, while the one below is a
    // character shorter and just fits.
    const std::wstring tooLong(EngineNameTextSize, L't');
    const std::wstring longName(EngineNameTextSize - 1, L'n');
    // Pairs are separated by a bar, and the name from its value by an equals sign. The pair that
    // is too long stands before the last one, so the test also shows that collecting goes on after
    // a refusal.
    std::wstring pairs = L"*Note=hello|*Empty=|" + tooLong + L"=v|" + longName + L"=v";
    double_.SetText(EngineNextNameValueEntryName, nullptr, pairs.c_str());
    EXPECT_EQ(host.CollectEngineNameValues(), ResultOk);
    // The three are *Note, *Empty with an empty value, and the long name.
    ASSERT_EQ(host.NameValues()->ListGetCount(), 3) << "the pair too long for the engine's buffer is refused";
    ASSERT_NE(host.FindNameValue(L"*Note"), nullptr);
    EXPECT_STREQ(host.FindNameValue(L"*Note")->Value(), L"hello");
    EXPECT_STREQ(host.FindNameValue(L"*Empty")->Value(), L"");
    EXPECT_EQ(host.FindNameValue(L"*note"), nullptr) << "names are compared exactly";
    EXPECT_NE(host.FindNameValue(std::wstring(63, L'n').c_str()), nullptr)
        << "a long name keeps 63 characters";

    // Without this the three pairs from before would still be in the list when the next count is
    // checked.
    host.ClearNameValues();
    // The entry now reports a further pair on each call, so only the limit can end the collection,
    // and reaching it still counts as success.
    double_.SetAnswer(EngineNextNameValueEntryName, L"endless", nullptr, 1);
    EXPECT_EQ(host.CollectEngineNameValues(), ResultOk);
    EXPECT_EQ(host.NameValues()->ListGetCount(), MaxEngineNameValues) << "an engine that never ends is cut off";
}

// Unlike an engine without a session, which counts as having no pairs, an owner without an engine
// module is a failure.
TEST_F(EngineModuleTest, CollectingWithoutAnEngineModuleFails)
{
    model.engine = nullptr;
    EXPECT_EQ(host.CollectEngineNameValues(), ResultFailure);
}

} // namespace
