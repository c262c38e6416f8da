/*
 * Checks the feature model through its life: binding host and engine, choosing the session number,
 * loading a description into a tree of groups and features, committing, and finding nodes by name.
 * Host, engine and printer store are doubles whose recorded calls and stored values the tests
 * compare. Init hands them to the model, and LoadFeatureModel then reads the description the host
 * points at. The load tests repeat this to show that a new tree replaces the old one in the index
 * and in memory. The index tests at the end build small trees by hand, without host or engine.
 */
#include "model/FeatureModel.h"

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BindingFixture.h"
#include "ModelTestDoubles.h"
#include "common/DoubleClient.h"
#include "base/BoundedText.h"
#include "base/EntryPointNames.h"
#include "description/DescriptionLoader.h"
#include "model/EngineModule.h"
#include "model/FeatureNameIndex.h"
#include "model/HostCallbacks.h"
#include "description/PostProcessNames.h"
#include "model/OptionItem.h"
#include "model/ModelNames.h"
#include "model/RegistryStore.h"
#include "model/RegistryTestSupport.h"
#include "model/TextFeature.h"
#include "support/DialogDriver.h"
#include "support/FailingAllocator.h"
#include "support/TempDir.h"

namespace {

constexpr wchar_t ProbeValueName[] = L"Probe";

// rfind with position 0 tries a match at the start of the text alone. Callers include the opening
// bracket in the prefix, so that longer function names do not match.
std::vector<std::wstring> CallsStartingWith(const std::vector<std::wstring>& calls, const std::wstring& prefix)
{
    std::vector<std::wstring> found;
    for (const std::wstring& call : calls)
        if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
}

int32_t HostSessionNumber()
{
    // Stays -1 if the host fills in nothing, which tells that apart from a stored 0.
    int32_t current = -1;
    int32_t ignored = 0;
    HostDoubleGetValue(SessionValueName, &current, &ignored);
    return current;
}

// The sample host (this program), the sample driver's engine and the sample printer's store.
class FeatureModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SamplePrinterEnvironment::Install();
        // Done before the store is opened, so that keys left by a run that broke off do not count
        // as sessions of this one.
        RemoveUserKeys(SamplePrinterName);
        HostDoubleReset();
        engine.Reset();
        ASSERT_EQ(store.OpenRegistryStore(SamplePrinterName, nullptr), ResultOk);
        // Under this key each session has a subkey, or a ring slot a value, named by its number.
        ASSERT_EQ(store.GetUserKey(&sessions, PrinterSubkeyKind), ResultOk);
    }
    void TearDown() override { RemoveUserKeys(SamplePrinterName); }

    // InitFeatureModel takes setting C before B, and A after the context, so the order differs
    // from that of this helper. A null withStore means the fixture's store; a test that wants no
    // store at all has to call InitFeatureModel itself.
    Result Init(FeatureModel& model, int settingA, int settingB = 0, int settingC = 0, RegistryStore* withStore = nullptr)
    {
        model.SetDescriptionReader(&loader);
        return model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), settingC, settingB, &context,
                                      settingA, withStore != nullptr ? withStore : &store);
    }
    std::vector<std::wstring> EngineOpens() const { return CallsStartingWith(engine.Calls(), L"EngineOpen("); }

    DialogDriver dialogs;
    // The model is given pointers to the loader, the context and the store. The tests create it as
    // a local, so it goes before these members do.
    DescriptionLoader loader;
    RecordingContext context;
    RegistryStore store;
    HKEY sessions = nullptr;
    DoubleClient engine{DriverFile(L"sample.ext")};
};

