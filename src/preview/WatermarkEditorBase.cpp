#include "preview/WatermarkEditorBase.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "model/DialogResourceFinder.h"
#include "model/ModelTexts.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkItem.h"
#include "preview/WatermarkPageController.h"
#include "preview/WatermarkRecord.h"
#include "preview/WatermarkTexts.h"
#include "view/PageServices.h"
#include "view/ViewContext.h"

namespace {

constexpr int SmallFieldLimit = 3;
constexpr size_t FieldTextSize = 32;
constexpr size_t FaceTextSize = 64;
constexpr size_t LabelTextSize = 34;     // labels of the range message: at most 33 characters
constexpr size_t RangeTextSize = 31;     // the message's own words: at most 30 characters
constexpr size_t MessageSize = 256;
constexpr int GreyTickFrequency = 4;
constexpr int AngleTickFrequency = 5;
constexpr int PercentMaximum = 100;
constexpr int FullLevel = 255;
constexpr int ItalicShift = 16;
constexpr LPARAM StyleWeightMask = 0xFFFF;

LPARAM StyleData(int weight, int italic) { return (weight & StyleWeightMask) | (static_cast<LPARAM>(italic != 0) << ItalicShift); }

void ApplyStyleData(WatermarkItem* item, LRESULT data)
{
    item->SetWatermarkWeight(static_cast<int>(data & StyleWeightMask));
    item->SetWatermarkItalic(static_cast<int>((data >> ItalicShift) & 1));
}

// The grey level shown as a percentage of black, rounded.
int GreyPercentOf(int level) { return ((FullLevel - level) * PercentMaximum + FullLevel / 2) / FullLevel; }

void LimitText(HWND dialog, int id, int limit) { SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0); }

void SetUpDown(HWND dialog, int id, int minimum, int maximum, int position)
{
    SendDlgItemMessageW(dialog, id, UDM_SETRANGE32, static_cast<WPARAM>(minimum), maximum);
    SendDlgItemMessageW(dialog, id, UDM_SETPOS32, 0, position);
}

void SetTrackbar(HWND dialog, int id, int maximum, int frequency, int position)
{
    SendDlgItemMessageW(dialog, id, TBM_SETRANGE, TRUE, MAKELPARAM(0, maximum));
    SendDlgItemMessageW(dialog, id, TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
    SendDlgItemMessageW(dialog, id, TBM_SETPOS, TRUE, position);
}

void ShowControls(HWND dialog, std::initializer_list<int> ids, bool show)
{
    for (int id : ids) ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

struct FamilyFill {
    HWND combo;
    WatermarkPageController* controller;
    std::set<std::wstring> seen;
};

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    auto* fill = reinterpret_cast<FamilyFill*>(data);
    const wchar_t* name = font->lfFaceName;
    // Vertical faces ('@') are no choice for a line of text.
    if (name[0] == L'@' || !fill->seen.insert(name).second) return 1;
    bool trueType = (type & TRUETYPE_FONTTYPE) != 0;
    if (!trueType && fill->controller->SubstituteFaceName(name, nullptr, 0) == 0) return 1;
    LRESULT index = SendMessageW(fill->combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (index >= 0) SendMessageW(fill->combo, CB_SETITEMDATA, static_cast<WPARAM>(index), trueType ? 1 : 0);
    return 1;
}

void AddFaceOnce(HWND combo, const wchar_t* face)
{
    if (face[0] == L'\0' || SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face)) != CB_ERR)
        return;
    LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
    if (index >= 0) SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), 0);
}

struct StyleFill {
    HWND combo;
    std::set<std::wstring> seen;
};

