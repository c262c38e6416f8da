#include "pages/PageExceptionDialog.h"

#include <commctrl.h>

#include <new>

#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/GlobalBuffers.h"
#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/PageExceptionTexts.h"
#include "model/PageRanges.h"
#include "model/RegistryNames.h"
#include "model/SelectionFlags.h"
#include "pages/PaperPageIds.h"
#include "pages/PaperTexts.h"
#include "pages/SettingsDialogServices.h"
#include "view/OptionItemPainter.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewNames.h"
#include "view/ViewContext.h"

namespace {

// Both limits go out with EM_LIMITTEXT, which bounds what the user can enter but not text set by
// the program, so a longer stored header is still shown in full.
constexpr int RangeEditLimit = 64;
constexpr int HeaderEditLimit = 128;
// Buffer for control texts and messages. ComboText cuts a longer text at 511 characters, as one
// place is taken by the terminator.
constexpr size_t TextSize = 512;
constexpr size_t LabelSize = 65;
constexpr int RangeColumnWide = 200;
constexpr int RangeColumnNarrow = 100;
// From this many features on, the range column takes the narrow width: three features leave it
// 200, four leave it 100.
constexpr int ManyFeatures = 4;
// Taken off both sides of a column when a line is drawn, so a column 60 wide leaves 54 for text.
constexpr int CellPadding = 3;
// Indexed by mode, 0 to 2, in the same order as the words PageModeWordA, B and C and the three
// radio buttons. A change of order here must be made in all of them.
constexpr int PageModeStrings[3] = {12153, 12154, 12155};
constexpr int ConflictQuestionString = 12152;
// The system's arrow bitmaps: plain, pressed and disabled.
constexpr UINT UpArrowBitmap = 32753;
constexpr UINT DownArrowBitmap = 32752;
constexpr UINT UpArrowPressedBitmap = 32743;
constexpr UINT DownArrowPressedBitmap = 32742;
constexpr UINT UpArrowDisabledBitmap = 32737;
constexpr UINT DownArrowDisabledBitmap = 32736;

// Null before WM_INITDIALOG has stored the object, after WM_DESTROY has cleared it, and for the
// whole life of a dialog whose initialisation gave up early. The message handlers have to cope
// with that.
PageExceptionDialog* DialogObject(HWND dialog)
{
    return reinterpret_cast<PageExceptionDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Combo and label ids advance in steps of two, so feature 3 has its combo at PAGEX_FEATURE_COMBO +
// 6 and its label at PAGEX_FEATURE_LABEL + 6. The resource ids must keep this spacing.
int ComboId(int i) { return PAGEX_FEATURE_COMBO + 2 * i; }
int LabelId(int i) { return PAGEX_FEATURE_LABEL + 2 * i; }

// The remainder test drops the odd offsets between two combos, which would otherwise pass the
// range test. Index 6 is the last one accepted.
bool IsFeatureCombo(int id) { return id >= PAGEX_FEATURE_COMBO && id <= ComboId(6) && (id - PAGEX_FEATURE_COMBO) % 2 == 0; }

void Show(HWND dialog, int id, bool show) { ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE); }

// Gives the rectangle in the dialog's client coordinates, which is what SetWindowPos expects for a
// child window. It works for hidden controls too, since hiding a window keeps its position.
RECT ControlRect(HWND dialog, int id)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Inverse of SplitPageExceptionLine as long as the separator is a single character and no part
// contains it. A part holding the separator would shift the parts after it into the wrong columns.
std::wstring Joined(const std::vector<std::wstring>& parts)
{
    std::wstring line;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) line += ListSeparatorText;
        line += parts[i];
    }
    return line;
}

} // namespace

std::wstring PageExceptionShownLabel(Feature* feature, const std::wstring& stored)
{
    // A null feature, an unknown option and an option without a label all end in the stored text,
    // so callers may pass features_ entries or form fields that are not there.
    OptionItem* option = feature != nullptr ? feature->FindOption(stored.c_str()) : nullptr;
    const wchar_t* label = option != nullptr ? option->GetOptionLabel() : nullptr;
    return label != nullptr ? std::wstring(label) : stored;
}

// The result has at least one element, even for an empty line, so callers may read element 0
// without a check. Empty parts are kept: two separators in a row give an empty part between them,
// and a trailing separator gives an empty last part, which keeps the column positions right.
std::vector<std::wstring> SplitPageExceptionLine(const std::wstring& line)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        size_t end = line.find(ListSeparatorText[0], start);
        parts.push_back(line.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return parts;
}

// The context and the store are borrowed from the element and the dialog services. header_ is what
// this object allocates and must delete.
PageExceptionDialog::PageExceptionDialog(HWND dialog, PanelElement* element, PageExceptionSource* store)
    : dialog_(dialog), context_(element->GetElementMainObject()), helper_(store)
{
}

PageExceptionDialog::~PageExceptionDialog() { delete header_; }

Result PageExceptionDialog::LoadResString(UINT stringId, wchar_t* buffer, int size)
{
    // Success means that at least one character reached the buffer; an empty result counts as
    // failure even though the lookup itself was made.
    if (context_ == nullptr || buffer == nullptr || size <= 0) return ResultFailure;
    context_->LoadResString(static_cast<int>(stringId), buffer, static_cast<size_t>(size), L"");
    return buffer[0] != L'\0' ? ResultOk : ResultFailure;
}

