/*
 * Runs the date panel's dialog: it turns the engine's single date text into a check box, a date
 * edit and a time combo, and turns user changes back into that text. The state is created in
 * WM_INITDIALOG, found again through a window property and deleted in WM_DESTROY. Changes to the
 * date, the time or the check box go through WriteDateAndTime, which reads the controls afresh and
 * writes only a complete valid value. When the edit or the combo loses focus, it is loaded from
 * the engine again, so rejected typing disappears. The settingText flag keeps text set by code
 * from being written back as a user change.
 */
#include "view/DatePanel.h"

#include <initializer_list>
#include <new>

#include "base/BoundedText.h"
#include "model/FeatureModel.h"
#include "model/NameValueItem.h"
#include "model/SettingNode.h"
#include "view/BitmapDrawing.h"
#include "view/DateArithmetic.h"
#include "view/DatePanelIds.h"
#include "view/DateTexts.h"
#include "view/PageServices.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

constexpr wchar_t StatePropertyName[] = L"PrinterUiDatePanel";
constexpr int DateKey = 0;
// The panel without its controls is this much lower.
constexpr int HiddenPanelReduction = 120;
constexpr int HoursPerHalfDay = 12;
constexpr size_t EditTextSize = 256;
constexpr size_t ShownDateSize = 128;
constexpr size_t EngineTextSize = 64;
constexpr size_t TimeTextSize = 64;
// Compared for equality in DrawDropButton, so a selected button without the focus still gets the
// up bitmap.
constexpr UINT PressedItemState = ODS_SELECTED | ODS_FOCUS;
// The system's down-arrow bitmaps, up and pressed.
constexpr WORD DownArrowBitmap = 32752;
constexpr WORD DownArrowPressedBitmap = 32742;
// The check box is left out on purpose of this list: it must stay usable while the date is
// switched off, or the user could not switch it on again.
constexpr int DateControls[] = {DATEPANEL_DATE_EDIT, DATEPANEL_DROP_BUTTON, DATEPANEL_TIME_COMBO};

// Fills the date order and the names once for each dialog. Without a context the English fallback
// names are copied, so the arrays are filled either way.
void LoadNames(DatePanelState* state)
{
    ViewContext* context = state->context;
    wchar_t order[DateOrderTextSize] = {};
    if (context != nullptr) context->LoadResString(DateOrderStringId, order, DateOrderTextSize, L"");
    state->monthFirst = order[0] == L'\0' || TextEqualsNoCase(order, MonthFirstOrderText);
    static const wchar_t* const fallbackDays[7] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday",
                                                   L"Thursday", L"Friday", L"Saturday"};
    static const wchar_t* const fallbackMonths[12] = {L"January", L"February", L"March", L"April",
                                                      L"May", L"June", L"July", L"August",
                                                      L"September", L"October", L"November", L"December"};
    for (int i = 0; i < 7; ++i) {
        // Sunday comes first in the array but last in the resources: index 0 takes 12179, index 1
        // (Monday) 12173 and index 6 (Saturday) 12178.
        int id = i == 0 ? SundayStringId : MondayStringId + i - 1;
        if (context != nullptr) context->LoadResString(id, state->weekdays[i], DatePanelState::NameSize, fallbackDays[i]);
        else CopyText(state->weekdays[i], DatePanelState::NameSize, fallbackDays[i]);
    }
    // The month ids run from 12160 for January to 12171 for December, directly behind the title
    // string and directly before the date order string.
    for (int i = 0; i < 12; ++i) {
        if (context != nullptr)
            context->LoadResString(CalendarTitleStringId + 1 + i, state->months[i], DatePanelState::NameSize, fallbackMonths[i]);
        else CopyText(state->months[i], DatePanelState::NameSize, fallbackMonths[i]);
    }
}

// Walks from the panel to its node, the node's model and the attribute; a missing link anywhere
// counts as not wanted.
bool PanelWanted(PanelElement* panel)
{
    SettingNode* node = panel != nullptr ? panel->GetElementFeature() : nullptr;
    FeatureModel* model = node != nullptr ? node->GetNodeModel() : nullptr;
    NameValueItem* attribute = model != nullptr ? model->FindAttribute(DatePanelAttributeName) : nullptr;
    return attribute != nullptr && TextEqualsNoCase(attribute->Value(), DatePanelAttributeValue);
}

