#include "pages/CompositeValuePanel.h"

#include <commctrl.h>

#include <cwchar>
#include <initializer_list>

#include "model/EngineModule.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "pages/SettingsPanelIds.h"
#include "preview/PreviewNames.h"
#include "pages/SettingsPanelTexts.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/PanelServices.h"
#include "view/ViewContext.h"

namespace {

// Set while the panel shows values itself, so its own edits are not taken for the user's.
constexpr wchar_t ShowingProperty[] = L"CompositeValueShowing";
constexpr int FieldCount = 4;
constexpr int MostFieldValue = 9999;

const int HiddenWithoutAttribute[] = {
    COMPOSITE_LABEL_1,      COMPOSITE_LABEL_2,       COMPOSITE_COMBO_FIRST,  COMPOSITE_LABEL_3,    COMPOSITE_NUMBER_EDIT,
    COMPOSITE_NUMBER_UPDOWN, COMPOSITE_RADIO_SECOND, COMPOSITE_RADIO_THIRD, COMPOSITE_COMBO_SECOND, COMPOSITE_COMBO_THIRD,
};

struct ListFill {
    int combo;
    int strings;
};
const ListFill ListFills[] = {
    {COMPOSITE_COMBO_FIRST, COMPOSITE_STRINGS_FIRST},
    {COMPOSITE_COMBO_SECOND, COMPOSITE_STRINGS_SECOND},
    {COMPOSITE_COMBO_THIRD, COMPOSITE_STRINGS_THIRD},
};

ViewContext* ContextOf(HWND dialog)
{
    PanelElement* panel = GetPanelFromDialog(dialog);
    return panel != nullptr ? panel->GetElementMainObject() : nullptr;
}

FeatureModel* ModelOf(ViewContext* context)
{
    PanelServices* services = context != nullptr ? context->GetPanelServices() : nullptr;
    return services != nullptr ? services->GetPanelModel() : nullptr;
}

EngineModule* EngineOf(HWND dialog)
{
    FeatureModel* model = ModelOf(ContextOf(dialog));
    return model != nullptr ? model->GetEngineModule() : nullptr;
}

bool HasAttribute(ViewContext* context)
{
    FeatureModel* model = ModelOf(context);
    return model != nullptr && model->FindAttribute(CompositeValueFeatureName) != nullptr;
}

// A plain decimal number of the field [begin, end) within [0, MostFieldValue]; -1 otherwise.
int FieldNumber(const wchar_t* begin, const wchar_t* end)
{
    if (begin == end) return -1;
    int number = 0;
    for (const wchar_t* p = begin; p < end; ++p) {
        if (*p < L'0' || *p > L'9') return -1;
        number = number * 10 + (*p - L'0');
        if (number > MostFieldValue) return -1;
    }
    return number;
}

void FillList(HWND dialog, ViewContext* context, const ListFill& fill)
{
    wchar_t text[CompositeListTextSize] = {};
    context->LoadResString(fill.strings, text, CompositeListTextSize, nullptr);
    const wchar_t* piece = text;
    while (*piece != 0) {
        size_t length = wcscspn(piece, FieldSeparatorText);
        wchar_t entry[CompositeListTextSize] = {};
        size_t kept = length < CompositeListTextSize - 1 ? length : CompositeListTextSize - 1;
        wmemcpy(entry, piece, kept);
        if (entry[0] != 0) SendDlgItemMessageW(dialog, fill.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        piece += length;
        if (*piece != 0) ++piece;
    }
}

CompositeValue ReadValue(HWND dialog)
{
    wchar_t text[CompositeValueTextSize] = {};
    EngineModule* engine = EngineOf(dialog);
    if (engine == nullptr || Failed(engine->GetEngineStatusText(CompositeValueTextKey, text, CompositeValueTextSize)))
        return CompositeValue{};
    return ParseCompositeValue(text);
}

// An index past the list's entries selects its first.
void SelectEntry(HWND dialog, int combo, int index)
{
    LRESULT count = SendDlgItemMessageW(dialog, combo, CB_GETCOUNT, 0, 0);
    SendDlgItemMessageW(dialog, combo, CB_SETCURSEL, index < count ? index : 0, 0);
}

void ShowValue(HWND dialog, const CompositeValue& value)
{
    SetPropW(dialog, ShowingProperty, reinterpret_cast<HANDLE>(1));
    SelectEntry(dialog, COMPOSITE_COMBO_FIRST, value.first);
    bool second = value.secondOn != 0;
    CheckRadioButton(dialog, COMPOSITE_RADIO_SECOND, COMPOSITE_RADIO_THIRD,
                     second ? COMPOSITE_RADIO_SECOND : COMPOSITE_RADIO_THIRD);
    SelectEntry(dialog, second ? COMPOSITE_COMBO_SECOND : COMPOSITE_COMBO_THIRD, value.entry);
    SelectEntry(dialog, second ? COMPOSITE_COMBO_THIRD : COMPOSITE_COMBO_SECOND, 0);
    EnableWindow(GetDlgItem(dialog, COMPOSITE_COMBO_SECOND), second ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, COMPOSITE_COMBO_THIRD), second ? FALSE : TRUE);
    SetDlgItemInt(dialog, COMPOSITE_NUMBER_EDIT, static_cast<UINT>(value.number), FALSE);
    SendDlgItemMessageW(dialog, COMPOSITE_NUMBER_UPDOWN, UDM_SETPOS, 0, MAKELPARAM(value.number, 0));
    RemovePropW(dialog, ShowingProperty);
}

bool IsShowing(HWND dialog) { return GetPropW(dialog, ShowingProperty) != nullptr; }

bool WriteValue(HWND dialog, const CompositeValue& value)
{
    wchar_t text[CompositeValueTextSize] = {};
    EngineModule* engine = EngineOf(dialog);
    if (engine == nullptr || Failed(FormatCompositeValue(value, text, CompositeValueTextSize))) return false;
    return Succeeded(engine->SetEngineStatusText(CompositeValueTextKey, text));
}

void NoteChange(HWND dialog)
{
    if (ViewContext* context = ContextOf(dialog)) context->NotifyFeatureChanged(nullptr, 1);
}

// What the controls show now; a failure while the number is not one of 0 to 5.
bool ValueOfControls(HWND dialog, CompositeValue* value)
{
    BOOL translated = FALSE;
    UINT number = GetDlgItemInt(dialog, COMPOSITE_NUMBER_EDIT, &translated, FALSE);
    if (translated == FALSE || number > static_cast<UINT>(CompositeNumberMaximum)) return false;
    bool second = IsDlgButtonChecked(dialog, COMPOSITE_RADIO_SECOND) == BST_CHECKED;
    LRESULT first = SendDlgItemMessageW(dialog, COMPOSITE_COMBO_FIRST, CB_GETCURSEL, 0, 0);
    LRESULT entry = SendDlgItemMessageW(dialog, second ? COMPOSITE_COMBO_SECOND : COMPOSITE_COMBO_THIRD, CB_GETCURSEL, 0, 0);
    value->first = first >= 0 ? static_cast<int>(first) : 0;
    value->number = static_cast<int>(number);
    value->secondOn = second ? 1 : 0;
    value->entry = entry >= 0 ? static_cast<int>(entry) : 0;
    return true;
}

void OnChange(HWND dialog)
{
    CompositeValue value;
    // A number the user is still typing (or one out of range) is not written.
    if (!ValueOfControls(dialog, &value)) return;
    WriteValue(dialog, value);
    NoteChange(dialog);
}

void OnCompositeCommand(HWND dialog, int id, int code)
{
    if (IsShowing(dialog)) return;
    switch (id) {
    case COMPOSITE_COMBO_FIRST:
    case COMPOSITE_COMBO_SECOND:
    case COMPOSITE_COMBO_THIRD:
        if (code == CBN_SELCHANGE) OnChange(dialog);
        return;
    case COMPOSITE_RADIO_SECOND:
    case COMPOSITE_RADIO_THIRD: {
        if (code != BN_CLICKED) return;
        bool second = id == COMPOSITE_RADIO_SECOND;
        HWND activated = GetDlgItem(dialog, second ? COMPOSITE_COMBO_SECOND : COMPOSITE_COMBO_THIRD);
        bool wasOff = IsWindowEnabled(activated) == FALSE;
        // The pair is one choice even where the template puts each radio in a group of its own.
        CheckRadioButton(dialog, COMPOSITE_RADIO_SECOND, COMPOSITE_RADIO_THIRD, id);
        EnableWindow(GetDlgItem(dialog, COMPOSITE_COMBO_SECOND), second ? TRUE : FALSE);
        EnableWindow(GetDlgItem(dialog, COMPOSITE_COMBO_THIRD), second ? FALSE : TRUE);
        if (wasOff) OnChange(dialog);
        return;
    }
    case COMPOSITE_NUMBER_EDIT:
        if (code == EN_CHANGE) OnChange(dialog);
        return;
    default:
        return;
    }
}

BOOL InitCompositePanel(HWND dialog, PanelElement* panel)
{
    ViewContext* context = panel != nullptr ? panel->GetElementMainObject() : nullptr;
    if (panel == nullptr || context == nullptr || !HasAttribute(context)) {
        for (int id : HiddenWithoutAttribute) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        if (panel != nullptr) {
            RECT client = {};
            GetClientRect(dialog, &client);
            panel->FitPanelToWindow(dialog, client.bottom - client.top, 1);
        }
        return FALSE;
    }
    SendDlgItemMessageW(dialog, COMPOSITE_NUMBER_EDIT, EM_LIMITTEXT, CompositeNumberEditLimit, 0);
    SendDlgItemMessageW(dialog, COMPOSITE_NUMBER_UPDOWN, UDM_SETRANGE, 0,
                        MAKELPARAM(CompositeNumberMaximum, CompositeNumberMinimum));
    for (const ListFill& fill : ListFills) FillList(dialog, context, fill);
    ShowValue(dialog, ReadValue(dialog));
    for (int id : {COMPOSITE_LABEL_1, COMPOSITE_LABEL_2, COMPOSITE_LABEL_3})
        context->SetControlFont(GetDlgItem(dialog, id), UiFontBold);
    panel->AddUncolouredControl(COMPOSITE_RADIO_SECOND);
    panel->AddUncolouredControl(COMPOSITE_RADIO_THIRD);
    for (const ListFill& fill : ListFills) context->SetControlFont(GetDlgItem(dialog, fill.combo), UiFontDefault);
    return TRUE;
}

bool SameValue(const CompositeValue& a, const CompositeValue& b)
{
    return a.first == b.first && a.number == b.number && a.secondOn == b.secondOn && a.entry == b.entry;
}

// The defaults are shown and, when the engine held others, written too: the engine keeps what
// the panel shows.
void ResetCompositePanel(HWND dialog)
{
    if (!HasAttribute(ContextOf(dialog))) return;
    CompositeValue stored = ReadValue(dialog);
    CompositeValue defaults;
    ShowValue(dialog, defaults);
    if (!SameValue(stored, defaults)) {
        WriteValue(dialog, defaults);
        NoteChange(dialog);
    }
}

} // namespace