INT_PTR CALLBACK PageExceptionDialog::PageExceptionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looked up again for each message, because the procedure is static and messages arrive before
    // the object exists.
    PageExceptionDialog* object = DialogObject(dialog);
    switch (message) {
    case WM_INITDIALOG: {
        auto* element = reinterpret_cast<PanelElement*>(lParam);
        SettingsDialogServices* services = element != nullptr ? DialogServicesOf(element->GetElementMainObject()) : nullptr;
        PageExceptionSource* store = services != nullptr ? services->GetPageExceptionStore() : nullptr;
        // Returning here leaves the dialog open without an object. WM_COMMAND then still answers
        // Cancel, so the user can close it.
        if (store == nullptr) return FALSE;
        object = new (std::nothrow) PageExceptionDialog(dialog, element, store);
        if (object == nullptr) return FALSE;
        // The pointer must be stored before the controls are filled. Setting texts and adding
        // lines sends WM_COMMAND and WM_DRAWITEM back into this procedure, which would find no
        // object.
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(object));
        object->OnPageExceptionInit();
        return TRUE;
    }
    case WM_COMMAND:
        if (object != nullptr)
            object->OnCommand(LOWORD(wParam), HIWORD(wParam));
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Owner-drawn controls may ask to be painted while no object is attached, and the drawing
        // methods need its fonts and columns.
        if (object == nullptr || item == nullptr) return FALSE;
        if (item->CtlID == PAGEX_LIST)
            object->DrawLine(item);
        else if (item->CtlID == PAGEX_UP_BUTTON || item->CtlID == PAGEX_DOWN_BUTTON)
            object->DrawArrowButton(item);
        else
            DrawOptionComboItem(object->context_, item);
        return TRUE;
    }
    // Windows sends this for owner-drawn controls while they are being created, before
    // WM_INITDIALOG, so the height is worked out from the dialog font alone and the object is not
    // used. List lines get two pixels more than combo entries.
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item == nullptr) return FALSE;
        HDC dc = GetDC(dialog);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        // The old font goes back before the device context is released, so that the dialog's font
        // does not stay selected in it.
        SelectObject(dc, old);
        ReleaseDC(dialog, dc);
        item->itemHeight = static_cast<UINT>(metrics.tmHeight + (item->CtlID == PAGEX_LIST ? 2 : 0));
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* notice = reinterpret_cast<NMHDR*>(lParam);
        // When the user lets go of a column divider, the new widths are read first and the list is
        // repainted after, because DrawLine takes its cell positions from header_.
        if (object != nullptr && notice != nullptr && notice->idFrom == PAGEX_HEADER && notice->code == HDN_ENDTRACKW &&
            object->header_ != nullptr) {
            object->header_->ReadHeaderWidths();
            InvalidateRect(GetDlgItem(dialog, PAGEX_LIST), nullptr, TRUE);
        }
        return FALSE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        if (object == nullptr || object->context_ == nullptr) return FALSE;
        int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        // These captions get PageLabelColour. The feature labels are tested with the same step of
        // two that LabelId uses.
        bool label = id == PAGEX_INTRO_TEXT || id == PAGEX_FRAME_B || id == PAGEX_RANGE_LABEL ||
                     id == PAGEX_B_LABEL || id == PAGEX_HEADER_LABEL || id == PAGEX_HEADER_SWITCH_LABEL || id == PAGEX_VALUE_MAP_LABEL ||
                     (id >= PAGEX_FEATURE_LABEL && id <= LabelId(6) && (id - PAGEX_FEATURE_LABEL) % 2 == 0);
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (label) SetTextColor(dc, PageLabelColour);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        // For the colour messages a dialog procedure returns the brush itself and not TRUE. The
        // context hands it out, so it is not deleted here.
        return reinterpret_cast<INT_PTR>(object->context_->GetUiBrush(UiBrushButtonFace));
    }
    case WM_DESTROY:
        // Deleting the object also frees the column header. Clearing the pointer afterwards makes
        // later messages to the window find no object.
        delete object;
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}

// ---- Initialisation --------------------------------------------------------------------------

void PageExceptionDialog::OnPageExceptionInit()
{
    SendDlgItemMessageW(dialog_, PAGEX_RANGE_EDIT, EM_LIMITTEXT, RangeEditLimit, 0);
    SendDlgItemMessageW(dialog_, PAGEX_HEADER_EDIT, EM_LIMITTEXT, HeaderEditLimit, 0);
    // The header edit starts empty and the switch has no meaning without text. OnRangeUpdate
    // enables it once the edit holds something.
    EnableWindow(GetDlgItem(dialog_, PAGEX_HEADER_SWITCH), FALSE);
    listMode_ = helper_.IsPageExceptionListMode() != 0;
    conflictCheck_ = helper_.IsPageExceptionConflictCheckOn() != 0;
    if (listMode_)
        InitListMode();
    else
        InitPaperForm();
    if (header_ != nullptr) header_->CreateHeaderControl();
    FillPageExceptionList();
    UpdatePageExceptionButtons();
    for (int id : {PAGEX_RANGE_LABEL, PAGEX_B_LABEL, PAGEX_VALUE_MAP_LABEL, PAGEX_HEADER_LABEL, PAGEX_HEADER_SWITCH_LABEL})
        context_->SetControlFont(GetDlgItem(dialog_, id), UiFontBold);
    for (int id : {PAGEX_RANGE_EDIT, PAGEX_HEADER_EDIT, PAGEX_LIST, PAGEX_B_COMBO, PAGEX_A_COMBO, PAGEX_VALUE_MAP_COMBO})
        context_->SetControlFont(GetDlgItem(dialog_, id), UiFontDefault);
}

