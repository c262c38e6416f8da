/*
 * Puts a real header control above a list box in a test dialog and checks how columns declared one
 * by one end up as titles, positions and widths. Columns are declared first, then
 * CreateHeaderControl lays them out from right to left, so the last declared column stands
 * leftmost. Widths live twice, in the control and in the header's own record: ShownColumns reads
 * both and compares them, and ReadHeaderWidths carries a change in the control over to the record.
 * Each fixture builds its own dialog, so cases do not share columns or windows.
 */
#include "view/ColumnHeader.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "TestWindow.h"
#include "base/BoundedText.h"
#include "support/MessagePump.h"

namespace {

constexpr int ListId = 1711;
constexpr int HeaderId = 4004;
constexpr int ListX = 10;
constexpr int ListY = 40;
// The expected widths and positions of columns declared with -1 are worked out from this value and
// must change with it.
constexpr int ListWidth = 400;

// The extension libraries' strings, as far as a test needs them.
class FakeStrings : public ResStringSource {
public:
    // A missing id returns ResultFailure and leaves the caller's buffer as it was; the case with
    // id 4711 takes this path.
    Result LoadResString(UINT stringId, wchar_t* buffer, int size) override
    {
        auto found = texts.find(stringId);
        if (found == texts.end())
            return ResultFailure;
        CopyText(buffer, size, found->second.c_str());
        return ResultOk;
    }
    std::map<UINT, std::wstring> texts = {{1817, L"Feature"}, {1818, L"From"}, {1819, L"To"}};
};

// A dialog stand-in with an owner-drawn list box below room for the strip.
struct HeaderFixture {
    // Members are built in this order and destroyed in reverse. The header takes the dialog's
    // handle and the address of strings, so both must be declared before it and outlive it.
    TestWindow dialog{50, 50, 480, 320};
    HWND list = dialog.AddChild(L"LISTBOX", LBS_OWNERDRAWFIXED | WS_BORDER, ListId, ListX, ListY, ListWidth, 200);
    FakeStrings strings;
    ColumnHeader header{GetModuleHandleW(nullptr), dialog.Handle(), HeaderId, ListId, &strings};
};

struct Column {
    UINT stringId;         // 0: declared by text
    // May stay null when stringId is set, because Declare then does not read it.
    const wchar_t* text;
    // Pixels, or -1 for an equal share of the list's width.
    int width;
};

struct Shown {
    std::wstring title;
    int x;
    int width;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by its name and prints failed comparisons with it. Each wide character is
// narrowed to one char, which is enough for the ASCII titles used here.
void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << "(" << std::string(shown.title.begin(), shown.title.end()) << ", " << shown.x << ", " << shown.width
         << ")";
}

void Declare(ColumnHeader& header, const std::vector<Column>& columns)
{
    for (const Column& column : columns) {
        int added = column.stringId != 0 ? header.AddHeaderColumn(column.stringId, column.width)
                                         : header.AddHeaderColumnText(column.text, column.width);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // columns added so far.
        ASSERT_EQ(added, 1);
    }
}

// What the control shows and what the header answers, left to right. The control's widths
// must agree with the header's record, and the x positions must follow from the widths.
std::vector<Shown> ShownColumns(const ColumnHeader& header)
{
    std::vector<Shown> shown;
    HWND control = header.GetHeaderWindow();
    int count = static_cast<int>(SendMessageW(control, HDM_GETITEMCOUNT, 0, 0));
    EXPECT_EQ(count, header.GetHeaderColumnCount());
    for (int i = 0; i < count; ++i) {
        wchar_t title[64] = {};
        HDITEMW item = {};
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.pszText = title;
        item.cchTextMax = 64;
        SendMessageW(control, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        int x = -1;
        int width = -1;
        // This index counts from the left like the control's items, the reverse of the declaration
        // index that SetHeaderColumnAt takes.
        EXPECT_EQ(header.GetHeaderColumnAt(i, &x, &width), 1);
        EXPECT_EQ(width, item.cxy) << "column " << i;
        shown.push_back({title, x, width});
    }
    return shown;
}

} // namespace

struct HeaderCase {
    const char* name;
    std::vector<Column> declared;
    std::vector<Shown> leftToRight;
};

TEST(ColumnHeader, ShowsColumnsInReverseDeclarationOrderWithEqualShares)
{
    // A share is the whole list width divided by the number of all columns, not a part of what the
    // fixed widths leave. Five columns give 400 / 5 = 80 for a, c and e, so the strip's columns
    // end at 280 + 80 = 360, short of the list's 400.
    const HeaderCase cases[] = {
        {"three fixed widths",
         {{1817, nullptr, 120}, {1818, nullptr, 100}, {1819, nullptr, 100}},
         {{L"To", 0, 100}, {L"From", 100, 100}, {L"Feature", 200, 120}}},
        {"equal shares ignore the fixed widths",
         {{0, L"a", -1}, {0, L"b", 50}, {0, L"c", -1}, {0, L"d", 70}, {0, L"e", -1}},
         {{L"e", 0, 80}, {L"d", 80, 70}, {L"c", 150, 80}, {L"b", 230, 50}, {L"a", 280, 80}}},
        {"a missing string leaves its title empty",
         {{1817, nullptr, 60}, {4711, nullptr, -1}},
         {{L"", 0, 200}, {L"Feature", 200, 60}}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderFixture fixture;
        Declare(fixture.header, c.declared);
        ASSERT_EQ(fixture.header.CreateHeaderControl(), 1);
        // The expectations inside ShownColumns count on every poll, so control and record must
        // agree from the first one. The comparison is repeated below to report the difference if
        // the time ran out.
        PumpUntil([&] { return ShownColumns(fixture.header) == c.leftToRight; }, UiWaitMs);
        EXPECT_EQ(ShownColumns(fixture.header), c.leftToRight);
    }
}

TEST(ColumnHeader, StripLiesAboveTheListAndCoversItsTopEdge)
{
    HeaderFixture fixture;
    Declare(fixture.header, {{0, L"only", -1}});
    ASSERT_EQ(fixture.header.CreateHeaderControl(), 1);
    HWND control = GetDlgItem(fixture.dialog.Handle(), HeaderId);
    ASSERT_EQ(control, fixture.header.GetHeaderWindow());
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    EXPECT_STREQ(className, WC_HEADERW);
    EXPECT_TRUE(IsWindowVisible(control));
    RECT strip = RectIn(control, fixture.dialog.Handle());
    RECT list = RectIn(fixture.list, fixture.dialog.Handle());
    EXPECT_EQ(strip.left, list.left);
    EXPECT_EQ(strip.right - strip.left, ListWidth);
    EXPECT_EQ(strip.bottom - strip.top, ColumnHeader::StripHeight);
    // The strip overlaps the list by four pixels: with the list's top at 40 it ends at 44.
    EXPECT_EQ(strip.bottom, list.top + 4);
    EXPECT_EQ(SendMessageW(control, WM_GETFONT, 0, 0), SendMessageW(fixture.list, WM_GETFONT, 0, 0));
}

TEST(ColumnHeader, WithoutColumnsCreatesAnEmptyControl)
{
    HeaderFixture fixture;
    ASSERT_EQ(fixture.header.CreateHeaderControl(), 1);
    EXPECT_NE(fixture.header.GetHeaderWindow(), nullptr);
    EXPECT_EQ(fixture.header.GetHeaderColumnCount(), 0);
    EXPECT_EQ(SendMessageW(fixture.header.GetHeaderWindow(), HDM_GETITEMCOUNT, 0, 0), 0);
    int x = 0;
    int width = 0;
    EXPECT_EQ(fixture.header.GetHeaderColumnAt(0, &x, &width), 0);
    EXPECT_EQ(fixture.header.ReadHeaderWidths(), 1);
}

TEST(ColumnHeader, RefusesColumnsPastItsCapacityAndBadWidths)
{
    HeaderFixture fixture;
    // The refused column takes no slot, since the loop below still fits MaxColumns more.
    EXPECT_EQ(fixture.header.AddHeaderColumnText(L"x", -2), 0);
    for (int i = 0; i < ColumnHeader::MaxColumns; ++i)
        ASSERT_EQ(fixture.header.AddHeaderColumn(100 + i, 10), 1) << i;
    EXPECT_EQ(fixture.header.AddHeaderColumn(999, 10), 0);
    EXPECT_EQ(fixture.header.AddHeaderColumnText(L"one too many", -1), 0);
    ASSERT_EQ(fixture.header.CreateHeaderControl(), 1);
    EXPECT_EQ(fixture.header.GetHeaderColumnCount(), ColumnHeader::MaxColumns);
    int x = 0;
    int width = 0;
    EXPECT_EQ(fixture.header.GetHeaderColumnById(999, &x, &width), 0);
    // The first declared column is the rightmost: 31 columns of 10 pixels lie left of it.
    ASSERT_EQ(fixture.header.GetHeaderColumnById(100, &x, &width), 1);
    EXPECT_EQ(x, 310);
}

TEST(ColumnHeader, ReadingWidthsBackMovesTheColumnsRightOfAWidenedOne)
{
    HeaderFixture fixture;
    Declare(fixture.header, {{1817, nullptr, 120}, {1818, nullptr, 100}, {1819, nullptr, 100}});
    ASSERT_EQ(fixture.header.CreateHeaderControl(), 1);
    HDITEMW item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 130; // the user drags the leftmost divider 30 pixels to the right
    // Item 0 is the leftmost column, To. Once ReadHeaderWidths has taken over its 130, From starts
    // at 130 and Feature at 130 + 100 = 230.
    SendMessageW(fixture.header.GetHeaderWindow(), HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(fixture.header.ReadHeaderWidths(), 1);
    std::vector<Shown> expected = {{L"To", 0, 130}, {L"From", 130, 100}, {L"Feature", 230, 120}};
    EXPECT_EQ(ShownColumns(fixture.header), expected);
}

TEST(ColumnHeader, LooksColumnsUpByIdAndChangesThemByDeclarationIndex)
{
    HeaderFixture fixture;
    Declare(fixture.header, {{1818, nullptr, 40}, {1817, nullptr, 50}, {1818, nullptr, 60}});
    ASSERT_EQ(fixture.header.CreateHeaderControl(), 1);
    int x = 0;
    int width = 0;
    // Two columns share an id: the first declared (the rightmost) answers.
    ASSERT_EQ(fixture.header.GetHeaderColumnById(1818, &x, &width), 1);
    // From the left the widths are 60, 50 and 40, so the column declared first starts at 60 + 50 =
    // 110. The other column with this id would have answered with 0 and 60.
    EXPECT_EQ(x, 110);
    EXPECT_EQ(width, 40);

    // The position is stored as given, even where it does not follow from the neighbours' widths.
    EXPECT_EQ(fixture.header.SetHeaderColumnAt(1, 5, 45), 1);
    ASSERT_EQ(fixture.header.GetHeaderColumnById(1817, &x, &width), 1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(width, 45);
    // Three columns make 0 to 2 the valid indexes; the values just outside both ends are refused.
    EXPECT_EQ(fixture.header.SetHeaderColumnAt(3, 0, 10), 0);
    EXPECT_EQ(fixture.header.SetHeaderColumnAt(-1, 0, 10), 0);
}
