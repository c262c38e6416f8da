// Loads of a description and XML pair from disk, as the printer context loads them: the
// feature model with its description loader, bound to the host. What goes wrong in a load
// (names that do not resolve, an expansion past the limit, memory running out) leaves a model
// that a user can still work with, or a failed load that kept nothing.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "GeneratedDescription.h"
#include "ModelDump.h"
#include "base/BoundedText.h"
#include "description/DescriptionLoader.h"
#include "description/DescriptionModel.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureLink.h"
#include "model/FeatureModel.h"
#include "model/ModelContext.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "support/DialogDriver.h"
#include "support/FailingAllocator.h"
#include "support/FallbackTextContext.h"
#include "support/TempDir.h"

namespace {

// A model bound to the host double, reading the description of its folder.
struct DiskModel {
    explicit DiskModel(const std::string& ppd, const std::string& xml = std::string())
    {
        written = folder.WriteFile(L"test.ppd", ppd) && (xml.empty() || folder.WriteFile(L"test.xml", xml));
        model.SetDescriptionReader(&loader);
        HostDoubleReset();
        HostDoubleSetBaseFileName(folder.File(L"test.ppd").c_str());
        bound = Succeeded(model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 0, 0, &context,
                                                 ReducedModeSettingA, nullptr));
    }
    Result Load()
    {
        HostDoubleReset();
        HostDoubleSetBaseFileName(folder.File(L"test.ppd").c_str());
        return model.LoadFeatureModel();
    }
    int ConstraintsAt(const wchar_t* feature, const wchar_t* option)
    {
        Feature* found = model.FindFeature(feature);
        OptionItem* item = found != nullptr ? found->LookUpOptionByName(option) : nullptr;
        return item != nullptr ? item->GetOptionConstraints()->ListGetCount() : -1;
    }
    int LinksOf(const wchar_t* feature)
    {
        Feature* found = model.FindFeature(feature);
        return found != nullptr ? found->GetNodeLinks()->ListGetCount() : -1;
    }

    DialogDriver boxes;
    TempDir folder;
    FallbackTextContext context;
    DescriptionLoader loader;
    FeatureModel model;
    bool written = false;
    bool bound = false;
};

constexpr char Features[] = "*PPD-Adobe: \"4.3\"\r\n"
                            "*OpenGroup: Main/Main\tmain\r\n*CloseGroup: Main\r\n"
                            "*%Feature: *Duplex\r\n*%InGroup: group Main/Main\r\n"
                            "*OpenUI *Duplex/Duplex: PickOne\r\n*OrderDependency: 50 AnySetup *Duplex\r\n"
                            "*DefaultDuplex: None\r\n*Duplex None/Off: \"\"\r\n*Duplex Long/Long: \"\"\r\n"
                            "*Duplex Short/Short: \"\"\r\n*CloseUI: *Duplex\r\n"
                            "*%Feature: *Staple\r\n*%InGroup: group Main/Main\r\n"
                            "*OpenUI *Staple/Staple: PickOne\r\n*OrderDependency: 60 AnySetup *Staple\r\n"
                            "*DefaultStaple: None\r\n*Staple None/No: \"\"\r\n*Staple Corner/Corner: \"\"\r\n"
                            "*Staple Edge/Edge: \"\"\r\n*CloseUI: *Staple\r\n";

TEST(DiskLoad, AConstraintIsRegisteredAndLinkedOnlyWhenBothSidesResolve)
{
    struct Case {
        const char* line;     // a description line, or the text of a linked XML constraint
        bool xml;
        int recordsAtLong;    // at *Duplex Long, the constrained option
        int linksOfStaple;    // a linked constraint's link goes to its forbidding feature
    };
    const Case cases[] = {
        {"*UIConstraints: *Staple Corner *Duplex Long", false, 1, 0},
        {"*UIConstraints: *Missing X *Duplex Long", false, 0, 0},
        {"*UIConstraints: *Staple Nothing *Duplex Long", false, 0, 0},
        {"*UIConstraints: *Duplex Long *Missing X", false, 0, 0}, // side A missing: never was
        {"*Staple Corner *Duplex Long", true, 1, 1},
        {"*Staple Nothing *Duplex Long", true, 0, 0},
        {"*Missing X *Duplex Long", true, 0, 0},
    };
    for (const Case& c : cases) {
        std::string ppd = Features;
        std::string xml;
        if (c.xml)
            xml = std::string("<description><constraint kind=\"link\">") + c.line + "</constraint></description>";
        else
            ppd += std::string(c.line) + "\r\n";
        DiskModel disk(ppd, xml);
        ASSERT_TRUE(disk.written && disk.bound);
        ASSERT_EQ(disk.Load(), ResultOk) << c.line;
        EXPECT_EQ(disk.ConstraintsAt(L"*Duplex", L"Long"), c.recordsAtLong) << c.line;
        EXPECT_EQ(disk.LinksOf(L"*Staple"), c.linksOfStaple) << c.line;
        // An unresolved record still stays in the model's list.
        EXPECT_EQ(disk.model.GetModelConstraints()->ListGetCount(), 1) << c.line;
    }
}