TEST_F(FeatureModelTest, SessionNumberBranchesBySettingA)
{
    struct Case {
        int settingA;
        int32_t hostNumber;
        int32_t hostNumberAfter; // -2: a new number, the one the engine got
        int32_t engineNumber;    // -2: the new number
        // Also decides which name is looked up afterwards: hostNumberAfter if true, hostNumber + 1
        // if false. The sum is therefore not formed for INT32_MAX, where it would overflow.
        bool copiesSubkey;
    };
    const Case cases[] = {
        {0, 5, 6, 6, true},    // continues the host's session in the next number
        {0, 0, -2, -2, false}, // starts a new one
        {0, -5, -4, -4, true},  // a negative number continues like any other
        {0, INT32_MAX, 1, 1, true}, // the next after the largest is 1, never a negative or 0
        {1, 5, 0, 5, false},   // uses the host's number, leaves the host with none
        {2, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A " << c.settingA << " host " << c.hostNumber);
        // The subkey a continued session copies its state to.
        const std::wstring next = std::to_wstring(c.copiesSubkey ? c.hostNumberAfter : c.hostNumber + 1);
        // Host and engine are reset for each row, since both keep their record across models and
        // the engine must show exactly one open.
        HostDoubleReset();
        engine.Reset();
        HostDoubleSetValue(SessionValueName, c.hostNumber, 0);
        HKEY source = nullptr;
        // Created in the rows that copy nothing too, so that a missing copy cannot be put down to
        // a missing source.
        ASSERT_EQ(RegCreateKeyW(sessions, std::to_wstring(c.hostNumber).c_str(), &source), ERROR_SUCCESS);
        DWORD probe = 77;
        RegSetValueExW(source, ProbeValueName, 0, REG_DWORD, reinterpret_cast<BYTE*>(&probe), sizeof(probe));
        RegCloseKey(source);

        FeatureModel model;
        ASSERT_EQ(Init(model, c.settingA), ResultOk);
        ASSERT_NE(model.GetEngineModule(), nullptr);
        EXPECT_EQ(std::wstring(model.GetEngineModule()->Path()), DriverFile(L"sample.ext"));

        int32_t after = HostSessionNumber();
        int32_t expectedEngine = c.engineNumber;
        // A new number cannot be known beforehand. It must not be 0, and the engine must have been
        // opened with the same number that the host now holds.
        if (c.hostNumberAfter == -2) {
            EXPECT_NE(after, 0);
            expectedEngine = after;
        } else {
            EXPECT_EQ(after, c.hostNumberAfter);
        }
        // A fatal check, because the next line reads the first entry.
        ASSERT_EQ(EngineOpens().size(), 1u);
        EXPECT_EQ(EngineOpens()[0], L"EngineOpen(" + std::wstring(SamplePrinterName) + L",0,0," +
                                        std::to_wstring(expectedEngine) + L")");
        // The engine's pairs are asked for once the session is open.
        EXPECT_FALSE(CallsStartingWith(engine.Calls(), L"EngineNextNameValue(").empty());

        HKEY copy = nullptr;
        bool copied = RegOpenKeyW(sessions, next.c_str(), &copy) == ERROR_SUCCESS;
        if (copied) RegCloseKey(copy);
        EXPECT_EQ(copied, c.copiesSubkey);
        // Rows share numbers: the first copies 5 to 6, and the later row with A 1 and host 5
        // expects no subkey 6. A leftover would make that row fail.
        SHDeleteKeyW(sessions, std::to_wstring(c.hostNumber).c_str());
        SHDeleteKeyW(sessions, next.c_str());
    }
}

// Without an open session the model offers no engine module, so engine numbers fail instead of
// showing the engine's "no value" answer.
TEST_F(FeatureModelTest, NoEngineInReducedModeOrWithoutAStore)
{
    HostDoubleSetValue(SessionValueName, 9, 0);
    {
        FeatureModel reduced;
        ASSERT_EQ(Init(reduced, ReducedModeSettingA), ResultOk);
        // The guarded getter answers null while the object itself exists, so callers that need an
        // open session have to use the guarded one.
        EXPECT_EQ(reduced.GetEngineModule(), nullptr);
        EXPECT_NE(reduced.GetEngineModuleObject(), nullptr);
        // The host side is bound in full even in reduced mode.
        EXPECT_EQ(reduced.GetHostCallbacks()->BoundEntryCount(), 18);
    }
    {
        RegistryStore unopened;
        FeatureModel noStore;
        // Called directly because Init would replace the null store with the fixture's.
        ASSERT_EQ(noStore.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 0, 0, &context, 0, nullptr),
                  ResultOk);
        EXPECT_EQ(noStore.GetEngineModule(), nullptr);
    }
    // Neither model may open the engine or ask the host for the session number, so the 9 set above
    // is still there at the end.
    EXPECT_TRUE(engine.Calls().empty());
    EXPECT_TRUE(CallsStartingWith(HostDoubleCalls(), L"HostGetValue(" + std::wstring(SessionValueName)).empty());
    EXPECT_EQ(HostSessionNumber(), 9);
}

TEST_F(FeatureModelTest, SecondInitKeepsTheOpenSession)
{
    FeatureModel model;
    ASSERT_EQ(Init(model, 1), ResultOk);
    EngineModule* first = model.GetEngineModule();
    // A repeated initialisation succeeds, but it must neither close the session nor open a second
    // one.
    ASSERT_EQ(Init(model, 1), ResultOk);
    EXPECT_EQ(model.GetEngineModule(), first);
    EXPECT_EQ(EngineOpens().size(), 1u);
}

