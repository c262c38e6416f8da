/*
 * Runs the modal dialog that edits one watermark through a working copy held by the editor. The
 * editor arrives with WM_INITDIALOG and is kept in the dialog's user data, where the later
 * handlers find it. Numbers have two controls that must agree, an edit and a trackbar or up-down:
 * scrolling writes the edit, and the edit's notification moves its partner and refreshes the
 * preview. A refresh reads the fields and invalidates the preview area, which WM_PAINT then draws
 * from the working copy. OK and Cancel both go through the editor, which can keep the dialog open
 * for a bad field.
 */
#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <initializer_list>

#include "base/BoundedText.h"
#include "preview/WatermarkEditor.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkItem.h"
#include "preview/WatermarkPageController.h"
#include "preview/WatermarkPanel.h"
#include "preview/WatermarkPreviewRenderer.h"
#include "preview/WatermarkTexts.h"
#include "view/OptionComboBinding.h"
#include "view/PageServices.h"
#include "view/ViewContext.h"

namespace {

constexpr size_t TitleSize = 64;
// Room for 15 characters and the terminator; longer input is read cut off.
constexpr size_t FieldTextSize = 16;
constexpr COLORREF LabelColour = RGB(42, 63, 170);
// The watermark mode in which the dialog hides its position controls.
constexpr int ShortTextMode = 1;
constexpr int PreviewUpdateInset = 2;

// Null until WM_INITDIALOG has stored the pointer. Messages can arrive before that, so the dialog
// procedure and its handlers test for it.
WatermarkEditorBase* EditorOf(HWND dialog)
{
    return reinterpret_cast<WatermarkEditorBase*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

ViewContext* ContextOf(WatermarkEditorBase* editor)
{
    return editor != nullptr && editor->GetController() != nullptr ? editor->GetController()->GetViewContext() : nullptr;
}

// The same five labels that OnInitDialog sets in bold; a new group label belongs in both places.
bool IsColouredLabel(int id)
{
    return id == WATERMARK_TEXT_GROUP_LABEL || id == WATERMARK_ANGLE_LABEL || id == WATERMARK_COLOUR_GROUP_LABEL ||
           id == WATERMARK_GREY_LABEL || id == WATERMARK_POSITION_GROUP_LABEL;
}

void UpdateEditPreview(HWND dialog, WatermarkEditorBase* editor)
{
    // A bad field is ignored here, because half-typed input is normal while editing; only OK
    // reports it.
    int bad = 0;
    (void)editor->ReadWatermarkFields(&bad);
    RECT area = WatermarkPreviewRect(dialog, WATERMARK_PREVIEW);
    // Positive amounts enlarge the rectangle, by 2 pixels on each side. The area is invalidated
    // without erasing, which avoids a flash of background at each keystroke.
    InflateRect(&area, PreviewUpdateInset, PreviewUpdateInset);
    InvalidateRect(dialog, &area, FALSE);
}

void SelectAll(HWND dialog, int id) { SendDlgItemMessageW(dialog, id, EM_SETSEL, 0, -1); }

BOOL OnInitDialog(HWND dialog, WatermarkEditorBase* editor)
{
    // Stored before the fields are filled, because setting an edit's text sends notifications and
    // OnCommand needs the editor to handle them.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(editor));
    if (editor == nullptr || editor->GetController() == nullptr) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    WatermarkPageController* controller = editor->GetController();
    ViewContext* context = ContextOf(editor);
    for (int id : {WATERMARK_TEXT_GROUP_LABEL, WATERMARK_ANGLE_LABEL, WATERMARK_COLOUR_GROUP_LABEL, WATERMARK_GREY_LABEL,
                   WATERMARK_POSITION_GROUP_LABEL})
        if (context != nullptr) context->SetControlFont(GetDlgItem(dialog, id), UiFontBold);
    // Compares identity, not content: an item other than the controller's current one counts as
    // new.
    bool editing = editor->GetEditedItem() == controller->GetCurrentWatermark();
    wchar_t title[TitleSize] = {};
    controller->LoadPageString(editing ? WATERMARK_EDIT_TITLE_STRING : WATERMARK_NEW_TITLE_STRING, title, TitleSize);
    // The built-in title stands in when the resource string comes back empty.
    SetWindowTextW(dialog, title[0] != L'\0' ? title : editing ? EditWatermarkTitleText : NewWatermarkTitleText);
    editor->FillWatermarkFields(dialog);
    if (controller->GetWatermarkMode() == ShortTextMode) {
        for (int id : {WATERMARK_POSITION_GROUP_LABEL, WATERMARK_CENTRED_RADIO, WATERMARK_POSITIONED_RADIO,
                       WATERMARK_X_LABEL, WATERMARK_X_EDIT, WATERMARK_X_UPDOWN, WATERMARK_POSITION_UNIT_LABEL,
                       WATERMARK_Y_LABEL, WATERMARK_Y_EDIT, WATERMARK_Y_UPDOWN})
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    }
    PageServices* services = context != nullptr ? context->GetPageServices() : nullptr;
    ShowWindow(GetDlgItem(dialog, WATERMARK_HELP_BUTTON), services != nullptr && services->HasHelpFile() ? SW_SHOW : SW_HIDE);
    // The same rule as on each text change: OK is available only while the text is not blank.
    EnableWindow(GetDlgItem(dialog, IDOK), IsBlankText(editor->GetWorkingCopy()->GetWatermarkText()) == 0);
    return TRUE;
}

void OnPaint(HWND dialog, WatermarkEditorBase* editor)
{
    if (editor->GetController()->IsWatermarkSwitchOn() == 0) {
        HDC dc = GetDC(dialog);
        for (int id : {WATERMARK_GREY_WHITE_END, WATERMARK_GREY_BLACK_END}) {
            RECT rect = {};
            // A missing control is passed over, so only a rectangle that was really read gets
            // filled.
            if (GetDialogItemRect(dialog, id, &rect) == 0) continue;
            FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(id == WATERMARK_GREY_WHITE_END ? WHITE_BRUSH : BLACK_BRUSH)));
        }
        ReleaseDC(dialog, dc);
    }
    WatermarkItem* copy = editor->GetWorkingCopy();
    PaintWatermarkPreview(editor->GetController(), dialog, copy, WATERMARK_PREVIEW);
    // Follows the painting, so that the edited item takes over the origin as the drawing left it
    // in the copy.
    if (copy != nullptr) editor->GetEditedItem()->SetDrawnOrigin(copy->GetDrawnOrigin());
}