void PageExceptionDialog::InitListMode()
{
    featureCount_ = helper_.GetListFeatures(features_, MaxFeatures);
    std::vector<std::wstring> first;
    wchar_t marker[LabelSize] = {};
    context_->LoadResString(PAGEX_DEFAULT_PAGES_STRING, marker, LabelSize, DefaultPagesMarker);
    first.push_back(marker);
    for (int i = 0; i < MaxFeatures; ++i) {
        bool shown = i < featureCount_;
        Show(dialog_, ComboId(i), shown);
        Show(dialog_, LabelId(i), shown);
        // Entries of features_ from featureCount_ on are not filled, so the loop hides their
        // controls and must not go on to read them.
        if (!shown) continue;
        SetDlgItemTextW(dialog_, LabelId(i), features_[i]->GetNodeLabel());
        context_->SetControlFont(GetDlgItem(dialog_, ComboId(i)), UiFontDefault);
        context_->SetControlFont(GetDlgItem(dialog_, LabelId(i)), UiFontBold);
        FillChoiceCombo(dialog_, features_[i], ComboId(i));
        const wchar_t* label = features_[i]->GetCurrentOptionLabel();
        // A feature without a current label still adds an empty part, otherwise the values after
        // it would slip one column to the left.
        first.push_back(label != nullptr ? label : L"");
    }
    if (conflictCheck_) {
        // An entry whose option clashes with a feature the list does not carry cannot be chosen.
        for (int i = 0; i < featureCount_; ++i) {
            HWND combo = GetDlgItem(dialog_, ComboId(i));
            // Runs from the last entry to the first because a deletion renumbers what follows.
            // Deleting entry 2 of 5 moves entries 3 and 4 down, and both have been examined by
            // then.
            for (LRESULT n = SendMessageW(combo, CB_GETCOUNT, 0, 0) - 1; n >= 0; --n) {
                auto* option = reinterpret_cast<OptionItem*>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(n), 0));
                OptionConstraint* constraint = nullptr;
                // Clashes between two listed features stay selectable here, since the user can
                // resolve them with the other combo. UpdateConflictFlags marks those, and they
                // block Add and Replace.
                if (option != nullptr && option->FindActiveConstraint(&constraint) && constraint != nullptr &&
                    !helper_.IsListFeature(constraint->GetConstraintFeatureB()))
                    SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(n), 0);
            }
        }
    }
    for (int id : {PAGEX_B_LABEL, PAGEX_B_COMBO, PAGEX_A_COMBO, PAGEX_ONOFF_BOX, PAGEX_MODE_RADIO_A, PAGEX_MODE_RADIO_B,
                   PAGEX_MODE_RADIO_C, PAGEX_VALUE_MAP_LABEL, PAGEX_VALUE_MAP_COMBO})
        Show(dialog_, id, false);
    bool header = helper_.HasListHeader() != 0;
    for (int id : {PAGEX_HEADER_EDIT, PAGEX_HEADER_SWITCH, PAGEX_HEADER_LABEL, PAGEX_HEADER_SWITCH_LABEL}) Show(dialog_, id, header);
    if (header && helper_.HasHeaderSwitch() == 0) Show(dialog_, PAGEX_HEADER_SWITCH, false);
    // The allocation may fail and leave header_ null, which is why later uses test it. The dialog
    // passes itself in, and the destructor deletes the header.
    header_ = new (std::nothrow) ColumnHeader(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog_, GWLP_HINSTANCE)),
                                              dialog_, PAGEX_HEADER, PAGEX_LIST, this);
    AddHeaderColumns();
    LayOutListMode();
    // Must be the first string added, since index 0 is treated as the default line throughout. The
    // list box therefore has to be unsorted.
    LRESULT index = SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Joined(first).c_str()));
    (void)index;
}

// Columns show right to left in the order they are declared: the features last first, the
// range column last, so that it stands leftmost.
void PageExceptionDialog::AddHeaderColumns()
{
    if (header_ == nullptr) return;
    for (int i = featureCount_ - 1; i >= 0; --i) header_->AddHeaderColumnText(features_[i]->GetNodeLabel(), ColumnHeader::EqualShareWidth);
    header_->AddHeaderColumn(PAGEX_COLUMN_RANGE_STRING, featureCount_ < ManyFeatures ? RangeColumnWide : RangeColumnNarrow);
}