TEST_F(FeatureModelTest, ComponentFileNamesFollowSettingC)
{
    struct Case {
        int settingC;
        int type;
        Result result;
        const wchar_t* file;
    };
    // Setting C selects the ending of the description: .ppd for 0, .pdd for 1. The types 21 and 23
    // have no file name and give a failure.
    const Case cases[] = {
        {0, DescriptionFile, ResultOk, L"sample.ppd"},  {1, DescriptionFile, ResultOk, L"sample.pdd"},
        {2, EngineLibrary, ResultOk, L"sample.ext"},    {0, XmlDescription, ResultOk, L"sample.xml"},
        {0, 21, ResultFailure, nullptr},                {0, 23, ResultFailure, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "C " << c.settingC << " type " << c.type);
        FeatureModel model;
        // Reduced mode is enough, since building names needs the host and no engine session.
        ASSERT_EQ(Init(model, ReducedModeSettingA, 0, c.settingC), ResultOk);
        wchar_t path[MAX_PATH];
        // The capacity goes in through a pointer, so it is set afresh for each row.
        size_t size = MAX_PATH;
        EXPECT_EQ(model.BuildComponentFileName(path, &size, c.type), c.result);
        // path is not initialised, so it may be read in the rows that succeed and not in the
        // others.
        if (c.file != nullptr) {
            EXPECT_EQ(std::wstring(path), DriverFile(c.file));
        }
    }
}