int CALLBACK AddStyle(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    auto* fill = reinterpret_cast<StyleFill*>(data);
    if ((type & TRUETYPE_FONTTYPE) == 0) return 1;
    const auto* full = reinterpret_cast<const ENUMLOGFONTW*>(font);
    const wchar_t* style = full->elfStyle;
    if (style[0] == L'\0' || !fill->seen.insert(style).second) return 1;
    LRESULT index = SendMessageW(fill->combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    if (index >= 0)
        SendMessageW(fill->combo, CB_SETITEMDATA, static_cast<WPARAM>(index), StyleData(font->lfWeight, font->lfItalic));
    return 1;
}

void AddStyle(HWND combo, const wchar_t* name, int weight, int italic)
{
    LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (index >= 0) SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), StyleData(weight, italic));
}

} // namespace

int IsNumberText(const wchar_t* text)
{
    if (text == nullptr) return 0;
    const wchar_t* c = text;
    if (*c == L'-') ++c;
    int digits = 0, points = 0;
    for (; *c != L'\0'; ++c) {
        if (*c == L'.') {
            if (++points > 1) return 0;
        } else if (*c >= L'0' && *c <= L'9') {
            ++digits;
        } else {
            return 0;
        }
    }
    return digits > 0 ? 1 : 0;
}

int IsBlankText(const wchar_t* text)
{
    if (text == nullptr) return 1;
    for (const wchar_t* c = text; *c != L'\0'; ++c)
        if (*c != L' ') return 0;
    return 1;
}

void StripMnemonics(wchar_t* text)
{
    if (text == nullptr) return;
    wchar_t* out = text;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        if (*c == L'&') {
            if (c[1] != L'&') continue;
            ++c; // a doubled ampersand stands for one
        }
        *out++ = *c;
    }
    *out = L'\0';
}

bool ReadFieldNumber(HWND dialog, int id, bool isSigned, int* value)
{
    wchar_t text[FieldTextSize] = {};
    GetDlgItemTextW(dialog, id, text, FieldTextSize);
    const wchar_t* digits = isSigned && text[0] == L'-' ? text + 1 : text;
    size_t length = TextLength(digits);
    if (length == 0 || length > 9 || wcsspn(digits, L"0123456789") != length) return false;
    *value = static_cast<int>(wcstol(text, nullptr, 10));
    return true;
}

WatermarkEditorBase::WatermarkEditorBase(WatermarkItem* item, WatermarkPageController* controller)
    : item_(item), controller_(controller)
{
    if (!CHECK_ARG(item != nullptr && controller != nullptr)) return;
    inch_ = item->GetWatermarkInch();
    SetCopy(controller->CreateWatermarkItem(item->GetOptionItemValue()));
}

WatermarkEditorBase::~WatermarkEditorBase() { delete copy_; }

void WatermarkEditorBase::SetCopy(WatermarkItem* copy)
{
    delete copy_;
    copy_ = copy;
    if (copy_ != nullptr) copy_->WatermarkCopyFrom(item_);
}