// The combos stand in two columns below the range edit; the rows no feature needs are given
// back and the buttons below move up.
void PageExceptionDialog::LayOutListMode()
{
    // Two combos share a row, so the count is rounded up: three features need (3 + 1) / 2 = 2
    // rows. The row height is the distance between combos 0 and 2, which stand one above the
    // other, and it can be measured even when combo 2 is hidden.
    int rows = (MaxFeatures + 1) / 2;
    int used = (featureCount_ + 1) / 2;
    RECT first = ControlRect(dialog_, ComboId(0));
    RECT second = ControlRect(dialog_, ComboId(2));
    int rowHeight = second.top - first.top;
    int freed = (rows - used) * rowHeight;
    if (freed <= 0) return;
    // These controls stand below the combos and move up by the freed height. The frame and then
    // the dialog itself lose the same height, so a new control in this area has to be added to the
    // list.
    for (int id : {IDOK, IDCANCEL, PAGEX_HEADER_EDIT, PAGEX_HEADER_SWITCH, PAGEX_HEADER_LABEL, PAGEX_HEADER_SWITCH_LABEL}) {
        RECT rect = ControlRect(dialog_, id);
        SetWindowPos(GetDlgItem(dialog_, id), nullptr, rect.left, rect.top - freed, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    RECT frame = ControlRect(dialog_, PAGEX_FRAME_B);
    SetWindowPos(GetDlgItem(dialog_, PAGEX_FRAME_B), nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top - freed, SWP_NOMOVE | SWP_NOZORDER);
    RECT window = {};
    GetWindowRect(dialog_, &window);
    SetWindowPos(dialog_, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - freed,
                 SWP_NOMOVE | SWP_NOZORDER);
}

void PageExceptionDialog::InitPaperForm()
{
    // featureA_ and valueMap_ come from the same getter and differ by role: the first turns on the
    // second combo, the on/off box and the mode radios, the second the single value combo. Each is
    // null when the store does not have its fields, and the rest of the class tests those pointers
    // to know the form.
    featureB_ = helper_.GetValueFeatureB();
    featureA_ = helper_.HasLegacyPaperFields() != 0 ? helper_.GetValueFeatureA() : nullptr;
    valueMap_ = helper_.HasValueMapField() != 0 ? helper_.GetValueFeatureA() : nullptr;
    // Values at opening time, which RestoreFeatures compares against on Cancel.
    valueB_ = featureB_ != nullptr ? featureB_->GetNodeValue() : 0;
    valueA_ = featureA_ != nullptr ? featureA_->GetNodeValue() : 0;
    for (int i = 0; i < MaxFeatures; ++i) {
        Show(dialog_, ComboId(i), false);
        Show(dialog_, LabelId(i), false);
    }
    std::vector<std::wstring> first;
    wchar_t marker[LabelSize] = {};
    context_->LoadResString(PAGEX_DEFAULT_PAGES_STRING, marker, LabelSize, DefaultPagesMarker);
    first.push_back(marker);
    const wchar_t* labelB = featureB_ != nullptr ? featureB_->GetCurrentOptionLabel() : nullptr;
    first.push_back(labelB != nullptr ? labelB : L"");
    if (featureB_ != nullptr) {
        SetDlgItemTextW(dialog_, PAGEX_B_LABEL, featureB_->GetNodeLabel());
        FillChoiceCombo(dialog_, featureB_, PAGEX_B_COMBO);
    }
    // Reads the selected entry of the B combo, so it has to follow the filling of that combo.
    UpdateOnOffBox();
    bool legacy = featureA_ != nullptr;
    Show(dialog_, PAGEX_A_COMBO, legacy);
    for (int id : {PAGEX_MODE_RADIO_A, PAGEX_MODE_RADIO_B, PAGEX_MODE_RADIO_C}) Show(dialog_, id, legacy);
    Show(dialog_, PAGEX_ONOFF_BOX, legacy && helper_.HasNoOnOffField() == 0);
    if (legacy) {
        FillChoiceCombo(dialog_, featureA_, PAGEX_A_COMBO);
        const wchar_t* labelA = featureA_->GetCurrentOptionLabel();
        first.push_back(labelA != nullptr ? labelA : L"");
        if (helper_.HasNoOnOffField() == 0) first.push_back(OffLabelText);
        for (int i = 0; i < 3; ++i) {
            wchar_t text[LabelSize] = {};
            context_->LoadResString(PageModeStrings[i], text, LabelSize, i == 0 ? PageModeWordA : i == 1 ? PageModeWordB : PageModeWordC);
            SetDlgItemTextW(dialog_, PAGEX_MODE_RADIO_A + i, text);
        }
        auto* target = dynamic_cast<Feature*>(context_->ContextFindFeature(ValueMapTargetFeatureName));
        // Radio B can be chosen only while the target feature exists with a value other than 0;
        // otherwise A is preset and B is disabled.
        bool second = target != nullptr && target->GetNodeValue() != 0;
        CheckRadioButton(dialog_, PAGEX_MODE_RADIO_A, PAGEX_MODE_RADIO_C, second ? PAGEX_MODE_RADIO_B : PAGEX_MODE_RADIO_A);
        if (!second) EnableWindow(GetDlgItem(dialog_, PAGEX_MODE_RADIO_B), FALSE);
        first.push_back(ComboText(second ? PAGEX_MODE_RADIO_B : PAGEX_MODE_RADIO_A));
    }
    bool headerField = helper_.HasHeaderField() != 0;
    for (int id : {PAGEX_HEADER_EDIT, PAGEX_HEADER_SWITCH, PAGEX_HEADER_LABEL, PAGEX_HEADER_SWITCH_LABEL}) Show(dialog_, id, headerField);
    Show(dialog_, PAGEX_VALUE_MAP_LABEL, valueMap_ != nullptr);
    Show(dialog_, PAGEX_VALUE_MAP_COMBO, valueMap_ != nullptr);
    if (valueMap_ != nullptr) {
        SetDlgItemTextW(dialog_, PAGEX_VALUE_MAP_LABEL, valueMap_->GetNodeLabel());
        FillChoiceCombo(dialog_, valueMap_, PAGEX_VALUE_MAP_COMBO);
        const wchar_t* label = valueMap_->GetCurrentOptionLabel();
        first.push_back(label != nullptr ? label : L"");
    }
    header_ = new (std::nothrow) ColumnHeader(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog_, GWLP_HINSTANCE)),
                                              dialog_, PAGEX_HEADER, PAGEX_LIST, this);
    if (header_ != nullptr) {
        // Declared right to left.
        if (valueMap_ != nullptr) {
            // The number of columns must equal the number of parts in a line, range included. The
            // legacy form with on/off has five columns of 150, 150, 150, 60 and 120, together 630;
            // without on/off it has four, together 570. The mapped form has three, together 520,
            // and the plain form two, together 500.
            header_->AddHeaderColumn(12154, 160);
            header_->AddHeaderColumn(PAGEX_COLUMN_VALUE_STRING, 200);
        } else if (legacy) {
            header_->AddHeaderColumn(12146, 120);
            if (helper_.HasNoOnOffField() == 0) header_->AddHeaderColumn(12145, 60);
            header_->AddHeaderColumn(12144, 150);
            header_->AddHeaderColumn(12140, 150);
        } else {
            header_->AddHeaderColumn(PAGEX_COLUMN_VALUE_STRING, 300);
        }
        header_->AddHeaderColumn(PAGEX_COLUMN_RANGE_STRING, legacy ? 150 : valueMap_ != nullptr ? 160 : 200);
    }
    SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Joined(first).c_str()));
    SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_SETITEMDATA, 0,
                        static_cast<LPARAM>(MAKELONG(static_cast<WORD>(valueA_), static_cast<WORD>(valueB_))));
}

// ---- The stored list ------------------------------------------------------------------------