// Text features, then the five fixed features' options, then the engine's commit; the host
// commits last. A feature without a named current option sends nothing.
TEST_F(FeatureModelTest, CommitCallsTheEngineThenTheHostInOrder)
{
    FeatureModel model;
    ASSERT_EQ(Init(model, 1), ResultOk);
    auto* group = new FeatureGroup(MainGroupName, MainGroupName, NodeTypeGroupB, nullptr, &model, nullptr, nullptr);
    model.AddModelGroup(group);
    auto* text = new TextFeature(L"*JobName", L"Job", NodeTypeText, 0, nullptr, &model, group, nullptr);
    text->SetTextValue(L"Report");
    group->AddGroupChild(text);
    // Options get the values 0, 1 and so on in the order given, and the last one becomes the
    // current one. ToolPanel is therefore committed with "Full".
    auto addNamed = [&](const wchar_t* name, std::initializer_list<const wchar_t*> options) {
        auto* feature = new Feature(name, name, NodeTypePickOne, nullptr, &model, group, nullptr);
        int value = 0;
        for (const wchar_t* option : options) feature->AddOption(new NamedOption(option, option, value++));
        feature->SetCurrentPosition(feature->GetOptionList()->ListGetTailPosition(), 0);
        group->AddGroupChild(feature);
    };
    // Added in another order than the one expected from the commit, so a commit that simply walked
    // the tree would fail the comparison.
    addNamed(OrientationFeatureName, {OrientationOption0Name, OrientationOption1Name});
    addNamed(PagesPerSheetFeatureName, {SwitchOption1Name, PagesPerSheetOption2Name});
    addNamed(ToolPanelFeatureName, {L"Basic", L"Full"});
    // Plain options carry no name.
    auto* plain = new Feature(ValueMapTargetFeatureName, L"Duplex", NodeTypePickOne, nullptr, &model, group, nullptr);
    plain->AddOption(new OptionItem(0));
    plain->SetCurrentPosition(plain->GetOptionList()->ListGetHeadPosition(), 0);
    group->AddGroupChild(plain);

    // Drops the calls of the initialisation, so that the lists below hold the commit alone.
    engine.Reset();
    HostDoubleReset();
    EXPECT_EQ(model.CommitFeatureModel(0), ResultOk);
    const std::vector<std::wstring> expected = {
        L"EngineSetNamedText(7,*JobName,Report,7)",
        L"EngineSetFeatureOption(7," + std::wstring(ToolPanelFeatureName) + L",Full)",
        L"EngineSetFeatureOption(7," + std::wstring(PagesPerSheetFeatureName) + L"," + PagesPerSheetOption2Name + L")",
        L"EngineSetFeatureOption(7," + std::wstring(OrientationFeatureName) + L"," + OrientationOption1Name + L")",
        L"EngineCommit(7)",
    };
    EXPECT_EQ(engine.Calls(), expected);
    EXPECT_EQ(HostDoubleCalls(), std::vector<std::wstring>{L"HostCommit(0,0,0)"});

    engine.Reset();
    HostDoubleReset();
    // The top bit makes the answer negative, which the model has to turn into ResultFailure.
    HostDoubleSetAnswer("HostCommit", static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(model.CommitFeatureModel(1), ResultFailure);
    // With argument 1 the engine gets no call and the host alone is asked, with the 1 as its first
    // argument.
    EXPECT_TRUE(engine.Calls().empty());
    EXPECT_EQ(HostDoubleCalls(), std::vector<std::wstring>{L"HostCommit(1,0,0)"});
}

// A description with built-in groups, a feature of its own and the session-slot feature.
std::string SampleDescription(const std::string& modelName)
{
    std::string text = "*PPD-Adobe: \"4.3\"\r\n"
                       "*%Model: " + modelName + "\tTrue\r\n"
                       "*NickName: \"Second name\"\r\n"
                       "*OpenGroup: Main/Main settings\tmain\r\n"
                       "*OpenGroup: Layout/Layout\tlayout\r\n"
                       "*OpenGroup: Options/Options\toptions\r\n"
                       "*%Feature: *SessionSlot\r\n"
                       "*%InGroup: group Main/Main settings\r\n"
                       "*OpenUI *SessionSlot/Session slot: PickOne\r\n"
                       "*OrderDependency: 20 AnySetup *SessionSlot\r\n"
                       "*DefaultSessionSlot: S0\r\n";
    // One option for each ring slot, so that whichever slot a load takes, the feature has an
    // option to show it.
    for (int slot = 0; slot < RegistryStore::RingSlotCount; ++slot)
        text += "*SessionSlot S" + std::to_string(slot) + "/Slot " + std::to_string(slot) + ": \"\"\r\n";
    text += "*CloseUI: *SessionSlot\r\n";
    return text;
}

// Every node the index hands out is in the current tree.
bool IndexPointsIntoTree(FeatureModel& model)
{
    // Gathers the addresses of all nodes in the tree, groups and features alike, since the index
    // holds both.
    std::set<SettingNode*> tree;
    std::vector<SettingNode*> pending;
    PtrList* groups = model.GetModelGroupList();
    for (ListPosition pos = groups->ListGetHeadPosition(); pos != nullptr;)
        pending.push_back(groups->ListGetNextAs<SettingNode>(pos));
    while (!pending.empty()) {
        SettingNode* node = pending.back();
        pending.pop_back();
        tree.insert(node);
        // Groups are the nodes that have children; the walk goes on below them and stops at
        // anything else.
        if (auto* group = dynamic_cast<FeatureGroup*>(node)) {
            PtrList* children = group->GetGroupChildren();
            for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
                pending.push_back(children->ListGetNextAs<SettingNode>(pos));
        }
    }
    // Index entries are compared by address and not followed, so a pointer left from an earlier
    // tree gives false instead of a read of freed memory. The count at the end catches nodes of
    // the tree that did not get into the index.
    FeatureNameIndex* index = model.GetModelIndex();
    for (int i = 0; i < index->GetIndexCount(); ++i)
        if (tree.count(index->GetIndexNode(i)) == 0) return false;
    return index->GetIndexCount() == static_cast<int>(tree.size());
}

class FeatureModelLoadTest : public FeatureModelTest {
protected:
    void SetUp() override
    {
        // The base installs the sample printer and resets the host, so the description of this
        // fixture can be set only afterwards.
        FeatureModelTest::SetUp();
        ASSERT_TRUE(folder.WriteFile(L"sample.ppd", SampleDescription(LongModelName())));
        ResetHost();
        // Initialising with setting A 0 turns this 5 into 6, the number the ring slot is expected
        // to hold.
        HostDoubleSetValue(SessionValueName, 5, 0);
    }
    // Forgets what the host and the context recorded, so that only the model's blocks remain.
    void ResetHost()
    {
        HostDoubleReset();
        // Set again after each reset, so that the next load still reads the description of this
        // test.
        HostDoubleSetBaseFileName(folder.File(L"sample.ppd").c_str());
        context.notified.clear();
        context.gates.clear();
    }
    static std::string LongModelName() { return std::string("Model ") + std::string(57, 'x'); } // 63 characters

    TempDir folder;
};

TEST_F(FeatureModelLoadTest, LoadTakesOverTheDescriptionAndFillsItsGroups)
{
    FeatureModel model;
    ASSERT_EQ(Init(model, 0), ResultOk);
    ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
    // The sample description declares the slot feature alone; the others looked up here come from
    // filling its groups.
    ASSERT_NE(model.FindFeature(CountFeatureName), nullptr);
    EXPECT_EQ(model.FindFeature(CountFeatureName)->GetNodeParent(), model.FindNode(MainGroupName));
    EXPECT_NE(model.FindFeature(OrientationFeatureName), nullptr);
    EXPECT_NE(model.FindFeature(OptionsChoiceDFeatureName), nullptr);
    // The whole model name, not the first 31 characters.
    wchar_t name[FeatureModel::ModelNameSize];
    model.CopyModelName(name, FeatureModel::ModelNameSize);
    EXPECT_EQ(std::wstring(name), std::wstring(L"Model ") + std::wstring(57, L'x'));
    EXPECT_EQ(std::wstring(model.GetFeatureModelSecondName()), L"Second name");
    EXPECT_TRUE(IndexPointsIntoTree(model));

    // The host's session number (6 after the initialisation) went into ring slot 0, which the
    // slot feature shows; the next load takes slot 1.
    Feature* slot = model.FindFeature(RingSlotFeatureName);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetFeatureNodeValue(), 0);
    DWORD stored = 0;
    // Ring slots are values named by their number directly under the sessions key, so slot 0 is
    // the value "0".
    EXPECT_EQ(RegistryStore::QueryDwordValue(sessions, L"0", &stored), ResultOk);
    EXPECT_EQ(stored, 6u);
    ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
    EXPECT_EQ(model.FindFeature(RingSlotFeatureName)->GetFeatureNodeValue(), 1);
}

