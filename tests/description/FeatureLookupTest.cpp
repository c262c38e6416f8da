#include <gtest/gtest.h>

#include <string>

#include "DescriptionFixture.h"
#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/OptionConstraint.h"

namespace {

std::wstring ListFeature(const wchar_t* name, const wchar_t* group, const wchar_t* label, const wchar_t* option)
{
    const std::wstring n = name;
    return L"*%Feature: " + n + L"\n*%InGroup: group " + group + L"/" + group + L"\n*OpenUI " + n + L"/" + label +
           L": PickOne\n*OrderDependency: 50 AnySetup " + n + L"\n*Default" + n.substr(1) + L": None\n" + n +
           L" None/Off: \"\"\n" + n + L" " + option + L"/" + option + L": \"\"\n*CloseUI: " + n + L"\n";
}

// Two groups; "*Tray" is read into the second group before the first group gets one of its
// own, and the first group also holds "*tray".
std::wstring Trays()
{
    return L"*OpenGroup: Main/Main\tmain\n*OpenGroup: Paper/Paper\tpaper\n" +
           ListFeature(L"*Staple", L"Main", L"Staple", L"True") + ListFeature(L"*tray", L"Main", L"Lower case", L"Left") +
           ListFeature(L"*Tray", L"Paper", L"Paper tray", L"Upper") + ListFeature(L"*Tray", L"Main", L"Main tray", L"Left");
}

const OptionConstraint* FirstConstraint(const DescriptionModel& model)
{
    PtrList* list = nullptr;
    if (Failed(model.GetDescriptionConstraints(&list)) || list == nullptr || list->ListGetCount() == 0) return nullptr;
    return static_cast<const OptionConstraint*>(list->ListGetHead());
}

// A constraint names a feature exactly, and the first feature of that name in tree order is
// the one: a later one of the same name is never tried, also when the first lacks the option.
TEST(FeatureLookup, ConstraintSidesTakeTheFirstFeatureOfTheExactName)
{
    struct LookupCase {
        const wchar_t* line;
        const wchar_t* featureLabel; // of the tray's side; none when no feature is found
        bool resolved;               // that side's option found
    };
    const LookupCase cases[] = {
        {L"*Staple True *Tray Left", L"Main tray", true},
        {L"*Staple True *tray Left", L"Lower case", true},
        {L"*Staple True *Tray Upper", L"Main tray", false},
        {L"*Staple True *TRAY Left", nullptr, false},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.line);
        TestDescription description;
        ParseText(description.model, Trays() + L"*UIConstraints: " + c.line + L"\n");
        const OptionConstraint* record = FirstConstraint(description.model);
        ASSERT_NE(record, nullptr);
        // The line's second pair is the record's side A, looked up first.
        const Feature* feature = record->GetConstraintFeatureA();
        if (c.featureLabel == nullptr) {
            EXPECT_EQ(feature, nullptr);
        } else {
            ASSERT_NE(feature, nullptr);
            EXPECT_TRUE(TextEquals(feature->GetNodeLabel(), c.featureLabel)) << feature->GetNodeLabel();
        }
        EXPECT_EQ(record->GetConstraintOptionA() != nullptr, c.resolved);
        EXPECT_EQ(record->GetConstraintFeatureB() != nullptr, c.resolved);
    }

    // The lookup outside post-processing agrees.
    TestDescription description;
    ParseText(description.model, Trays());
    SettingNode* tray = description.model.FindFeatureInGroups(L"*Tray");
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(TextEquals(tray->GetNodeLabel(), L"Main tray"));
    EXPECT_EQ(description.model.FindFeatureInGroups(L"*TRAY"), nullptr);
}

} // namespace
