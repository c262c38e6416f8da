/*
 * Keeps a record of columns and mirrors it in a header control placed over a list box. The
 * constructor measures the list, the Add methods fill columns_ in declaration order, and
 * CreateHeaderControl then turns the record into positions and header items. From there on
 * insertedCount_ bounds most lookups, so columns have to be declared before the control is
 * created. Because the items stand in reverse order, item n from the left belongs to
 * columns_[insertedCount_ - 1 - n].
 */
#include "view/ColumnHeader.h"

#include "base/Assert.h"
#include "base/CoreTexts.h"
#include "base/TraceLog.h"

ColumnHeader::ColumnHeader(HINSTANCE module, HWND dialog, int headerId, int listId, ResStringSource* titles)
    : dialog_(dialog), module_(module), headerId_(headerId), titles_(titles)
{
    HWND list = GetDlgItem(dialog, listId);
    if (!CHECK_ARG(list != nullptr))
        return;
    RECT listRect;
    GetWindowRect(list, &listRect);
    POINT topLeft = {listRect.left, listRect.top};
    // The list's rectangle is in screen coordinates, but a child window is placed in the dialog's
    // client coordinates. A list whose top is at 100 there gives stripY_ 78.
    ScreenToClient(dialog, &topLeft);
    stripX_ = topLeft.x;
    stripY_ = topLeft.y - StripHeight;
    stripWidth_ = listRect.right - listRect.left;
    listFont_ = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
}

// A full record refuses further columns: there is no room past the last entry.
int ColumnHeader::AddColumn(UINT stringId, const wchar_t* text, int width)
{
    // EqualShareWidth is -1, so this refuses widths below it and accepts 0.
    if (width < EqualShareWidth)
        return 0;
    if (addedCount_ >= MaxColumns) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"column header holds %d columns; column refused", MaxColumns);
        return 0;
    }
    columns_[addedCount_] = {stringId, 0, width, text};
    ++addedCount_;
    return 1;
}

int ColumnHeader::AddHeaderColumn(UINT stringId, int width)
{
    return AddColumn(stringId, nullptr, width);
}

int ColumnHeader::AddHeaderColumnText(const wchar_t* text, int width)
{
    // A null text is the mark of a column titled by string id, so it cannot be accepted here.
    if (!CHECK_ARG(text != nullptr))
        return 0;
    return AddColumn(0, text, width);
}

int ColumnHeader::CreateHeaderControl()
{
    // Registers the header window class, without which the creation below would fail.
    InitCommonControls();
    headerWindow_ = CreateWindowExW(WS_EX_STATICEDGE, WC_HEADERW, EmptyText, WS_CHILD | WS_VISIBLE, stripX_,
                                    stripY_ + ControlOffsetY, stripWidth_, StripHeight, dialog_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(headerId_)), module_, nullptr);
    if (headerWindow_ == nullptr) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"header control %d not created (error %lu)", headerId_, GetLastError());
        return 0;
    }
    SendMessageW(headerWindow_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), TRUE);
    // Fixes the number of columns in the control; one added later stays in the record but gets no
    // item.
    insertedCount_ = addedCount_;
    // Without columns there is no share to compute and nothing to insert.
    if (insertedCount_ == 0)
        return 1;
    PlaceColumns();
    InsertColumnItems();
    return 1;
}

// The last declared column is the leftmost; each earlier one starts where the later ends.
void ColumnHeader::PlaceColumns()
{
    // The share divides the whole strip and takes no account of fixed widths. With a strip of 300
    // and declared widths -1, 50, -1 it is 100: the last column gets x 0, the middle one x 100 and
    // the first x 150.
    int share = stripWidth_ / insertedCount_;
    int x = 0;
    for (int i = insertedCount_ - 1; i >= 0; --i) {
        ColumnHeaderEntry& column = columns_[i];
        if (column.width == EqualShareWidth)
            column.width = share;
        column.x = x;
        x += column.width;
    }
}

// Each item goes in front of those before it, which reverses the declaration order.
void ColumnHeader::InsertColumnItems()
{
    wchar_t title[TitleSize];
    for (int i = 0; i < insertedCount_; ++i) {
        const ColumnHeaderEntry& column = columns_[i];
        title[0] = L'\0';
        const wchar_t* text = column.text;
        if (text == nullptr) {
            // A title that cannot be loaded becomes empty, so the column still gets its item and
            // the positions stay in step with the record.
            if (titles_ == nullptr || Failed(titles_->LoadResString(column.stringId, title, TitleSize)))
                title[0] = L'\0';
            title[TitleSize - 1] = L'\0';
            text = title;
        }
        // The control draws the titles itself: the dialogs draw only their list rows.
        itemRecord_ = {};
        itemRecord_.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
        itemRecord_.cxy = column.width;
        itemRecord_.pszText = const_cast<wchar_t*>(text);
        itemRecord_.fmt = HDF_STRING;
        // Ties the item to its index in columns_, which differs from its position in the control.
        itemRecord_.lParam = i;
        // The control copies the text on insertion, so the title buffer can be reused for the next
        // column.
        SendMessageW(headerWindow_, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&itemRecord_));
    }
}

int ColumnHeader::GetHeaderColumnById(UINT stringId, int* x, int* width) const
{
    if (!CHECK_ARG(x != nullptr && width != nullptr))
        return 0;
    // Searches the declared columns too, so before creation x is 0 and the width may still be
    // EqualShareWidth. Of several columns with the same id the first declared is found.
    for (int i = 0; i < addedCount_; ++i) {
        if (columns_[i].stringId == stringId) {
            *x = columns_[i].x;
            *width = columns_[i].width;
            return 1;
        }
    }
    return 0;
}

int ColumnHeader::GetHeaderColumnAt(int n, int* x, int* width) const
{
    if (!CHECK_ARG(x != nullptr && width != nullptr))
        return 0;
    if (n < 0 || n >= insertedCount_)
        return 0;
    // n counts from the left: of three columns, n 0 is columns_[2].
    const ColumnHeaderEntry& column = columns_[insertedCount_ - 1 - n];
    *x = column.x;
    *width = column.width;
    return 1;
}

// The index is in declaration order, unlike that of GetHeaderColumnAt. Only the record changes;
// the control is not told, and the next ReadHeaderWidths replaces both values.
int ColumnHeader::SetHeaderColumnAt(int index, int x, int width)
{
    if (index < 0 || index >= insertedCount_)
        return 0;
    columns_[index].x = x;
    columns_[index].width = width;
    return 1;
}

// After a divider drag: every column right of a changed one moves with it.
int ColumnHeader::ReadHeaderWidths()
{
    int x = 0;
    for (int i = 0; i < insertedCount_; ++i) {
        HDITEMW item = {};
        item.mask = HDI_WIDTH;
        ColumnHeaderEntry& column = columns_[insertedCount_ - 1 - i];
        // If an item cannot be read, its column keeps the recorded width and the later ones are
        // still placed after it. Widths 100, 50, 100 from the left, with the first dragged to 120,
        // give x 0, 120 and 170.
        if (SendMessageW(headerWindow_, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)))
            column.width = item.cxy;
        column.x = x;
        x += column.width;
    }
    return 1;
}