// Records that cannot be read as lines are left out; what is shown of a value whose option is
// missing is the stored text.
void PageExceptionDialog::FillPageExceptionList()
{
    wchar_t* text = helper_.LoadPageExceptionText();
    if (text == nullptr) return;
    std::vector<PageExceptionRecord> records = SplitPageExceptionText(text);
    // The loaded text belongs to the caller and is released as soon as the records are split off,
    // so nothing below may refer to it.
    FreeGlobalBuffer(text);
    for (const PageExceptionRecord& record : records) {
        bool defaults = listMode_ ? record.range.find(DefaultPagesMarker) != std::wstring::npos
                                  : record.range == DefaultPagesMarker;
        if (defaults) {
            PageExceptionHeader header;
            if ((listMode_ ? ReadListHeader(record, &header) : ReadPaperHeader(record, &header)) && !header.text.empty()) {
                SetDlgItemTextW(dialog_, PAGEX_HEADER_EDIT, header.text.c_str());
                CheckDlgButton(dialog_, PAGEX_HEADER_SWITCH, header.switchOn ? BST_CHECKED : BST_UNCHECKED);
            }
            continue;
        }
        if (record.range.empty()) continue;
        std::vector<std::wstring> parts{record.range};
        std::vector<std::wstring> values = SplitPageExceptionLine(record.values);
        for (size_t i = 0; i < values.size(); ++i) {
            if (listMode_) {
                // In list mode a stored value may carry a prefix up to the first BackslashText
                // character. What follows it is looked up as an option of the feature in the same
                // position; a value without that character is shown as it is.
                size_t slash = values[i].find(BackslashText[0]);
                Feature* feature = i < static_cast<size_t>(featureCount_) ? features_[i] : nullptr;
                parts.push_back(slash != std::wstring::npos ? PageExceptionShownLabel(feature, values[i].substr(slash + 1)) : values[i]);
            } else if (i == 0) {
                parts.push_back(PageExceptionShownLabel(featureB_, values[i]));
            } else if (i == 1) {
                // Value i becomes part i + 1 of the line. Values 0 and 1 are options and are
                // translated to labels, value 3 is the mode word, and the others are shown as
                // stored.
                parts.push_back(PageExceptionShownLabel(featureA_ != nullptr ? featureA_ : valueMap_, values[i]));
            } else if (i == 3 && featureA_ != nullptr) {
                // A word that is neither A nor B counts as the third mode, with the stored word as
                // the fallback text.
                int which = values[i] == PageModeWordA ? 0 : values[i] == PageModeWordB ? 1 : 2;
                wchar_t mode[LabelSize] = {};
                context_->LoadResString(PageModeStrings[which], mode, LabelSize, values[i].c_str());
                parts.push_back(mode);
            } else {
                parts.push_back(values[i]);
            }
        }
        SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Joined(parts).c_str()));
    }
}

std::vector<std::wstring> PageExceptionDialog::GetLines() const
{
    std::vector<std::wstring> lines;
    LRESULT count = SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) lines.push_back(LineText(static_cast<int>(i)));
    return lines;
}

std::wstring PageExceptionDialog::LineText(int index) const
{
    HWND list = GetDlgItem(dialog_, PAGEX_LIST);
    // A negative length is the list box's answer to an index that does not exist, and the result
    // is then empty. The buffer is one character longer than the text because LB_GETTEXT also
    // writes a terminator, which the final resize removes.
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

int PageExceptionDialog::SelectedLine() const
{
    // The result is -1 with no selection. Callers compare with > 0, which turns away both that
    // case and the default line.
    return static_cast<int>(SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_GETCURSEL, 0, 0));
}

std::wstring PageExceptionDialog::ComboText(int id) const
{
    // Serves edits, combos and radio buttons alike, since it reads the window text. For a combo
    // this is the label of the chosen entry.
    wchar_t text[TextSize] = {};
    GetDlgItemTextW(dialog_, id, text, static_cast<int>(TextSize));
    return text;
}

// By exact text: the list box's own search ignores case.
void PageExceptionDialog::SelectComboText(int id, const std::wstring& text)
{
    HWND combo = GetDlgItem(dialog_, id);
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    // When no entry has this label, the combo keeps its former selection. Setting the selection
    // from code sends no CBN_SELCHANGE, so a caller that needs the follow-up work has to start it
    // itself.
    for (LRESULT i = 0; i < count; ++i) {
        auto* option = reinterpret_cast<OptionItem*>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        const wchar_t* label = option != nullptr ? option->GetOptionLabel() : nullptr;
        if (label != nullptr && text == label) {
            SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    }
}

// ---- Commands --------------------------------------------------------------------------------

void PageExceptionDialog::OnCommand(int id, int notification)
{
    // Handled ahead of the switch because these ids are calculated. The flags are renewed first,
    // as the button states are derived from them.
    if (IsFeatureCombo(id)) {
        if (notification == CBN_SELCHANGE) {
            UpdateConflictFlags();
            UpdatePageExceptionButtons();
        }
        return;
    }
    switch (id) {
    case PAGEX_LIST:
        if (notification == LBN_SELCHANGE) OnLineSelected();
        break;
    case PAGEX_RANGE_EDIT:
    case PAGEX_HEADER_EDIT:
        if (notification == EN_UPDATE) OnRangeUpdate(id);
        if (notification == EN_SETFOCUS) SendDlgItemMessageW(dialog_, id, EM_SETSEL, 0, -1);
        break;
    case PAGEX_ADD_BUTTON:
        // The line count as index means append. AddPageExceptionEntry recognises from it that no
        // line is being replaced.
        AddPageExceptionEntry(static_cast<int>(SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_GETCOUNT, 0, 0)));
        UpdatePageExceptionButtons();
        break;
    case PAGEX_REPLACE_BUTTON: {
        // The old line is deleted only when its replacement went in.
        int selected = SelectedLine();
        if (selected > 0 && AddPageExceptionEntry(selected)) {
            SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_DELETESTRING, static_cast<WPARAM>(selected + 1), 0);
            SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        }
        UpdatePageExceptionButtons();
        break;
    }
    case PAGEX_DELETE_BUTTON: {
        int selected = SelectedLine();
        if (selected > 0) SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
        UpdatePageExceptionButtons();
        break;
    }
    case PAGEX_UP_BUTTON:
        MoveLine(-1);
        break;
    case PAGEX_DOWN_BUTTON:
        MoveLine(1);
        break;
    case PAGEX_B_COMBO:
    case PAGEX_A_COMBO:
        if (notification == CBN_SELCHANGE) {
            // Slot 0 remembers the last accepted choice of the B combo and slot 1 that of the A
            // combo, so that a refused change can be taken back.
            int slot = id == PAGEX_B_COMBO ? 0 : 1;
            int other = id == PAGEX_B_COMBO ? PAGEX_A_COMBO : PAGEX_B_COMBO;
            HWND combo = GetDlgItem(dialog_, id);
            auto* chosen = reinterpret_cast<OptionItem*>(SendMessageW(combo, CB_GETITEMDATA, SendMessageW(combo, CB_GETCURSEL, 0, 0), 0));
            HWND otherCombo = GetDlgItem(dialog_, other);
            auto* otherOption = reinterpret_cast<OptionItem*>(
                SendMessageW(otherCombo, CB_GETITEMDATA, SendMessageW(otherCombo, CB_GETCURSEL, 0, 0), 0));
            Feature* otherFeature = id == PAGEX_B_COMBO ? featureA_ : featureB_;
            OptionConstraint* constraint = nullptr;
            // With nothing selected, CB_GETITEMDATA yields CB_ERR cast to a pointer, which is not
            // null. Both tests are needed, and they must come before the option is used.
            if (helper_.HasNoOnOffField() != 0 && chosen != nullptr && otherOption != nullptr && otherFeature != nullptr &&
                reinterpret_cast<LRESULT>(chosen) != CB_ERR && reinterpret_cast<LRESULT>(otherOption) != CB_ERR &&
                chosen->FindConstraintAgainst(&constraint, otherFeature, otherOption)) {
                wchar_t text[TextSize] = {}, caption[LabelSize] = {};
                context_->LoadResString(ConflictQuestionString, text, TextSize, OverlapMessageFallbackText);
                context_->LoadResString(PAGEX_OVERLAP_CAPTION_STRING, caption, LabelSize, OverlapCaptionFallbackText);
                if (MessageBoxW(dialog_, text, caption, MB_YESNO) == IDNO) {
                    // Answering No puts the former entry back and leaves lastChoice_ as it was.
                    // Yes falls through, and the clashing choice becomes the new accepted one.
                    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(lastChoice_[slot]), 0);
                    break;
                }
            }
            lastChoice_[slot] = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
            if (id == PAGEX_B_COMBO) UpdateOnOffBox();
        }
        break;
    case IDOK:
        // The list is saved while the controls still exist, because their contents are the data to
        // be saved.
        SavePageExceptionList();
        EndDialog(dialog_, IDOK);
        break;
    case IDCANCEL:
        RestoreFeatures();
        EndDialog(dialog_, IDCANCEL);
        break;
    default:
        break;
    }
}