// Without the session-slot feature the ring is left alone: no slot is written, the counter
// does not move.
TEST_F(FeatureModelLoadTest, WithoutTheSlotFeatureTheRingIsLeftAlone)
{
    std::string text = SampleDescription(LongModelName());
    // The feature is the last part of the sample, so cutting the text at its first line leaves the
    // groups whole.
    text.resize(text.find("*%Feature: *SessionSlot"));
    ASSERT_TRUE(folder.WriteFile(L"sample.ppd", text));
    FeatureModel model;
    ASSERT_EQ(Init(model, 0), ResultOk);
    ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
    EXPECT_EQ(model.FindFeature(RingSlotFeatureName), nullptr);
    DWORD value = 0;
    // SetUp has removed the printer's keys, so a value found here could only come from this load.
    EXPECT_TRUE(Failed(RegistryStore::QueryDwordValue(sessions, L"0", &value)));
    EXPECT_TRUE(Failed(RegistryStore::QueryDwordValue(sessions, RingCounterValueName, &value)));
}

// The page-exception feature shows whether the engine holds a list: 1 with a text, 0 without
// one; its default is 0 either way.
TEST_F(FeatureModelLoadTest, ThePageExceptionFeatureFollowsTheEnginesList)
{
    std::string text = SampleDescription(LongModelName());
    text += "*%TreeElement: element PageExceptions text\r\n*%TreeProperty: PageExceptions enabled\r\n"
            "*%TreePair: PageExceptions mode list\r\n*OpenGroup: Paper/Paper\tpaper\r\n";
    ASSERT_TRUE(folder.WriteFile(L"sample.ppd", text));
    // The engine the model binds is the one beside the description.
    ASSERT_TRUE(CopyFileW(DriverFile(L"sample.ext").c_str(), folder.File(L"sample.ext").c_str(), FALSE));
    // A second client is needed: the fixture's one watches the library in the driver folder, and a
    // copy at another path is a separate module with its own record.
    DoubleClient besideEngine{folder.File(L"sample.ext")};
    const struct {
        const wchar_t* stored; // none: the engine has no list
        int value;
    } cases[] = {{L"#*:*Duplex\\None;2:*Duplex\\DuplexTumble;", 1}, {nullptr, 0}, {L"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : L"(none)");
        besideEngine.Reset();
        // Put in after the reset and before the load that reads it. An empty text is set as well,
        // to show that it counts as no list.
        if (c.stored != nullptr) besideEngine.SetText(EngineReadPageExceptionsEntryName, L"0", c.stored);
        FeatureModel model;
        ASSERT_EQ(Init(model, 0), ResultOk);
        ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
        Feature* pages = model.FindFeature(PageExceptionFeatureName);
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->GetCurrentOption()->GetOptionValue(), c.value);
        EXPECT_EQ(pages->GetDefaultOption()->GetOptionValue(), 0);
    }
}