void OnHScroll(HWND dialog, HWND bar)
{
    int id = GetDlgCtrlID(bar);
    int position = static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0));
    if (id == WATERMARK_ANGLE_TRACKBAR) {
        WatermarkEditorBase* editor = EditorOf(dialog);
        int minimum = editor->GetWorkingCopy()->MinAngle();
        // The trackbar counts from 0 while angles may be negative, so the minimum is added. With a
        // minimum of -90, position 100 is the angle 10.
        int value = position + minimum;
        BOOL read = FALSE;
        int shown = static_cast<int>(GetDlgItemInt(dialog, WATERMARK_ANGLE_EDIT, &read, TRUE));
        // Crossing zero always shows zero on the way.
        if (read && ((value == 1 && shown == -1) || (value == -1 && shown == 1))) {
            // The thumb goes back to the position of angle zero, so that it agrees with the value
            // written below. With a minimum of -90 that is position 90.
            SendMessageW(bar, TBM_SETPOS, TRUE, -minimum);
            value = 0;
        }
        // Writing the edit sends EN_UPDATE, so OnAngleUpdate refreshes the preview and no call is
        // needed here. TBM_SETPOS there sends no WM_HSCROLL back, which keeps the two from
        // looping.
        SetDlgItemInt(dialog, WATERMARK_ANGLE_EDIT, static_cast<UINT>(value), TRUE);
    } else if (id == WATERMARK_GREY_TRACKBAR) {
        SetDlgItemInt(dialog, WATERMARK_GREY_EDIT, static_cast<UINT>(position), FALSE);
    }
}

void OnVScroll(HWND dialog, WPARAM wParam, HWND upDown)
{
    int id = GetDlgCtrlID(upDown);
    int position = static_cast<int>(SendMessageW(upDown, UDM_GETPOS32, 0, 0));
    WatermarkEditorBase* editor = EditorOf(dialog);
    if (id == WATERMARK_X_UPDOWN || id == WATERMARK_Y_UPDOWN) {
        int edit = id == WATERMARK_X_UPDOWN ? WATERMARK_X_EDIT : WATERMARK_Y_EDIT;
        ShowPositionOfUpDown(dialog, edit, id);
        // Selecting waits for a code other than SB_THUMBPOSITION, such as the end of scrolling, so
        // the text is not selected again at each step.
        if (LOWORD(wParam) != SB_THUMBPOSITION) SelectAll(dialog, edit);
    } else if (id == WATERMARK_ANGLE_UPDOWN) {
        // The up-down holds the angle itself, so the minimum is subtracted to get a trackbar
        // position: -80 with a minimum of -90 is position 10.
        SendDlgItemMessageW(dialog, WATERMARK_ANGLE_TRACKBAR, TBM_SETPOS, TRUE,
                            position - editor->GetWorkingCopy()->MinAngle());
    } else if (id == WATERMARK_GREY_UPDOWN) {
        SendDlgItemMessageW(dialog, WATERMARK_GREY_TRACKBAR, TBM_SETPOS, TRUE, position);
    }
}