void PageExceptionDialog::OnLineSelected()
{
    int selected = SelectedLine();
    if (selected > 0) {
        std::vector<std::wstring> parts = SplitPageExceptionLine(LineText(selected));
        SetDlgItemTextW(dialog_, PAGEX_RANGE_EDIT, parts[0].c_str());
        if (listMode_) {
            // Part 0 is the range, so feature i takes part i + 1. The second bound stops at lines
            // that hold fewer values than there are features now, and the remaining combos keep
            // their choice.
            for (int i = 0; i < featureCount_ && static_cast<size_t>(i) + 1 < parts.size(); ++i)
                SelectComboText(ComboId(i), parts[i + 1]);
        } else {
            if (parts.size() > 1) SelectComboText(PAGEX_B_COMBO, parts[1]);
            // Has to be called directly, because selecting from code sends no notification. It may
            // untick the box, so it runs before the box takes its value from the line.
            UpdateOnOffBox();
            if (featureA_ != nullptr) {
                if (parts.size() > 2) SelectComboText(PAGEX_A_COMBO, parts[2]);
                // Position of the mode part: after range, B and A it is 3, and with the on/off
                // part in between it is 4. SavePageExceptionList uses the same rule.
                size_t mode = helper_.HasNoOnOffField() != 0 ? 3 : 4;
                if (helper_.HasNoOnOffField() == 0 && parts.size() > 3)
                    CheckDlgButton(dialog_, PAGEX_ONOFF_BOX, parts[3] == OnLabelText ? BST_CHECKED : BST_UNCHECKED);
                if (parts.size() > mode) {
                    int radio = PAGEX_MODE_RADIO_C;
                    if (parts[mode] == ComboText(PAGEX_MODE_RADIO_A)) radio = PAGEX_MODE_RADIO_A;
                    else if (parts[mode] == ComboText(PAGEX_MODE_RADIO_B)) radio = PAGEX_MODE_RADIO_B;
                    CheckRadioButton(dialog_, PAGEX_MODE_RADIO_A, PAGEX_MODE_RADIO_C, radio);
                }
            }
        }
    }
    UpdatePageExceptionButtons();
}

void PageExceptionDialog::OnRangeUpdate(int id)
{
    std::wstring text = ComboText(id);
    bool header = id == PAGEX_HEADER_EDIT;
    // Spans are refused in the header edit and while radio C is chosen. Further down the reverse
    // holds: a range with a hyphen, such as 3-5, disables radio C. Together they keep that mode
    // and spans from being combined.
    bool noSpans = header || IsDlgButtonChecked(dialog_, PAGEX_MODE_RADIO_C) == BST_CHECKED;
    if (!FilterPageRangeInput(&text, noSpans, helper_.HasLegacyPaperFields() == 0 && !header)) {
        // Writing the filtered text puts the caret at the start, so it is moved to the end for the
        // user to type on. The method leaves here because the new text raises EN_UPDATE again in a
        // single-line edit, and that pass sets the control states.
        SetDlgItemTextW(dialog_, id, text.c_str());
        SendDlgItemMessageW(dialog_, id, EM_SETSEL, text.size(), text.size());
        return;
    }
    if (featureA_ != nullptr && !header)
        EnableWindow(GetDlgItem(dialog_, PAGEX_MODE_RADIO_C), text.find(L'-') == std::wstring::npos);
    if (header) {
        bool empty = text.empty();
        EnableWindow(GetDlgItem(dialog_, PAGEX_HEADER_SWITCH), !empty);
        // A switch without header text would be saved as ticked, so clearing the text clears the
        // tick as well.
        if (empty) CheckDlgButton(dialog_, PAGEX_HEADER_SWITCH, BST_UNCHECKED);
    } else {
        UpdatePageExceptionButtons();
    }
}

bool PageExceptionDialog::CheckPageRangeOverlap(const std::wstring& range, int replaced)
{
    std::vector<PageRange> ranges = ParsePageRanges(range);
    LRESULT count = SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_GETCOUNT, 0, 0);
    for (int i = 1; i < count; ++i) {
        if (i == replaced) continue;
        std::vector<PageRange> line = ParsePageRanges(SplitPageExceptionLine(LineText(i))[0]);
        ranges.insert(ranges.end(), line.begin(), line.end());
    }
    // Tests the new range and the ranges of the other lines as one set. The user is told here, so
    // callers need only act on the result.
    if (!RangesOverlap(ranges)) return true;
    wchar_t text[TextSize] = {}, caption[LabelSize] = {};
    context_->LoadResString(PAGEX_OVERLAP_STRING, text, TextSize, OverlapMessageFallbackText);
    context_->LoadResString(PAGEX_OVERLAP_CAPTION_STRING, caption, LabelSize, OverlapCaptionFallbackText);
    MessageBoxW(dialog_, text, caption, MB_OK);
    return false;
}

