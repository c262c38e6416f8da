/*
 * Tests how HostCallbacks fills whole features and writes them back. The kind of feature decides
 * the source: choice features use the host's values, text features the name and value pairs
 * collected from the engine, and engine numbers the open engine, while a static feature needs none
 * of them. The tree starts with a RecordingHost as its own link, so selections that prepare a test
 * do not reach the host being tested. Tests that need the engine call OpenEngine before they
 * create a DoubleClient for its answers.
 */
#include <gtest/gtest.h>

#include "BindingFixture.h"
#include "ModelTestDoubles.h"
#include "common/DoubleClient.h"
#include "base/EntryPointNames.h"
#include "model/NameValueItem.h"
#include "model/StaticFeature.h"
#include "model/TextFeature.h"

namespace {

// Features of a small tree read from and written to the sample host that this program exports.
class HostFeatureReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostDoubleReset();
        owner.host = &host;
        host.InitHostCallbacks(&owner, GetModuleHandleW(nullptr), HostDoubleCookie());
        // AddFeature numbers the options from 0, so None is 0, Long 1 and Short 2; the tests use
        // these values directly.
        duplex = tree.AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long", L"Short"});
        darkness = tree.AddNumber(L"*Darkness", NodeTypeEngineNumber, 0, 100);
        note = new TextFeature(L"*Note", L"Note", NodeTypeText, 0, nullptr, &tree.model, tree.main, nullptr);
        tree.main->AddGroupChild(note);
        banner = new StaticFeature(L"*Banner", L"Banner", NodeTypeStatic, nullptr, &tree.model, tree.main, L"Banner", nullptr);
        tree.main->AddGroupChild(banner);
    }

    void OpenEngine()
    {
        owner.engine = &engine;
        ASSERT_EQ(engine.LoadEngineModule(L"P", 1), ResultOk);
    }

    ModelFixture tree;
    FakeBindingOwner owner;
    HostCallbacks host;
    EngineModule engine{0, 0, &owner};
    Feature* duplex = nullptr;
    Feature* darkness = nullptr;
    TextFeature* note = nullptr;
    StaticFeature* banner = nullptr;
};

TEST_F(HostFeatureReadTest, ChoiceFeatureTakesTheHostsCurrentAndDefaultValue)
{
    // Current 2 and default 1 are fetched by two calls, whose last arguments 0 and 1 tell them
    // apart in the log.
    HostDoubleSetValue(L"*Duplex", 2, 1);
    EXPECT_EQ(host.ReadFeatureFromHost(duplex, SelectReadFromHost), ResultOk);
    EXPECT_EQ(duplex->GetNodeValue(), 2);
    EXPECT_EQ(duplex->GetDefaultNodeValue(), 1);
    auto calls = HostDoubleCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], L"HostGetValue(*Duplex,0)");
    EXPECT_EQ(calls[1], L"HostGetValue(*Duplex,1)");
}

TEST_F(HostFeatureReadTest, HostValueThatCannotBeSelectedFallsBackToZero)
{
    // Starting at 1 shows that the 0 below was set by the read and not simply left over. The
    // host's 9 matches no option from 0 to 2, so the read fails although the default 1 is valid.
    duplex->SelectOptionByValue(1, SelectSilent);
    HostDoubleSetValue(L"*Duplex", 9, 1);
    EXPECT_TRUE(Failed(host.ReadFeatureFromHost(duplex, SelectReadFromHost))) << "a good default does not hide it";
    EXPECT_EQ(duplex->GetNodeValue(), 0);

    duplex->SelectOptionByValue(1, SelectSilent);
    HostDoubleReset(); // the host knows no value at all
    EXPECT_EQ(host.ReadFeatureFromHost(duplex, SelectReadFromHost), ResultFailure);
    EXPECT_EQ(duplex->GetNodeValue(), 0);
    EXPECT_EQ(duplex->GetDefaultNodeValue(), 0);
}