// Adds 48 entries from 12:00 AM to 11:30 PM. The position added is twice the 24-hour clock's hour,
// plus one for the half hour: half 1, i 1, minute 1 picks the fourth format and gives "1:30 PM" as
// entry 27.
void FillTimeList(HWND dialog)
{
    HWND combo = GetDlgItem(dialog, DATEPANEL_TIME_COMBO);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    const wchar_t* formats[4] = {TimeListFormatA, TimeListFormatB, TimeListFormatC, TimeListFormatD};
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < HoursPerHalfDay; ++i) {
            // A half day starts at twelve on the 12-hour clock, then counts 1 to 11.
            int hour = i == 0 ? HoursPerHalfDay : i;
            for (int minute = 0; minute < 2; ++minute) {
                wchar_t text[TimeTextSize] = {};
                FormatText(text, TimeTextSize, formats[half * 2 + minute], hour);
                SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            }
        }
    }
}

// The engine's text; false (and an empty text) when the engine gives none.
bool ReadEngineText(DatePanelState* state, wchar_t* text, size_t size)
{
    // Cleared before the services are tested, so a caller can look at the text even when there are
    // none to ask.
    text[0] = L'\0';
    return state->services != nullptr && Succeeded(state->services->GetEngineDateText(DateKey, text, size));
}

// The engine's date, or today's when it has none the panel can show.
void LoadDate(HWND dialog, DatePanelState* state)
{
    wchar_t text[EngineTextSize] = {};
    int year = 0, month = 0, day = 0;
    // Parsing is tried only after a successful read. Today's date as the fallback is only shown:
    // ShowDate suppresses the edit's change, so nothing reaches the engine until the user changes
    // something.
    if (!ReadEngineText(state, text, EngineTextSize) || !ParseEngineDate(text, &year, &month, &day)) LocalToday(&year, &month, &day);
    ShowDate(dialog, year, month, day);
}

// Shows the engine's time in normalised form. When there is no text, no time part or none that can
// be normalised, the list's first entry is selected instead.
void LoadTime(HWND dialog, DatePanelState* state)
{
    wchar_t text[EngineTextSize] = {};
    const wchar_t* time = ReadEngineText(state, text, EngineTextSize) ? EngineTimePart(text) : nullptr;
    wchar_t normal[TimeTextSize] = {};
    // Held over both branches, so that an edit change they raise is ignored in OnDatePanelCommand.
    state->settingText = true;
    if (time != nullptr && NormaliseTimeText(time, normal, TimeTextSize))
        SetDlgItemTextW(dialog, DATEPANEL_TIME_COMBO, normal);
    else
        SendDlgItemMessageW(dialog, DATEPANEL_TIME_COMBO, CB_SETCURSEL, 0, 0);
    state->settingText = false;
}

void EnableDateControls(HWND dialog, bool enable)
{
    for (int id : DateControls) EnableWindow(GetDlgItem(dialog, id), enable);
}

bool IsEnabledChecked(HWND dialog) { return IsDlgButtonChecked(dialog, DATEPANEL_ENABLE_CHECK) == BST_CHECKED; }

void Notify(DatePanelState* state)
{
    if (state->context != nullptr) state->context->NotifyFeatureChanged(nullptr, 0);
}

// The switch changes the stored flag alone when the date or the time cannot be written: the
// engine never keeps a date switched on that the panel shows off.
void WriteFlagOnly(DatePanelState* state, bool enabled)
{
    wchar_t text[EngineTextSize] = {};
    // With no stored text there is no date to put a flag in front of, so nothing is written.
    if (!ReadEngineText(state, text, EngineTextSize) || text[0] == L'\0') return;
    wchar_t flag = enabled ? DateEnabledFlag : DateDisabledFlag;
    // An unchanged flag causes neither a write nor a change notification.
    if (text[0] == flag) return;
    // Only the first character is replaced; the date and time behind it stay. "103/05/24 02:30 PM"
    // becomes "003/05/24 02:30 PM" when switched off.
    text[0] = flag;
    // The services need no test here: ReadEngineText has already failed if there are none.
    if (Succeeded(state->services->SetEngineDateText(DateKey, text))) Notify(state);
}