std::wstring PageExceptionDialog::LineFromControls(const std::wstring& range) const
{
    std::vector<std::wstring> parts{range};
    if (listMode_) {
        for (int i = 0; i < featureCount_; ++i) parts.push_back(ComboText(ComboId(i)));
        return Joined(parts);
    }
    parts.push_back(ComboText(PAGEX_B_COMBO));
    if (featureA_ != nullptr) {
        parts.push_back(ComboText(PAGEX_A_COMBO));
        if (helper_.HasNoOnOffField() == 0)
            parts.push_back(IsDlgButtonChecked(dialog_, PAGEX_ONOFF_BOX) == BST_CHECKED ? OnLabelText : OffLabelText);
        // Radio B is the answer when neither A nor C is checked.
        int radio = IsDlgButtonChecked(dialog_, PAGEX_MODE_RADIO_A) == BST_CHECKED   ? PAGEX_MODE_RADIO_A
                    : IsDlgButtonChecked(dialog_, PAGEX_MODE_RADIO_C) == BST_CHECKED ? PAGEX_MODE_RADIO_C
                                                                                     : PAGEX_MODE_RADIO_B;
        parts.push_back(ComboText(radio));
    } else if (valueMap_ != nullptr) {
        parts.push_back(ComboText(PAGEX_VALUE_MAP_COMBO));
    }
    return Joined(parts);
}

// The range is normalised first; an empty or overlapping one goes in nowhere.
bool PageExceptionDialog::AddPageExceptionEntry(int index)
{
    std::wstring range = NormalizePageRanges(ComboText(PAGEX_RANGE_EDIT));
    int replaced = SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_GETCOUNT, 0, 0) > index ? index : -1;
    if (range.empty() || !CheckPageRangeOverlap(range, replaced)) {
        EnableWindow(GetDlgItem(dialog_, PAGEX_ADD_BUTTON), FALSE);
        return false;
    }
    LRESULT at = SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_INSERTSTRING, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(LineFromControls(range).c_str()));
    // The list box reports failure with a negative value. False tells the Replace command to keep
    // the old line.
    if (at < 0) return false;
    SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    return true;
}

void PageExceptionDialog::MoveLine(int by)
{
    int selected = SelectedLine();
    LRESULT count = SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_GETCOUNT, 0, 0);
    int target = selected + by;
    if (selected < 1 || target < 1 || target >= count) return;
    std::wstring line = LineText(selected);
    SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_INSERTSTRING, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(line.c_str()));
    SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_SETCURSEL, static_cast<WPARAM>(target), 0);
    UpdatePageExceptionButtons();
}

// Compares the chosen options pair by pair and flags a combo when the option of another one has a
// constraint against it. Each flag is cleared first, so the result depends just on the present
// choices. A combo without a choice stays unflagged.
void PageExceptionDialog::UpdateConflictFlags()
{
    if (!conflictCheck_) return;
    for (int i = 0; i < featureCount_; ++i) {
        conflictFlags_[i] = false;
        HWND combo = GetDlgItem(dialog_, ComboId(i));
        auto* mine = reinterpret_cast<OptionItem*>(SendMessageW(combo, CB_GETITEMDATA, SendMessageW(combo, CB_GETCURSEL, 0, 0), 0));
        for (int j = 0; j < featureCount_ && mine != nullptr && reinterpret_cast<LRESULT>(mine) != CB_ERR; ++j) {
            if (j == i) continue;
            HWND other = GetDlgItem(dialog_, ComboId(j));
            auto* theirs = reinterpret_cast<OptionItem*>(SendMessageW(other, CB_GETITEMDATA, SendMessageW(other, CB_GETCURSEL, 0, 0), 0));
            OptionConstraint* constraint = nullptr;
            if (theirs != nullptr && reinterpret_cast<LRESULT>(theirs) != CB_ERR &&
                theirs->FindConstraintAgainst(&constraint, features_[i], mine))
                conflictFlags_[i] = true;
        }
        // Repaints the combo whether or not its flag changed, since the entries are owner-drawn.
        InvalidateRect(combo, nullptr, TRUE);
    }
}

void PageExceptionDialog::UpdatePageExceptionButtons()
{
    bool lineSelected = SelectedLine() > 0;
    bool conflict = false;
    for (int i = 0; i < featureCount_; ++i) conflict = conflict || conflictFlags_[i];
    bool addable = !ComboText(PAGEX_RANGE_EDIT).empty() && !(conflictCheck_ && conflict);
    EnableWindow(GetDlgItem(dialog_, PAGEX_DELETE_BUTTON), lineSelected);
    EnableWindow(GetDlgItem(dialog_, PAGEX_ADD_BUTTON), addable);
    EnableWindow(GetDlgItem(dialog_, PAGEX_REPLACE_BUTTON), addable && lineSelected);
    EnableWindow(GetDlgItem(dialog_, PAGEX_UP_BUTTON), SelectedLine() > 1);
    EnableWindow(GetDlgItem(dialog_, PAGEX_DOWN_BUTTON),
                 lineSelected && SelectedLine() + 1 < SendDlgItemMessageW(dialog_, PAGEX_LIST, LB_GETCOUNT, 0, 0));
}

void PageExceptionDialog::UpdateOnOffBox()
{
    HWND combo = GetDlgItem(dialog_, PAGEX_B_COMBO);
    auto* option = reinterpret_cast<OptionItem*>(SendMessageW(combo, CB_GETITEMDATA, SendMessageW(combo, CB_GETCURSEL, 0, 0), 0));
    const wchar_t* name = option != nullptr && reinterpret_cast<LRESULT>(option) != CB_ERR ? option->GetOptionName() : nullptr;
    bool enabled = name != nullptr && TextEquals(name, OnOffEnableOptionAName) && TextEquals(name, OnOffEnableOptionBName);
    EnableWindow(GetDlgItem(dialog_, PAGEX_ONOFF_BOX), enabled);
    // The tick is removed along with the enabling, so that LineFromControls writes OffLabelText
    // for a box the user can no longer reach.
    if (!enabled) CheckDlgButton(dialog_, PAGEX_ONOFF_BOX, BST_UNCHECKED);
}

