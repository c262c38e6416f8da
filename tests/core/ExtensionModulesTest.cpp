/*
 * Runs ExtensionModules against two sample driver libraries, sample.lan as the resource library
 * and sample.oem as the customisation library. A test scripts answers through a DoubleClient,
 * calls ExtensionModules and checks the result, in places also the call that the library recorded.
 * FakeContext plays the owner and names the component files through the host, so a test that needs
 * another set of libraries changes the host's base file name before LoadExtensionModules. The
 * modules object is a local of its test and is given the fixture context's address, so it is
 * destroyed before the context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "common/DoubleClient.h"
#include "core/ExtensionModules.h"
#include "core/ExtensionOwner.h"
#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "host/HostDouble.h"
#include "model/BindingOwner.h"
#include "model/ComponentFiles.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/NamedOption.h"
#include "model/ModelTexts.h"
#include "resources/SampleResourceIds.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

namespace {

// The two settings differ so that a recorded call shows their order: "(1,2,...)" is C then B, and
// swapped arguments would fail the comparison.
constexpr int SettingC = 1;
constexpr int SettingB = 2;

// The context as the extension libraries see it, its component files named by the sample host.
class FakeContext : public ExtensionOwner, public BindingOwner {
public:
    FakeContext() { host.InitHostCallbacks(this, GetModuleHandleW(nullptr), HostDoubleCookie()); }

    int GetSettingC() const override { return SettingC; }
    int GetSettingB() const override { return SettingB; }
    EngineModule* GetEngineModule() const override { return nullptr; }
    Result BuildComponentFileName(wchar_t* buffer, size_t* size, int type) override
    {
        // The leading :: is needed: inside the class the plain name finds this member, which hides
        // the free function of the same name.
        return ::BuildComponentFileName(&host, SettingC, buffer, size, type);
    }
    Result GetComponentFilePath(wchar_t* buffer, size_t* size, int type) override
    {
        return BuildComponentFileName(buffer, size, type);
    }
    // A null pair list holds whatever the switch says; a list that is present holds as long as
    // conditionsHold is not 0. The pairs themselves are not compared, so a test decides the
    // outcome with the switch alone.
    int TestConditionPairs(const NamePairRecord* pairs, int count) override { return pairs == nullptr || conditionsHold; }
    // The cast keeps the address unchanged, which is why tests can print &context with %p and
    // expect the same text in the calls the library recorded.
    PrinterUiContext* ContextForExtensions() override { return reinterpret_cast<PrinterUiContext*>(this); }
    SettingNode* ContextFindFeature(const wchar_t* name) override { return model.FindFeature(name); }

    HostCallbacks host;
    FeatureModel model;
    // Set to 0 by a test to make every non-null condition list fail.
    int conditionsHold = 1;
};

std::wstring DriverFile(const wchar_t* name) { return HostDoubleDriverFolder() + L"\\" + name; }

bool Contains(const std::vector<std::wstring>& calls, const std::wstring& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class ExtensionModulesTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are constructed and before the test body, so a base file
    // name or an answer set in the body comes after the reset.
    void SetUp() override { HostDoubleReset(); }

    FakeContext context;
    // These clients must reach the same loaded modules that ExtensionModules uses, or scripted
    // answers would not be seen; the first test checks this by comparing the module handles.
    DoubleClient resources{DriverFile(L"sample.lan")};
    DoubleClient custom{DriverFile(L"sample.oem")};
};

TEST_F(ExtensionModulesTest, EveryEntryResolvesByName)
{
    // The names are looked up with GetProcAddress directly, apart from the binding done by
    // ExtensionModules, so a missing export is reported by its name and not just as a wrong count.
    const char* const resourceNames[] = {
        ResourceGetResourceIdEntryName, ResourceGetValue16EntryName, ResourceGetFlagsEntryName,
        ResourceGetNameListEntryName, ResourcePairEntryEntryName, ResourceGetIconTableEntryName,
        ResourceTranslateDeviceValueEntryName, ResourceGetIconIdEntryName,
    };
    const char* const customNames[] = {
        CustomGetResourceIdEntryName, CustomGetFlagsEntryName, CustomGetValue16EntryName,
        CustomGetNameListEntryName, CustomGetPanelLayoutEntryName, CustomGetIconTableEntryName,
        CustomTranslateDeviceValueEntryName, CustomGetIconIdEntryName, CustomGetAttributeTableEntryName,
        CustomGetDialogProcEntryName, CustomInitEntryName, CustomAttachEntryName, CustomDetachEntryName,
        CustomExtendGroupEntryName, CustomPagesBuiltEntryName, CustomTranslateDeviceSlotEntryName,
        CustomHasDeviceTranslationEntryName, CustomGetHelpReferenceEntryName,
    };
    // Ties both lists to the entry counts: an entry added to a count but not to its list here
    // stops the build instead of going untested.
    static_assert(std::size(resourceNames) == ResourceEntryCount && std::size(customNames) == CustomEntryCount);
    for (const char* name : resourceNames) {
        EXPECT_NE(GetProcAddress(resources.Module(), name), nullptr) << name;
    }
    for (const char* name : customNames) {
        EXPECT_NE(GetProcAddress(custom.Module(), name), nullptr) << name;
    }

    ExtensionModules modules(&context);
    EXPECT_EQ(modules.LoadExtensionModules(), ResultOk);
    EXPECT_EQ(modules.GetResourceLibrary(), resources.Module());
    EXPECT_EQ(modules.GetCustomLibrary(), custom.Module());
    EXPECT_EQ(modules.BoundResourceEntryCount(), ResourceEntryCount);
    EXPECT_EQ(modules.BoundCustomEntryCount(), CustomEntryCount);
}

TEST_F(ExtensionModulesTest, CustomisationLibraryIsInitialisedAttachedAndDetached)
{
    // The expected texts hold this context's address, so they show that attach and detach were
    // both given the same context and not merely called.
    wchar_t attach[64];
    swprintf(attach, 64, L"CustomAttach(%p)", static_cast<void*>(&context));
    wchar_t detach[64];
    swprintf(detach, 64, L"CustomDetach(%p)", static_cast<void*>(&context));
    {
        // The inner block ends the life of modules, whose destructor must send the detach. The
        // custom client belongs to the fixture and outlives it, so the record can be read
        // afterwards.
        ExtensionModules modules(&context);
        ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
        auto calls = custom.Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0], L"CustomInit(module,0)");
        EXPECT_EQ(calls[1], attach);
    }
    EXPECT_EQ(custom.Calls().back(), detach);
}

TEST_F(ExtensionModulesTest, CustomisationLibraryAnswersFirst)
{
    ExtensionModules modules(&context);
    ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
    // Main is answered by both libraries with different numbers (100 and 200, 5 and 6), so the
    // result tells which one was used. Paper is answered by the resource library alone and shows
    // the fallback; None has no answer in either.
    resources.SetAnswer(ResourceGetResourceIdEntryName, L"Main", L"", 100);
    custom.SetAnswer(CustomGetResourceIdEntryName, L"Main", L"", 200);
    resources.SetAnswer(ResourceGetResourceIdEntryName, L"Paper", L"", 101);
    resources.SetAnswer(ResourceGetValue16EntryName, L"Main", L"", 5);
    custom.SetAnswer(CustomGetValue16EntryName, L"Main", L"", 6);
    resources.SetAnswer(ResourceGetFlagsEntryName, L"Paper", L"", 3);
    custom.SetAnswer(CustomGetIconIdEntryName, L"Main", nullptr, 700);
    resources.SetAnswer(ResourceGetIconIdEntryName, L"Paper", nullptr, SAMPLE_PAGE_ICON);

    uint16_t id = 0;
    HMODULE module = nullptr;
    EXPECT_EQ(modules.LookUpResourceId(L"Main", L"", &id, &module), ResultOk);
    EXPECT_EQ(id, 200);
    // The module is returned with the id because an id means something only within the library
    // that holds the resource; 200 must come with the customisation library, 101 with the resource
    // library.
    EXPECT_EQ(module, custom.Module());
    EXPECT_EQ(modules.LookUpResourceId(L"Paper", L"", &id, &module), ResultOk) << "the customisation library answers 0";
    EXPECT_EQ(id, 101);
    EXPECT_EQ(module, resources.Module());
    EXPECT_EQ(modules.LookUpResourceId(L"None", L"", &id, &module), ResultFailure);

    uint16_t value = 0;
    EXPECT_EQ(modules.GetFeatureValue16(L"Main", L"", &value), ResultOk);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(modules.GetFeatureValue16(L"None", L"", &value), ResultFailure);
    // Starts at -1 so that the 0 expected for None can only come from a write by the call. Flags
    // differ from ids and 16-bit values here: for those an answer of 0 from both libraries is a
    // failure.
    int32_t flags = -1;
    EXPECT_EQ(modules.GetFeatureFlags(L"Paper", L"", &flags), ResultOk);
    EXPECT_EQ(flags, 3);
    EXPECT_EQ(modules.GetFeatureFlags(L"None", L"", &flags), ResultOk) << "flags 0 still answer 0";
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(modules.LookUpIconId(L"Main"), 700);
    EXPECT_EQ(modules.LookUpIconId(L"Paper"), SAMPLE_PAGE_ICON);
    EXPECT_EQ(modules.LookUpIconId(L"None"), 0);
    EXPECT_TRUE(Contains(resources.Calls(), L"ResourceGetResourceId(1,2,Paper,)")) << "settings C then B";

    // The dialog procedure is asked of the customisation library, and without an answer the lookup
    // fails. The scripted 1 only makes the library hand out a procedure; the test checks the
    // pointer and does not call it.
    DLGPROC procedure = nullptr;
    EXPECT_EQ(modules.LookUpDialogProc(L"Main", L"", &procedure, &module), ResultFailure);
    custom.SetAnswer(CustomGetDialogProcEntryName, L"Main", L"", 1);
    EXPECT_EQ(modules.LookUpDialogProc(L"Main", L"", &procedure, &module), ResultOk);
    EXPECT_NE(procedure, nullptr);
    EXPECT_EQ(module, custom.Module());
}

TEST_F(ExtensionModulesTest, ResourcesComeFromTheCustomisationLibraryFirst)
{
    ExtensionModules modules(&context);
    ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
    wchar_t text[64];
    // String 10007 has a customised text, which must win over the resource library's "Sample
    // printer"; the test that loads the resource library alone gets that other text for the same
    // id.
    EXPECT_EQ(modules.LoadResString(10007, text, 64), ResultOk);
    EXPECT_STREQ(text, L"Sample printer (customised)");
    EXPECT_EQ(modules.LoadResString(5000, text, 64), ResultOk);
    EXPECT_STREQ(text, L"The operation failed.");
    // A buffer of 8 characters holds 7 and the terminator; the longer text is cut and the call
    // still answers ResultOk.
    EXPECT_EQ(modules.LoadResString(12, text, 8), ResultOk);
    EXPECT_EQ(wcslen(text), 7u) << "cut to the buffer";
    // An id found nowhere also empties the buffer, so the text of the previous call cannot be
    // taken for the answer.
    EXPECT_EQ(modules.LoadResString(4321, text, 64), ResultFailure);
    EXPECT_STREQ(text, L"");

    EXPECT_NE(modules.LoadResIcon(SAMPLE_PAGE_ICON), nullptr);
    EXPECT_NE(modules.LoadResIcon(700), nullptr);
    EXPECT_NE(modules.LoadResBitmap(SAMPLE_BITMAP), nullptr);
    EXPECT_NE(modules.LoadResCursor(SAMPLE_CURSOR), nullptr);
    EXPECT_EQ(modules.LoadResCursor(4321), nullptr);
    EXPECT_NE(FindResourceW(modules.GetResourceLibrary(), MAKEINTRESOURCEW(SAMPLE_PAGE_TEMPLATE), MAKEINTRESOURCEW(5)), nullptr);
}

TEST_F(ExtensionModulesTest, OptionIconsFollowTheRowsOfTheIconTable)
{
    ExtensionModules modules(&context);
    ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
    // Zeroed rows matter: the second row keeps an empty option name, which matches any option, and
    // the first two keep a null condition list, which holds.
    ExtensionIconEntry rows[3] = {};
    wcscpy(rows[0].featureName, L"*Duplex");
    wcscpy(rows[0].optionName, L"Long");
    rows[0].iconId = SAMPLE_OPTION_ICON;
    rows[0].kind = IconRowNeverChosen;
    wcscpy(rows[1].featureName, L"*Staple");
    rows[1].iconId = SAMPLE_OPTION_ICON;
    rows[1].kind = 2;
    wcscpy(rows[2].featureName, L"*Punch");
    wcscpy(rows[2].optionName, L"Two");
    rows[2].iconId = SAMPLE_OPTION_ICON;
    // The third row points at this local, which stays in scope for all the lookups below.
    NamePairRecord condition = {L"*Duplex", L"Long"};
    rows[2].conditions = &condition;
    rows[2].conditionCount = 1;
    resources.SetIconRows(rows, 3);

    int kind = -1;
    // The first row matches in both names and has a valid icon, so only its kind can be the reason
    // for the null answer.
    EXPECT_EQ(modules.LoadOptionIcon(L"*Duplex", L"Long", &kind), nullptr) << "a row of kind 1 is never chosen";
    EXPECT_EQ(kind, IconRowNeverChosen) << "but its kind is reported";
    EXPECT_NE(modules.LoadOptionIcon(L"*Staple", L"Any", &kind), nullptr) << "an empty option name matches any";
    EXPECT_EQ(kind, 2);
    EXPECT_NE(modules.LoadOptionIcon(L"*Punch", L"Two", &kind), nullptr);
    // The third row is the one with a condition list, so the lookup that succeeded just above now
    // fails with the same names.
    context.conditionsHold = 0;
    EXPECT_EQ(modules.LoadOptionIcon(L"*Punch", L"Two", &kind), nullptr) << "its conditions must hold";
    EXPECT_EQ(modules.LoadOptionIcon(L"*punch", L"Two", &kind), nullptr) << "names are compared exactly";
    EXPECT_EQ(modules.LoadOptionIcon(nullptr, L"Two", &kind), nullptr);
    // The condition switch is put back to 1 and the second row matched earlier, so the null answer
    // can only come from the failed table.
    resources.SetAnswer(ResourceGetIconTableEntryName, nullptr, nullptr, ResultFailure);
    context.conditionsHold = 1;
    EXPECT_EQ(modules.LoadOptionIcon(L"*Staple", L"Any", &kind), nullptr) << "a failed table answers none";
}

TEST_F(ExtensionModulesTest, PassThroughsAnswerTheirFailureWithoutTheEntry)
{
    // Only the resource library: a folder that holds nothing else.
    TempDir folder;
    ASSERT_TRUE(CopyFileW(DriverFile(L"sample.lan").c_str(), folder.File(L"sample.lan").c_str(), FALSE));
    // The component files are looked for next to the base file, so pointing it into the folder
    // leaves the customisation library out of reach. The load still succeeds: that library is
    // optional.
    HostDoubleSetBaseFileName(folder.File(L"sample.ppd").c_str());
    {
        ExtensionModules modules(&context);
        ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
        EXPECT_EQ(modules.GetCustomLibrary(), nullptr);
        // The pointer 1 and the count 5 are filler that must be overwritten: even on failure the
        // call has to leave a null table and a count of 0, so a caller that loops over the count
        // does nothing.
        NamePairRecord* table = reinterpret_cast<NamePairRecord*>(1);
        int32_t count = 5;
        void* out = nullptr;
        wchar_t help[32];
        int32_t topic = 0;
        DLGPROC procedure = nullptr;
        HMODULE module = nullptr;
        EXPECT_EQ(modules.GetExtensionAttributes(&table, &count), ResultFailure);
        EXPECT_EQ(table, nullptr);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(modules.GetPanelLayout(&out, &out, &out, &out, &out, &out, &module), ResultFailure);
        FeatureGroup group(L"Main", L"Main", NodeTypeGroupB, nullptr, &context.model, nullptr, nullptr);
        EXPECT_EQ(modules.ExtendFeatureGroup(nullptr, SettingC, SettingB, &group), ResultFailure);
        EXPECT_EQ(modules.NotifyPagesBuilt(nullptr), ResultFailure);
        // This call and the help reference answer 0 for "none", unlike the calls around them,
        // which answer ResultFailure.
        EXPECT_EQ(modules.HasDeviceTranslation(), 0);
        EXPECT_EQ(modules.GetExtensionHelpReference(help, 32, nullptr, 0, &topic), 0);
        EXPECT_EQ(modules.LookUpDialogProc(L"Main", L"", &procedure, &module), ResultFailure);
        wchar_t text[64];
        EXPECT_EQ(modules.LoadResString(10007, text, 64), ResultOk);
        EXPECT_STREQ(text, L"Sample printer") << "the resource library answers alone";
    }
    // Runs after the block has destroyed modules. Windows does not delete the file of a library
    // that is still loaded, so a reference left on the copy is dropped before the TempDir removes
    // its folder. GetModuleHandleW adds no reference of its own.
    FreeLibrary(GetModuleHandleW(folder.File(L"sample.lan").c_str()));
}

TEST_F(ExtensionModulesTest, MissingResourceLibraryShowsOneBoxAndLoadsNothing)
{
    TempDir folder;
    ASSERT_TRUE(CopyFileW(DriverFile(L"sample.oem").c_str(), folder.File(L"sample.oem").c_str(), FALSE));
    HostDoubleSetBaseFileName(folder.File(L"sample.ppd").c_str());
    // Must exist before the load, since the missing library is reported in a message box that
    // would otherwise wait for a user.
    DialogDriver dialogs;
    ExtensionModules modules(&context);
    EXPECT_EQ(modules.LoadExtensionModules(), ResultFailure);
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text, ResourceLibraryMissingText);
    EXPECT_EQ(dialogs.Boxes()[0].caption, ErrorCaptionText);
    EXPECT_EQ(modules.GetResourceLibrary(), nullptr);
    EXPECT_EQ(modules.GetCustomLibrary(), nullptr) << "the customisation library is not loaded either";
    uint16_t id = 1;
    HMODULE module = nullptr;
    // After a failed load the object stays usable: lookups answer a failure or null instead of
    // calling through entries that were never bound.
    EXPECT_EQ(modules.LookUpResourceId(L"Main", L"", &id, &module), ResultFailure);
    wchar_t text[16] = L"old";
    EXPECT_EQ(modules.LoadResString(5000, text, 16), ResultFailure);
    EXPECT_EQ(modules.LoadResCursor(SAMPLE_CURSOR), nullptr);
}

TEST_F(ExtensionModulesTest, RelativeBaseNameLoadsNoLibraryAndShowsNoBox)
{
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    // With the driver folder as current directory, the relative name does lead to the libraries.
    // The failure therefore comes from the path having no folder, not from missing files.
    SetCurrentDirectoryW(HostDoubleDriverFolder().c_str());
    HostDoubleSetBaseFileName(L"sample.ppd");
    DialogDriver dialogs;
    ExtensionModules modules(&context);
    EXPECT_EQ(modules.LoadExtensionModules(), ResultFailure);
    // The current directory belongs to the whole process, so it is put back before the checks and
    // before other tests run.
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(modules.GetResourceLibrary(), nullptr);
    EXPECT_TRUE(dialogs.Boxes().empty()) << "the path failed: no library was looked for";
}

TEST_F(ExtensionModulesTest, DeviceTranslationsThatDoNotFitAreRefused)
{
    ExtensionModules modules(&context);
    ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
    std::wstring longKey(100, L'k');
    // A scripted translation is one text with the key before the bar and the option after it:
    // "*InputSlot|Upper" must arrive as "*InputSlot" and "Upper".
    resources.SetText(ResourceTranslateDeviceValueEntryName, L"slot1", (longKey + L"|Tray").c_str());
    custom.SetText(CustomTranslateDeviceValueEntryName, L"slot2", L"*InputSlot|Upper");
    wchar_t key[DeviceValueTextSize];
    wchar_t option[DeviceValueTextSize];
    EXPECT_EQ(modules.TranslateDeviceValue(L"slot2", key, option), 1);
    EXPECT_STREQ(key, L"*InputSlot");
    EXPECT_STREQ(option, L"Upper");
    custom.SetText(CustomTranslateDeviceValueEntryName, L"slot4", L"*MediaType|Plain");
    resources.SetText(ResourceTranslateDeviceValueEntryName, L"slot4", L"*MediaType|Glossy");
    EXPECT_EQ(modules.TranslateDeviceValue(L"slot4", key, option), 1);
    EXPECT_STREQ(option, L"Plain") << "the customisation library answers first";
    // Only the resource library has a text for slot1, so the request passes the customisation
    // library first. The option "Tray" would fit, but the key does not, and both buffers are
    // emptied instead of returning half a pair.
    EXPECT_EQ(modules.TranslateDeviceValue(L"slot1", key, option), 0) << "a key of 100 characters does not fit";
    EXPECT_STREQ(key, L"");
    EXPECT_STREQ(option, L"");
    EXPECT_EQ(resources.Calls().back(), L"ResourceTranslateDeviceValue(slot1)") << "asked, without a size";
    EXPECT_EQ(modules.TranslateDeviceValue(L"slot3", key, option), 0);
    EXPECT_STREQ(key, L"");
}

TEST_F(ExtensionModulesTest, HelpReferenceNamesAFileThatFitsItsBuffer)
{
    ExtensionModules modules(&context);
    ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
    // The file name and the topic are scripted separately: the text fills the buffer and the
    // number 12 comes back as the topic.
    custom.SetText(CustomGetHelpReferenceEntryName, nullptr, L"C:\\help\\status.hlp");
    custom.SetAnswer(CustomGetHelpReferenceEntryName, nullptr, nullptr, 12);
    wchar_t help[HelpFileTextSize];
    int32_t topic = 0;
    EXPECT_EQ(modules.GetExtensionHelpReference(help, HelpFileTextSize, nullptr, 3, &topic), 1);
    EXPECT_STREQ(help, L"C:\\help\\status.hlp");
    EXPECT_EQ(topic, 12);
    EXPECT_EQ(custom.Calls().back(), L"CustomGetHelpReference(3)");

    // As many characters as the buffer has places leaves none for the terminator, so this is the
    // shortest name that must be refused.
    const std::wstring tooLong(HelpFileTextSize, L'h');
    custom.SetText(CustomGetHelpReferenceEntryName, nullptr, tooLong.c_str());
    EXPECT_EQ(modules.GetExtensionHelpReference(help, HelpFileTextSize, nullptr, 3, &topic), 0);
    EXPECT_STREQ(help, L"");
}

TEST_F(ExtensionModulesTest, ElementOrderComesFromTheResourceLibrary)
{
    ExtensionModules modules(&context);
    ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
    resources.SetText(ResourceGetNameListEntryName, L"Main", L"*Copies|*Collate");
    const wchar_t* names = modules.GetElementOrderNames(L"Main");
    ASSERT_NE(names, nullptr);
    // The names lie in one block of fixed slots, ExtensionNameSize characters each. The first is
    // at 0, the second one slot further, and an empty name in the third ends the list.
    EXPECT_STREQ(names, L"*Copies");
    EXPECT_STREQ(names + ExtensionNameSize, L"*Collate");
    EXPECT_STREQ(names + 2 * ExtensionNameSize, L"");
    EXPECT_EQ(modules.GetElementOrderNames(L"Paper"), nullptr);
}

TEST_F(ExtensionModulesTest, GroupsAreExtendedByTheCustomisationLibrary)
{
    ExtensionModules modules(&context);
    ASSERT_EQ(modules.LoadExtensionModules(), ResultOk);
    FeatureGroup group(L"Main", L"Main", NodeTypeGroupB, nullptr, &context.model, nullptr, nullptr);
    // The library's own answer is passed on unchanged, so 5 comes back and not ResultOk. A null
    // group is refused with ResultFailure.
    custom.SetAnswer(CustomExtendGroupEntryName, L"Main", nullptr, 5);
    EXPECT_EQ(modules.ExtendFeatureGroup(context.ContextForExtensions(), SettingC, SettingB, &group), 5);
    wchar_t expected[64];
    swprintf(expected, 64, L"CustomExtendGroup(%p,1,2,Main)", static_cast<void*>(&context));
    EXPECT_EQ(custom.Calls().back(), expected);
    EXPECT_EQ(modules.ExtendFeatureGroup(nullptr, SettingC, SettingB, nullptr), ResultFailure);
}

TEST_F(ExtensionModulesTest, FeatureHasOptionAsksTheCurrentOption)
{
    // Each object is handed to its parent right after it is made, and the test deletes none of
    // them. The group must be in the model, because the lookup goes through ContextFindFeature.
    auto* group = new FeatureGroup(L"Main", L"Main", NodeTypeGroupB, nullptr, &context.model, nullptr, nullptr);
    context.model.AddModelGroup(group);
    auto* duplex = new Feature(L"*Duplex", L"Duplex", NodeTypePickOne, nullptr, &context.model, group, nullptr);
    duplex->AddOption(new NamedOption(L"None", L"None", 0));
    duplex->AddOption(new NamedOption(L"Long", L"Long", 1));
    group->AddGroupChild(duplex);
    auto* empty = new Feature(L"*Empty", L"Empty", NodeTypePickOne, nullptr, &context.model, group, nullptr);
    group->AddGroupChild(empty);
    // Selects "Long", the option made with value 1, so "None" exists in the feature but must still
    // answer 0: the question is about the current option, not about the list.
    duplex->SelectOptionByValue(1, SelectSilent);

    // No libraries are loaded here: the answer comes from the context's model alone.
    ExtensionModules modules(&context);
    EXPECT_EQ(modules.ExtensionFeatureHasOption(L"*Duplex", L"Long"), 1);
    EXPECT_EQ(modules.ExtensionFeatureHasOption(L"*Duplex", L"None"), 0);
    EXPECT_EQ(modules.ExtensionFeatureHasOption(L"*Missing", L"Long"), 0);
    EXPECT_EQ(modules.ExtensionFeatureHasOption(L"*Empty", L"Long"), 0) << "no current option";
}

} // namespace