// A field that only takes numbers: a text that is no number is put back from its partner.
void OnAngleUpdate(HWND dialog, WatermarkEditorBase* editor)
{
    wchar_t text[FieldTextSize] = {};
    GetDlgItemTextW(dialog, WATERMARK_ANGLE_EDIT, text, FieldTextSize);
    // A lone minus sign starts a negative number; putting the old value back now would make one
    // impossible to type.
    if (TextEquals(text, MinusSignText)) return;
    int minimum = editor->GetWorkingCopy()->MinAngle();
    int value = 0;
    if (ReadFieldNumber(dialog, WATERMARK_ANGLE_EDIT, true, &value)) {
        SendDlgItemMessageW(dialog, WATERMARK_ANGLE_TRACKBAR, TBM_SETPOS, TRUE, value - minimum);
        UpdateEditPreview(dialog, editor);
        return;
    }
    // The trackbar still holds the last accepted angle. Writing it back triggers this handler
    // again, now with a valid number, and the selection lets the next key replace it.
    int position = static_cast<int>(SendDlgItemMessageW(dialog, WATERMARK_ANGLE_TRACKBAR, TBM_GETPOS, 0, 0));
    SetDlgItemInt(dialog, WATERMARK_ANGLE_EDIT, static_cast<UINT>(position + minimum), TRUE);
    SelectAll(dialog, WATERMARK_ANGLE_EDIT);
}

// Like the angle, but unsigned and without an offset: the grey value is the trackbar position, and
// a minus sign gets no special treatment.
void OnGreyUpdate(HWND dialog, WatermarkEditorBase* editor)
{
    int value = 0;
    if (ReadFieldNumber(dialog, WATERMARK_GREY_EDIT, false, &value)) {
        SendDlgItemMessageW(dialog, WATERMARK_GREY_TRACKBAR, TBM_SETPOS, TRUE, value);
        UpdateEditPreview(dialog, editor);
        return;
    }
    int position = static_cast<int>(SendDlgItemMessageW(dialog, WATERMARK_GREY_TRACKBAR, TBM_GETPOS, 0, 0));
    SetDlgItemInt(dialog, WATERMARK_GREY_EDIT, static_cast<UINT>(position), FALSE);
    SelectAll(dialog, WATERMARK_GREY_EDIT);
}

// Text still being typed ("-", "." ...) waits for more; a text that is no number is put back
// from the up-down.
void OnPositionUpdate(HWND dialog, WatermarkEditorBase* editor, int edit)
{
    int upDown = edit == WATERMARK_X_EDIT ? WATERMARK_X_UPDOWN : WATERMARK_Y_UPDOWN;
    wchar_t text[FieldTextSize] = {};
    GetDlgItemTextW(dialog, edit, text, FieldTextSize);
    if (IsUnfinishedPositionText(text)) return;
    int hundredths = 0;
    // The up-down changes only after a successful parse, so it still has the last good position to
    // show when the text is refused.
    if (!ParsePositionText(text, &hundredths)) {
        ShowPositionOfUpDown(dialog, edit, upDown);
        SelectAll(dialog, edit);
        return;
    }
    SendDlgItemMessageW(dialog, upDown, UDM_SETPOS32, 0, hundredths);
    UpdateEditPreview(dialog, editor);
}

// Either choice discards the entered position: both up-downs and both edits return to zero. The
// up-downs are reset first, so they already agree when the new texts send their notifications.
void OnPlacementChosen(HWND dialog, WatermarkEditorBase* editor, bool positioned)
{
    for (int id : {WATERMARK_X_UPDOWN, WATERMARK_Y_UPDOWN}) SendDlgItemMessageW(dialog, id, UDM_SETPOS32, 0, 0);
    SetDlgItemTextW(dialog, WATERMARK_X_EDIT, ZeroPositionText);
    SetDlgItemTextW(dialog, WATERMARK_Y_EDIT, ZeroPositionText);
    EnablePositionFields(dialog, positioned);
    UpdateEditPreview(dialog, editor);
}

