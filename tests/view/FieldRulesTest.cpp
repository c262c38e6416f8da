/*
 * Checks the rules behind text and number fields as plain functions on strings and numbers,
 * without any window. The tests walk tables of inputs and expected results, often with values on
 * both sides of a limit. The text rules read tag and name from a feature, which TaggedText builds
 * together with its model, while the number rules take ranges and flags directly. Some outputs
 * start with a value that no case expects, so that a missing write shows.
 */
#include "view/NumberFieldElement.h"
#include "view/TextFieldElement.h"

#include <gtest/gtest.h>
#include <string>

#include "base/BoundedText.h"
#include "model/FeatureModel.h"
#include "model/TextFeature.h"
#include "view/FieldNames.h"

namespace {

struct TaggedText {
    explicit TaggedText(const wchar_t* tag, const wchar_t* name = L"*Note")
        : node(name, L"Note", NodeTypeText, 0, tag, &model, nullptr, nullptr)
    {
    }
    // Declared before node, which is given its address: members are built in this order and
    // destroyed in reverse, so the model exists for the whole life of the node.
    FeatureModel model;
    TextFeature node;
};

} // namespace

TEST(TextFieldRules, TagsChooseTheInputFilter)
{
    // Letters with digits also keeps blanks but not the accented letter: of the twelve characters
    // in the first case seven stay and five go. Letters alone keeps the accented letter and drops
    // digits, commas and blanks. Digits alone filters nothing, as the edit style takes care of it,
    // except that NoCommaFeatureName loses its commas under any of these tags.
    const struct {
        const wchar_t* tag;
        const wchar_t* name;
        const wchar_t* typed;
        const wchar_t* kept;
    } cases[] = {
        {L"letters,digits", L"*Note", L"ab 12,c.d-\u00e9!", L"ab 12cd"},
        {L"letters", L"*Note", L"ab1c, \u00e9d", L"abc\u00e9d"},
        {L"letters", NoCommaFeatureName, L"a,b", L"ab"},
        {L"digits", NoCommaFeatureName, L"1,2", L"12"},
        {L"", NoCommaFeatureName, L",,x,", L"x"},
        {L"digits", L"*Note", L"1,2.x", L"1,2.x"},
        {nullptr, L"*Note", L"free, text.", L"free, text."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tag != nullptr ? c.tag : L"(none)") << " " << c.name);
        TaggedText text(c.tag, c.name);
        // The filter shortens the text in place, so it needs a writable copy. The string object
        // keeps its old size, which is why the check reads it through c_str.
        std::wstring buffer = c.typed;
        size_t removed = ApplyFieldInputFilter(buffer.data(), ChooseFieldInputFilter(&text.node));
        EXPECT_STREQ(buffer.c_str(), c.kept);
        EXPECT_EQ(removed, wcslen(c.typed) - wcslen(c.kept));
    }
    EXPECT_EQ(ApplyFieldInputFilter(nullptr, FieldInputFilter::NoCommas), 0u);
}

