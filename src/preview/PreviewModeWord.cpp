/*
 * Packs the current choices of the watched features into one 32-bit word for the renderer.
 * BuildModeWord resets the word and passes it through a fixed chain of steps, each of which reads
 * options by name from the source and returns the word with its own bits changed. No state is kept
 * between calls, so the word itself carries results from step to step. Pages per sheet and
 * orientation must be packed first, because the two-sided, booklet, punch and staple steps derive
 * their codes from those bits through CrossingFlag. Later steps may overwrite earlier ones, so
 * changing the order changes the result.
 */
#include "preview/PreviewModeWord.h"

#include "base/BoundedText.h"
#include "preview/PreviewNames.h"

using namespace PreviewWord;

namespace {

constexpr int PagesPerSheetCodeOne = 1;

uint32_t SetBit(uint32_t word, uint32_t bit, bool on) { return on ? word | bit : word & ~bit; }

// Replaces one field and leaves the other bits alone. The shifted code is masked, so a code too
// large for its field loses its upper bits instead of spilling into the neighbouring field. Punch
// code 5 with shift 9 gives 0xA00.
uint32_t SetField(uint32_t word, uint32_t mask, int shift, uint32_t code)
{
    return (word & ~mask) | ((code << shift) & mask);
}

int PagesCode(uint32_t word) { return static_cast<int>((word & PagesMask) >> PagesShift); }

// True while the pages of a sheet or the page itself lie across: the edge that turns swaps.
bool CrossingFlag(uint32_t word)
{
    int pages = PagesCode(word);
    // Codes 2 and 4 stand for 2 and 6 pages, the counts that turn the sheet against its pages. Two
    // pages in portrait give true; two pages in landscape cancel out and give false. Only the low
    // orientation bit counts, so orientations 1 and 3 act alike here.
    bool across = pages == 2 || pages == 4;
    return across != ((word & OrientationLowBit) != 0);
}

// A feature that is absent or has no current option counts as not matching, so callers need no
// null check of their own.
bool OptionIs(ModeWordSource* source, const wchar_t* feature, const wchar_t* option)
{
    const wchar_t* current = source->GetWordOptionName(feature);
    return current != nullptr && TextEquals(current, option);
}

// --- Pages per sheet and orientation -----------------------------------------------------------

// Feature values by kind of feature set: kinds 1 and 2 hold the counts, kind 0 their indexes.
constexpr int32_t PageCounts[] = {1, 2, 4, 6, 9, 16};
constexpr int PageCountRows = static_cast<int>(sizeof PageCounts / sizeof PageCounts[0]);

// Turns the feature's value into code 1 to 6. Six pages arrive as value 6 for kinds 1 and 2 but as
// index 3 for kind 0; both match row 3 and give code 4. A value outside the table, such as 8, or
// another kind leaves the code that the reset put there.
uint32_t PackPagesPerSheet(ModeWordSource* source, int kind, uint32_t word)
{
    int32_t value = 0;
    if (!source->GetWordFeatureValue(PagesPerSheetFeatureName, &value))
        return word;
    for (int i = 0; i < PageCountRows; ++i) {
        bool matches = (kind == 1 || kind == 2) ? value == PageCounts[i] : (kind == 0 && value == i);
        if (matches)
            return SetField(word, PagesMask, PagesShift, static_cast<uint32_t>(i + 1));
    }
    return word;
}

// (low bit, high bit) by orientation value.
struct OrientationRow {
    int32_t value;
    bool low;
    bool high;
};
constexpr OrientationRow FourOrientations[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
// With three orientations, value 2 sets both bits, whereas the four-value table gives it the high
// bit alone. The same value therefore packs as 3 for kind 0 and as 2 for kinds 1 and 2.
constexpr OrientationRow ThreeOrientations[] = {{0, false, false}, {1, true, false}, {2, true, true}};

uint32_t PackOrientation(ModeWordSource* source, int kind, uint32_t word)
{
    int32_t value = 0;
    if (!source->GetWordFeatureValue(OrientationFeatureName, &value))
        return word;
    // Both bits are cleared before the lookup, so a value without a row ends as orientation 0.
    word &= ~(OrientationLowBit | OrientationHighBit);
    auto apply = [&](const OrientationRow* rows, int count) {
        for (int i = 0; i < count; ++i) {
            if (rows[i].value == value)
                word = SetBit(SetBit(word, OrientationLowBit, rows[i].low), OrientationHighBit, rows[i].high);
        }
    };
    if (kind == 1 || kind == 2)
        apply(FourOrientations, 4);
    else if (kind == 0)
        apply(ThreeOrientations, 3);
    return word;
}

uint32_t PackOrientationSwitches(ModeWordSource* source, int kind, int settingB, uint32_t word)
{
    // This switch can only add the high bit. It never clears one that PackOrientation has set, so
    // it has to run after that step, which would wipe the bit.
    const wchar_t* third = source->GetWordOptionName(OrientationSwitch3FeatureName);
    if (third != nullptr && TextEqualsNoCase(third, OnWord))
        word |= OrientationHighBit;
    int32_t value = 0;
    if (source->GetWordFeatureValue(OrientationSwitch1FeatureName, &value) && (value == 0 || value == 1)) {
        bool on = value == 1;
        // This feature set stores the switch the other way round.
        if (kind == 0 && settingB == 1)
            on = !on;
        word = SetBit(word, SwitchBit, on);
    }
    return word;
}

// --- Two-sided -----------------------------------------------------------------------------------

uint32_t PackSides(ModeWordSource* source, uint32_t word)
{
    // Options 03 and 04 name the turning edge relative to the page, so the crossing flag decides
    // their turn bit; 01 and 02 set it outright. With option 04, one portrait page per sheet
    // leaves the turn bit clear, and two portrait pages set it. An option that matches none of the
    // four adds nothing, which after the reset means one-sided.
    bool crossing = CrossingFlag(word);
    const wchar_t* option = source->GetWordOptionName(ValueMapTargetFeatureName);
    if (option == nullptr)
        return word;
    if (TextEquals(option, PreviewOptionName01))
        return (word | SidesBit) & ~TurnBit;
    if (TextEquals(option, PreviewOptionName02))
        return word | SidesBit | TurnBit;
    if (TextEquals(option, PreviewOptionName03))
        return SetBit(word | SidesBit, TurnBit, !crossing);
    if (TextEquals(option, PreviewOptionName04))
        return SetBit(word | SidesBit, TurnBit, crossing);
    return word;
}

uint32_t PackFrames(ModeWordSource* source, int kind, int settingB, uint32_t word)
{
    int32_t value = 0;
    if (source->GetWordFeatureValue(PagesPerSheetSwitchFeatureName, &value) && (value == 0 || value == 1))
        word = SetBit(word, FrameBit, value == 1);
    // This combination forces the frames on even when the switch above has just cleared them, so
    // it must stay after that test.
    if (settingB == 1 && kind == 0)
        word |= FrameBit;
    return word;
}

uint32_t PackBooklet(ModeWordSource* source, uint32_t word)
{
    // Runs after PackSides and overrides it: a booklet is two-sided whatever the two-sided feature
    // says, and its turn bit follows the crossing flag alone.
    if (!OptionIs(source, CompositeValueFeatureName, OnWord))
        return word;
    return SetBit(word | SidesBit, TurnBit, CrossingFlag(word));
}

// --- Punch: table A ----------------------------------------------------------------------------

enum class PunchRule : uint8_t {
    Fixed,        // the code as it stands
    ByCrossing,   // crossingCode with the crossing flag, else code
    SetsSides,    // ByCrossing, and the two-sided bits as the booklet sets them
    ByPaper,      // ByCrossing, the two codes swapped for the special papers
};

// One row of the punch table: a list of option names sharing the same result. The field holds
// codes up to 31 and variants up to 3; larger numbers would be cut off by SetField when the row is
// packed.
struct PunchRow {
    const wchar_t* const* names;
    int nameCount;
    uint8_t code;
    uint8_t crossingCode;
    uint8_t variant;
    PunchRule rule;
};

// N is deduced from the array, so the count cannot drift from the list when a name is added. The
// row keeps a pointer to the array, which must therefore live as long as the table.
template <size_t N>
constexpr PunchRow Punch(const wchar_t* const (&names)[N], uint8_t code, uint8_t variant)
{
    return {names, static_cast<int>(N), code, code, variant, PunchRule::Fixed};
}
template <size_t N>
constexpr PunchRow PunchBy(const wchar_t* const (&names)[N], uint8_t plainCode, uint8_t crossingCode, PunchRule rule)
{
    return {names, static_cast<int>(N), plainCode, crossingCode, 0, rule};
}

// The lists may share names with other features: OnWord here means that a plain on/off punch
// feature is drawn like the left-edge options, with code 5. A name added to two lists takes the
// row that stands earlier in PunchTable.
constexpr const wchar_t* LeftNames[] = {PreviewOptionName05, PreviewOptionName06, PreviewOptionName07,
                                        PreviewOptionName08, PreviewOptionName09, PreviewOptionName10,
                                        PreviewOptionName11, PreviewOptionName12, OnWord, PreviewOptionName13};
constexpr const wchar_t* LeftWideNames[] = {PreviewOptionName14};
constexpr const wchar_t* TopNames[] = {PreviewOptionName15, PreviewOptionName16};
constexpr const wchar_t* LongEdgeNames[] = {PreviewOptionName17};
constexpr const wchar_t* ShortEdgeNames[] = {PreviewOptionName18};
constexpr const wchar_t* CentreNames[] = {PreviewOptionName19};
constexpr const wchar_t* BookletNames[] = {PreviewOptionName20};
constexpr const wchar_t* RightHoleNames[] = {PreviewOptionName21, PictureOptionBName};
constexpr const wchar_t* RightNames[] = {PreviewOptionName22, PreviewOptionName23, PreviewOptionName24,
                                         PreviewOptionName25, PreviewOptionName26, PreviewOptionName27};
constexpr const wchar_t* TopEdgeNames[] = {PreviewOptionName28, PreviewOptionName29, PictureOptionAName};
constexpr const wchar_t* BottomNames[] = {PreviewOptionName01, PreviewOptionName30, PreviewOptionName31,
                                          PreviewOptionName32, PreviewOptionName33};
constexpr const wchar_t* SaddleNames[] = {PreviewOptionName34, PreviewOptionName35};
constexpr const wchar_t* PerfectNames[] = {PreviewOptionName36};
constexpr const wchar_t* ShortEdgeOptionNames[] = {PreviewOptionName02};
constexpr const wchar_t* LeftTopNames[] = {PreviewOptionName37, PreviewOptionName38};
constexpr const wchar_t* RightTopNames[] = {PreviewOptionName39, PreviewOptionName40};
constexpr const wchar_t* LeftAltNames[] = {PreviewOptionName41};
constexpr const wchar_t* RightAltNames[] = {PreviewOptionName42};
constexpr const wchar_t* AutoNames[] = {PreviewOptionName43};

// In the order of testing: the first row that names the option decides.
constexpr PunchRow PunchTable[] = {
    Punch(LeftNames, 5, 0),
    Punch(LeftWideNames, 5, 1),
    Punch(TopNames, 6, 0),
    PunchBy(LongEdgeNames, 6, 10, PunchRule::ByCrossing),
    PunchBy(ShortEdgeNames, 10, 6, PunchRule::ByCrossing),
    Punch(CentreNames, 24, 0),
    PunchBy(BookletNames, 1, 2, PunchRule::SetsSides),
    Punch(RightHoleNames, 16, 0),
    Punch(RightNames, 13, 0),
    Punch(TopEdgeNames, 6, 0),
    Punch(BottomNames, 10, 0),
    Punch(SaddleNames, 14, 0),
    Punch(PerfectNames, 22, 0),
    Punch(ShortEdgeOptionNames, 21, 0),
    Punch(LeftTopNames, 5, 2),
    Punch(RightTopNames, 13, 2),
    Punch(LeftAltNames, 5, 1),
    Punch(RightAltNames, 13, 1),
    PunchBy(AutoNames, 6, 10, PunchRule::ByPaper),
};

// Compares without regard to case and returns a pointer into the constant table, or null for an
// option that no row names.
const PunchRow* FindPunchRow(const wchar_t* option)
{
    for (const PunchRow& row : PunchTable) {
        for (int i = 0; i < row.nameCount; ++i) {
            if (TextEqualsNoCase(option, row.names[i]))
                return &row;
        }
    }
    return nullptr;
}

uint32_t PackPunchRow(ModeWordSource* source, const PunchRow& row, uint32_t word)
{
    // Read once, before the word changes. It stays valid throughout, since the changes below touch
    // only the two-sided and punch bits, not the pages or orientation it depends on.
    bool crossing = CrossingFlag(word);
    uint32_t code = row.code;
    switch (row.rule) {
    case PunchRule::Fixed:
        break;
    case PunchRule::ByCrossing:
        code = crossing ? row.crossingCode : row.code;
        break;
    case PunchRule::SetsSides:
        code = crossing ? row.crossingCode : row.code;
        // A booklet punch also makes the sheet two-sided, replacing what PackSides and PackBooklet
        // chose. This is why punching is packed after both.
        word = SetBit(word | SidesBit, TurnBit, crossing);
        break;
    case PunchRule::ByPaper:
        // Envelopes and cards lie the other way round in the tray.
        if (IsSpecialOptionOfFeature(source) != 0)
            code = crossing ? row.code : row.crossingCode;
        else
            code = crossing ? row.crossingCode : row.code;
        break;
    }
    word = SetField(word, PunchMask, PunchShift, code);
    return SetField(word, PunchVariantMask, PunchVariantShift, row.variant);
}

uint32_t PackPunch(ModeWordSource* source, uint32_t word)
{
    word &= ~PunchMask;
    const wchar_t* attribute = source->GetWordAttribute(PreviewCodeAttributeName);
    bool skipTable = attribute != nullptr && TextEqualsNoCase(attribute, OffWord);
    // The first feature wins by being present, not by having a usable option. If it exists but its
    // option has no row, the second feature is not tried and the punch code stays 0.
    const wchar_t* feature = source->HasWordFeature(PreviewFeature1Name) ? PreviewFeature1Name
                             : source->HasWordFeature(PreviewFeature2Name) ? PreviewFeature2Name
                                                                            : nullptr;
    if (!skipTable && feature != nullptr) {
        word &= ~PunchVariantMask;
        const wchar_t* option = source->GetWordOptionName(feature);
        const PunchRow* row = option != nullptr ? FindPunchRow(option) : nullptr;
        if (row != nullptr)
            word = PackPunchRow(source, *row, word);
    }
    // The cover sheet punches too, whatever the attribute says.
    if (OptionIs(source, IconRuleFeatureName, PreviewOptionName44)) {
        // Code 5 with variant 0 is the result of the LeftNames row. It replaces what the table
        // gave, including a variant that would otherwise stay beside the new code.
        word = SetField(word, PunchMask, PunchShift, 5);
        word = SetField(word, PunchVariantMask, PunchVariantShift, 0);
    }
    return word;
}

// --- Staples: table B --------------------------------------------------------------------------

struct StapleRow {
    const wchar_t* const* names;
    int nameCount;
    uint8_t code;
    uint8_t crossingCode;
    uint8_t familyBase; // not 0: the code comes from the staple count or mode
};

// Builds a row whose code ignores the crossing flag, by storing the same code twice.
template <size_t N>
constexpr StapleRow Staple(const wchar_t* const (&names)[N], uint8_t code)
{
    return {names, static_cast<int>(N), code, code, 0};
}

constexpr const wchar_t* NoStapleNames[] = {AltOffWord};
constexpr const wchar_t* TumbleNames[] = {PreviewOptionName04};
constexpr const wchar_t* NoTumbleNames[] = {PreviewOptionName03};
constexpr const wchar_t* TopLeftNames[] = {PreviewOptionName28, PreviewOptionName45};
constexpr const wchar_t* BottomStapleNames[] = {PreviewOptionName30};
constexpr const wchar_t* SaddleStapleNames[] = {PreviewOptionName34};
constexpr const wchar_t* Names46[] = {PreviewOptionName46};
constexpr const wchar_t* Names47[] = {PreviewOptionName47};
constexpr const wchar_t* Names48[] = {PreviewOptionName48};
constexpr const wchar_t* Names49[] = {PreviewOptionName49};
constexpr const wchar_t* Names50[] = {PreviewOptionName50};
constexpr const wchar_t* Names51[] = {PreviewOptionName51};
constexpr const wchar_t* Names52[] = {PreviewOptionName52};
constexpr const wchar_t* Names53[] = {PreviewOptionName53};
constexpr const wchar_t* Names54[] = {PreviewOptionName54};
constexpr const wchar_t* Family10Names[] = {PreviewOptionName55};
constexpr const wchar_t* Family18Names[] = {PreviewOptionName67};
constexpr const wchar_t* Family26Names[] = {PreviewOptionName68};

// Options 04 and 03 mirror each other: 10 and 18 change places with the crossing flag. The zeros
// in the three family rows never reach the word, because PackStaples takes the code from
// FamilyCode whenever the base is not 0.
constexpr StapleRow StapleTable[] = {
    Staple(NoStapleNames, 0),
    {TumbleNames, 1, 10, 18, 0},
    {NoTumbleNames, 1, 18, 10, 0},
    Staple(TopLeftNames, 10),
    Staple(BottomStapleNames, 18),
    Staple(SaddleStapleNames, 26),
    Staple(Names46, 11),
    Staple(Names47, 19),
    Staple(Names48, 27),
    Staple(Names49, 12),
    Staple(Names50, 20),
    Staple(Names51, 28),
    Staple(Names52, 44),
    Staple(Names53, 52),
    Staple(Names54, 60),
    {Family10Names, 1, 0, 0, 10},
    {Family18Names, 1, 0, 0, 18},
    {Family26Names, 1, 0, 0, 26},
};

// Offsets from a family's base: the count's options, then the mode's (without a count).
struct FamilyOffset {
    const wchar_t* option;
    int offset; // -1: code 0
};
// Added to the bases 10, 18 and 26 this gives 44, 52 and 60, the same codes that Names52 to
// Names54 carry directly in the table.
constexpr int StitchedOffset = 34;
constexpr FamilyOffset ModeOffsets[] = {{PreviewOptionName60, -1},
                                        {PreviewOptionName61, 0},
                                        {PreviewOptionName62, 1},
                                        {PreviewOptionName63, 2},
                                        {PreviewOptionName64, StitchedOffset}};

const StapleRow* FindStapleRow(const wchar_t* option)
{
    for (const StapleRow& row : StapleTable) {
        for (int i = 0; i < row.nameCount; ++i) {
            if (TextEqualsNoCase(option, row.names[i]))
                return &row;
        }
    }
    return nullptr;
}

// Finds the staple code for a family row. The code passed in is the one already in the word, and
// it survives when no count, mode or rule matches; after the reset that is 0.
uint32_t FamilyCode(ModeWordSource* source, uint32_t base, uint32_t code)
{
    const wchar_t* count = source->GetWordOptionName(PreviewFeature5Name);
    // The presence of the count feature decides, not its option: with the feature there but
    // without a current option, the mode is still ignored.
    if (source->HasWordFeature(PreviewFeature5Name)) {
        if (count != nullptr) {
            // Two and three staples sit on one edge unless the first combo rule says otherwise.
            bool single = OptionIs(source, ComboRuleFeatureAName, OnWord);
            if (TextEquals(count, OffWord))
                code = 0;
            else if (TextEquals(count, PreviewOptionName56))
                code = base;
            else if (TextEquals(count, PreviewOptionName57))
                code = single ? base : base + 1;
            else if (TextEquals(count, PreviewOptionName58))
                code = single ? base : base + 2;
            else if (TextEquals(count, PreviewOptionName59))
                code = base + StitchedOffset;
        }
    } else if (const wchar_t* mode = source->GetWordOptionName(PreviewFeature6Name)) {
        for (const FamilyOffset& row : ModeOffsets) {
            // The negative offset is tested before the cast, as it marks code 0 and is not a
            // distance to add to the base.
            if (TextEquals(mode, row.option))
                code = row.offset < 0 ? 0 : base + static_cast<uint32_t>(row.offset);
        }
    }
    // Comes last so that it overrides count and mode, even a count that has just set the code to
    // 0. Base 10 gives 10 for the first option and 11 for the second.
    if (OptionIs(source, ComboRuleFeatureBName, PreviewOptionName65))
        code = base;
    else if (OptionIs(source, ComboRuleFeatureBName, PreviewOptionName66))
        code = base + 1;
    return code;
}

uint32_t PackStaples(ModeWordSource* source, uint32_t word)
{
    const wchar_t* option = source->GetWordOptionName(PreviewFeature3Name);
    const StapleRow* row = option != nullptr ? FindStapleRow(option) : nullptr;
    // Without a matching row the staple field keeps what the reset left, code 0.
    if (row == nullptr)
        return word;
    uint32_t code = CrossingFlag(word) ? row->crossingCode : row->code;
    if (row->familyBase != 0)
        code = FamilyCode(source, row->familyBase, (word & StapleMask) >> StapleShift);
    return SetField(word, StapleMask, StapleShift, code);
}

// The second combo rule puts a two-sided staple on the other edge.
uint32_t PackStapleRule(ModeWordSource* source, uint32_t word)
{
    const wchar_t* option = source->GetWordOptionName(PreviewFeature3Name);
    if (option == nullptr || !OptionIs(source, ComboRuleFeatureBName, PreviewOptionName66))
        return word;
    // The codes are those of the table rows for options 04 and 03, each raised by one: 10 becomes
    // 11 and 18 becomes 19. Other staple options keep the code that PackStaples gave them.
    bool crossing = CrossingFlag(word);
    if (TextEquals(option, PreviewOptionName04))
        return SetField(word, StapleMask, StapleShift, crossing ? 19 : 11);
    if (TextEquals(option, PreviewOptionName03))
        return SetField(word, StapleMask, StapleShift, crossing ? 11 : 19);
    return word;
}

// --- Folds ---------------------------------------------------------------------------------------

constexpr const wchar_t* FoldOptions[] = {PreviewOptionName69, PreviewOptionName70, PreviewOptionName71,
                                          PreviewOptionName72, PreviewOptionName73};

uint32_t PackFold(ModeWordSource* source, uint32_t word)
{
    // ResetModeWord does not clear the fold field, so it is cleared here; otherwise a fold from
    // the word passed in would remain after the option is gone.
    word &= ~FoldMask;
    const wchar_t* option = source->GetWordOptionName(PreviewFeature4Name);
    if (option == nullptr)
        return word;
    for (uint32_t i = 0; i < sizeof FoldOptions / sizeof FoldOptions[0]; ++i) {
        // The code is the position in FoldOptions plus one, leaving 0 for no fold. The third
        // option packs as 3, so reordering the list changes what the renderer is told.
        if (TextEquals(option, FoldOptions[i]))
            return SetField(word, FoldMask, FoldShift, i + 1);
    }
    return word;
}

constexpr const wchar_t* SpecialPapers[] = {
    SpecialPaperName01, SpecialPaperName02, SpecialPaperName03, SpecialPaperName04, SpecialPaperName05,
    SpecialPaperName06, SpecialPaperName07, SpecialPaperName08, SpecialPaperName09, SpecialPaperName10,
    SpecialPaperName11, SpecialPaperName12, SpecialPaperName13,
};

} // namespace

uint32_t ResetModeWord(uint32_t word)
{
    // The punch variant is cleared with its code: a variant left from an earlier option would
    // otherwise outlive a punch that no longer applies.
    word &= ~(OrientationLowBit | OrientationHighBit | SwitchBit | SidesBit | TurnBit | FrameBit | PunchMask |
              PunchVariantMask | StapleMask);
    // The field restarts at code 1, not 0, so a source without the pages feature still describes
    // one page per sheet.
    return SetField(word, PagesMask, PagesShift, PagesPerSheetCodeOne);
}

int IsSpecialOptionOfFeature(ModeWordSource* source)
{
    // A null source, a missing feature and a feature without a current option all end as 0, an
    // ordinary paper.
    const wchar_t* paper = source != nullptr ? source->GetWordOptionName(PaperSizeFeatureName) : nullptr;
    if (paper == nullptr)
        return 0;
    for (const wchar_t* name : SpecialPapers) {
        if (TextEquals(paper, name))
            return 1;
    }
    return 0;
}

uint32_t BuildModeWord(ModeWordSource* source, uint32_t word)
{
    // Without a source the word goes back as it came, not even reset.
    if (source == nullptr)
        return word;
    int kind = source->GetWordSettingC();
    int settingB = source->GetWordSettingB();
    word = ResetModeWord(word);
    // Example with kind 1, two pages, portrait and two-sided option 04, nothing else present: the
    // reset gives 0x20, the pages make it 0x40, and the crossing flag is then true, so PackSides
    // adds both two-sided bits for 0x58.
    word = PackPagesPerSheet(source, kind, word);
    word = PackOrientation(source, kind, word);
    word = PackOrientationSwitches(source, kind, settingB, word);
    word = PackSides(source, word);
    word = PackFrames(source, kind, settingB, word);
    word = PackBooklet(source, word);
    word = PackPunch(source, word);
    word = PackStaples(source, word);
    word = PackFold(source, word);
    // Must follow PackStaples, whose code it replaces; run earlier, its result would be
    // overwritten.
    return PackStapleRule(source, word);
}
