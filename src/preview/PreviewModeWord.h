#pragma once
// The word that tells the driver's renderer what the printed page looks like, packed from the
// current choices of the watched features, least significant bit first:
//
//   bit  0-1   orientation (0 portrait, 1 landscape, 2 and 3 their turned forms)
//   bit  2     the orientation switch
//   bit  3-4   two-sided (bit 3) and which edge turns (bit 4)
//   bit  5-7   pages per sheet, code 1 to 6 for 1, 2, 4, 6, 9 and 16
//   bit  8     frames round the pages of a sheet
//   bit  9-13  punch code; bit 14-15 its variant
//   bit 16-22  staple code
//   bit 23-26  fold code 0 to 5
//   bit 27-31  always 0
//
// The rules are fixed: a chain of name comparisons in a set order, a later step overwriting an
// earlier one. What the renderer draws for each code is the renderer's.

#include <cstdint>

// What the word builder reads: the settings model behind the page, seen by feature name.
class ModeWordSource {
public:
    // false without the feature.
    virtual bool HasWordFeature(const wchar_t* name) = 0;
    // The feature's value; false (and value untouched) without the feature.
    virtual bool GetWordFeatureValue(const wchar_t* name, int32_t* value) = 0;
    // The name of the feature's current option; none without the feature or its current option.
    virtual const wchar_t* GetWordOptionName(const wchar_t* name) = 0;
    // The description attribute's value; none without the attribute.
    virtual const wchar_t* GetWordAttribute(const wchar_t* name) = 0;
    // Create settings B and C (C is the kind of feature set).
    virtual int GetWordSettingB() = 0;
    virtual int GetWordSettingC() = 0;

protected:
    ~ModeWordSource() = default;
};

namespace PreviewWord {
constexpr uint32_t OrientationLowBit = 1u << 0;
constexpr uint32_t OrientationHighBit = 1u << 1;
constexpr uint32_t SwitchBit = 1u << 2;
constexpr uint32_t SidesBit = 1u << 3;
constexpr uint32_t TurnBit = 1u << 4;
constexpr int PagesShift = 5;
constexpr uint32_t PagesMask = 7u << PagesShift;
constexpr uint32_t FrameBit = 1u << 8;
constexpr int PunchShift = 9;
constexpr uint32_t PunchMask = 31u << PunchShift;
constexpr int PunchVariantShift = 14;
constexpr uint32_t PunchVariantMask = 3u << PunchVariantShift;
constexpr int StapleShift = 16;
constexpr uint32_t StapleMask = 127u << StapleShift;
constexpr int FoldShift = 23;
constexpr uint32_t FoldMask = 15u << FoldShift;
} // namespace PreviewWord

// The word after its reset: every field the builder owns cleared, pages per sheet at code 1.
uint32_t ResetModeWord(uint32_t word);
// Packs the word from the source, starting from the word as it was.
uint32_t BuildModeWord(ModeWordSource* source, uint32_t word);
// 1 when the paper size's current option is one of the special papers.
int IsSpecialOptionOfFeature(ModeWordSource* source);