int WatermarkEditorBase::ReadWatermarkFields(int* badField)
{
    if (!CHECK_ARG(badField != nullptr) || copy_ == nullptr || dialog_ == nullptr) return 0;
    *badField = 0;
    auto bad = [badField](int id) {
        if (*badField == 0) *badField = id;
    };
    wchar_t text[WatermarkItem::TextSize] = {};
    GetDlgItemTextW(dialog_, WATERMARK_TEXT_EDIT, text, WatermarkItem::TextSize);
    copy_->SetWatermarkText(text);
    wchar_t face[WatermarkItem::FaceSize] = {};
    GetDlgItemTextW(dialog_, WATERMARK_FAMILY_COMBO, face, WatermarkItem::FaceSize);
    copy_->SetWatermarkFace(face[0] != L'\0' ? face : WatermarkFallbackFaceName);

    int value = 0;
    bool sizeRead = ReadFieldNumber(dialog_, WATERMARK_SIZE_EDIT, false, &value);
    if (sizeRead) copy_->SetWatermarkHeight(value);
    if (!sizeRead || value < copy_->MinFontSize() || value > copy_->MaxFontSize()) bad(WATERMARK_SIZE_EDIT);

    // No style chosen, or none offered: the weight and slant stay as they are.
    LRESULT style = SendDlgItemMessageW(dialog_, WATERMARK_STYLE_COMBO, CB_GETCURSEL, 0, 0);
    LRESULT data = style != CB_ERR ? SendDlgItemMessageW(dialog_, WATERMARK_STYLE_COMBO, CB_GETITEMDATA, style, 0) : CB_ERR;
    if (data != CB_ERR) ApplyStyleData(copy_, data);

    bool angleRead = ReadFieldNumber(dialog_, WATERMARK_ANGLE_EDIT, true, &value);
    if (angleRead && value >= copy_->MinAngle() && value <= copy_->MaxAngle())
        copy_->SetWatermarkAngle(value);
    else
        bad(WATERMARK_ANGLE_EDIT);

    if (controller_->IsWatermarkSwitchOn() == 0) {
        // Not every level has a percentage of its own: the level stays while its percentage is shown, so
        // an unchanged watermark is not stored again a level lighter or darker and without its colour.
        if (ReadFieldNumber(dialog_, WATERMARK_GREY_EDIT, false, &value) && value <= PercentMaximum) {
            if (value != GreyPercentOf(copy_->GetWatermarkRed())) copy_->SetWatermarkGreyPercent(value);
        } else
            bad(WATERMARK_GREY_EDIT);
    } else {
        const int colourIds[] = {WATERMARK_RED_EDIT, WATERMARK_GREEN_EDIT, WATERMARK_BLUE_EDIT};
        for (int i = 0; i < 3; ++i) {
            bool read = ReadFieldNumber(dialog_, colourIds[i], false, &value);
            if (!read || value < copy_->MinColour() || value > copy_->MaxColour()) {
                bad(colourIds[i]);
                continue;
            }
            if (i == 0) copy_->SetWatermarkRed(value);
            if (i == 1) copy_->SetWatermarkGreen(value);
            if (i == 2) copy_->SetWatermarkBlue(value);
        }
    }
    return *badField == 0 ? 1 : 0;
}

void WatermarkEditorBase::SelectField(HWND dialog, int id)
{
    HWND field = GetDlgItem(dialog, id);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
}

int WatermarkEditorBase::ShowRangeMessage(HWND dialog, int id, int labelId, int minimum, int maximum)
{
    wchar_t first[RangeTextSize] = {}, between[RangeTextSize] = {}, conjunction[RangeTextSize] = {};
    controller_->LoadPageString(WATERMARK_RANGE_FIRST_STRING, first, RangeTextSize);
    controller_->LoadPageString(WATERMARK_RANGE_AND_STRING, conjunction, RangeTextSize);
    controller_->LoadPageString(WATERMARK_RANGE_BETWEEN_STRING, between, RangeTextSize);
    wchar_t label[LabelTextSize] = {};
    GetDlgItemTextW(dialog, labelId, label, LabelTextSize);
    StripMnemonics(label);
    wchar_t message[MessageSize] = {};
    FormatText(message, MessageSize, FieldRangeMessageFormat, first[0] != L'\0' ? first : RangeFallbackText3, label,
               between[0] != L'\0' ? between : RangeFallbackText1, minimum,
               conjunction[0] != L'\0' ? conjunction : RangeFallbackText2, maximum);
    return ShowFieldError(dialog, id, message);
}

int WatermarkEditorBase::ShowFieldError(HWND dialog, int id, const wchar_t* message)
{
    wchar_t caption[RangeTextSize] = {};
    controller_->LoadPageString(WATERMARK_ERROR_CAPTION_STRING, caption, RangeTextSize);
    MessageBoxW(dialog, message, caption[0] != L'\0' ? caption : ErrorCaptionText, MB_ICONERROR);
    SelectField(dialog, id);
    return 1;
}