// The host's value conflicts with another feature: a rejected conflict falls back to value 0,
// a resolved one keeps what the resolution chose.
TEST_F(HostFeatureReadTest, ConflictOnReadRejectedFallsBackResolvedStays)
{
    Feature* media = tree.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film"});
    tree.Forbid(duplex, 2, media, 1);
    media->SelectOptionByValue(1, SelectSilent);
    ScriptedConflictHandler handler;
    tree.model.SetConflictHandler(&handler);
    HostDoubleSetValue(L"*Duplex", 2, 0);

    handler.answer = ResultConflictRejected;
    host.ReadFeatureFromHost(duplex, SelectUserChange);
    EXPECT_EQ(handler.calls, 1);
    EXPECT_EQ(duplex->GetNodeValue(), 0);

    handler.answer = ResultConflictResolved;
    // The scripted handler applies the requested option itself before it answers, so the read must
    // leave the 2 alone; falling back to 0 here would undo the resolution.
    host.ReadFeatureFromHost(duplex, SelectUserChange);
    EXPECT_EQ(duplex->GetNodeValue(), 2);
}

TEST_F(HostFeatureReadTest, HostWithoutTheGetValueEntryLeavesOnlyChoiceFeaturesUnread)
{
    HMODULE module = LoadLibraryW(L"host_noget.dll");
    ASSERT_NE(module, nullptr);
    host.InitHostCallbacks(&owner, module, nullptr);
    // A missing entry and a missing value differ: without the entry the feature keeps this 1,
    // while a host that has the entry but no value resets it to 0.
    duplex->SelectOptionByValue(1, SelectSilent);
    EXPECT_EQ(host.ReadFeatureFromHost(duplex, SelectReadFromHost), ResultFailure);
    EXPECT_EQ(duplex->GetNodeValue(), 1) << "the feature keeps its state";
    EXPECT_EQ(host.ReadFeatureFromHost(banner, SelectReadFromHost), ResultOk);
    OpenEngine();
    DoubleClient engineDouble(DriverFile(L"sample.ext"));
    engineDouble.SetAnswer(EngineGetValueByNameEntryName, L"*Darkness", L"0", 40);
    EXPECT_EQ(host.ReadFeatureFromHost(darkness, SelectReadFromHost), ResultOk);
    EXPECT_EQ(darkness->GetNodeValue(), 40);
    FreeLibrary(module);
}

TEST_F(HostFeatureReadTest, TextFeatureTakesTheEnginesNameValuePair)
{
    OpenEngine();
    DoubleClient engineDouble(DriverFile(L"sample.ext"));
    engineDouble.SetText(EngineNextNameValueEntryName, nullptr, L"*Note=hello");
    // The pair has to be collected before the read. The call count is taken after this step, so it
    // measures the read of the text feature alone.
    ASSERT_EQ(host.CollectEngineNameValues(), ResultOk);
    int hostCalls = HostDoubleCallCount();
    EXPECT_EQ(host.ReadFeatureFromHost(note, SelectReadFromHost), ResultOk);
    EXPECT_STREQ(note->GetTextValue(), L"hello");
    EXPECT_EQ(HostDoubleCallCount(), hostCalls) << "texts never come from the host";
    TextFeature other(L"*Other", L"Other", NodeTypeText, 0, nullptr, &tree.model, tree.main, nullptr);
    EXPECT_EQ(host.ReadFeatureFromHost(&other, SelectReadFromHost), ResultFailure) << "no pair of that name";
}