void PageExceptionDialog::SavePageExceptionList()
{
    std::vector<std::wstring> shown = GetLines();
    std::vector<PageExceptionLine> lines;
    for (size_t n = 0; n < shown.size(); ++n) {
        std::vector<std::wstring> parts = SplitPageExceptionLine(shown[n]);
        PageExceptionLine line;
        line.range = n == 0 ? std::wstring() : parts[0];
        if (listMode_) {
            // Splitting gives at least one part, so skipping the range is valid even for an empty
            // line.
            line.labels.assign(parts.begin() + 1, parts.end());
        } else {
            if (parts.size() > 1) line.labels.push_back(parts[1]);
            if (parts.size() > 2) line.labels.push_back(parts[2]);
            size_t mode = helper_.HasNoOnOffField() != 0 ? 3 : 4;
            line.on = helper_.HasNoOnOffField() == 0 && parts.size() > 3 && parts[3] == OnLabelText;
            if (parts.size() > mode) {
                // Compared with the radio captions, the same texts that were put into the line. A
                // text matching neither A nor B is saved as the third mode.
                line.pageMode = parts[mode] == ComboText(PAGEX_MODE_RADIO_A)   ? PageModeA
                                : parts[mode] == ComboText(PAGEX_MODE_RADIO_B) ? PageModeB
                                                                                : PageModeC;
            }
        }
        lines.push_back(line);
    }
    PageExceptionHeader header;
    header.text = ComboText(PAGEX_HEADER_EDIT);
    header.switchOn = IsDlgButtonChecked(dialog_, PAGEX_HEADER_SWITCH) == BST_CHECKED;
    (void)helper_.SavePageExceptionLines(lines, header);
    auto* feature = dynamic_cast<Feature*>(context_->ContextFindFeature(PageExceptionFeatureName));
    if (feature == nullptr) return;
    int32_t wanted = lines.size() > 1 ? 1 : 0;
    bool unchanged = feature->GetNodeValue() == wanted;
    (void)feature->SelectOptionByValue(wanted, SelectUserChange);
    // The list changed even where the feature did not: the sheet and the preset selector hear of it.
    if (unchanged) context_->NotifyFeatureChanged(feature, 0);
}

// Nothing in the dialog selects these features; should anything have, they go back with a host
// write, so the model and the host stay in step.
void PageExceptionDialog::RestoreFeatures()
{
    if (featureB_ != nullptr && featureB_->GetNodeValue() != valueB_) (void)featureB_->SelectOptionByValue(valueB_, SelectReset);
    if (featureA_ != nullptr && featureA_->GetNodeValue() != valueA_) (void)featureA_->SelectOptionByValue(valueA_, SelectReset);
}

// ---- Drawing ---------------------------------------------------------------------------------

void PageExceptionDialog::DrawLine(const DRAWITEMSTRUCT* item)
{
    // An empty list box asks for its focus to be drawn with this item number, and there is no line
    // to read.
    if (item->itemID == static_cast<UINT>(-1)) return;
    HDC dc = item->hDC;
    RECT rect = item->rcItem;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    // DrawFocusRect inverts pixels, so a second call on the same rectangle removes the first. A
    // pure focus change therefore needs no repainting of the line.
    if (item->itemAction == ODA_FOCUS) {
        DrawFocusRect(dc, &rect);
        return;
    }
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // The default line is set apart by the italic font. The earlier font is kept, to be selected
    // again before returning.
    HGDIOBJ old = SelectObject(dc, context_->GetUiFont(item->itemID == 0 ? UiFontItalic : UiFontDefault));
    std::vector<std::wstring> parts = SplitPageExceptionLine(LineText(static_cast<int>(item->itemID)));
    int columns = header_ != nullptr ? header_->GetHeaderColumnCount() : 0;
    // Column 0 is the leftmost: the range, then the values in their order.
    for (size_t i = 0; i < parts.size(); ++i) {
        int x = rect.left, width = rect.right - rect.left;
        if (columns > 0) {
            int column = static_cast<int>(i) < columns ? static_cast<int>(i) : columns - 1;
            header_->GetHeaderColumnAt(column, &x, &width);
            // Parts beyond the last column have no cell and are not drawn.
            if (static_cast<int>(i) >= columns) break;
        }
        RECT cell = {x + CellPadding, rect.top, x + width - CellPadding, rect.bottom};
        DrawTextW(dc, parts[i].c_str(), static_cast<int>(parts[i].size()), &cell,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    if ((item->itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &rect);
}

void PageExceptionDialog::DrawArrowButton(const DRAWITEMSTRUCT* item)
{
    bool up = item->CtlID == PAGEX_UP_BUTTON;
    // The arrow is shown pressed only while the button is held down and has the focus. The
    // disabled picture replaces either of the other two.
    bool pressed = (item->itemState & ODS_SELECTED) != 0 && (item->itemState & ODS_FOCUS) != 0;
    UINT id = up ? (pressed ? UpArrowPressedBitmap : UpArrowBitmap) : (pressed ? DownArrowPressedBitmap : DownArrowBitmap);
    if ((item->itemState & ODS_DISABLED) != 0) id = up ? UpArrowDisabledBitmap : DownArrowDisabledBitmap;
    // With a null instance, LoadBitmapW takes the picture from the system's own set. If it cannot
    // be loaded, nothing is painted.
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(id));
    if (bitmap == nullptr) return;
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    // Stretches the bitmap over the whole button, whatever size the dialog font has given it.
    StretchBlt(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right - item->rcItem.left,
               item->rcItem.bottom - item->rcItem.top, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The bitmap has to leave the memory context before it is deleted, as GDI does not delete a
    // bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}