// The paper order the user stored (in the printer's registry store, the driver key) orders
// the paper sizes of a load: the labels it names, in its order, and none besides.
TEST_F(FeatureModelLoadTest, TheStoredPaperOrderOrdersThePaperSizes)
{
    std::string text = SampleDescription(LongModelName());
    text += "*%Feature: *PageSize\r\n*%InGroup: group Main/Main settings\r\n"
            "*OpenUI *PageSize/Paper size: PickOne\r\n*OrderDependency: 10 AnySetup *PageSize\r\n"
            "*DefaultPageSize: Letter\r\n*PageSize Letter/US Letter: \"\"\r\n*PageSize A4/A4: \"\"\r\n"
            "*PageSize A5/A5: \"\"\r\n*CloseUI: *PageSize\r\n";
    ASSERT_TRUE(folder.WriteFile(L"sample.ppd", text));
    HKEY driverKey = nullptr;
    ASSERT_EQ(store.GetUserKey(&driverKey, UserDriverKeyKind), ResultOk);
    // The order is stored by label, not by option name: "US Letter" stands for the option Letter.
    const std::wstring order = std::wstring(L"A5") + StoredOrderSeparatorText + L"US Letter";
    ASSERT_EQ(RegistryStore::SetStringValue(driverKey, StoredOrderValueName, order.c_str()), ResultOk);
    // The length is stored beside the text, in characters and without the terminator.
    ASSERT_EQ(RegistryStore::SetDwordValue(driverKey, StoredOrderLengthValueName, static_cast<DWORD>(order.size())),
              ResultOk);

    FeatureModel model;
    ASSERT_EQ(Init(model, 0), ResultOk);
    ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
    Feature* paper = model.FindFeature(PaperSizeFeatureName);
    ASSERT_NE(paper, nullptr);
    std::vector<std::wstring> shown;
    // Asking by value from 0 upwards also shows that the values follow the new order. The file
    // declares Letter, A4, A5; the stored order makes A5 number 0 and Letter number 1, and A4 is
    // left out.
    for (int value = 0; value < paper->GetOptionCount(); ++value) {
        const wchar_t* name = paper->GetOptionNameByValue(value);
        shown.push_back(name != nullptr ? name : L"-");
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"A5", L"Letter"}));

    // The two values are taken out again, as they would order the paper sizes of a later load.
    RegDeleteValueW(driverKey, StoredOrderValueName);
    RegDeleteValueW(driverKey, StoredOrderLengthValueName);
    RegistryStore::CloseRegistryKey(driverKey);
}

TEST_F(FeatureModelLoadTest, SecondLoadLeavesNoTraceOfTheFirst)
{
    FeatureModel model;
    ASSERT_EQ(Init(model, 1), ResultOk);
    // The initialisation calls the host too, so its calls are dropped before those of the first
    // load are counted.
    ResetHost();
    ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
    int indexed = model.GetModelIndex()->GetIndexCount();
    int groups = model.GetModelGroupList()->ListGetCount();
    size_t hostCalls = HostDoubleCalls().size();
    ResetHost();
    // Counted after the reset, because the recorded calls hold memory of their own. The loop keeps
    // the same order: reset, then count.
    long afterFirst = LiveAllocationCount();

    // Two more loads are compared with the first, so a block lost on every load shows as early as
    // the second.
    for (int load = 2; load <= 3; ++load) {
        SCOPED_TRACE(load);
        ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
        EXPECT_EQ(model.GetModelIndex()->GetIndexCount(), indexed);
        EXPECT_EQ(model.GetModelGroupList()->ListGetCount(), groups);
        EXPECT_TRUE(IndexPointsIntoTree(model));
        // The host is asked for the values of one tree, not of two.
        EXPECT_EQ(HostDoubleCalls().size(), hostCalls);
        ResetHost();
        EXPECT_EQ(LiveAllocationCount(), afterFirst);
    }
}

