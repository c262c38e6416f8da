/*
 * Checks what choosing an option on one feature does to a feature linked to it. The tests build a
 * fresh ModelFixture, hang a link on the source, change the source and read the target back. The
 * feature names, and for one rule the model settings too, decide whether the target's option moves
 * or just its bound element is updated.
 */
#include <gtest/gtest.h>

#include "ModelTestDoubles.h"
#include "model/FeatureLink.h"
#include "model/ModelNames.h"
#include "model/SelectionFlags.h"

namespace {

// The link is hung on the source, since a change there has to reach the target. Both ends are set
// by pointer as well as by name, so nothing here depends on a lookup.
FeatureLink* LinkByName(Feature* target, Feature* source)
{
    auto* link = new FeatureLink(target->GetNodeName(), source->GetNodeName());
    link->SetLinkTarget(target);
    link->SetLinkSource(source);
    source->AddNodeLink(link);
    return link;
}

TEST(FeatureLinks, ValueMapRuleFollowsTheSource)
{
    struct {
        int sourceValue;
        int targetValue; // -1: the target keeps its option
    } const cases[] = {{0, 1}, {1, 3}, {2, 2}, {3, -1}};
    for (const auto& c : cases) {
        ModelFixture f;
        Feature* source = f.AddFeature(ValueMapSourceFeatureName, NodeTypePickOne, {L"a", L"b", L"c", L"d"});
        Feature* target = f.AddFeature(ValueMapTargetFeatureName, NodeTypePickOne, {L"w", L"x", L"y", L"z", L"q"});
        // Index 4 lies outside the values the rule can set here (1, 3 and 2), so finding 4
        // afterwards means that the target was left alone, as for source value 3.
        target->SelectOptionAtIndex(4, SelectSilent);
        LinkByName(target, source); // the target is bound to nothing: the rule applies anyway
        EXPECT_EQ(source->SelectOptionByValue(c.sourceValue, SelectUserChange), ResultOk);
        EXPECT_EQ(target->GetFeatureNodeValue(), c.targetValue < 0 ? 4 : c.targetValue) << c.sourceValue;
    }
}

TEST(FeatureLinks, OptionNameRuleOnlyWithSettingsBAndCZero)
{
    struct {
        int settingC;
        int settingB;
        int orientation;
        const wchar_t* expected;
    } const cases[] = {
        {0, 0, 0, OffWord}, {0, 0, 1, OnWord}, {0, 0, 2, OnWord}, {0, 0, 3, L"Keep"},
        {1, 0, 1, L"Keep"}, {0, 1, 1, L"Keep"},
    };
    for (const auto& c : cases) {
        ModelFixture f;
        f.model.SetModelSettings(c.settingC, c.settingB);
        Feature* orientation = f.AddFeature(OrientationFeatureName, NodeTypePickOne, {L"P", L"L", L"RP", L"RL"});
        Feature* target = f.AddFeature(OptionNameTargetFeatureName, NodeTypePickOne, {OffWord, OnWord, L"Keep"});
        // The target starts on the third option, which is neither OffWord nor OnWord, so a rule
        // that does not apply shows up as "Keep".
        target->SelectOptionAtIndex(2, SelectSilent);
        LinkByName(target, orientation);
        orientation->SelectOptionByValue(c.orientation, SelectUserChange);
        EXPECT_EQ(std::wstring(target->GetFeatureCurrentOptionName()), c.expected) << c.orientation;
    }
}

TEST(FeatureLinks, OtherPairsOnlyUpdateTheTargetElement)
{
    ModelFixture f;
    Feature* source = f.AddFeature(L"*Duplex", NodeTypePickOne, {L"a", L"b"});
    Feature* target = f.AddFeature(ValueMapTargetFeatureName, NodeTypePickOne, {L"w", L"x"});
    RecordingElement sourceElement;
    RecordingElement targetElement;
    source->BindNode(&sourceElement);
    target->BindNode(&targetElement);
    target->SelectOptionAtIndex(0, SelectSilent);
    LinkByName(target, source);
    source->SelectOptionAtIndex(1, SelectWriteAndLinks);
    EXPECT_EQ(targetElement.updates, 1);
    EXPECT_EQ(targetElement.lastChanged, &sourceElement);
    // The source moved to 1 and the target's element was told, yet the target's own option stays
    // at 0.
    EXPECT_EQ(target->GetCurrentOptionIndex(), 0);

    // A link without a target does nothing.
    source->AddNodeLink(new FeatureLink(L"*Missing", L"*Duplex"));
    EXPECT_EQ(source->UpdateNodeLinks(), ResultOk);
}

} // namespace
