// The sample driver's description and its XML description, read as a load reads them: the
// constraints that survive post-processing refuse the combinations they forbid, and nothing else.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DescriptionFixture.h"
#include "XmlTestText.h"
#include "description/DescriptionLoader.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

namespace {

struct SampleDescription : TestDescription {
    SampleDescription()
    {
        std::ifstream file("sample.ppd", std::ios::binary);
        std::string ppd((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        loaded = !ppd.empty() && dir.WriteFile(L"sample.ppd", ppd) && dir.WriteFile(L"sample.xml", ReadSampleXmlBytes()) &&
                 model.LoadDescription(dir.File(L"sample.ppd").c_str()) == ResultOk;
    }
    Feature* Named(const wchar_t* name) { return dynamic_cast<Feature*>(model.FindFeatureInGroups(name)); }
    // Empty while the feature has no current option (nothing was read from a host).
    std::wstring Current(const wchar_t* name)
    {
        const wchar_t* option = Named(name)->GetFeatureCurrentOptionName();
        return option != nullptr ? option : L"";
    }

    TempDir dir;
    bool loaded = false;
};

TEST(SampleConflicts, ForbiddenCombinationsAreRefusedWithoutAConflictHandler)
{
    DialogDriver driver;
    SampleDescription sample;
    ASSERT_TRUE(sample.loaded);
    ASSERT_EQ(sample.featureModel.GetConflictHandler(), nullptr);
    EXPECT_TRUE(driver.Boxes().empty());

    struct Step {
        const wchar_t* feature;
        const wchar_t* option;
        bool taken;
    };
    const Step steps[] = {
        {L"*Duplex", L"DuplexTumble", true},
        // The XML description removed A5, and with it both constraints between A5 and DuplexTumble.
        {L"*PageSize", L"A4", true},
        {L"*Duplex", L"None", true},
        // Stapling refuses no option of its own; the constraints sit at the duplex options.
        {L"*Staple", L"True", true},
        // Both options empty in the file: stapling forbids every duplex option but off.
        {L"*Duplex", L"DuplexNoTumble", false},
        {L"*Duplex", L"DuplexTumble", false},
        {L"*Staple", L"False", true},
        {L"*Duplex", L"DuplexNoTumble", true},
        // The XML constraint forbids None while stapling.
        {L"*Staple", L"True", true},
        {L"*Duplex", L"None", false},
    };
    for (const Step& step : steps) {
        const std::wstring before = sample.Current(step.feature);
        Result result = sample.Named(step.feature)->SelectOptionByName(step.option, SelectUserChange);
        if (step.taken) {
            EXPECT_EQ(result, ResultOk) << step.feature << L" " << step.option;
            EXPECT_EQ(sample.Current(step.feature), step.option);
        } else {
            EXPECT_TRUE(Failed(result)) << step.feature << L" " << step.option;
            EXPECT_EQ(before, sample.Current(step.feature)) << step.feature << L" " << step.option;
        }
    }
    EXPECT_TRUE(driver.Boxes().empty());
}

// The refusing record is the file's: it names the stapling option that forbids the choice.
TEST(SampleConflicts, TheViolatedRecordNamesTheForbiddingOption)
{
    SampleDescription sample;
    ASSERT_TRUE(sample.loaded);
    ASSERT_EQ(sample.Named(L"*Staple")->SelectOptionByName(L"True", SelectUserChange), ResultOk);
    for (const wchar_t* duplexOption : {L"None", L"DuplexNoTumble", L"DuplexTumble"}) {
        OptionConstraint* found = nullptr;
        ASSERT_TRUE(sample.Named(L"*Duplex")->FindOption(duplexOption)->FindActiveConstraint(&found)) << duplexOption;
        EXPECT_STREQ(found->GetConstraintFeatureNameB(), L"*Staple") << duplexOption;
        EXPECT_STREQ(found->GetConstraintOptionNameB(), L"True") << duplexOption;
        EXPECT_EQ(found->GetConstraintFeatureA(), sample.Named(L"*Duplex"));
    }
    ASSERT_EQ(sample.Named(L"*Staple")->SelectOptionByName(L"False", SelectUserChange), ResultOk);
    OptionConstraint* found = nullptr;
    EXPECT_FALSE(sample.Named(L"*Duplex")->FindOption(L"DuplexTumble")->FindActiveConstraint(&found));
}

// Through the feature model's load from the sample driver's folder, page query after page query:
// the page-exception feature is made anew each time (the index forgets the last tree first) and
// the taken-over constraints still refuse.
TEST(SampleConflicts, EveryLoadOfTheModelGetsTheSameResult)
{
    DialogDriver driver;
    HostDoubleReset();
    DescriptionLoader loader;
    FeatureModel model;
    model.SetDescriptionReader(&loader);
    ASSERT_EQ(model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 0, 0, nullptr, ReducedModeSettingA,
                                     nullptr),
              ResultOk);
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_EQ(model.LoadFeatureModel(), ResultOk);
        Feature* pageExceptions = model.FindFeature(PageExceptionFeatureName);
        ASSERT_NE(pageExceptions, nullptr);
        EXPECT_EQ(pageExceptions->GetNodeParent(), model.FindNode(L"Paper"));
        Feature* duplex = model.FindFeature(L"*Duplex");
        ASSERT_EQ(model.FindFeature(L"*Staple")->SelectOptionByName(L"True", SelectUserChange), ResultOk);
        EXPECT_TRUE(Failed(duplex->SelectOptionByName(L"DuplexTumble", SelectUserChange)));
        ASSERT_EQ(model.FindFeature(L"*Staple")->SelectOptionByName(L"False", SelectUserChange), ResultOk);
        EXPECT_EQ(duplex->SelectOptionByName(L"DuplexTumble", SelectUserChange), ResultOk);
    }
    EXPECT_TRUE(driver.Boxes().empty());
}

} // namespace
