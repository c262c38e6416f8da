#include "preview/PreviewModeWord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "preview/PreviewNames.h"

namespace {

using namespace PreviewWord;

// The features as the word builder sees them: a value and the current option's name each.
struct FeatureState {
    int32_t value = 0;
    const wchar_t* option = nullptr;
};

class FakeSource : public ModeWordSource {
public:
    std::map<std::wstring, FeatureState> features;
    std::map<std::wstring, std::wstring> attributes;
    int settingB = 0;
    int settingC = 0;

    bool HasWordFeature(const wchar_t* name) override { return features.count(name) != 0; }
    bool GetWordFeatureValue(const wchar_t* name, int32_t* value) override
    {
        auto found = features.find(name);
        if (found == features.end())
            return false;
        *value = found->second.value;
        return true;
    }
    const wchar_t* GetWordOptionName(const wchar_t* name) override
    {
        auto found = features.find(name);
        return found != features.end() ? found->second.option : nullptr;
    }
    const wchar_t* GetWordAttribute(const wchar_t* name) override
    {
        auto found = attributes.find(name);
        return found != attributes.end() ? found->second.c_str() : nullptr;
    }
    int GetWordSettingB() override { return settingB; }
    int GetWordSettingC() override { return settingC; }
};

uint32_t Field(uint32_t word, uint32_t mask, int shift) { return (word & mask) >> shift; }

struct WordCase {
    const char* what;
    int settingB;
    int settingC;
    std::map<std::wstring, FeatureState> features;
    std::map<std::wstring, std::wstring> attributes;
    uint32_t mask;     // the bits the case looks at
    uint32_t expected; // their value
};

const uint32_t OrientationBits = OrientationLowBit | OrientationHighBit;

} // namespace