TEST(TextFieldRules, EditStyleAndHeightFollowTagsAndLength)
{
    constexpr DWORD Base = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    constexpr DWORD MultiLine = WS_VSCROLL | ES_MULTILINE;
    // Digits gives ES_NUMBER only while no other tag allows more. The expected heights follow from
    // length times half the font height, measured in lines of 500 pixels: 400 x 13 / 2 is 2600,
    // which makes 5 whole lines, an edit of 13 x 5 + 5 = 70 and an element of 13 + 70 + 4 = 87.
    // Lengths beyond 511 count as 511, so 100000 gives 3321 pixels and 6 lines.
    const struct {
        const wchar_t* tag;
        int length;
        int fontHeight;
        DWORD added;
        int editHeight;    // unchanged: 21
        int elementHeight; // unchanged: 40
    } cases[] = {
        {L"digits", 10, 13, ES_NUMBER | ES_AUTOHSCROLL, 21, 40},
        {L"digits,letters", 10, 13, ES_AUTOHSCROLL, 21, 40},
        {L"digits,freetext", 10, 13, ES_AUTOHSCROLL, 21, 40},
        {MaskedTagA, 10, 13, ES_PASSWORD | ES_AUTOHSCROLL, 21, 40},
        {MaskedTagC, 10, 13, ES_PASSWORD | ES_AUTOHSCROLL, 21, 40},
        // 100 x 13 / 2 = 650 pixels: two lines' worth is more than one line of 500.
        {nullptr, 100, 13, MultiLine, 13 * 1 + 5, 13 + 18 + 4},
        {nullptr, 76, 13, ES_AUTOHSCROLL, 21, 40}, // 494
        {nullptr, 77, 13, ES_AUTOHSCROLL, 21, 40}, // 500.5 truncated to 500: still one line
        {nullptr, 78, 13, MultiLine, 18, 35},      // 507
        {nullptr, 400, 13, MultiLine, 13 * 5 + 5, 13 + 70 + 4},
        // What the feature cannot keep does not make the field higher.
        {nullptr, 100000, 13, MultiLine, 13 * 6 + 5, 13 + 83 + 4},
        {nullptr, 0, 13, ES_AUTOHSCROLL, 21, 40},
        {nullptr, -5, 13, ES_AUTOHSCROLL, 21, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tag != nullptr ? c.tag : L"(none)") << " length " << c.length);
        TaggedText text(c.tag);
        // Starts with the heights of a one-line field, which a case that stays on one line must
        // leave as they are.
        EditLayout layout = {Base, 21, 40};
        ASSERT_EQ(ComputeEditLayout(&text.node, c.length, c.fontHeight, &layout), ResultOk);
        EXPECT_EQ(layout.style, Base | c.added);
        EXPECT_EQ(layout.editHeight, c.editHeight);
        EXPECT_EQ(layout.elementHeight, c.elementHeight);
    }
    EditLayout untouched = {Base, 21, 40};
    EXPECT_EQ(ComputeEditLayout(nullptr, 10, 13, &untouched), ResultFailure);
    // A failed call must not have touched the caller's layout.
    EXPECT_EQ(untouched.style, Base);
}

TEST(TextFieldRules, TextLimitNeverExceedsWhatTheFeatureKeeps)
{
    // 511 characters is the ceiling, tested from both sides with 511 and 512. A zero or negative
    // length gives the full 511, not an edit that accepts nothing.
    const int cases[][2] = {{20, 20}, {1, 1}, {511, 511}, {512, 511}, {100000, 511}, {0, 511}, {-1, 511}};
    for (const auto& c : cases) EXPECT_EQ(TextFieldTextLimit(c[0]), c[1]) << c[0];
}

TEST(NumberFieldRules, ZeroPaddingAndLeadingZeros)
{
    // The padding has as many zeros as b has digits more than a: 5 against 999 needs two. Zero
    // counts as one digit, so 0 against 100000 gets five, and 1000 against 999 gets none instead
    // of a negative count.
    const struct {
        int32_t a;
        int32_t b;
        const wchar_t* padding;
    } pads[] = {{5, 999, L"00"}, {1, 999, L"00"}, {99, 999, L"0"}, {999, 999, L""}, {1000, 999, L""}, {0, 100000, L"00000"}};
    for (const auto& c : pads) {
        wchar_t out[16] = L"junk";
        ZeroPadding(c.a, c.b, out, 16);
        EXPECT_STREQ(out, c.padding) << c.a << " " << c.b;
    }
    wchar_t small[3] = {};
    // Five zeros are wanted, but three places hold only two and the terminator; the return value
    // counts what was written.
    EXPECT_EQ(ZeroPadding(1, 100000, small, 3), 2u);
    EXPECT_STREQ(small, L"00");

    // Trimming leaves at least one digit, so 000 becomes 0. It looks only at the start of the
    // text, so the minus in -05 protects the zero behind it.
    const struct {
        const wchar_t* text;
        const wchar_t* trimmed;
    } trims[] = {{L"005", L"5"}, {L"5", L"5"}, {L"000", L"0"}, {L"", L"0"}, {L"0", L"0"}, {L"0100", L"100"}, {L"-05", L"-05"}};
    for (const auto& c : trims) {
        wchar_t buffer[16] = {};
        CopyText(buffer, 16, c.text);
        TrimLeadingZeros(buffer, 16);
        EXPECT_STREQ(buffer, c.trimmed) << c.text;
    }
}