CompositeValue ParseCompositeValue(const wchar_t* text)
{
    CompositeValue value;
    if (text == nullptr) return value;
    int* fields[FieldCount] = {&value.first, &value.number, &value.secondOn, &value.entry};
    const wchar_t* field = text;
    for (int index = 0; index < FieldCount && *field != 0; ++index) {
        const wchar_t* end = field + wcscspn(field, FieldSeparatorText);
        int number = FieldNumber(field, end);
        bool inRange = number >= 0 && (index != 1 || number <= CompositeNumberMaximum);
        if (inRange) *fields[index] = index == 2 ? (number != 0 ? 1 : 0) : number;
        field = *end != 0 ? end + 1 : end;
    }
    return value;
}

Result FormatCompositeValue(const CompositeValue& value, wchar_t* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) return ResultFailure;
    int written = _snwprintf(buffer, size, CompositeValueFormat, value.first, value.number, value.secondOn, value.entry);
    if (written < 0 || static_cast<size_t>(written) >= size) {
        buffer[0] = 0;
        return ResultFailure;
    }
    return ResultOk;
}

INT_PTR CALLBACK CompositeValuePanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return InitCompositePanel(dialog, AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam)));
    case WM_COMMAND:
        OnCompositeCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case PanelRefreshMessage:
        return GetPanelFromDialog(dialog) != nullptr ? TRUE : static_cast<INT_PTR>(ResultFailure);
    case PanelResetMessage:
        ResetCompositePanel(dialog);
        return FALSE;
    case WM_DESTROY:
        RemovePropW(dialog, ShowingProperty);
        return FALSE;
    default:
        return FALSE;
    }
}