// Whichever allocation of a load fails, the load answers a failure and keeps no part of a tree;
// the next load builds the whole tree again and holds no block more than before.
TEST_F(FeatureModelLoadTest, ALoadWhoseAllocationFailsAnswersAFailureAndKeepsNothing)
{
    // Bounds the loop in case a load never gets through without a failure.
    constexpr long Limit = 20000;
    FeatureModel model;
    // A whole load comes first, so that the counts taken below describe the state that each
    // recovery has to reach again.
    ASSERT_EQ(Init(model, 0), ResultOk);
    ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
    int indexed = model.GetModelIndex()->GetIndexCount();
    ResetHost();
    long afterLoad = LiveAllocationCount();
    long failAt = 0;
    for (; failAt < Limit; ++failAt) {
        Result result = ResultOk;
        bool failed = false;
        bool threw = false;
        {
            // The failure is confined to this block. The assertions after it build messages and
            // need working allocations, and the next load must succeed.
            FailingAllocation failing(failAt);
            try {
                result = model.LoadFeatureModel();
            } catch (...) {
                threw = true;
            }
            // Read while the object still exists, and used afterwards to tell whether the load got
            // as far as allocation number failAt.
            failed = failing.Failed();
        }
        ASSERT_FALSE(threw) << "allocation " << failAt;
        // If a load makes N allocations, failAt 0 to N-1 each hit one. With failAt N nothing
        // fails, the load must succeed, and the loop is done.
        if (!failed) {
            EXPECT_EQ(result, ResultOk);
            break;
        }
        ASSERT_TRUE(Failed(result)) << "allocation " << failAt;
        EXPECT_EQ(model.GetModelIndex()->GetIndexCount(), 0) << "allocation " << failAt;
        // Recovery is checked after each failure and not once at the end, so a broken state is
        // reported with the allocation that caused it.
        ASSERT_EQ(model.LoadFeatureModel(), ResultOk) << "allocation " << failAt;
        EXPECT_EQ(model.GetModelIndex()->GetIndexCount(), indexed) << "allocation " << failAt;
        ResetHost();
        ASSERT_EQ(LiveAllocationCount(), afterLoad) << "allocation " << failAt;
    }
    // Holds when the loop ended through the break, that is, when every allocation of a load has
    // had its turn.
    EXPECT_LT(failAt, Limit);
}

TEST_F(FeatureModelLoadTest, WithoutADescriptionNothingOfTheLastLoadStays)
{
    FeatureModel model;
    ASSERT_EQ(Init(model, 1), ResultOk);
    ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
    // The first load has filled the tree, so the empty lists below show that a failed load also
    // gives up what was there before.
    HostDoubleSetBaseFileName(folder.File(L"missing.ppd").c_str());
    EXPECT_TRUE(Failed(model.LoadFeatureModel()));
    EXPECT_EQ(model.GetModelGroupList()->ListGetCount(), 0);
    EXPECT_EQ(model.GetModelIndex()->GetIndexCount(), 0);
    EXPECT_EQ(model.FindFeature(CountFeatureName), nullptr);
}

TEST_F(FeatureModelLoadTest, WithoutADescriptionReaderTheLoadFailsAndBuildsNothing)
{
    FeatureModel model;
    ASSERT_EQ(Init(model, 1), ResultOk);
    // Taken away after Init, because Init sets the reader itself.
    model.SetDescriptionReader(nullptr);
    EXPECT_TRUE(Failed(model.LoadFeatureModel()));
    EXPECT_EQ(model.GetModelGroupList()->ListGetCount(), 0);
    EXPECT_EQ(model.GetModelIndex()->GetIndexCount(), 0);
}

// ---- Name index ----

struct IndexFixture {
    IndexFixture()
    {
        // Sets the two settings directly in place of an initialisation, as the index needs neither
        // host nor engine.
        model.SetModelSettings(0, 0);
        group = new FeatureGroup(L"Main", L"Main", NodeTypeGroupB, nullptr, &model, nullptr, nullptr);
        model.AddModelGroup(group);
    }
    Feature* Add(const wchar_t* name, const wchar_t* tag = nullptr)
    {
        auto* feature = new Feature(name, name, NodeTypePickOne, tag, &model, group, nullptr);
        // Joining a group that is already in the model enters the feature in the index as well;
        // the tests add nothing to the index themselves.
        group->AddGroupChild(feature);
        return feature;
    }
    // Names in index order with a blank after each, the last one included. The group is listed
    // too, so a tree with the feature *A gives "*A Main ".
    std::wstring Order() const
    {
        std::wstring names;
        FeatureNameIndex* index = model.GetModelIndex();
        for (int i = 0; i < index->GetIndexCount(); ++i) names += std::wstring(index->GetIndexName(i)) + L" ";
        return names;
    }

    FeatureModel model;
    FeatureGroup* group = nullptr;
};