// The edit's date and the time are written when both are valid; what is not valid is not
// written, and the engine keeps its text.
bool WriteDateAndTime(HWND dialog, DatePanelState* state, bool fromSelection)
{
    wchar_t date[EditTextSize] = {};
    GetDlgItemTextW(dialog, DATEPANEL_DATE_EDIT, date, static_cast<int>(EditTextSize));
    // The names are stored as fixed-size rows, while the validity check takes an array of
    // pointers.
    const wchar_t* names[7];
    for (int i = 0; i < 7; ++i) names[i] = state->weekdays[i];
    if (!IsDateTextValid(date, state->monthFirst, names)) return false;
    wchar_t time[TimeTextSize] = {};
    HWND combo = GetDlgItem(dialog, DATEPANEL_TIME_COMBO);
    int selected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // While CBN_SELCHANGE is handled, the combo's own text is still the previous one, so the new
    // time has to come from the list entry. Other callers pass false and get the text as it stands
    // in the combo.
    if (fromSelection && selected >= 0) {
        // CB_GETLBTEXT takes no buffer size, so the length is tested first. It excludes the
        // terminator: 63 characters still fit, 64 do not.
        if (SendMessageW(combo, CB_GETLBTEXTLEN, selected, 0) >= static_cast<LRESULT>(TimeTextSize)) return false;
        SendMessageW(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(time));
    } else {
        wchar_t typed[EditTextSize] = {};
        GetWindowTextW(combo, typed, static_cast<int>(EditTextSize));
        if (!NormaliseTimeText(typed, time, TimeTextSize)) return false;
    }
    int year = 0, month = 0, day = 0;
    if (!ParseDateText(date, state->monthFirst, &year, &month, &day)) return false;
    wchar_t text[EngineTextSize] = {};
    // The flag is taken from the check box at this moment, so one write carries switch, date and
    // time together.
    FormatEngineDateText(text, EngineTextSize, IsEnabledChecked(dialog), year, month, day, time);
    // A failed write returns false like invalid input does; the check box handler then falls back
    // to WriteFlagOnly.
    if (state->services == nullptr || Failed(state->services->SetEngineDateText(DateKey, text))) return false;
    Notify(state);
    return true;
}

// Runs the calendar modally and returns 1 only if it ended with 1. Missing services, template or
// procedure count as nothing chosen.
int ShowCalendarPopup(HWND dialog, DatePanelState* state)
{
    uint16_t templateId = 0;
    HMODULE module = nullptr;
    if (state->services == nullptr ||
        Failed(state->services->LookUpResourceId(CalendarDialogKey, L"", &templateId, &module)))
        return 0;
    DLGPROC procedure = state->services->LookUpPanelProcedure(CalendarDialogKey, L"");
    if (procedure == nullptr || templateId == 0) return 0;
    // The calendar receives the panel dialog as its parameter, which is its way to the shared
    // state.
    INT_PTR result = DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), dialog, procedure,
                                     reinterpret_cast<LPARAM>(dialog));
    SetFocus(GetDlgItem(dialog, DATEPANEL_DATE_EDIT));
    // DialogBoxParamW returns 0 or -1 when it fails; both end up as 0 here.
    return result == 1 ? 1 : 0;
}

void OnDatePanelCommand(HWND dialog, DatePanelState* state, int id, int code)
{
    switch (id) {
    case DATEPANEL_DATE_EDIT:
        // Comes with each edit of the text. A half-typed date fails the validity check, so the
        // engine keeps the last complete one until the focus leaves.
        if (code == EN_CHANGE && !state->settingText) WriteDateAndTime(dialog, state, false);
        else if (code == EN_KILLFOCUS) LoadDate(dialog, state);
        break;
    case DATEPANEL_DROP_BUTTON:
        // Written explicitly, because a date put into the edit through ShowDate does not trigger
        // the write in the EN_CHANGE case.
        if (code == BN_CLICKED && ShowCalendarPopup(dialog, state) == 1) WriteDateAndTime(dialog, state, false);
        break;
    case DATEPANEL_TIME_COMBO:
        // No settingText test is needed: CB_SETCURSEL, as used in LoadTime, does not send
        // CBN_SELCHANGE.
        if (code == CBN_SELCHANGE) WriteDateAndTime(dialog, state, true);
        else if (code == CBN_EDITCHANGE && !state->settingText) WriteDateAndTime(dialog, state, false);
        else if (code == CBN_KILLFOCUS) LoadTime(dialog, state);
        break;
    case DATEPANEL_ENABLE_CHECK:
        if (code != BN_CLICKED) break;
        EnableDateControls(dialog, IsEnabledChecked(dialog));
        // Disabled controls keep their text, so switching off still writes the full value with the
        // new flag. If that fails, at least the flag follows the check box.
        if (!WriteDateAndTime(dialog, state, false)) WriteFlagOnly(state, IsEnabledChecked(dialog));
        break;
    default:
        break;
    }
}