int WatermarkEditorBase::ValidateWatermarkField(HWND dialog, int id)
{
    const WatermarkItem* limits = copy_;
    if (limits == nullptr) return 0;
    switch (id) {
    case WATERMARK_SIZE_EDIT:
        return ShowRangeMessage(dialog, id, WATERMARK_SIZE_LABEL, limits->MinFontSize(), limits->MaxFontSize());
    case WATERMARK_ANGLE_EDIT:
        return ShowRangeMessage(dialog, id, WATERMARK_ANGLE_LABEL, limits->MinAngle(), limits->MaxAngle());
    case WATERMARK_RED_EDIT:
        return ShowRangeMessage(dialog, id, WATERMARK_RED_LABEL, limits->MinColour(), limits->MaxColour());
    case WATERMARK_GREEN_EDIT:
        return ShowRangeMessage(dialog, id, WATERMARK_GREEN_LABEL, limits->MinColour(), limits->MaxColour());
    case WATERMARK_BLUE_EDIT:
        return ShowRangeMessage(dialog, id, WATERMARK_BLUE_LABEL, limits->MinColour(), limits->MaxColour());
    case WATERMARK_GREY_EDIT:
        return ShowRangeMessage(dialog, id, WATERMARK_GREY_LABEL, 0, PercentMaximum);
    case WATERMARK_TEXT_EDIT: {
        wchar_t message[MessageSize] = {};
        controller_->LoadPageString(WATERMARK_TEXT_TOO_LONG_STRING, message, MessageSize);
        return ShowFieldError(dialog, id, message[0] != L'\0' ? message : TextTooLongText);
    }
    default:
        return 0;
    }
}

void WatermarkEditorBase::FillWatermarkFields(HWND dialog)
{
    dialog_ = dialog;
    if (copy_ == nullptr) return;
    FillFontFamilyCombo(dialog);
    LimitText(dialog, WATERMARK_TEXT_EDIT, controller_->GetWatermarkTextLimit());
    SetDlgItemTextW(dialog, WATERMARK_TEXT_EDIT, copy_->GetWatermarkText());

    LimitText(dialog, WATERMARK_SIZE_EDIT, SmallFieldLimit);
    SetDlgItemInt(dialog, WATERMARK_SIZE_EDIT, static_cast<UINT>(copy_->GetWatermarkHeight()), FALSE);
    SetUpDown(dialog, WATERMARK_SIZE_UPDOWN, copy_->MinFontSize(), copy_->MaxFontSize(), copy_->GetWatermarkHeight());

    int angle = copy_->GetWatermarkAngle();
    LimitText(dialog, WATERMARK_ANGLE_EDIT, SmallFieldLimit);
    SetDlgItemInt(dialog, WATERMARK_ANGLE_EDIT, static_cast<UINT>(angle), TRUE);
    SetUpDown(dialog, WATERMARK_ANGLE_UPDOWN, copy_->MinAngle(), copy_->MaxAngle(), angle);
    SetTrackbar(dialog, WATERMARK_ANGLE_TRACKBAR, copy_->MaxAngle() - copy_->MinAngle(), AngleTickFrequency,
                angle - copy_->MinAngle());

    if (controller_->IsWatermarkSwitchOn() != 0) {
        ShowControls(dialog, {WATERMARK_GREY_UPDOWN, WATERMARK_GREY_TRACKBAR, WATERMARK_GREY_LABEL, WATERMARK_GREY_EDIT,
                              WATERMARK_GREY_WHITE_END, WATERMARK_GREY_BLACK_END}, false);
        const int edits[] = {WATERMARK_RED_EDIT, WATERMARK_GREEN_EDIT, WATERMARK_BLUE_EDIT};
        const int upDowns[] = {WATERMARK_RED_UPDOWN, WATERMARK_GREEN_UPDOWN, WATERMARK_BLUE_UPDOWN};
        const int levels[] = {copy_->GetWatermarkRed(), copy_->GetWatermarkGreen(), copy_->GetWatermarkBlue()};
        for (int i = 0; i < 3; ++i) {
            LimitText(dialog, edits[i], SmallFieldLimit);
            SetDlgItemInt(dialog, edits[i], static_cast<UINT>(levels[i]), FALSE);
            SetUpDown(dialog, upDowns[i], copy_->MinColour(), copy_->MaxColour(), levels[i]);
        }
        return;
    }
    ShowControls(dialog, {WATERMARK_COLOUR_GROUP_LABEL, WATERMARK_COLOUR_BUTTON, WATERMARK_RED_LABEL, WATERMARK_RED_UPDOWN,
                          WATERMARK_RED_EDIT, WATERMARK_BLUE_EDIT, WATERMARK_BLUE_UPDOWN, WATERMARK_BLUE_LABEL,
                          WATERMARK_GREEN_EDIT, WATERMARK_GREEN_UPDOWN, WATERMARK_GREEN_LABEL}, false);
    // Only the working copy turns grey: Cancel leaves the watermark as it was.
    copy_->MakeWatermarkGrey();
    int percent = GreyPercentOf(copy_->GetWatermarkRed());
    LimitText(dialog, WATERMARK_GREY_EDIT, SmallFieldLimit);
    SetDlgItemInt(dialog, WATERMARK_GREY_EDIT, static_cast<UINT>(percent), FALSE);
    SetUpDown(dialog, WATERMARK_GREY_UPDOWN, 0, PercentMaximum, percent);
    SetTrackbar(dialog, WATERMARK_GREY_TRACKBAR, PercentMaximum, GreyTickFrequency, percent);
}

