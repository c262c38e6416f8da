// The watermark option's rules and the stored record form, on items made in code.

#include <gtest/gtest.h>

#include <string>

#include "base/BoundedText.h"
#include "preview/PositionedWatermarkItem.h"
#include "preview/WatermarkOwner.h"
#include "preview/WatermarkRecord.h"

namespace {

// Stands in for the owner every item is built with. It answers with fixed values and hands back an
// empty page string, so no test depends on real settings or resources.
class FakeOwner : public WatermarkOwner {
public:
    int GetWatermarkMode() const override { return 0; }
    int IsWatermarkSwitchOn() const override { return 1; }
    Result LoadPageString(int, wchar_t* buffer, size_t size) override
    {
        CopyText(buffer, size, L"");
        return ResultOk;
    }
};

// Shared by the items of all tests. It holds no state, so nothing carries over from one test to
// the next, and as a namespace-level object it outlives each item that is given its address.
FakeOwner owner;

std::wstring Format(const WatermarkItem& item)
{
    // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that returns a
    // value. After a failure the caller still gets whatever the buffer holds.
    wchar_t record[WatermarkRecordBufferSize] = {};
    EXPECT_EQ(FormatWatermarkRecord(&item, record, WatermarkRecordBufferSize), ResultOk);
    return record;
}

TEST(WatermarkItem, AngleGreyAndPlaceRules)
{
    PositionedWatermarkItem item(5, &owner);
    // Raw angles are tenths of a degree counted up from 0, so a negative angle wraps: -45 becomes
    // 315 degrees, raw 3150. Reading back turns the upper half negative again, 2700 to 270 to -90.
    struct AngleCase { int degrees; int tenths; int back; };
    for (const AngleCase& c : {AngleCase{-45, 3150, -45}, AngleCase{90, 900, 90}, AngleCase{0, 0, 0},
                               AngleCase{-90, 2700, -90}}) {
        item.SetWatermarkAngle(c.degrees);
        EXPECT_EQ(item.GetWatermarkAngleRaw(), c.tenths) << c.degrees;
        EXPECT_EQ(item.GetWatermarkAngle(), c.back) << c.degrees;
    }
    item.SetWatermarkAngleRaw(1800); // a stored half turn reads back as 180 for the editor to refuse
    EXPECT_EQ(item.GetWatermarkAngle(), 180);

    item.SetWatermarkColour(RGB(255, 0, 0));
    item.MakeWatermarkGrey();
    // Grey is the plain mean of the three channels, (255 + 0 + 0) / 3 = 85, not a
    // brightness-weighted value.
    EXPECT_EQ(item.GetWatermarkColour(), RGB(85, 85, 85));
    struct GreyCase { int percent; int level; };
    // The percentage is darkness: 100 gives black and 0 gives white. At 50 the level is 127.5,
    // which rounds up to 128.
    for (const GreyCase& c : {GreyCase{100, 0}, GreyCase{0, 255}, GreyCase{50, 128}}) {
        item.SetWatermarkGreyPercent(c.percent);
        EXPECT_EQ(item.GetWatermarkRed(), c.level) << c.percent;
    }

    // 254 metric units equal 100 inch units, so both items must land on the same device position.
    // The upper limit scales alike: 9999 * 2.54 = 25397.46, kept as 25397.
    PositionedWatermarkItem metric(6, &owner);
    metric.SetWatermarkInch(0);
    metric.SetWatermarkX(254);
    item.SetWatermarkX(100);
    EXPECT_EQ(metric.WatermarkXToDevice(850), item.WatermarkXToDevice(850));
    EXPECT_EQ(metric.MaxWatermarkX(), 25397);
    EXPECT_EQ(item.MaxWatermarkX(), 9999);

    // Overlong input is cut, not refused: a face to 31 characters and a text to 255.
    item.SetWatermarkFace(std::wstring(40, L'F').c_str());
    EXPECT_EQ(TextLength(item.GetWatermarkFace()), 31u);
    item.SetWatermarkText(std::wstring(300, L't').c_str());
    EXPECT_EQ(TextLength(item.GetWatermarkText()), 255u);
}

TEST(WatermarkRecord, RoundTripKeepsEveryField)
{
    struct Case { const wchar_t* text; int inch; int x; int y; int xBack; int yBack; const wchar_t* start; };
    const std::wstring longest(255, L'w');
    // Places are stored in inch units even for a metric item, so -100 / 2.54 = -39.37 is stored as
    // -39 and reads back as -39 * 2.54 = -99.06, thus -99. The sign comes before the metric
    // marker, giving -039, and only the first number carries the marker.
    const Case cases[] = {
        {L"Draft", 1, 0, 0, 0, 0, L"0,0,"},
        {L"Draft", 0, 0, 0, 0, 0, L"00,0,"},          // metric: the marker before the number
        {L"Left", 0, -100, 100, -99, 99, L"-039,39,"}, // each conversion rounds to the nearest
        {L"Left", 0, -99, -99, -99, -99, L"-039,-39,"}, // and then the place stays
        {L"a,b\\c,,\\\\", 1, -9999, 9999, -9999, 9999, L"-9999,9999,"},
        {longest.c_str(), 1, 12, -34, 12, -34, L"12,-34,"},
    };
    for (const Case& c : cases) {
        PositionedWatermarkItem item(7, &owner);
        item.SetWatermarkText(c.text);
        item.SetWatermarkInch(c.inch);
        item.SetWatermarkX(c.x);
        item.SetWatermarkY(c.y);
        item.SetWatermarkColour(RGB(1, 2, 3));
        item.SetWatermarkAngle(-30);
        item.SetWatermarkItalic(1);
        item.SetWatermarkHeight(600);
        std::wstring record = Format(item);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(record.rfind(c.start, 0), 0u) << record;
        EXPECT_LE(record.size(), WatermarkRecordMaxLength);

        PositionedWatermarkItem back(7, &owner);
        // ASSERT, since the field checks below mean nothing if the record was not read.
        ASSERT_EQ(ParseWatermarkRecord(record.c_str(), &back), ResultOk) << record;
        EXPECT_STREQ(back.GetWatermarkText(), c.text);
        EXPECT_EQ(back.GetWatermarkInch(), c.inch);
        EXPECT_EQ(back.GetWatermarkX(), c.xBack) << record;
        EXPECT_EQ(back.GetWatermarkY(), c.yBack) << record;
        EXPECT_EQ(back.GetWatermarkColour(), RGB(1, 2, 3));
        EXPECT_EQ(back.GetWatermarkAngle(), -30);
        EXPECT_EQ(back.GetWatermarkItalic(), 1);
        EXPECT_EQ(back.GetWatermarkHeight(), 600);
        EXPECT_STREQ(back.GetWatermarkFace(), item.GetWatermarkFace());
        // Stored again, the record is the same: nothing drifts.
        EXPECT_EQ(Format(back), record);
    }
}

TEST(WatermarkRecord, ARecordNotWholeIsRefusedAndLeavesTheItem)
{
    // A valid record up to its last field, the text. The cases below append a text to it or spoil
    // one field of the same layout.
    const std::wstring head = L"0,0,10,10,10,TEXT,1,0,0,700,0,72,DejaVu Sans,";
    // Exactly one character longer than a record may be.
    const std::wstring tooLong = head + std::wstring(WatermarkRecordMaxLength + 1 - head.size(), L'x');
    const std::wstring atLimit = head + std::wstring(255, L'x');
    // Several values sit just past their limit: colour 256 after 255, angle 3600 after 3599
    // tenths, place 10000 after 9999.
    const wchar_t* refused[] = {
        L"",
        L"0,0,10,10,10",                                          // fields missing
        (head).c_str(),                                           // no text
        L"0,0,10,10,10,TEXT,1,0,0,700,0,72,,Text",                // no face
        L"x,0,10,10,10,TEXT,1,0,0,700,0,72,Face,Text",            // not a number
        L"0,0,256,10,10,TEXT,1,0,0,700,0,72,Face,Text",           // colour out of range
        L"0,0,10,10,10,TEXT,1,0,3600,700,0,72,Face,Text",         // angle out of range
        L"0,0,10,10,10,TEXT,1,0,0,700,2,72,Face,Text",            // italic neither 0 nor 1
        L"0,0,10,10,10,TEXT,1,0,0,700,0,0,Face,Text",             // no size
        L"10000,0,10,10,10,TEXT,1,0,0,700,0,72,Face,Text",        // place beyond the page
        L"0,0,10,10,10,TEXT,1,0,0,700,0,72,Face,\\",              // only an escape
        tooLong.c_str(),
    };
    for (const wchar_t* record : refused) {
        PositionedWatermarkItem item(3, &owner);
        // A known text shows whether a refused record was partly applied. Only the text is
        // compared, not the other fields.
        item.SetWatermarkText(L"kept");
        EXPECT_EQ(ParseWatermarkRecord(record, &item), ResultWatermarkBadRecord) << record;
        EXPECT_STREQ(item.GetWatermarkText(), L"kept");
    }
    PositionedWatermarkItem item(3, &owner);
    // Dropping the escape still leaves "end", whereas the lone escape in the list above leaves no
    // text at all and is refused.
    ASSERT_EQ(ParseWatermarkRecord((head + L"end\\").c_str(), &item), ResultOk); // a trailing escape is dropped
    EXPECT_STREQ(item.GetWatermarkText(), L"end");
    ASSERT_EQ(ParseWatermarkRecord((head + L"a\\,b").c_str(), &item), ResultOk);
    EXPECT_STREQ(item.GetWatermarkText(), L"a,b");
    EXPECT_EQ(ParseWatermarkRecord(atLimit.c_str(), &item), ResultOk);
}

TEST(WatermarkRecord, ATextThatDoesNotFitOnceEscapedIsNotFormatted)
{
    PositionedWatermarkItem item(3, &owner);
    // The item itself accepts 255 commas. Each needs an escape in the record, so only the stored
    // form grows too long.
    item.SetWatermarkText(std::wstring(255, L',').c_str()); // 510 characters once escaped
    EXPECT_GT(WatermarkRecordLength(&item), WatermarkRecordMaxLength);
    // Starts with a character other than the terminator, so the last check proves that the failed
    // call emptied the buffer.
    wchar_t record[WatermarkRecordBufferSize] = {L'x'};
    EXPECT_TRUE(Failed(FormatWatermarkRecord(&item, record, WatermarkRecordBufferSize)));
    EXPECT_EQ(record[0], L'\0');
}

} // namespace