// The rules of the word, one row per rule that a wrong order or a wrong table would break.
TEST(PreviewModeWord, PacksEachFieldByItsRules)
{
    const WordCase cases[] = {
        {"kind 0 pages value 3 is code 4", 0, 0, {{PagesPerSheetFeatureName, {3}}}, {}, PagesMask, 4u << PagesShift},
        {"kind 1 pages value 3 keeps code 1", 0, 1, {{PagesPerSheetFeatureName, {3}}}, {}, PagesMask, 1u << PagesShift},
        {"kind 1 pages value 16 is code 6", 0, 1, {{PagesPerSheetFeatureName, {16}}}, {}, PagesMask, 6u << PagesShift},
        {"kind 0 pages value 6 keeps code 1", 0, 0, {{PagesPerSheetFeatureName, {6}}}, {}, PagesMask, 1u << PagesShift},
        {"kind 0 orientation 2 sets both bits", 0, 0, {{OrientationFeatureName, {2}}}, {}, OrientationBits, OrientationBits},
        {"kind 1 orientation 2 sets the high bit", 0, 1, {{OrientationFeatureName, {2}}}, {}, OrientationBits,
         OrientationHighBit},
        {"kind 0 orientation 3 sets neither", 0, 0, {{OrientationFeatureName, {3}}}, {}, OrientationBits, 0},
        {"kind 2 orientation 1 is landscape", 0, 2, {{OrientationFeatureName, {1}}}, {}, OrientationBits,
         OrientationLowBit},
        {"the third switch forces the high bit", 0, 0,
         {{OrientationFeatureName, {1}}, {OrientationSwitch3FeatureName, {0, L"true"}}}, {}, OrientationBits,
         OrientationBits},
        {"code 2, bit 0 clear: tumble sets both sides bits", 0, 1,
         {{PagesPerSheetFeatureName, {2}}, {ValueMapTargetFeatureName, {0, PreviewOptionName04}}}, {},
         SidesBit | TurnBit, SidesBit | TurnBit},
        {"code 2, bit 0 set: tumble sets bit 3 only", 0, 1,
         {{PagesPerSheetFeatureName, {2}}, {OrientationFeatureName, {1}}, {ValueMapTargetFeatureName, {0, PreviewOptionName04}}},
         {}, SidesBit | TurnBit, SidesBit},
        {"no tumble without crossing turns the edge", 0, 1, {{ValueMapTargetFeatureName, {0, PreviewOptionName03}}}, {},
         SidesBit | TurnBit, SidesBit | TurnBit},
        {"kind 0, B 1: frames whatever the value", 1, 0, {{PagesPerSheetSwitchFeatureName, {0}}}, {}, FrameBit, FrameBit},
        {"kind 0, B 1: switch value 0 sets bit 2", 1, 0, {{OrientationSwitch1FeatureName, {0}}}, {}, SwitchBit, SwitchBit},
        {"kind 1: switch value 0 clears bit 2", 1, 1, {{OrientationSwitch1FeatureName, {0}}}, {}, SwitchBit, 0},
        {"booklet on with crossing", 0, 1, {{PagesPerSheetFeatureName, {2}}, {CompositeValueFeatureName, {0, OnWord}}}, {},
         SidesBit | TurnBit, SidesBit | TurnBit},
        {"punch attribute off: bits 9-15 stay 0", 0, 1, {{PreviewFeature1Name, {0, PreviewOptionName14}}},
         {{PreviewCodeAttributeName, L"false"}}, PunchMask | PunchVariantMask, 0},
        {"punch attribute off: the cover still punches code 5", 0, 1,
         {{PreviewFeature1Name, {0, PreviewOptionName14}}, {IconRuleFeatureName, {0, PreviewOptionName44}}},
         {{PreviewCodeAttributeName, L"False"}}, PunchMask | PunchVariantMask, 5u << PunchShift},
        {"punch table is read ignoring case", 0, 1, {{PreviewFeature1Name, {0, L"leftpunchwide"}}}, {},
         PunchMask | PunchVariantMask, (5u << PunchShift) | (1u << PunchVariantShift)},
        {"the second punch feature stands in for the first", 0, 1, {{PreviewFeature2Name, {0, PreviewOptionName42}}}, {},
         PunchMask | PunchVariantMask, (13u << PunchShift) | (1u << PunchVariantShift)},
        {"long-edge holes swap with the crossing flag", 0, 1,
         {{PagesPerSheetFeatureName, {2}}, {PreviewFeature1Name, {0, PreviewOptionName17}}}, {}, PunchMask, 10u << PunchShift},
        {"automatic edge on a special paper", 0, 1,
         {{PreviewFeature1Name, {0, PreviewOptionName43}}, {PaperSizeFeatureName, {0, SpecialPaperName07}}}, {}, PunchMask,
         10u << PunchShift},
        {"automatic edge on plain paper", 0, 1,
         {{PreviewFeature1Name, {0, PreviewOptionName43}}, {PaperSizeFeatureName, {0, L"Letter"}}}, {}, PunchMask,
         6u << PunchShift},
        {"booklet holes set the sides bits", 0, 1, {{PreviewFeature1Name, {0, PreviewOptionName20}}}, {},
         PunchMask | SidesBit, (1u << PunchShift) | SidesBit},
        {"an unknown punch option is code 0", 0, 1, {{PreviewFeature1Name, {0, L"Nowhere"}}}, {}, PunchMask, 0},
        {"staple no-tumble without crossing", 0, 1, {{PreviewFeature3Name, {0, PreviewOptionName03}}}, {}, StapleMask,
         18u << StapleShift},
        {"staples at the saddle", 0, 1, {{PreviewFeature3Name, {0, PreviewOptionName54}}}, {}, StapleMask, 60u << StapleShift},
        {"family 18 stitched is 52", 0, 1,
         {{PreviewFeature3Name, {0, PreviewOptionName67}}, {PreviewFeature5Name, {0, PreviewOptionName59}}}, {}, StapleMask,
         52u << StapleShift},
        {"family 18 stitched, second rule is 19", 0, 1,
         {{PreviewFeature3Name, {0, PreviewOptionName67}}, {PreviewFeature5Name, {0, PreviewOptionName59}},
          {ComboRuleFeatureBName, {0, PreviewOptionName66}}},
         {}, StapleMask, 19u << StapleShift},
        {"family 10 two staples without the first rule", 0, 1,
         {{PreviewFeature3Name, {0, PreviewOptionName55}}, {PreviewFeature5Name, {0, PreviewOptionName57}}}, {}, StapleMask,
         11u << StapleShift},
        {"family 26 by mode when there is no count", 0, 1,
         {{PreviewFeature3Name, {0, PreviewOptionName68}}, {PreviewFeature6Name, {0, PreviewOptionName63}}}, {}, StapleMask,
         28u << StapleShift},
        {"second rule moves a tumble staple", 0, 1,
         {{PreviewFeature3Name, {0, PreviewOptionName04}}, {ComboRuleFeatureBName, {0, PreviewOptionName66}}}, {},
         StapleMask, 11u << StapleShift},
        {"fold code from the fourth feature", 0, 1, {{PreviewFeature4Name, {0, PreviewOptionName72}}}, {}, FoldMask,
         4u << FoldShift},
        {"no features: the reset word", 0, 1, {}, {}, 0xFFFFFFFFu, 1u << PagesShift},
    };
    for (const WordCase& c : cases) {
        FakeSource source;
        source.settingB = c.settingB;
        source.settingC = c.settingC;
        source.features = c.features;
        source.attributes = c.attributes;
        EXPECT_EQ(BuildModeWord(&source, 0) & c.mask, c.expected) << c.what;
    }
}

// The word is built again over the last one: nothing of an earlier choice may stay behind.
TEST(PreviewModeWord, ABuildOverAnEarlierWordLeavesNothingOfIt)
{
    FakeSource source;
    source.settingC = 1;
    source.features = {{PreviewFeature1Name, {0, PreviewOptionName14}},
                       {PreviewFeature3Name, {0, PreviewOptionName48}},
                       {PreviewFeature4Name, {0, PreviewOptionName73}},
                       {ValueMapTargetFeatureName, {0, PreviewOptionName02}},
                       {OrientationFeatureName, {3}}};
    uint32_t busy = BuildModeWord(&source, 0);
    ASSERT_NE(Field(busy, PunchVariantMask, PunchVariantShift), 0u);
    source.features = {{PreviewFeature1Name, {0, AltOffWord}}};
    EXPECT_EQ(BuildModeWord(&source, busy), 1u << PagesShift) << "the punch variant is cleared with its code";
}