void WatermarkEditorBase::FillFontFamilyCombo(HWND dialog)
{
    HWND combo = GetDlgItem(dialog, WATERMARK_FAMILY_COMBO);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    FamilyFill fill{combo, controller_, {}};
    HDC dc = GetDC(dialog);
    EnumFontFamiliesW(dc, nullptr, AddFamily, reinterpret_cast<LPARAM>(&fill));
    ReleaseDC(dialog, dc);
    for (int id : {WATERMARK_FACE_A_STRING, WATERMARK_FACE_B_STRING, WATERMARK_FACE_C_STRING}) {
        wchar_t face[FaceTextSize] = {};
        controller_->LoadPageString(id, face, FaceTextSize);
        AddFaceOnce(combo, face);
    }
    // A stored face this system lacks stays the watermark's face: it is offered, not replaced.
    if (copy_ != nullptr) AddFaceOnce(combo, copy_->GetWatermarkFace());
    LRESULT index = copy_ != nullptr ? SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(copy_->GetWatermarkFace()))
                                     : CB_ERR;
    SendMessageW(combo, CB_SETCURSEL, index != CB_ERR ? static_cast<WPARAM>(index) : 0, 0);
    FillFontStyleCombo(dialog);
}

void WatermarkEditorBase::FillFontStyleCombo(HWND dialog)
{
    HWND combo = GetDlgItem(dialog, WATERMARK_STYLE_COMBO);
    wchar_t face[FaceTextSize] = {};
    GetDlgItemTextW(dialog, WATERMARK_FAMILY_COMBO, face, LF_FACESIZE);
    wchar_t partner[FaceTextSize] = {};
    if (controller_->SubstituteFaceName(face, partner, FaceTextSize) != 0 && partner[0] != L'\0')
        CopyText(face, FaceTextSize, partner);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    StyleFill fill{combo, {}};
    HDC dc = GetDC(dialog);
    if (face[0] != L'\0') EnumFontFamiliesW(dc, face, AddStyle, reinterpret_cast<LPARAM>(&fill));
    ReleaseDC(dialog, dc);
    // A face the system names no styles for still offers the four every face can be drawn in.
    if (SendMessageW(combo, CB_GETCOUNT, 0, 0) <= 0) {
        AddStyle(combo, RegularStyleText, FW_NORMAL, 0);
        AddStyle(combo, BoldStyleText, FW_BOLD, 0);
        AddStyle(combo, ItalicStyleText, FW_NORMAL, 1);
        AddStyle(combo, BoldItalicStyleText, FW_BOLD, 1);
    }
    SelectWatermarkStyle(dialog);
}