// Creates the state and fills the controls. The result is the answer to WM_INITDIALOG: TRUE lets
// the system set the default focus, FALSE does not.
BOOL OnDatePanelInit(HWND dialog, PanelElement* panel)
{
    auto* state = new (std::nothrow) DatePanelState;
    if (state == nullptr) return FALSE;
    state->context = panel != nullptr ? panel->GetElementMainObject() : nullptr;
    state->services = state->context != nullptr ? state->context->GetPageServices() : nullptr;
    // Must come before LoadDate: ShowDate finds the state through this property and returns
    // without showing anything if it is not set.
    SetPropW(dialog, StatePropertyName, state);
    LoadNames(state);
    // An unwanted panel still keeps its state, which WM_DESTROY frees as usual.
    if (!PanelWanted(panel)) {
        for (int id : {DATEPANEL_ENABLE_CHECK, DATEPANEL_DATE_EDIT, DATEPANEL_DROP_BUTTON, DATEPANEL_TIME_COMBO})
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        if (panel != nullptr) panel->FitPanelToWindow(dialog, HiddenPanelReduction, 1);
        return FALSE;
    }
    if (state->context != nullptr) state->context->SetControlFont(GetDlgItem(dialog, DATEPANEL_ENABLE_CHECK), UiFontBold);
    // The list has to be filled before LoadTime, whose fallback selects entry 0.
    FillTimeList(dialog);
    LoadDate(dialog, state);
    wchar_t text[EngineTextSize] = {};
    bool enabled = ReadEngineText(state, text, EngineTextSize) && text[0] == DateEnabledFlag;
    CheckDlgButton(dialog, DATEPANEL_ENABLE_CHECK, enabled ? BST_CHECKED : BST_UNCHECKED);
    EnableDateControls(dialog, enabled);
    LoadTime(dialog, state);
    return TRUE;
}

// The defaults switch the date off, in the engine too.
void OnDatePanelReset(HWND dialog, DatePanelState* state)
{
    // CheckDlgButton sends no BN_CLICKED, so the controls are disabled and the flag is written
    // explicitly. The date and time shown stay as they are.
    CheckDlgButton(dialog, DATEPANEL_ENABLE_CHECK, BST_UNCHECKED);
    EnableDateControls(dialog, false);
    WriteFlagOnly(state, false);
}

void DrawDropButton(HWND dialog, const DRAWITEMSTRUCT* item)
{
    bool pressed = item->itemState == PressedItemState;
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(pressed ? DownArrowPressedBitmap : DownArrowBitmap));
    if (bitmap == nullptr) return;
    BlitBitmapAtControl(dialog, DATEPANEL_DROP_BUTTON, bitmap);
    // The bitmap is loaded anew for each drawing; without this, each repaint would leak a GDI
    // object.
    DeleteObject(bitmap);
}

} // namespace

DatePanelState* GetDatePanelState(HWND panelDialog)
{
    return panelDialog != nullptr ? static_cast<DatePanelState*>(GetPropW(panelDialog, StatePropertyName)) : nullptr;
}

void ShowDate(HWND panelDialog, int year, int month, int day)
{
    DatePanelState* state = GetDatePanelState(panelDialog);
    if (state == nullptr) return;
    wchar_t text[ShownDateSize] = {};
    // The weekday indexes the array directly, so it must lie in 0 to 6 with 0 for Sunday; the
    // caller has to pass a real date.
    CopyText(text, ShownDateSize, state->weekdays[WeekdayOfDate(year, month, day)]);
    AppendText(text, ShownDateSize, DateTimeSeparatorText);
    wchar_t date[ShownDateSize] = {};
    // 5 March 2024 gives "3/5/2024" with the month first and "5/3/2024" otherwise.
    FormatText(date, ShownDateSize, DateDisplayFormat, state->monthFirst ? month : day, state->monthFirst ? day : month, year);
    AppendText(text, ShownDateSize, date);
    // The edit sends EN_CHANGE before SetDlgItemTextW returns, so the flag is needed around this
    // one call only.
    state->settingText = true;
    SetDlgItemTextW(panelDialog, DATEPANEL_DATE_EDIT, text);
    state->settingText = false;
}

void LocalToday(int* year, int* month, int* day)
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    *year = now.wYear;
    *month = now.wMonth;
    *day = now.wDay;
}

INT_PTR CALLBACK DatePanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled before the state is looked up, since OnDatePanelInit is what creates it.
    if (message == WM_INITDIALOG)
        return OnDatePanelInit(dialog, AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam)));
    DatePanelState* state = GetDatePanelState(dialog);
    switch (message) {
    case WM_COMMAND:
        // Controls can send notifications before WM_INITDIALOG, when there is no state yet.
        if (state != nullptr) OnDatePanelCommand(dialog, state, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_DRAWITEM:
        if (wParam == DATEPANEL_DROP_BUTTON && lParam != 0) DrawDropButton(dialog, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case PanelRefreshMessage:
        // Only reports whether the dialog has a panel; no control is reloaded. The step through
        // LONG makes the failure value negative, also where INT_PTR is wider than 32 bits.
        return GetPanelFromDialog(dialog) != nullptr ? TRUE : static_cast<INT_PTR>(static_cast<LONG>(0x80000000u));
    case PanelResetMessage:
        if (state != nullptr) OnDatePanelReset(dialog, state);
        return TRUE;
    case WM_DESTROY:
        // The property goes first, so that GetDatePanelState cannot hand out a deleted state. If
        // the allocation failed at the start, the pointer is null and the delete does nothing.
        RemovePropW(dialog, StatePropertyName);
        delete state;
        return FALSE;
    default:
        return FALSE;
    }
}