TEST(FeatureNameIndex, SortedIgnoringCaseWithEqualNamesInInsertionOrder)
{
    IndexFixture tree;
    Feature* b = tree.Add(L"*b", L"x");
    tree.Add(L"*C");
    Feature* a = tree.Add(L"*A", L"x");
    Feature* b2 = tree.Add(L"*B");
    EXPECT_EQ(tree.Order(), L"*A *b *B *C Main ");
    EXPECT_EQ(tree.model.FindFeature(L"*a"), a);
    // Either of the two equal names is accepted, since the lookup promises no particular one.
    Feature* found = tree.model.FindFeature(L"*B");
    EXPECT_TRUE(found == b || found == b2);
    EXPECT_EQ(tree.model.FindFeature(L"*D"), nullptr);

    SettingNode* tagged[4] = {};
    // With no buffer and size 0 the call just counts the matches. With room for one it stops at
    // one, and that is *A: matches come in index order, although *b was added first.
    EXPECT_EQ(tree.model.FindFeaturesByTag(L"x", nullptr, 0), 2);
    EXPECT_EQ(tree.model.FindFeaturesByTag(L"x", tagged, 1), 1);
    EXPECT_EQ(tagged[0], a);
}

// Names equal but for case, wherever they fall among the others, stay in the order they came.
TEST(FeatureNameIndex, EqualNamesStayInInsertionOrder)
{
    IndexFixture tree;
    const wchar_t* names[] = {L"*M", L"*b", L"*M", L"*a", L"*m", L"*z", L"*B", L"*M", L"*a", L"*c", L"*b", L"*Z", L"*m"};
    std::vector<SettingNode*> inserted{tree.group};
    for (const wchar_t* name : names) inserted.push_back(tree.Add(name));
    // Positions in `inserted` (0 is the group "Main"): '*' sorts before every letter.
    const int expectedOrder[] = {4, 9, 2, 7, 11, 10, 1, 3, 5, 8, 13, 6, 12, 0};
    // For example, the names equal to *b were added as numbers 2, 7 and 11, and they must come out
    // in just that order, whatever their case.
    std::vector<SettingNode*> expected;
    for (int position : expectedOrder) expected.push_back(inserted[position]);
    FeatureNameIndex* index = tree.model.GetModelIndex();
    ASSERT_EQ(index->GetIndexCount(), static_cast<int>(expected.size()));
    // Compares nodes and not names, as names that differ in case alone would not show a swap.
    for (int i = 0; i < index->GetIndexCount(); ++i) EXPECT_EQ(index->GetIndexNode(i), expected[i]) << i;
    for (const wchar_t* name : names) {
        Feature* found = tree.model.FindFeature(name);
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(TextEqualsNoCase(found->GetNodeName(), name));
    }
}

// A description with many features must not lose the later ones.
TEST(FeatureNameIndex, GrowsPastItsFirstCapacity)
{
    IndexFixture tree;
    // Three times the first capacity, so the index has to grow while it is being filled.
    constexpr int count = FeatureNameIndex::InitialCapacity * 3;
    std::vector<Feature*> features;
    // Sorted as text, *F10 comes before *F2, so many of these names are inserted in the middle and
    // entries behind them have to move.
    for (int i = 0; i < count; ++i) features.push_back(tree.Add((L"*F" + std::to_wstring(i)).c_str()));
    // One more than the features, for the group Main.
    EXPECT_EQ(tree.model.GetModelIndex()->GetIndexCount(), count + 1);
    // Looks up a sample in lower case, which also shows that case is still ignored after growing.
    for (int i = 0; i < count; i += 37) EXPECT_EQ(tree.model.FindFeature((L"*f" + std::to_wstring(i)).c_str()), features[i]);
    // Needs more than 383 features, which means an InitialCapacity of at least 128.
    EXPECT_EQ(tree.model.FindFeature(L"*F383"), features[383]);
}

TEST(FeatureNameIndex, RemovedGroupTakesItsSubtreeOut)
{
    IndexFixture tree;
    auto* sub = new FeatureGroup(L"Finish", L"Finish", NodeTypeGroupA, nullptr, &tree.model, tree.group, nullptr);
    tree.group->AddGroupChild(sub);
    sub->AddGroupChild(new Feature(L"*Staple", L"Staple", NodeTypePickOne, nullptr, &tree.model, sub, nullptr));
    // Shows that the nested feature can be found before the removal, so that its absence
    // afterwards means something.
    ASSERT_NE(tree.model.FindFeature(L"*Staple"), nullptr);
    EXPECT_EQ(tree.group->RemoveGroupChild(sub), ResultOk);
    EXPECT_EQ(tree.model.FindNode(L"Finish"), nullptr);
    EXPECT_EQ(tree.model.FindFeature(L"*Staple"), nullptr);
    // A removed group belongs to the caller again. It is deleted while the model it was built with
    // still exists.
    delete sub;
}

} // namespace
