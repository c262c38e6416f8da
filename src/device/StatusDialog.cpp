#include "device/StatusDialog.h"

#include <commctrl.h>
#include <prsht.h>

#include <initializer_list>
#include <new>
#include <utility>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "device/DeviceContext.h"
#include "device/DeviceExtensions.h"
#include "device/DeviceIds.h"
#include "device/DeviceLink.h"
#include "device/DeviceTexts.h"
#include "device/ElementDevice.h"
#include "device/HostSettings.h"
#include "device/StatusListPair.h"
#include "model/ModelNames.h"
#include "view/ColumnHeader.h"
#include "view/PageServices.h"
#include "view/PropertyPageElement.h"
#include "view/ViewContext.h"

namespace {

constexpr int ItemHeight = 20;
constexpr int CellInset = 5;
constexpr int BarLeftInset = 30;
constexpr int BarRightInset = 10;
constexpr int BarVerticalInset = 4;
constexpr size_t CellTextSize = 64;
constexpr COLORREF LabelColour = RGB(42, 63, 170);
constexpr COLORREF FrameColour = RGB(0, 0, 0);
constexpr int HelpTopicCount = 32;
// The status page's help topic in the driver's help when the customisation library names none.
constexpr int StatusHelpTopic = 5010;

struct SupplyColour {
    const wchar_t* word;
    COLORREF colour;
    UINT nameStringId;
};

// The colour words are those the communication library reports as level names.
constexpr SupplyColour ColourNameTable[] = {
    {L"black", RGB(40, 40, 40), STRING_COLOUR_BLACK},
    {L"cyan", RGB(0, 174, 239), STRING_COLOUR_CYAN},
    {L"magenta", RGB(236, 0, 140), STRING_COLOUR_MAGENTA},
    {L"yellow", RGB(255, 221, 0), STRING_COLOUR_YELLOW},
    {L"light cyan", RGB(130, 215, 245), STRING_COLOUR_LIGHT_CYAN},
    {L"light magenta", RGB(245, 145, 205), STRING_COLOUR_LIGHT_MAGENTA},
    {L"grey", RGB(150, 150, 150), STRING_COLOUR_GREY},
};

// The page's state, kept as its element's user data from WM_INITDIALOG until its window goes.
struct StatusPage {
    StatusListPair* pair = nullptr;
    HBRUSH background = nullptr;
    bool levelsHidden = false;
    bool words = false;
};

// Titles of the header columns come from the driver's strings.
class ContextTitles final : public ResStringSource {
public:
    explicit ContextTitles(ViewContext* context) : context_(context) {}
    Result LoadResString(UINT stringId, wchar_t* buffer, int size) override
    {
        if (context_ == nullptr || buffer == nullptr || size <= 0) return ResultFailure;
        context_->LoadResString(static_cast<int>(stringId), buffer, static_cast<size_t>(size), nullptr);
        return buffer[0] != 0 ? ResultOk : ResultFailure;
    }

private:
    ViewContext* context_;
};

// A blank-only text stays as it is.
void TrimSpaces(wchar_t* text)
{
    size_t length = TextLength(text);
    size_t first = 0;
    while (first < length && text[first] == L' ') ++first;
    if (first == length) return;
    size_t last = length;
    while (last > first && text[last - 1] == L' ') --last;
    size_t kept = last - first;
    for (size_t i = 0; i < kept; ++i) text[i] = text[first + i];
    text[kept] = 0;
}

PropertyPageElement* ElementOf(HWND page) { return GetPageElement(page); }

StatusPage* StateOf(PropertyPageElement* element)
{
    return element != nullptr ? reinterpret_cast<StatusPage*>(element->GetContainerUserData()) : nullptr;
}

void DrawCell(HDC dc, const RECT& item, const ColumnHeader& header, UINT column, const wchar_t* text, COLORREF colour)
{
    int x = 0;
    int width = 0;
    if (header.GetHeaderColumnById(column, &x, &width) == 0) return;
    RECT cell = {item.left + x + CellInset, item.top, item.left + x + width, item.bottom};
    SetTextColor(dc, colour);
    SetBkColor(dc, GetSysColor(COLOR_MENU));
    DrawTextW(dc, text, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The bar of a level column wider than LevelBarMinColumn.
void DrawColumnBar(HDC dc, const RECT& item, const ColumnHeader& header, UINT column, int32_t level, COLORREF colour)
{
    int x = 0;
    int width = 0;
    if (header.GetHeaderColumnById(column, &x, &width) == 0 || width < LevelBarMinColumn) return;
    RECT bar = {item.left + x + BarLeftInset, item.top + BarVerticalInset, item.left + x + width - BarRightInset,
                item.bottom - BarVerticalInset};
    if (bar.right > bar.left) DrawLevelBar(dc, bar, level, colour);
}

void LoadText(ViewContext* context, UINT id, wchar_t* text, size_t size)
{
    text[0] = 0;
    if (context != nullptr) context->LoadResString(static_cast<int>(id), text, size, nullptr);
}

// ---- Lists ------------------------------------------------------------------------------------

void FillList(HWND page, int listId, StatusListPair* pair, int kind)
{
    HWND list = GetDlgItem(page, listId);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    uint16_t count = pair->GetStatusItemCount(kind);
    for (int i = 0; i < count; ++i) {
        const void* item = nullptr;
        if (kind == StatusListPair::StatusKind) {
            const StatusItem* status = nullptr;
            pair->GetStatusItem(i, &status);
            item = status;
        } else {
            const LevelItem* level = nullptr;
            pair->GetLevelItem(i, &level);
            item = level;
        }
        SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
    }
}

void RefillStatusLists(HWND page, StatusPage* state)
{
    state->pair->RefreshStatusList(StatusListPair::StatusKind);
    FillList(page, STATUS_LIST, state->pair, StatusListPair::StatusKind);
    if (!state->levelsHidden) {
        state->pair->RefreshStatusList(StatusListPair::LevelKind);
        FillList(page, STATUS_LEVEL_LIST, state->pair, StatusListPair::LevelKind);
    }
}

void InvalidateLists(HWND page, StatusPage* state)
{
    InvalidateRect(GetDlgItem(page, STATUS_LIST), nullptr, TRUE);
    if (!state->levelsHidden) InvalidateRect(GetDlgItem(page, STATUS_LEVEL_LIST), nullptr, TRUE);
}

// ---- Messages ---------------------------------------------------------------------------------

ColumnHeader* MakeHeader(PropertyPageElement* element, HWND page, int headerId, int listId,
                         std::initializer_list<std::pair<UINT, int>> columns, ResStringSource* titles)
{
    auto* header = new (std::nothrow) ColumnHeader(element->GetPageModule(), page, headerId, listId, titles);
    if (header == nullptr) return nullptr;
    for (const auto& column : columns) header->AddHeaderColumn(column.first, column.second);
    header->CreateHeaderControl();
    return header;
}

void ReleaseStatusPage(PropertyPageElement* element)
{
    StatusPage* state = StateOf(element);
    if (state == nullptr) return;
    element->SetContainerUserData(0);
    if (state->pair != nullptr) {
        delete state->pair->GetListHeader(StatusListPair::StatusKind);
        delete state->pair->GetListHeader(StatusListPair::LevelKind);
        delete state->pair;
    }
    if (state->background != nullptr) DeleteObject(state->background);
    delete state;
}

BOOL OnStatusDialogInit(HWND page, LPARAM lParam)
{
    UiElement* bound = nullptr;
    if (Failed(OnPageInitDialog(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam), &bound))) return TRUE;
    auto* element = static_cast<PropertyPageElement*>(bound);
    ReleaseStatusPage(element); // a page made again starts afresh
    DeviceContext* device = DeviceOfElement(element);
    auto* state = new (std::nothrow) StatusPage;
    if (state == nullptr) return TRUE;
    state->background = CreateSolidBrush(GetSysColor(COLOR_MENU));
    state->pair = new (std::nothrow) StatusListPair(element, device != nullptr ? device->GetDeviceLink() : nullptr);
    state->levelsHidden = IsDeviceAttributeOn(device, LevelListHiddenAttributeName);
    state->words = IsDeviceAttributeOn(device, LevelWordsAttributeName);
    if (state->pair == nullptr) {
        if (state->background != nullptr) DeleteObject(state->background);
        delete state;
        return TRUE;
    }
    element->SetContainerUserData(reinterpret_cast<intptr_t>(state));

    ViewContext* view = element->GetElementMainObject();
    ContextTitles titles(view);
    // Declared right to left: the columns read name, level, first, second and third text.
    state->pair->SetListHeader(StatusListPair::StatusKind,
                               MakeHeader(element, page, STATUS_HEADER, STATUS_LIST,
                                          {{STRING_STATUS_THIRD_COLUMN, ColumnHeader::EqualShareWidth},
                                           {STRING_STATUS_SECOND_COLUMN, ColumnHeader::EqualShareWidth},
                                           {STRING_STATUS_FIRST_COLUMN, 80},
                                           {STRING_STATUS_LEVEL_COLUMN, 160},
                                           {STRING_STATUS_NAME_COLUMN, ColumnHeader::EqualShareWidth}},
                                          &titles));
    if (state->levelsHidden) {
        ShowWindow(GetDlgItem(page, STATUS_LEVEL_LIST), SW_HIDE);
        ShowWindow(GetDlgItem(page, STATUS_LEVEL_LABEL), SW_HIDE);
    } else {
        state->pair->SetListHeader(StatusListPair::LevelKind,
                                   MakeHeader(element, page, STATUS_LEVEL_HEADER, STATUS_LEVEL_LIST,
                                              {{STRING_LEVEL_LEVEL_COLUMN, 190}, {STRING_LEVEL_COLOUR_COLUMN, 80}},
                                              &titles));
        if (view != nullptr) view->SetControlFont(GetDlgItem(page, STATUS_LEVEL_LABEL), UiFontBold);
        element->AddColouredPageControl(STATUS_LEVEL_LABEL);
    }
    if (view != nullptr) view->SetControlFont(GetDlgItem(page, STATUS_LABEL), UiFontBold);
    element->AddColouredPageControl(STATUS_LABEL);
    RefillStatusLists(page, state);
    return TRUE;
}

void OnRefreshClicked(HWND page, PropertyPageElement* element, StatusPage* state)
{
    DeviceContext* device = DeviceOfElement(element);
    DeviceLink* link = device != nullptr ? device->GetDeviceLink() : nullptr;
    HostSettings* host = device != nullptr ? device->GetHostSettings() : nullptr;
    if (link == nullptr) return;
    wchar_t name[HostSettings::HostNameSize] = {};
    if (host != nullptr) host->GetHostName(name, static_cast<uint16_t>(HostSettings::HostNameSize));
    if (Succeeded(link->SetLinkHost(name))) {
        HWND button = GetDlgItem(page, DEVICE_REFRESH_BUTTON);
        EnableWindow(button, FALSE);
        uint16_t done = 0;
        (void)link->RunDeviceQuery(QueryStatusTable | QueryLevelTable, &done);
        EnableWindow(button, TRUE);
    }
    RefillStatusLists(page, state);
    InvalidateLists(page, state);
}

// Help only from the driver's own help, through the context; the customisation library may
// name the topics.
void ShowStatusHelp(PropertyPageElement* element, int controlId)
{
    PageServices* services = element->GetPageServices();
    if (services == nullptr || services->HasHelpFile() == 0) return;
    DeviceContext* device = DeviceOfElement(element);
    DeviceExtensions* extensions = device != nullptr ? device->GetDeviceExtensions() : nullptr;
    int32_t topics[HelpTopicCount] = {};
    int32_t topic = 0;
    wchar_t file[MAX_PATH] = {};
    int shown = StatusHelpTopic;
    if (extensions != nullptr && extensions->GetExtensionHelpReference(file, MAX_PATH, topics, HelpTopicCount, &topic) != 0) {
        int index = controlId == DEVICE_REFRESH_BUTTON ? 1 : controlId == STATUS_LIST ? 2 : controlId == STATUS_LEVEL_LIST ? 3 : 0;
        int32_t chosen = index > 0 ? topics[index - 1] : topic;
        if (chosen > 0) shown = chosen;
    }
    services->ShowHelpTopic(shown);
}

INT_PTR OnStatusDialogNotify(HWND page, PropertyPageElement* element, StatusPage* state, const NMHDR* header)
{
    switch (header->code) {
    case PSN_HELP:
        ShowStatusHelp(element, 0);
        return TRUE;
    case HDN_ITEMCHANGEDW:
        if (header->idFrom == STATUS_HEADER) {
            if (ColumnHeader* columns = state->pair->GetListHeader(StatusListPair::StatusKind)) columns->ReadHeaderWidths();
            InvalidateRect(GetDlgItem(page, STATUS_LIST), nullptr, TRUE);
        } else if (header->idFrom == STATUS_LEVEL_HEADER && !state->levelsHidden) {
            if (ColumnHeader* columns = state->pair->GetListHeader(StatusListPair::LevelKind)) columns->ReadHeaderWidths();
            InvalidateRect(GetDlgItem(page, STATUS_LEVEL_LIST), nullptr, TRUE);
        }
        return FALSE;
    case PSN_SETACTIVE: {
        INT_PTR answer = OnPageNotify(element, page, header);
        RefillStatusLists(page, state);
        SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
        return answer;
    }
    default:
        return OnPageNotify(element, page, header);
    }
}

void OnStatusDrawItem(PropertyPageElement* element, StatusPage* state, const DRAWITEMSTRUCT* draw)
{
    if (draw == nullptr || draw->itemID == static_cast<UINT>(-1)) return;
    if (draw->itemAction & ODA_FOCUS) {
        DrawFocusRect(draw->hDC, &draw->rcItem);
        return;
    }
    if ((draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return;
    FillRect(draw->hDC, &draw->rcItem, state->background);
    ViewContext* view = element->GetElementMainObject();
    if (draw->CtlID == STATUS_LIST) {
        const StatusItem* item = nullptr;
        ColumnHeader* header = state->pair->GetListHeader(StatusListPair::StatusKind);
        if (header != nullptr && state->pair->GetStatusItem(static_cast<int>(draw->itemID), &item) != 0)
            DrawStatusItem(draw->hDC, draw->rcItem, *item, *header, state->words, view);
    } else if (draw->CtlID == STATUS_LEVEL_LIST && !state->levelsHidden) {
        const LevelItem* item = nullptr;
        ColumnHeader* header = state->pair->GetListHeader(StatusListPair::LevelKind);
        if (header != nullptr && state->pair->GetLevelItem(static_cast<int>(draw->itemID), &item) != 0)
            DrawLevelItem(draw->hDC, draw->rcItem, *item, *header, view);
    }
}

} // namespace

StatusListPair* GetStatusPagePair(HWND page)
{
    StatusPage* state = StateOf(ElementOf(page));
    return state != nullptr ? state->pair : nullptr;
}

bool FindSupplyColour(const wchar_t* colourKey, COLORREF* colour, UINT* nameStringId)
{
    wchar_t key[StatusTextSize] = {};
    CopyText(key, StatusTextSize, colourKey);
    TrimSpaces(key);
    for (const SupplyColour& row : ColourNameTable) {
        if (TextEqualsNoCase(row.word, key)) {
            if (colour != nullptr) *colour = row.colour;
            if (nameStringId != nullptr) *nameStringId = row.nameStringId;
            return true;
        }
    }
    return false;
}

void DrawLevelBar(HDC dc, const RECT& rect, int32_t level, COLORREF colour)
{
    COLORREF frame = level <= LevelLowThreshold ? LevelLowColour : FrameColour;
    HBRUSH frameBrush = CreateSolidBrush(frame);
    FrameRect(dc, &rect, frameBrush);
    DeleteObject(frameBrush);
    int width = rect.right - rect.left;
    // A level beyond full fills no more than a full bar.
    int32_t shown = level > LevelFull ? LevelFull : level;
    int fill = static_cast<int>(static_cast<int64_t>(shown) * width / LevelFull);
    if (fill <= 0) return;
    RECT filled = {rect.left + 1, rect.top + 2, rect.left + (shown == LevelFull ? fill - 1 : fill), rect.bottom - 2};
    HBRUSH fillBrush = CreateSolidBrush(colour);
    FillRect(dc, &filled, fillBrush);
    DeleteObject(fillBrush);
    for (int mark : {width / 4, width / 2, 3 * width / 4}) {
        int x = rect.left + 1 + mark;
        for (int y : {rect.top + 1, rect.top + 2, rect.bottom - 1, rect.bottom - 2}) SetPixel(dc, x, y, frame);
    }
}

void DrawStatusItem(HDC dc, const RECT& item, const StatusItem& status, const ColumnHeader& header, bool words,
                    ViewContext* context)
{
    COLORREF normal = GetSysColor(COLOR_MENUTEXT);
    DrawCell(dc, item, header, STRING_STATUS_NAME_COLUMN, status.name, normal);
    DrawCell(dc, item, header, STRING_STATUS_FIRST_COLUMN, status.firstText, normal);
    DrawCell(dc, item, header, STRING_STATUS_SECOND_COLUMN, status.secondText, normal);
    DrawCell(dc, item, header, STRING_STATUS_THIRD_COLUMN, status.thirdText, normal);
    wchar_t text[CellTextSize] = {};
    if (status.level < 0) {
        LoadText(context, STRING_NO_LEVEL, text, CellTextSize);
        DrawCell(dc, item, header, STRING_STATUS_LEVEL_COLUMN, text, normal);
        return;
    }
    int32_t threshold = words ? LevelWordsLowThreshold : LevelLowThreshold;
    if (words) {
        LoadText(context, status.level >= LevelWordsLowThreshold + 1 ? STRING_LEVEL_OK : STRING_LEVEL_LOW, text, CellTextSize);
    } else {
        FormatText(text, CellTextSize, LevelNumberFormat, status.level);
    }
    DrawCell(dc, item, header, STRING_STATUS_LEVEL_COLUMN, text, status.level <= threshold ? LevelLowColour : normal);
    if (!words) DrawColumnBar(dc, item, header, STRING_STATUS_LEVEL_COLUMN, status.level, StatusBarColour);
}

void DrawLevelItem(HDC dc, const RECT& item, const LevelItem& level, const ColumnHeader& header, ViewContext* context)
{
    COLORREF normal = GetSysColor(COLOR_MENUTEXT);
    COLORREF colour = UnknownColourBar;
    UINT nameId = 0;
    wchar_t name[CellTextSize] = {};
    if (FindSupplyColour(level.colourKey, &colour, &nameId)) {
        LoadText(context, nameId, name, CellTextSize);
    }
    if (name[0] == 0) CopyText(name, CellTextSize, level.colourKey);
    DrawCell(dc, item, header, STRING_LEVEL_COLOUR_COLUMN, name, normal);
    wchar_t text[CellTextSize] = {};
    if (level.level > 0) {
        FormatText(text, CellTextSize, LevelNumberFormat, level.level);
        DrawCell(dc, item, header, STRING_LEVEL_LEVEL_COLUMN, text, level.level <= LevelLowThreshold ? LevelLowColour : normal);
        DrawColumnBar(dc, item, header, STRING_LEVEL_LEVEL_COLUMN, level.level, colour);
    } else if (level.level == LevelCodeEmpty) {
        LoadText(context, STRING_LEVEL_EMPTY, text, CellTextSize);
        DrawCell(dc, item, header, STRING_LEVEL_LEVEL_COLUMN, text, LevelLowColour);
    } else {
        LoadText(context, level.level == LevelCodeSpecial ? STRING_LEVEL_SPECIAL : STRING_NO_LEVEL, text, CellTextSize);
        DrawCell(dc, item, header, STRING_LEVEL_LEVEL_COLUMN, text, normal);
    }
}

INT_PTR CALLBACK StatusDialogProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        OnStatusDialogInit(page, lParam);
        return TRUE;
    }
    PropertyPageElement* element = ElementOf(page);
    StatusPage* state = StateOf(element);
    if (message == WM_DESTROY) {
        ReleaseStatusPage(element);
        if (element != nullptr) {
            element->DetachPageWindow();
            SetWindowLongPtrW(page, DWLP_USER, 0);
        }
        return FALSE;
    }
    if (state == nullptr) return FALSE;
    switch (message) {
    case WM_COMMAND:
        // The sheet closes the page by destroying it; its resources go with the window.
        if (LOWORD(wParam) == DEVICE_REFRESH_BUTTON && HIWORD(wParam) == BN_CLICKED) OnRefreshClicked(page, element, state);
        return FALSE;
    case WM_NOTIFY:
        return OnStatusDialogNotify(page, element, state, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        OnStatusDrawItem(element, state, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = ItemHeight;
        return TRUE;
    case WM_HELP: {
        auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        if (info != nullptr && info->hItemHandle != INVALID_HANDLE_VALUE) ShowStatusHelp(element, info->iCtrlId);
        return TRUE;
    }
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<INT_PTR>(state->background);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wParam), LabelColour);
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        // Labels sit on the page's own face.
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    default:
        return FALSE;
    }
}