void WatermarkEditorBase::SelectWatermarkStyle(HWND dialog)
{
    if (copy_ == nullptr) return;
    HWND combo = GetDlgItem(dialog, WATERMARK_STYLE_COMBO);
    LPARAM wanted = StyleData(copy_->GetWatermarkWeight(), copy_->GetWatermarkItalic());
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == wanted) {
            SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    }
    if (count <= 0) return;
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    LRESULT data = SendMessageW(combo, CB_GETITEMDATA, 0, 0);
    if (data != CB_ERR) ApplyStyleData(copy_, data);
}

int WatermarkEditorBase::ChooseWatermarkColor(HWND dialog)
{
    COLORREF custom[WatermarkPageController::CustomColourCount] = {};
    controller_->ReadCustomColours(custom);
    CHOOSECOLORW choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = dialog;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    int levels[3] = {};
    const int edits[] = {WATERMARK_RED_EDIT, WATERMARK_GREEN_EDIT, WATERMARK_BLUE_EDIT};
    for (int i = 0; i < 3; ++i) {
        if (!ReadFieldNumber(dialog, edits[i], false, &levels[i]) || levels[i] > 255) levels[i] = 0;
    }
    choose.rgbResult = RGB(levels[0], levels[1], levels[2]);
    // The driver's template, when it has one: its module and id are enough, it needs no
    // procedure of its own.
    ViewContext* context = controller_->GetViewContext();
    PageServices* services = context != nullptr ? context->GetPageServices() : nullptr;
    DialogResourceFinder* finder = services != nullptr ? services->GetDialogResourceFinder() : nullptr;
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    HWND owner = nullptr;
    if (finder != nullptr)
        (void)finder->FindDialogResource(ColourChooserDialogName, &module, &templateId, &procedure, &owner);
    if (module != nullptr && templateId != 0) {
        choose.hInstance = reinterpret_cast<HWND>(module);
        choose.lpTemplateName = MAKEINTRESOURCEW(templateId);
        choose.Flags |= CC_ENABLETEMPLATE;
    }
    BOOL chosen = ChooseColorW(&choose);
    if (!chosen && (choose.Flags & CC_ENABLETEMPLATE) != 0 && CommDlgExtendedError() != 0) {
        // A template the system's chooser cannot use: the chooser's own one.
        choose.Flags &= ~static_cast<DWORD>(CC_ENABLETEMPLATE);
        chosen = ChooseColorW(&choose);
    }
    if (!chosen) return 0;
    if (Failed(controller_->WriteCustomColours(custom)))
        ReportError(ResultLetteredNotWritten, L"custom colours not stored");
    SetDlgItemInt(dialog, WATERMARK_RED_EDIT, GetRValue(choose.rgbResult), FALSE);
    SetDlgItemInt(dialog, WATERMARK_GREEN_EDIT, GetGValue(choose.rgbResult), FALSE);
    SetDlgItemInt(dialog, WATERMARK_BLUE_EDIT, GetBValue(choose.rgbResult), FALSE);
    return 1;
}

int WatermarkEditorBase::FinishWatermarkEdit(bool cancel, int* badField)
{
    if (!CHECK_ARG(badField != nullptr)) return IDCANCEL;
    *badField = 0;
    if (cancel || copy_ == nullptr) return IDCANCEL;
    if (ReadWatermarkFields(badField) == 0) return 0;
    // The stored record has a limit: a text that needs many escapes does not fit.
    if (WatermarkRecordLength(copy_) > WatermarkRecordMaxLength) {
        *badField = WATERMARK_TEXT_EDIT;
        return 0;
    }
    // Unchanged, or the same as another watermark: nothing to store.
    if (controller_->IsWatermarkInList(copy_) != 0) return IDCANCEL;
    item_->WatermarkCopyFrom(copy_);
    return IDOK;
}