// Only an optional minus (where negative values are allowed) and digits are valid: anything else
// would be read as another number than the one shown.
TEST(NumberFieldRules, ValidatesTypedText)
{
    // Valid means that the text may stand in the edit, complete that it already is a number. A
    // lone minus is valid but not complete, as digits can still follow; without NumberFlagNegative
    // it is refused.
    const struct {
        const wchar_t* text;
        uint32_t flags;
        int valid;
        int complete;
    } cases[] = {
        {L"7", 0, 1, 1},
        {L"0123", 0, 1, 1},
        {L"-", NumberFlagNegative, 1, 0},
        {L"-12", NumberFlagNegative, 1, 1},
        {L"-12", 0, 0, 0},
        {L"-", 0, 0, 0},
        {L"", 0, 1, 0},
        {L"a1", 0, 0, 0},
        {L"1a", 0, 0, 0},
        {L"1.5", 0, 0, 0},
        {L".5", 0, 0, 0},
        {L"+5", 0, 0, 0},
        {L"#", 0, 0, 0},
        {L"1-2", NumberFlagNegative, 0, 0},
        {L"--1", NumberFlagNegative, 0, 0},
        {L" 1", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // 7 is neither of the two answers, so a call that left complete unwritten would fail the
        // check, also for invalid text.
        int complete = 7;
        EXPECT_EQ(ValidateNumberText(c.text, &complete, c.flags), c.valid) << c.text;
        EXPECT_EQ(complete, c.complete) << c.text;
    }
    int complete = 7;
    // Null text counts as valid but not complete, and complete is still written.
    EXPECT_EQ(ValidateNumberText(nullptr, &complete, 0), 1);
    EXPECT_EQ(complete, 0);
}

TEST(NumberFieldRules, ReadsAndLimitsNumbers)
{
    // Numbers outside the 32-bit range stop at its nearer end: 2147483648 reads as INT32_MAX and
    // does not wrap round to a negative value.
    const struct {
        const wchar_t* text;
        int32_t value;
    } reads[] = {{L"7", 7}, {L"007", 7}, {L"-10", -10}, {L"2147483647", INT32_MAX}, {L"2147483648", INT32_MAX},
                 {L"99999999999999999999", INT32_MAX}, {L"-2147483648", INT32_MIN}, {L"-99999999999999", INT32_MIN}};
    for (const auto& c : reads) EXPECT_EQ(ReadNumberText(c.text), c.value) << c.text;
    // So many digits overflow a 64-bit sum too, so the limit has to be applied while the digits
    // are read and not once at the end.
    std::wstring huge(100000, L'9');
    EXPECT_EQ(ReadNumberText(huge.c_str()), INT32_MAX);

    // The limit is the length of the longer bound with its minus: -1000 takes five characters
    // although 10 takes two. INT32_MIN takes eleven, and its digits cannot be counted by negating
    // it in 32 bits, since the positive value does not fit.
    const struct {
        int32_t minimum;
        int32_t maximum;
        uint32_t flags;
        int limit;
    } limits[] = {
        {1, 999, 0, 3},
        {-10, 10, NumberFlagNegative, 3},
        // A minimum longer than the maximum must still be typeable.
        {-1000, 10, NumberFlagNegative, 5},
        {0, 100000, 0, 6},
        {INT32_MIN, INT32_MAX, NumberFlagNegative, 11},
    };
    for (const auto& c : limits)
        EXPECT_EQ(NumberTextLimit(c.minimum, c.maximum, c.flags), c.limit) << c.minimum << ".." << c.maximum;
}
