/*
 * Checks the wrappers of HostCallbacks against real modules: this test program, which exports the
 * host entries itself, SampleHost.exe, a library with no entries and one that lacks a single
 * entry. A test binds host to a module with InitHostCallbacks, calls wrappers, and compares the
 * results with the values and the call log behind the HostDouble functions. These outlive a single
 * test, so SetUp resets them. Through model the host also sees settingB and settingC, which decide
 * whether numbered and coded entries may be called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BindingFixture.h"
#include "base/EntryPointNames.h"
#include "model/NameValueItem.h"

namespace {

class HostCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostDoubleReset();
        model.host = &host;
    }

    // GetModuleHandleW(nullptr) gives the running program without adding a reference, so a binding
    // made here needs no FreeLibrary afterwards.
    void BindToThisProgram() { host.InitHostCallbacks(&model, GetModuleHandleW(nullptr), HostDoubleCookie()); }

    // The host looks at the settings of model during its calls, not just when it is bound, so
    // model has to outlive host. Members are destroyed in reverse order, which holds as long as
    // model stays first.
    FakeBindingOwner model;
    HostCallbacks host;
};

// The first test looks these names up one by one, so a failure names the missing export, where
// BoundEntryCount gives only a number. A new host entry needs a line here to get that check.
const char* const HostEntryNames[] = {
    HostGetValueEntryName, HostSetValueEntryName, HostCommitEntryName, HostGetBaseFileNameEntryName,
    HostWriteTextEntryName, HostReadTextEntryName, HostGetNumberEntryName, HostSetNumberEntryName,
    HostGetNumberedTextEntryName, HostCallNumberEntry4EntryName, HostGetCodedNumberEntryName,
    HostSetCodedNumberEntryName, HostCallCodedEntry3EntryName, HostCallCodedEntry4EntryName,
    HostSupportsFeatureEntryName, HostGetListOptionCountEntryName, HostGetListOptionNameEntryName,
    HostGetListOptionLabelEntryName, HostFontTableEntryName, HostFontMappingEntryName,
    HostEndFontDialogEntryName, HostResetFontTableEntryName,
};

TEST_F(HostCallbacksTest, EveryHostEntryResolvesByNameInTheSampleHost)
{
    HMODULE hosts[] = {GetModuleHandleW(nullptr), LoadLibraryW(L"SampleHost.exe")};
    for (HMODULE module : hosts) {
        ASSERT_NE(module, nullptr);
        for (const char* name : HostEntryNames) {
            EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
        }
    }
    BindToThisProgram();
    EXPECT_EQ(host.BoundEntryCount(), HostEntryCount);
    // Only the second handle holds a reference of its own; the one from GetModuleHandleW must not
    // be released.
    FreeLibrary(hosts[1]);
}

// Every wrapper of a host without entries answers its fixed value and goes on.
TEST_F(HostCallbacksTest, HostWithoutEntriesGivesEachFixedAnswer)
{
    HMODULE bare = LoadLibraryW(L"bare_host.dll");
    ASSERT_NE(bare, nullptr);
    host.InitHostCallbacks(&model, bare, HostDoubleCookie());
    EXPECT_EQ(host.BoundEntryCount(), 0);

    int32_t value = 5;
    wchar_t text[16] = L"x";
    int size = 16;
    struct Case {
        const char* entry;
        std::function<int32_t()> call;
        int32_t expected;
    };
    // With settingC at 0 the coded wrappers are refused by the setting alone, while the numbered
    // ones can still pass it, so their failure can come from the missing entry.
    model.settingC = 0;
    // The lambdas share value, text and size by reference, so the session number has to stay last
    // for the check after the loop to see what it wrote. Two rows expect plain numbers: a host
    // that cannot be asked counts as supporting a feature, and a count of -1 keeps "no answer"
    // apart from an empty list.
    const Case cases[] = {
        {"get value", [&] { return host.HostGetValue(L"*A", &value, 0); }, ResultFailure},
        {"set value", [&] { return host.HostSetValue(L"*A", 1); }, ResultFailure},
        {"commit", [&] { return host.HostCommit(0); }, ResultFailure},
        {"base file name", [&] { return host.HostGetBaseFileName(text, 16); }, ResultFailure},
        {"write text", [&] { return host.HostWriteText(L"Key", L"t", 0); }, ResultFailure},
        {"read text", [&] { return host.HostReadText(L"Key", text, 16, 0); }, ResultFailure},
        {"get number", [&] { return host.HostGetNumber(2000, &value, 0); }, ResultFailure},
        {"set number", [&] { return host.HostSetNumber(2000, 1); }, ResultFailure},
        {"numbered text", [&] { return host.HostGetNumberedText(2200, text, 16, &value, 0); }, ResultFailure},
        {"number entry 4", [&] { return host.HostCallNumberEntry4(1, 2, 3); }, ResultFailure},
        {"get coded", [&] { return host.HostGetCodedNumber(L'N', &value, 0); }, ResultFailure},
        {"set coded", [&] { return host.HostSetCodedNumber(L'N', 1); }, ResultFailure},
        {"coded entry 3", [&] { return host.HostCallCodedEntry3(1, 2); }, ResultFailure},
        {"coded entry 4", [&] { return host.HostCallCodedEntry4(1, 2); }, ResultFailure},
        {"supports feature", [&] { return host.HostSupportsFeature(L"*A"); }, 1},
        {"list count", [&] { return host.HostGetListOptionCount(L"List"); }, -1},
        {"list name", [&] { return host.HostGetListOptionName(L"List", 0, text, &size); }, ResultFailure},
        {"list label", [&] { return host.HostGetListOptionLabel(L"List", 0, text, &size); }, ResultFailure},
        {"session number", [&] { return host.HostGetSessionNumber(&value); }, ResultFailure},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.entry;
    }
    EXPECT_EQ(value, 0) << "the session number is cleared before the host is asked";
    FreeLibrary(bare);
}

TEST_F(HostCallbacksTest, HostLackingOneEntryBindsTheOthers)
{
    HMODULE module = LoadLibraryW(L"host_noget.dll");
    ASSERT_NE(module, nullptr);
    // Entries are bound one by one: the missing one lowers the count by one and makes its own
    // wrapper fail, while HostSetValue and the building of a file name still work.
    host.InitHostCallbacks(&model, module, nullptr);
    EXPECT_EQ(host.BoundEntryCount(), HostEntryCount - 1);
    int32_t value = 0;
    EXPECT_EQ(host.HostGetValue(L"*A", &value, 0), ResultFailure);
    EXPECT_EQ(host.HostSetValue(L"*A", 3), ResultOk);
    wchar_t path[260];
    size_t size = 260;
    EXPECT_EQ(BuildComponentFileName(&host, 0, path, &size, ResourceLibrary), ResultOk);
    FreeLibrary(module);
}

TEST_F(HostCallbacksTest, ValuesAndCommitReachTheHost)
{
    BindToThisProgram();
    HostDoubleSetValue(L"*Copies", 3, 1);
    int32_t current = 0;
    int32_t defaultValue = 0;
    EXPECT_EQ(host.HostGetValue(L"*Copies", &current, HostCurrentValue), ResultOk);
    EXPECT_EQ(host.HostGetValue(L"*Copies", &defaultValue, HostDefaultValue), ResultOk);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(defaultValue, 1);

    EXPECT_EQ(host.HostSetValue(L"*Copies", 7), ResultOk);
    EXPECT_EQ(host.HostSetSessionNumber(42), ResultOk);
    EXPECT_EQ(host.HostCommit(1), ResultOk);
    HostDoubleGetValue(L"*Copies", &current, nullptr);
    EXPECT_EQ(current, 7);
    int32_t session = 0;
    EXPECT_EQ(host.HostGetSessionNumber(&session), ResultOk);
    EXPECT_EQ(session, 42);
    // The session number has no entry of its own: it travels as an ordinary value under
    // SessionValueName, read as the current one.
    EXPECT_EQ(HostDoubleCalls().back(), L"HostGetValue(" + std::wstring(SessionValueName) + L",0)");
    auto calls = HostDoubleCalls();
    // The commit is searched for in the whole log because the session number was read after it and
    // is now the last call.
    EXPECT_NE(std::find(calls.begin(), calls.end(), L"HostCommit(1,0,0)"), calls.end());

    HostDoubleSetAnswer(HostSetValueEntryName, ResultConflictRejected);
    EXPECT_EQ(host.HostSetValue(L"*Copies", 8), ResultConflictRejected) << "the host's answer is passed on";
}

TEST_F(HostCallbacksTest, NumberedAndCodedEntriesFollowSettingsCAndB)
{
    BindToThisProgram();
    HostDoubleSetNumber(2000, 850);
    HostDoubleSetCodedNumber(L'N', 4);
    struct Case {
        int c;
        int b;
        bool numbered;
        bool coded;
    };
    // Numbered entries get through only for 0/0; a settingB of 1 already blocks them. Coded ones
    // get through for settingC 1 and 2, where settingB 5 makes no difference. With 3 neither is
    // reached, so both results fail and both numbers keep their initial 0.
    const Case cases[] = {{0, 0, true, false}, {0, 1, false, false}, {1, 0, false, true},
                          {2, 5, false, true}, {3, 0, false, false}};
    for (const Case& c : cases) {
        model.settingC = c.c;
        model.settingB = c.b;
        int before = HostDoubleCallCount();
        int32_t number = 0;
        int32_t coded = 0;
        Result numbered = host.HostGetNumber(2000, &number, 0);
        Result codedResult = host.HostGetCodedNumber(L'N', &coded, 0);
        EXPECT_EQ(Succeeded(numbered), c.numbered) << c.c << "/" << c.b;
        EXPECT_EQ(Succeeded(codedResult), c.coded) << c.c << "/" << c.b;
        EXPECT_EQ(HostDoubleCallCount() - before, (c.numbered ? 1 : 0) + (c.coded ? 1 : 0))
            << "a blocked entry does not reach the host";
        EXPECT_EQ(number, c.numbered ? 850 : 0);
        EXPECT_EQ(coded, c.coded ? 4 : 0);
    }
}

// A host that fills a buffer to its end without a terminator still leaves a terminated text.
TEST_F(HostCallbacksTest, TextsFromTheHostAreCutAndTerminated)
{
    BindToThisProgram();
    // At 16 characters the text is longer than the 9 elements of buffer can hold, so each answer
    // is cut to 8 characters and a terminator, and still counts as ResultOk.
    const wchar_t* longText = L"0123456789ABCDEF";
    HostDoubleSetText(L"Key", longText);
    HostDoubleSetNumberedText(2201, longText);
    HostDoubleAddListOption(L"Trays", longText, longText);
    HostDoubleSetBaseFileName(longText);

    wchar_t buffer[9];
    EXPECT_EQ(host.HostReadText(L"Key", buffer, 9, 0), ResultOk);
    EXPECT_STREQ(buffer, L"01234567");
    int32_t value = 0;
    EXPECT_EQ(host.HostGetNumberedText(2201, buffer, 9, &value, 0), ResultOk);
    EXPECT_STREQ(buffer, L"01234567");
    int size = 9;
    EXPECT_EQ(host.HostGetListOptionName(L"Trays", 0, buffer, &size), ResultOk);
    EXPECT_STREQ(buffer, L"01234567");
    size = 9;
    EXPECT_EQ(host.HostGetListOptionLabel(L"Trays", 0, buffer, &size), ResultOk);
    EXPECT_STREQ(buffer, L"01234567");
    EXPECT_EQ(host.HostGetBaseFileName(buffer, 9), ResultOk);
    EXPECT_STREQ(buffer, L"01234567");
    // Nine wchar_t of two bytes each make 18 on Windows, so the wrapper converts elements to
    // bytes.
    EXPECT_EQ(HostDoubleCalls().back(), L"HostGetBaseFileName(18)") << "the host gets the size in bytes";
    EXPECT_EQ(HostDoubleCalls()[0], L"HostReadText(Key,0)") << "and the text entries no size at all";
}

// The two text entries without a size write into buffers of a fixed size: an answer that fits
// comes back whole, one that fills the buffer to its end is refused.
TEST_F(HostCallbacksTest, HostTextsKeepTheirFixedSizes)
{
    BindToThisProgram();
    struct Case {
        const char* entry;
        size_t fixedSize;
        std::function<void(const wchar_t*)> store;
        std::function<Result(wchar_t*, size_t)> read;
    };
    int32_t value = 0;
    const Case cases[] = {
        {HostReadTextEntryName, HostReadTextSize, [](const wchar_t* t) { HostDoubleSetText(L"Key", t); },
         [&](wchar_t* t, size_t n) { return host.HostReadText(L"Key", t, n, 0); }},
        {HostGetNumberedTextEntryName, HostNumberedTextSize, [](const wchar_t* t) { HostDoubleSetNumberedText(2200, t); },
         [&](wchar_t* t, size_t n) { return host.HostGetNumberedText(2200, t, n, &value, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The one element beyond the fixed size is a guard: it is the '?' checked last, and a
        // write past the fixed size by either read would replace it.
        std::vector<wchar_t> text(c.fixedSize + 1, L'?');
        // These characters plus the terminator fill the fixed size exactly, which makes this the
        // longest text that is still accepted.
        const std::wstring fits(c.fixedSize - 1, L'x');
        c.store(fits.c_str());
        EXPECT_EQ(c.read(text.data(), text.size()), ResultOk);
        EXPECT_EQ(std::wstring(text.data()), fits);

        const std::wstring tooLong(c.fixedSize + 10, L'y');
        c.store(tooLong.c_str());
        // The result is a failure with an empty text, not a cut one: cutting applies when the text
        // fits the fixed size and only the caller's buffer is too small.
        EXPECT_EQ(c.read(text.data(), text.size()), ResultFailure);
        EXPECT_STREQ(text.data(), L"");
        EXPECT_EQ(text[c.fixedSize], L'?') << "nothing beyond the fixed size is touched";
    }
}

TEST_F(HostCallbacksTest, ListsAndSupportQueriesReachTheHost)
{
    BindToThisProgram();
    HostDoubleAddListOption(L"Trays", L"Upper", L"Upper tray");
    HostDoubleAddListOption(L"Trays", L"Lower", L"Lower tray");
    HostDoubleSetSupported(L"*Staple", 0);
    EXPECT_EQ(host.HostGetListOptionCount(L"Trays"), 2);
    // A null list name gives the same -1 as a host without the entry, so callers have one value to
    // test for.
    EXPECT_EQ(host.HostGetListOptionCount(nullptr), -1);
    wchar_t label[32];
    int size = 32;
    EXPECT_EQ(host.HostGetListOptionLabel(L"Trays", 1, label, &size), ResultOk);
    EXPECT_STREQ(label, L"Lower tray");
    EXPECT_EQ(host.HostSupportsFeature(L"*Staple"), 0);
    EXPECT_EQ(host.HostSupportsFeature(L"*Copies"), 1);
}

} // namespace