TEST(DiskLoad, AnExpansionPastTheLimitFailsTheLoadAndKeepsNothing)
{
    // Each line leaves both options empty: 39 x 39 records a line, past the limit at line 329.
    DescriptionShape shape;
    shape.features = 10;
    shape.constraints = DescriptionModel::MaxConstraintRecords / (39 * 39) + 1;
    shape.bothEmptyEvery = 1;
    DiskModel disk(GenerateDescription(shape));
    ASSERT_TRUE(disk.written && disk.bound);
    EXPECT_EQ(disk.Load(), ResultFailure);
    EXPECT_EQ(disk.model.GetModelConstraints()->ListGetCount(), 0);
    EXPECT_EQ(disk.model.FindFeature(GeneratedFeatureName(0).c_str()), nullptr);

    // One line fewer stays within the limit and loads whole.
    shape.constraints -= 1;
    DiskModel fits(GenerateDescription(shape));
    ASSERT_TRUE(fits.written && fits.bound);
    EXPECT_EQ(fits.Load(), ResultOk);
    EXPECT_EQ(fits.model.GetModelConstraints()->ListGetCount(), shape.constraints * 39 * 39);
}

// The load of the description, failing at each of its allocations in turn, on a model of its
// own: it answers failure, and then keeps nothing, or success, and then built exactly the model
// of a load that did not fail; and a good load of that model afterwards holds exactly as many
// blocks as after a load that did not fail, so nothing of the failed load stayed behind. (The host's record of calls starts afresh before the good load.) The description
// renames a custom-size side, expands empty options and takes a constraint from the XML.
TEST(DiskLoad, AReadingThatRunsOutOfMemoryFailsAndFreesWhatItBuilt)
{
    const std::string ppd = std::string(Features) +
                            "*%Feature: *PageSize\r\n*%InGroup: group Main/Main\r\n"
                            "*OpenUI *PageSize/Paper: PickOne\r\n*DefaultPageSize: Letter\r\n"
                            "*PageSize Letter/Letter: \"\"\r\n*PageSize Custom0/Custom 1: \"\"\r\n"
                            "*PageSize Custom1/Custom 2: \"\"\r\n*PageSize Custom2/Custom 3: \"\"\r\n"
                            "*CloseUI: *PageSize\r\n"
                            "*UIConstraints: *CustomPageSize True *Duplex Long\r\n"
                            "*UIConstraints: *Staple *Duplex\r\n"
                            "*UIConstraints: *Staple Edge *Duplex Short\r\n*%Link: *Duplex *Staple\r\n";
    const std::string xml = "<description><constraint kind=\"link\">*Staple Corner *Duplex Long</constraint>"
                            "<remove name=\"*Staple\" option=\"Edge\"/></description>";
    TempDir folder;
    ASSERT_TRUE(folder.WriteFile(L"test.ppd", ppd) && folder.WriteFile(L"test.xml", xml));
    const std::wstring path = folder.File(L"test.ppd");
    FallbackTextContext context;
    DescriptionLoader loader;
    // Blocks live after the good load that follows a reading that fails at failAt (none: -1).
    // The boxes that a failed allocation's assertion raises are answered and forgotten first.
    // The model a load built, as the count and fingerprint of its dump: no text is kept, so
    // that the blocks counted are the model's alone.
    using ModelPrint = std::pair<int, uint64_t>;
    ModelPrint goodModel;
    int goodRecords = 0;
    auto blocksAfter = [&](long failAt, bool* failed, Result* result, ModelPrint* built) {
        {
            DialogDriver boxes;
            HostDoubleReset();
            HostDoubleSetBaseFileName(path.c_str());
            FeatureModel model;
            model.SetDescriptionReader(&loader);
            EXPECT_EQ(model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 0, 0, &context,
                                             ReducedModeSettingA, nullptr),
                      ResultOk);
            {
                FailingAllocation failing(failAt);
                *result = model.LoadFeatureModel();
                *failed = failing.Failed();
            }
            if (Failed(*result)) {
                EXPECT_EQ(model.GetModelConstraints()->ListGetCount(), 0) << "allocation " << failAt;
                EXPECT_EQ(model.FindFeature(L"*Staple"), nullptr) << "allocation " << failAt;
            }
            if (built != nullptr) {
                DumpSink sink(false);
                DumpModel(sink, model);
                *built = ModelPrint(sink.Lines(), sink.Hash());
            }
            HostDoubleReset();
            HostDoubleSetBaseFileName(path.c_str());
            EXPECT_EQ(model.LoadFeatureModel(), ResultOk);
            if (goodRecords == 0) goodRecords = model.GetModelConstraints()->ListGetCount();
            EXPECT_EQ(model.GetModelConstraints()->ListGetCount(), goodRecords);
        }
        return LiveAllocationCount();
    };
    bool failed = false;
    Result result = ResultFailure;
    // The host's record of calls and the model's first dump have their room from here on.
    for (int warmUp = 0; warmUp < 2; ++warmUp) (void)blocksAfter(-1, &failed, &result, &goodModel);
    const long expected = blocksAfter(-1, &failed, &result, &goodModel);
    ASSERT_EQ(result, ResultOk);
    // Three custom-size records, the Staple-Duplex pair expanded to 1 x 2 (the XML removes
    // Edge first), one more line and the XML's.
    EXPECT_EQ(goodRecords, 3 + 2 + 1 + 1);
    long failAt = 0;
    int failedReadings = 0;

    int modelsCompared = 0;
    for (; failAt < 20000; ++failAt) {
        ModelPrint built;
        EXPECT_EQ(blocksAfter(failAt, &failed, &result, &built), expected) << "allocation " << failAt;
        if (Succeeded(result)) {
            EXPECT_EQ(built, goodModel) << "allocation " << failAt;
            ++modelsCompared;
        }
        if (!failed) break;
        if (Failed(result)) ++failedReadings;
    }
    EXPECT_EQ(result, ResultOk);
    EXPECT_GT(failAt, 50);
    EXPECT_GT(failedReadings, 0);
    EXPECT_GE(modelsCompared, 1);
}

} // namespace