BOOL OnCommand(HWND dialog, WPARAM wParam)
{
    WatermarkEditorBase* editor = EditorOf(dialog);
    if (editor == nullptr) return FALSE;
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    switch (id) {
    case IDOK:
    case IDCANCEL: {
        int bad = 0;
        // Three outcomes: a nonzero result closes the dialog with that result; zero without a bad
        // field closes it as cancelled; zero with a bad field keeps it open and hands that field
        // to the validation.
        int end = editor->FinishWatermarkEdit(id == IDCANCEL, &bad);
        if (end != 0 || bad == 0)
            EndDialog(dialog, end != 0 ? end : IDCANCEL);
        else
            editor->ValidateWatermarkField(dialog, bad);
        return TRUE;
    }
    case WATERMARK_TEXT_EDIT:
        if (code == EN_CHANGE) {
            wchar_t text[WatermarkItem::TextSize] = {};
            GetDlgItemTextW(dialog, WATERMARK_TEXT_EDIT, text, WatermarkItem::TextSize);
            EnableWindow(GetDlgItem(dialog, IDOK), IsBlankText(text) == 0);
            UpdateEditPreview(dialog, editor);
        }
        return TRUE;
    case WATERMARK_FAMILY_COMBO:
        if (code == CBN_SELCHANGE) {
            // The style list is refilled for the new family before the preview reads the fields,
            // or it would read the style from the old list.
            editor->FillFontStyleCombo(dialog);
            UpdateEditPreview(dialog, editor);
        }
        return TRUE;
    case WATERMARK_STYLE_COMBO:
        if (code == CBN_SELCHANGE) UpdateEditPreview(dialog, editor);
        return TRUE;
    // These edits have no partner to keep in step in this file, so a change only refreshes the
    // preview.
    case WATERMARK_SIZE_EDIT:
    case WATERMARK_RED_EDIT:
    case WATERMARK_GREEN_EDIT:
    case WATERMARK_BLUE_EDIT:
        if (code == EN_CHANGE) UpdateEditPreview(dialog, editor);
        return TRUE;
    case WATERMARK_ANGLE_EDIT:
        // EN_UPDATE comes before the edit redraws, so refused text can be replaced before it
        // shows; EN_CHANGE would come too late for that.
        if (code == EN_UPDATE) OnAngleUpdate(dialog, editor);
        return TRUE;
    case WATERMARK_GREY_EDIT:
        if (code == EN_UPDATE) OnGreyUpdate(dialog, editor);
        return TRUE;
    case WATERMARK_CENTRED_RADIO:
    case WATERMARK_POSITIONED_RADIO:
        if (code == BN_CLICKED) OnPlacementChosen(dialog, editor, id == WATERMARK_POSITIONED_RADIO);
        return TRUE;
    case WATERMARK_X_EDIT:
    case WATERMARK_Y_EDIT:
        if (code == EN_UPDATE) OnPositionUpdate(dialog, editor, id);
        return TRUE;
    case WATERMARK_COLOUR_BUTTON:
        // Zero means that no colour was taken, and the preview stays as it is.
        if (editor->ChooseWatermarkColor(dialog) != 0) UpdateEditPreview(dialog, editor);
        return TRUE;
    case WATERMARK_HELP_BUTTON: {
        ViewContext* context = ContextOf(editor);
        PageServices* services = context != nullptr ? context->GetPageServices() : nullptr;
        if (services != nullptr) services->ShowHelpTopic(WATERMARK_HELP_TOPIC);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

INT_PTR OnCtlColorStatic(HWND dialog, HDC dc, HWND control)
{
    ViewContext* context = ContextOf(EditorOf(dialog));
    // FALSE leaves the control to the default colours.
    if (context == nullptr) return FALSE;
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    if (IsColouredLabel(GetDlgCtrlID(control))) SetTextColor(dc, LabelColour);
    // The dialog manager paints the control's background with this brush, so it has to match the
    // back colour set above. It comes from the context and is not created per message, which would
    // leak.
    return reinterpret_cast<INT_PTR>(context->GetUiBrush(UiBrushButtonFace));
}

} // namespace

INT_PTR CALLBACK EditWatermarkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog, reinterpret_cast<WatermarkEditorBase*>(lParam));
    case WM_PAINT:
        if (EditorOf(dialog) == nullptr) return FALSE;
        OnPaint(dialog, EditorOf(dialog));
        return TRUE;
    case WM_HSCROLL:
        // lParam is zero when a window's own scroll bar sends the message; only a control has a
        // handle to work with.
        if (EditorOf(dialog) != nullptr && lParam != 0) OnHScroll(dialog, reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_VSCROLL:
        if (EditorOf(dialog) != nullptr && lParam != 0) OnVScroll(dialog, wParam, reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_COMMAND:
        return OnCommand(dialog, wParam);
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    // Both palette messages go to the preview's handler, whose answer is returned unchanged.
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        return OnPreviewPaletteMessage(dialog, message, wParam);
    default:
        return FALSE;
    }
}
