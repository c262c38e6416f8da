/*
 * Checks how lengths in points become inch or millimetre texts in edit fields and come back again.
 * The arithmetic tests drive the free functions for scaling, parsing, capping, filtering and
 * swapping with tables of cases. The MeasureFields tests then run the same steps through
 * MeasureHelper on real edit and up-down controls, where consecutive control ids tie field, spin
 * control and array index together. The last test puts numbers into the host double and reads the
 * paper geometry back through a model, resetting that shared double before and after.
 */
#include "model/MeasureHelper.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "host/HostDouble.h"
#include "model/FeatureModel.h"
#include "model/MeasureTexts.h"
#include "ModelTestDoubles.h"

namespace {

// One call of ScaleRound: a * b / c rounded to n decimals and split at the decimal point. The
// fraction counts units of the last decimal, so 612 * 254 / 720 = 215.9 gives 215 and 9.
struct ScaleCase {
    uint32_t a, b, c;
    int n;
    uint32_t integerPart, fractionPart;
};

TEST(MeasureArithmetic, ScaleRoundShowsPointsInInchesAndMillimetres)
{
    const ScaleCase cases[] = {
        {612, 1, 72, 2, 8, 50},      // 8.50 in
        {612, 254, 720, 1, 215, 9},  // 215.9 mm
        {0, 1, 72, 2, 0, 0},         // 0.00 in
        {32000, 254, 720, 1, 11288, 9},
        {1, 1, 72, 2, 0, 1},         // 0.0138.. rounds to 0.01
        {10, 1, 3, 0, 3, 0},         // no decimals
        {4000000000u, 254, 720, 1, 1411111111, 1}, // no 32-bit overflow on the way
    };
    for (const ScaleCase& c : cases) {
        // No case expects 99, so an output that was never written fails the comparison.
        uint32_t integerPart = 99, fractionPart = 99;
        ScaleRound(c.a, c.b, c.c, c.n, &integerPart, &fractionPart);
        EXPECT_EQ(integerPart, c.integerPart) << c.a << "*" << c.b << "/" << c.c;
        EXPECT_EQ(fractionPart, c.fractionPart) << c.a << "*" << c.b << "/" << c.c;
    }
}

// The value counts units of the nth decimal, so 8.5 with n 2 is 850. With ok 0 it holds what was
// read before the offending character, such as 800 for 8,5; the empty text gives 1, not 0.
struct ParseCase {
    const wchar_t* text;
    int n;
    uint32_t value;
    int ok;
};

TEST(MeasureArithmetic, DecimalTextsParseInUnitsOfTheLastDecimal)
{
    const ParseCase cases[] = {
        {L"8.50", 2, 850, 1},
        {L"8.5", 2, 850, 1},    // fewer decimals are allowed
        {L"8.505", 2, 850, 1},  // further digits are skipped
        {L"8", 2, 800, 1},
        {L"215.9", 1, 2159, 1},
        {L".5", 1, 5, 1},
        {L"8,5", 2, 800, 0},    // not the separator
        {L"1e9", 2, 100, 0},
        {L"-3", 1, 0, 0},
        {L"", 2, 1, 0},         // nothing read
        {L"99999999999999999999", 2, UINT32_MAX, 1}, // saturates instead of wrapping
        {L"42949672.95", 2, 4294967295u, 1},
    };
    for (const ParseCase& c : cases) {
        int ok = -1;
        EXPECT_EQ(ParseDecimalText(c.text, c.n, DecimalSeparatorText[0], &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(MeasureArithmetic, FieldValuesBecomePointsAtMost32000)
{
    EXPECT_EQ(PointsFromFieldValue(850, true), 612);
    // Millimetre fields count tenths: 2159 * 72 / 254 = 612. The inch case above counts
    // hundredths: 850 * 72 / 100 = 612.
    EXPECT_EQ(PointsFromFieldValue(2159, false), 612);
    EXPECT_EQ(PointsFromFieldValue(0, true), 0);
    EXPECT_EQ(PointsFromFieldValue(50000, true), 32000); // 500 inches
    EXPECT_EQ(PointsFromFieldValue(UINT32_MAX, false), 32000);
}

TEST(MeasureArithmetic, NumericFilterKeepsDigitsAndSeparators)
{
    // The filter edits the buffer in place and judges characters, not numbers: 8,5 passes
    // unchanged although ParseDecimalText refuses it, and -1e9 shrinks to 19.
    const struct {
        const wchar_t* in;
        const wchar_t* out;
        bool removed;
    } cases[] = {{L"8.50", L"8.50", false}, {L"8,5", L"8,5", false}, {L"a8 .5x", L"8.5", true}, {L"", L"", false},
                 {L"-1e9", L"19", true}};
    for (const auto& c : cases) {
        wchar_t text[16] = {};
        lstrcpynW(text, c.in, 16);
        EXPECT_EQ(FilterNumericText(text), c.removed) << c.in;
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

TEST(MeasureArithmetic, OrientationSwapsWidthHeightAndMargins)
{
    // The input is 1 to 6, so each expected number tells where the value came from. Orientations 1
    // and 2 exchange the first two. Orientation 0 exchanges the fourth and sixth, 1 swaps the last
    // four in neighbouring pairs and 2 reverses them; 3 and -1 change nothing.
    const struct {
        int orientation;
        uint16_t out[6];
    } cases[] = {
        {0, {1, 2, 3, 6, 5, 4}},
        {1, {2, 1, 4, 3, 6, 5}},
        {2, {2, 1, 6, 5, 4, 3}},
        {3, {1, 2, 3, 4, 5, 6}},
        {-1, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        uint16_t v[6] = {1, 2, 3, 4, 5, 6};
        SwapForOrientation(c.orientation, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], c.out[i]) << "orientation " << c.orientation << " value " << i + 1;
    }
}

// Edits and up-down controls in a plain window: the dialog operations only need the ids.
class MeasureFields : public ::testing::Test {
protected:
    static constexpr int EditId = 300;
    static constexpr int UpDownId = 400;
    void SetUp() override
    {
        // The up-down class has to be registered before CreateWindowExW can make a control of it.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < 3; ++i) {
            CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 20 * i, 80, 18, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(EditId + i)), nullptr, nullptr);
            HWND upDown = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD, 90, 20 * i, 16, 18, window,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(UpDownId + i)), nullptr, nullptr);
            // An up-down control limits positions to its range, and the default range ends at 100,
            // so a position such as 850 would be lost without this.
            SendMessageW(upDown, UDM_SETRANGE32, 0, 60000);
        }
    }
    void TearDown() override { DestroyWindow(window); }
    std::wstring Text(int id)
    {
        wchar_t text[64] = {};
        GetDlgItemTextW(window, id, text, 64);
        return text;
    }
    int Position(int id) { return static_cast<int>(SendDlgItemMessageW(window, id, UDM_GETPOS32, 0, 0)); }

    // No model is attached; a test that depends on a model setting builds its own helper.
    MeasureHelper helper{nullptr};
    HWND window = nullptr;
};

TEST_F(MeasureFields, LengthsRoundTripThroughInchAndMillimetreFields)
{
    // 612 points are 8.5 inches or 215.9 mm and 792 are 11 inches or 279.4 mm, so they survive the
    // rounding to two or one decimals and read back exactly.
    const uint16_t lengths[3] = {612, 0, 792};
    for (bool inch : {true, false}) {
        helper.WriteLengthFields(window, lengths, 3, EditId, inch);
        EXPECT_EQ(Text(EditId), inch ? L"8.50" : L"215.9");
        EXPECT_EQ(Text(EditId + 1), inch ? L"0.00" : L"0.0");
        uint16_t back[3] = {};
        EXPECT_EQ(helper.ReadLengthFields(window, back, 3, EditId, inch), 1);
        EXPECT_EQ(back[0], 612);
        EXPECT_EQ(back[1], 0);
        EXPECT_EQ(back[2], 792);
    }
}

TEST_F(MeasureFields, WholeMillimetresWithSettingC1)
{
    RecordingContext context;
    FeatureModel model;
    constexpr int ReducedMode = 3;
    ASSERT_EQ(model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 1, 0, &context, ReducedMode, nullptr),
              ResultOk);
    MeasureHelper whole(&model);
    const uint16_t lengths[2] = {612, 612};
    // 215.9 mm loses its decimal and gives 215 in the second field, while the first shows 216, so
    // equal lengths read differently by position.
    whole.WriteLengthFields(window, lengths, 2, EditId, false);
    EXPECT_EQ(Text(EditId), L"216") << "the first field one more";
    EXPECT_EQ(Text(EditId + 1), L"215");
    whole.WriteLengthFields(window, lengths, 1, EditId, true);
    EXPECT_EQ(Text(EditId), L"8.50") << "inches keep their decimals";
}

TEST_F(MeasureFields, ABadFieldStopsTheReadAndIsSelected)
{
    SetDlgItemTextW(window, EditId, L"500");
    SetDlgItemTextW(window, EditId + 1, L"8,5");
    SetDlgItemTextW(window, EditId + 2, L"2");
    // The 7s mark slots the read has not reached. 500 inches would be 36000 points and is stored
    // as 32000; the comma in the second field ends the read, so the third slot keeps its 7
    // although its text is valid.
    uint16_t out[3] = {7, 7, 7};
    EXPECT_EQ(helper.ReadLengthFields(window, out, 3, EditId, true), 0);
    EXPECT_EQ(out[0], 32000) << "fields before the bad one stay written";
    EXPECT_EQ(out[2], 7);
    DWORD start = 0, end = 0;
    SendDlgItemMessageW(window, EditId + 1, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);

    SetDlgItemTextW(window, EditId, L"");
    int ok = -1;
    // An empty field gives 1 just as an empty text does, so ok has to be checked before the value
    // is used.
    EXPECT_EQ(helper.ParseDecimalField(window, EditId, 2, DecimalSeparatorText, &ok, 0), 1u);
    EXPECT_EQ(ok, 0);
}

TEST_F(MeasureFields, FilterAndSpinFollowTheEdits)
{
    SetDlgItemTextW(window, EditId, L"8x.5");
    EXPECT_TRUE(helper.FilterNumericEdit(window, EditId));
    EXPECT_EQ(Text(EditId), L"8.5");
    EXPECT_FALSE(helper.FilterNumericEdit(window, EditId));

    SetDlgItemTextW(window, EditId + 1, L"2.25");
    // Spin positions count units of the last decimal: 8.5 becomes 850 and 2.25 becomes 225.
    helper.SyncSpinFromEdits(window, UpDownId, EditId, 2, 2);
    EXPECT_EQ(Position(UpDownId), 850);
    EXPECT_EQ(Position(UpDownId + 1), 225);

    SetDlgItemTextW(window, EditId + 2, L"12.3");
    // The edit is the third from EditId, so the third spin control is set, to 123 tenths of a
    // millimetre.
    EXPECT_EQ(helper.SyncSpinFromEdits2(window, UpDownId, EditId, EditId + 2, false), 123u);
    EXPECT_EQ(Position(UpDownId + 2), 123);

    // The id of the second spin control picks the second edit. 1234 is in hundredths of an inch,
    // not points.
    helper.SetOneLength(window, UpDownId, EditId, UpDownId + 1, 1234, true);
    EXPECT_EQ(Text(EditId + 1), L"12.34");
}

// The host keeps the paper geometry as numbered values, answered with settings B and C 0.
TEST(MeasureHost, PaperValuesComeFromTheHostsNumbers)
{
    HostDoubleReset();
    RecordingContext context;
    FeatureModel model;
    constexpr int ReducedMode = 3;
    ASSERT_EQ(model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 0, 0, &context, ReducedMode, nullptr),
              ResultOk);
    // The first four ids answer selector 1 and the last two selector 3; consecutive values from 10
    // show which id reached which output.
    const int quad[] = {2301, 2401, 2601, 2701, 37, 38};
    for (int i = 0; i < 6; ++i) HostDoubleSetNumber(quad[i], 10 + i);
    const int six[] = {2102, 2002, 1202, 1502, 1302, 1402};
    for (int i = 0; i < 6; ++i) HostDoubleSetNumber(six[i], 20 + i);
    MeasureHelper helper(&model);

    uint16_t a = 0, b = 0, c = 0, d = 0;
    helper.GetHostPaperQuad(&a, &b, &c, &d, 1);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(d, 13);
    // The stale 9s show that selector 3, which has two numbers here, writes zeros to the other two
    // outputs.
    c = d = 9;
    helper.GetHostPaperQuad(&a, &b, &c, &d, 3);
    EXPECT_EQ(a, 14);
    EXPECT_EQ(b, 15);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 0);

    uint16_t v[6] = {};
    // A null output is skipped without shifting the others: the sixth still gets 25.
    helper.GetHostPaperSix(&v[0], nullptr, &v[2], &v[3], &v[4], &v[5], 2);
    EXPECT_EQ(v[0], 20);
    EXPECT_EQ(v[1], 0) << "an output not asked for";
    EXPECT_EQ(v[5], 25);
    uint16_t untouched = 77;
    helper.GetHostPaperSix(&untouched, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(untouched, 77) << "a value the host lacks leaves the output alone";
    HostDoubleReset();
}

} // namespace
