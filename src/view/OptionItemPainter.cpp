/*
 * Draws one entry of an owner-drawn combo box in answer to a draw request. The text comes from the
 * control itself, while the entry's item data supplies the option that decides the icon and the
 * grey colour. An entry without an option is still drawn, as plain text. Colours are settled
 * first, then the icon column, the text and the focus rectangle are painted in that order.
 */
#include "view/OptionItemPainter.h"

#include <new>

#include "model/ModelNames.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

constexpr size_t EntryTextSize = 256; // longer entries are read into a buffer of their size
constexpr int TextIndent = 2;

// An entry's text, read with its length first: CB_GETLBTEXT has no size argument.
class EntryText {
public:
    // Any failure leaves an empty string, because text_ starts at the zeroed buffer_.
    EntryText(HWND combo, UINT entry)
    {
        LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, entry, 0);
        if (length < 0) return;
        // The length excludes the terminator: 255 characters still fit buffer_, 256 need a heap
        // block of 257.
        if (static_cast<size_t>(length) >= EntryTextSize) {
            heap_ = new (std::nothrow) wchar_t[static_cast<size_t>(length) + 1];
            if (heap_ == nullptr) return;
            text_ = heap_;
        }
        if (SendMessageW(combo, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text_)) < 0) text_[0] = 0;
    }
    ~EntryText() { delete[] heap_; }
    EntryText(const EntryText&) = delete;
    EntryText& operator=(const EntryText&) = delete;

    const wchar_t* Text() const { return text_; }
    int Length() const { return static_cast<int>(lstrlenW(text_)); }

private:
    wchar_t buffer_[EntryTextSize] = {};
    wchar_t* heap_ = nullptr;
    wchar_t* text_ = buffer_;
};

} // namespace

int StatusIconForFlags(uint32_t flags)
{
    // The order of the tests is the priority: with the bits of both A and C set, C's icon is
    // shown.
    if ((flags & ClassFlagC) != 0) return StatusIconC;
    if ((flags & ClassFlagB) != 0) return StatusIconB;
    if ((flags & ClassFlagA) != 0) return StatusIconA;
    return 0;
}

COLORREF BlendExcludedOnHighlight(COLORREF gray, COLORREF highlight)
{
    // Halves round down: channels of 109 and 0 give 54.
    return RGB((GetRValue(gray) + GetRValue(highlight)) / 2, (GetGValue(gray) + GetGValue(highlight)) / 2,
               (GetBValue(gray) + GetBValue(highlight)) / 2);
}

int DrawOptionComboItem(ViewContext* context, const DRAWITEMSTRUCT* item)
{
    if (item == nullptr || item->CtlType != ODT_COMBOBOX || item->itemID == static_cast<UINT>(-1)) return 0;
    // A change of focus alone repaints nothing.
    if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return 0;
    HDC dc = item->hDC;
    EntryText text(item->hwndItem, item->itemID);
    auto* option = reinterpret_cast<OptionItem*>(item->itemData);
    // CB_ERR (-1) as item data would pass a null test, so it is turned into no option here.
    if (reinterpret_cast<LRESULT>(option) == CB_ERR) option = nullptr;

    RECT area = item->rcItem;
    int icon = option != nullptr ? StatusIconForFlags(option->GetOptionFlagBits()) : 0;
    HICON statusIcon = icon != 0 && context != nullptr ? context->LoadResIcon(static_cast<uint16_t>(icon)) : nullptr;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    OptionConstraint* constraint = nullptr;
    // Only the answer counts; the constraint found is not used.
    bool excluded = option != nullptr && option->FindActiveConstraint(&constraint);

    COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF foreground = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    if (excluded) {
        foreground = selected ? BlendExcludedOnHighlight(GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_HIGHLIGHT))
                              : GetSysColor(COLOR_GRAYTEXT);
    }
    COLORREF oldBackground = SetBkColor(dc, background);
    COLORREF oldForeground = SetTextColor(dc, foreground);
    if (statusIcon != nullptr) {
        // The icon's column keeps the list's own background.
        RECT column = {area.left, area.top, area.left + StatusIconSize, area.bottom};
        FillRect(dc, &column, GetSysColorBrush(COLOR_WINDOW));
        DrawIconEx(dc, area.left, area.top, statusIcon, StatusIconSize, StatusIconSize, 0, nullptr, DI_NORMAL);
        // Moving the edge keeps the opaque text fill below off the icon.
        area.left += StatusIconSize;
    }
    // The opaque fill also erases an earlier focus rectangle, which DrawFocusRect draws by XOR and
    // would otherwise remove instead of draw.
    ExtTextOutW(dc, area.left + TextIndent, area.top, ETO_CLIPPED | ETO_OPAQUE, &area, text.Text(),
                static_cast<UINT>(text.Length()), nullptr);
    // The DC is the caller's, so its colours go back as they were.
    SetTextColor(dc, oldForeground);
    SetBkColor(dc, oldBackground);
    // An entry the constraints exclude is shown as chosen but not as one to confirm.
    if (selected && !excluded) DrawFocusRect(dc, &item->rcItem);
    return 1;
}