TEST_F(HostFeatureReadTest, EngineNumbersComeFromAnOpenEngineOnly)
{
    // The 30 is set first so that a fallback to 0 can be seen; the later 30 does the same for the
    // engine's 60.
    darkness->SelectOptionByValue(30, SelectSilent);
    EXPECT_EQ(host.ReadFeatureFromHost(darkness, SelectReadFromHost), ResultFailure) << "no engine module";
    EXPECT_EQ(darkness->GetNodeValue(), 0);

    owner.engine = &engine; // loaded, but no session open
    EXPECT_EQ(host.ReadFeatureFromHost(darkness, SelectReadFromHost), ResultFailure);
    EXPECT_EQ(darkness->GetNodeValue(), 0) << "not the engine's missing-value answer";

    OpenEngine();
    DoubleClient engineDouble(DriverFile(L"sample.ext"));
    // The third argument separates the two answers: L"0" stands for the current value, L"1" for
    // the default.
    engineDouble.SetAnswer(EngineGetValueByNameEntryName, L"*Darkness", L"0", 60);
    engineDouble.SetAnswer(EngineGetValueByNameEntryName, L"*Darkness", L"1", 50);
    darkness->SelectOptionByValue(30, SelectSilent);
    EXPECT_EQ(host.ReadFeatureFromHost(darkness, SelectReadFromHost), ResultOk);
    EXPECT_EQ(darkness->GetNodeValue(), 60);
    EXPECT_EQ(darkness->GetDefaultNodeValue(), 50);
    // Reading again finds the engine's value unchanged: nothing wrote 0 over it.
    tree.model.SetHostLink(&host);
    // The tree now writes through host instead of the RecordingHost, so a selection made during
    // this read could go back to the engine.
    EXPECT_EQ(host.ReadFeatureFromHost(darkness, SelectReadFromHost), ResultOk);
    EXPECT_EQ(darkness->GetNodeValue(), 60);
}

TEST_F(HostFeatureReadTest, ReadAllFeaturesDescendsIntoGroups)
{
    auto* inner = new FeatureGroup(L"Finishing", L"Finishing", NodeTypeGroupA, nullptr, &tree.model, tree.main, nullptr);
    tree.main->AddGroupChild(inner);
    Feature* staple = tree.AddFeature(L"*Staple", NodeTypePickOne, {L"Off", L"On"}, inner);
    HostDoubleSetValue(L"*Duplex", 1, 0);
    HostDoubleSetValue(L"*Staple", 1, 1);
    // The tree also holds darkness, which has no engine to be read from, yet the result is
    // ResultOk: a feature that cannot be read neither fails the whole run nor keeps the later ones
    // from being read.
    EXPECT_EQ(host.ReadAllFeatures(tree.model.GetModelGroupList(), SelectReadFromHost), ResultOk);
    EXPECT_EQ(duplex->GetNodeValue(), 1);
    EXPECT_EQ(staple->GetNodeValue(), 1);
    EXPECT_EQ(staple->GetDefaultNodeValue(), 1);
    for (const std::wstring& call : HostDoubleCalls()) {
        EXPECT_EQ(call.find(L"Finishing"), std::wstring::npos) << "groups hold no value of their own";
    }
}

TEST_F(HostFeatureReadTest, WritesGoToTheHostOrTheEngineUnlessSuspended)
{
    duplex->SelectOptionByValue(2, SelectSilent);
    EXPECT_EQ(host.WriteFeatureToHost(duplex), ResultOk);
    int32_t value = 0;
    ASSERT_TRUE(HostDoubleGetValue(L"*Duplex", &value, nullptr));
    EXPECT_EQ(value, 2);

    // A suspended write still returns ResultOk, so the caller cannot tell it from a real one; only
    // the stored value, still 2 while the feature has 1, shows it.
    host.SetHostWritesSuspended(1);
    duplex->SelectOptionByValue(1, SelectSilent);
    EXPECT_EQ(host.WriteFeatureToHost(duplex), ResultOk);
    HostDoubleGetValue(L"*Duplex", &value, nullptr);
    EXPECT_EQ(value, 2) << "nothing is written while writes are suspended";
    host.SetHostWritesSuspended(0);

    EXPECT_EQ(host.WriteFeatureToHost(darkness), ResultFailure) << "no engine";
    OpenEngine();
    DoubleClient engineDouble(DriverFile(L"sample.ext"));
    darkness->SelectOptionByValue(70, SelectSilent);
    EXPECT_EQ(host.WriteFeatureToHost(darkness), ResultOk);
    EXPECT_EQ(engineDouble.Calls().back(), L"EngineSetValueByName(7,*Darkness,70)");

    HMODULE bare = LoadLibraryW(L"bare_host.dll");
    // Binding again replaces the earlier entries. With no entry to call, the write of a choice
    // feature fails, unlike a suspended one.
    host.InitHostCallbacks(&owner, bare, nullptr);
    EXPECT_EQ(host.WriteFeatureToHost(duplex), ResultFailure);
    FreeLibrary(bare);
}

} // namespace
