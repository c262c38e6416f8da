#include "pages/CustomSizeDialog.h"

#include <commctrl.h>

#include <new>

#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/MeasureHelper.h"
#include "model/MeasureTexts.h"
#include "model/ModelNames.h"
#include "pages/PaperPageIds.h"
#include "pages/PaperTexts.h"
#include "pages/SettingsDialogServices.h"
#include "view/PageServices.h"
#include "view/ViewContext.h"

namespace {

constexpr UINT CustomSizeNoticeMessage = WM_USER + 10;
constexpr int UnitsCompareSize = 21;
constexpr size_t ValueTextSize = 33;
constexpr size_t LimitTextSize = 64;

CustomSizeDialog* DialogObject(HWND dialog)
{
    return reinterpret_cast<CustomSizeDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

} // namespace

uint32_t StoredSizeToHundredthsOfInch(uint32_t value)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(value) * InchStepScale * 2 + CustomSizeUnitsPerInch) /
                                 (2 * CustomSizeUnitsPerInch));
}

uint32_t StoredLimitToHundredthsOfInch(uint32_t value)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(value) * InchStepScale / CustomSizeUnitsPerInch);
}

int32_t StoredSizeToMillimetres(uint32_t value)
{
    return static_cast<int32_t>((static_cast<uint64_t>(value) + CustomSizeUnitsPerMillimetre / 2) /
                                CustomSizeUnitsPerMillimetre);
}

uint32_t HundredthsOfInchToStoredSize(uint32_t hundredths)
{
    uint64_t stored = static_cast<uint64_t>(hundredths) * CustomSizeUnitsPerInch / InchStepScale;
    return stored > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(stored);
}

uint32_t MillimetresToStoredSize(uint32_t millimetres)
{
    uint64_t stored = static_cast<uint64_t>(millimetres) * CustomSizeUnitsPerMillimetre;
    return stored > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(stored);
}

CustomSizeDialog::CustomSizeDialog(HWND dialog, ViewContext* context)
    : context_(context), services_(DialogServicesOf(context)), dialog_(dialog)
{
    measure_ = new (std::nothrow) MeasureHelper(services_ != nullptr ? services_->GetFeatureModel() : nullptr);
}

CustomSizeDialog::~CustomSizeDialog() { delete measure_; }

INT_PTR CALLBACK CustomSizeDialog::CustomSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnCustomSizeInit(dialog, lParam);
        return TRUE;
    case WM_COMMAND:
        if (CustomSizeDialog* object = DialogObject(dialog))
            object->OnCustomSizeCommand(LOWORD(wParam), HIWORD(wParam));
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_VSCROLL:
        if (CustomSizeDialog* object = DialogObject(dialog))
            object->OnCustomSizeScroll(reinterpret_cast<HWND>(lParam), static_cast<short>(HIWORD(wParam)));
        return TRUE;
    case WM_DESTROY:
        delete DialogObject(dialog);
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}

// The object goes into the dialog's data last: the texts set while it is made store nothing.
void CustomSizeDialog::OnCustomSizeInit(HWND dialog, LPARAM parameter)
{
    auto* context = reinterpret_cast<ViewContext*>(parameter);
    if (context == nullptr) return;
    auto* object = new (std::nothrow) CustomSizeDialog(dialog, context);
    if (object == nullptr) return;
    int units = object->services_ != nullptr ? object->services_->GetCustomSizeUnitCode() : CUSTOMSIZE_INCH_RADIO;
    object->SetUnit(units != CUSTOMSIZE_MILLIMETRE_RADIO);
    SendDlgItemMessageW(dialog, CUSTOMSIZE_WIDTH_EDIT, EM_LIMITTEXT, CustomSizeEditLimit, 0);
    SendDlgItemMessageW(dialog, CUSTOMSIZE_HEIGHT_EDIT, EM_LIMITTEXT, CustomSizeEditLimit, 0);
    object->LoadCustomSizeSettings();
    object->ShowCustomSizeLimits();
    object->ShowCustomSizeValues();

    SendDlgItemMessageW(dialog, CUSTOMSIZE_NAME_EDIT, EM_LIMITTEXT, CustomSizeNameLimit, 0);
    auto* paper = dynamic_cast<Feature*>(context->ContextFindFeature(PaperSizeFeatureName));
    wchar_t name[CustomSizeNameLimit + 1] = {};
    CopyText(name, CustomSizeNameLimit + 1, paper != nullptr ? paper->GetCurrentOptionLabel() : nullptr);
    SetDlgItemTextW(dialog, CUSTOMSIZE_NAME_EDIT, name);
    PageServices* pages = context->GetPageServices();
    ShowWindow(GetDlgItem(dialog, CUSTOMSIZE_HELP_BUTTON), pages != nullptr && pages->HasHelpFile() ? SW_SHOW : SW_HIDE);
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(object));
}

int32_t CustomSizeDialog::ReadCoded(wchar_t code, int32_t fallback) const
{
    FeatureModel* model = services_ != nullptr ? services_->GetFeatureModel() : nullptr;
    HostCallbacks* host = model != nullptr ? model->GetHostCallbacks() : nullptr;
    int32_t value = fallback;
    if (host == nullptr || Failed(host->HostGetCodedNumber(code, &value, 0))) return fallback;
    return value;
}

// The host's numbers are outside input: a negative one counts as 0.
void CustomSizeDialog::LoadCustomSizeSettings()
{
    auto coded = [this](wchar_t code) {
        int32_t value = ReadCoded(code, 0);
        return value > 0 ? static_cast<uint32_t>(value) : 0u;
    };
    width_ = coded(CustomWidthCode);
    height_ = coded(CustomHeightCode);
    const wchar_t codes[4] = {CustomWidthMinimumCode, CustomWidthMaximumCode, CustomHeightMinimumCode,
                              CustomHeightMaximumCode};
    for (int i = 0; i < 4; ++i) {
        limits_[i] = coded(codes[i]);
        millimetreLimits_[i] = StoredSizeToMillimetres(limits_[i]);
        inchLimits_[i] = StoredLimitToHundredthsOfInch(limits_[i]);
    }
}

bool CustomSizeDialog::InchView() const { return inch_; }

void CustomSizeDialog::ShowCustomSizeLimits()
{
    const int texts[2] = {CUSTOMSIZE_WIDTH_LIMITS, CUSTOMSIZE_HEIGHT_LIMITS};
    const int upDowns[2] = {CUSTOMSIZE_WIDTH_UPDOWN, CUSTOMSIZE_HEIGHT_UPDOWN};
    for (int i = 0; i < 2; ++i) {
        wchar_t text[LimitTextSize] = {};
        int low = 0, high = 0;
        if (InchView()) {
            wchar_t from[ValueTextSize] = {}, to[ValueTextSize] = {};
            FormatDecimalText(from, ValueTextSize, inchLimits_[2 * i] / InchStepScale, inchLimits_[2 * i] % InchStepScale,
                              DecimalSeparatorText, 2);
            FormatDecimalText(to, ValueTextSize, inchLimits_[2 * i + 1] / InchStepScale,
                              inchLimits_[2 * i + 1] % InchStepScale, DecimalSeparatorText, 2);
            FormatText(text, LimitTextSize, InchRangeFormat, from, to);
            low = static_cast<int>(inchLimits_[2 * i]);
            high = static_cast<int>(inchLimits_[2 * i + 1]);
        } else {
            FormatText(text, LimitTextSize, MillimetreRangeFormat, millimetreLimits_[2 * i], millimetreLimits_[2 * i + 1]);
            low = millimetreLimits_[2 * i];
            high = millimetreLimits_[2 * i + 1];
        }
        SetDlgItemTextW(dialog_, texts[i], text);
        SendDlgItemMessageW(dialog_, upDowns[i], UDM_SETRANGE32, low, high);
    }
}

// The dialog's own text changes pass the edit's change handler without storing twice.
void CustomSizeDialog::ShowValue(int editId, uint32_t stored)
{
    bool width = editId == CUSTOMSIZE_WIDTH_EDIT;
    wchar_t text[ValueTextSize] = {};
    uint32_t position = 0;
    if (InchView()) {
        position = StoredSizeToHundredthsOfInch(stored);
        FormatDecimalText(text, ValueTextSize, position / InchStepScale, position % InchStepScale, DecimalSeparatorText, 2);
    } else {
        position = static_cast<uint32_t>(StoredSizeToMillimetres(stored));
        FormatText(text, ValueTextSize, WholeNumberFormat, static_cast<int>(position));
    }
    SetDlgItemTextW(dialog_, editId, text);
    SendDlgItemMessageW(dialog_, width ? CUSTOMSIZE_WIDTH_UPDOWN : CUSTOMSIZE_HEIGHT_UPDOWN, UDM_SETPOS32, 0,
                        static_cast<LPARAM>(position));
}

void CustomSizeDialog::ShowCustomSizeValues()
{
    // Each shown text is stored again through the change handler, as a user's typing would be.
    ShowValue(CUSTOMSIZE_WIDTH_EDIT, width_);
    ShowValue(CUSTOMSIZE_HEIGHT_EDIT, height_);
}

bool CustomSizeDialog::ReadShownValue(int editId, uint32_t* value) const
{
    wchar_t text[ValueTextSize] = {};
    GetDlgItemTextW(dialog_, editId, text, static_cast<int>(ValueTextSize));
    int ok = 0;
    // Millimetres are whole numbers: a separator there makes the text no number.
    *value = ParseDecimalText(text, InchView() ? 2 : 0, InchView() ? DecimalSeparatorText[0] : L'\0', &ok);
    return ok != 0;
}

void CustomSizeDialog::OnSizeChange(bool width)
{
    bool& ignore = width ? ignoreWidthChange_ : ignoreHeightChange_;
    if (ignore) {
        ignore = false;
        return;
    }
    uint32_t shown = 0;
    if (!ReadShownValue(width ? CUSTOMSIZE_WIDTH_EDIT : CUSTOMSIZE_HEIGHT_EDIT, &shown)) return;
    int base = width ? 0 : 2;
    uint32_t low = InchView() ? inchLimits_[base] : static_cast<uint32_t>(millimetreLimits_[base]);
    uint32_t high = InchView() ? inchLimits_[base + 1] : static_cast<uint32_t>(millimetreLimits_[base + 1]);
    uint32_t position = shown;
    if (shown < low) {
        position = low;
    } else if (shown > high) {
        position = high;
    } else {
        (width ? width_ : height_) = InchView() ? HundredthsOfInchToStoredSize(shown) : MillimetresToStoredSize(shown);
    }
    SendDlgItemMessageW(dialog_, width ? CUSTOMSIZE_WIDTH_UPDOWN : CUSTOMSIZE_HEIGHT_UPDOWN, UDM_SETPOS32, 0,
                        static_cast<LPARAM>(position));
}

void CustomSizeDialog::OnCustomSizeScroll(HWND upDown, int position)
{
    int id = GetDlgCtrlID(upDown);
    if (id != CUSTOMSIZE_WIDTH_UPDOWN && id != CUSTOMSIZE_HEIGHT_UPDOWN) return;
    bool width = id == CUSTOMSIZE_WIDTH_UPDOWN;
    uint32_t step = position > 0 ? static_cast<uint32_t>(position) : 0;
    uint32_t& size = width ? width_ : height_;
    size = InchView() ? HundredthsOfInchToStoredSize(step) : MillimetresToStoredSize(step);
    bool& ignore = width ? ignoreWidthChange_ : ignoreHeightChange_;
    ignore = true;
    ShowValue(width ? CUSTOMSIZE_WIDTH_EDIT : CUSTOMSIZE_HEIGHT_EDIT, size);
    ignore = false;
}

// The radios check themselves before they report the click: the unit shown decides whether the
// click changed it.
void CustomSizeDialog::OnUnitRadio(int id)
{
    bool inch = id == CUSTOMSIZE_INCH_RADIO;
    if (inch == inch_) return;
    SetUnit(inch);
    ShowCustomSizeLimits();
    ShowCustomSizeValues();
    PostMessageW(dialog_, CustomSizeNoticeMessage, 0, 0);
}

void CustomSizeDialog::SetUnit(bool inch)
{
    inch_ = inch;
    CheckRadioButton(dialog_, CUSTOMSIZE_INCH_RADIO, CUSTOMSIZE_MILLIMETRE_RADIO,
                     inch ? CUSTOMSIZE_INCH_RADIO : CUSTOMSIZE_MILLIMETRE_RADIO);
}

void CustomSizeDialog::ResetCustomSizeDefaults()
{
    wchar_t units[UnitsCompareSize] = {};
    if (context_ != nullptr) context_->LoadResString(PAPER_UNITS_STRING, units, UnitsCompareSize, L"");
    SetUnit(TextEquals(units, InchUnitsResourceText));
    int32_t width = ReadCoded(CustomDefaultWidthCode, 0);
    int32_t height = ReadCoded(CustomDefaultHeightCode, 0);
    if (width <= 0 || height <= 0) {
        width = ReadCoded(CustomWidthMinimumCode, 0);
        height = ReadCoded(CustomHeightMinimumCode, 0);
    }
    width_ = width > 0 ? static_cast<uint32_t>(width) : 0;
    height_ = height > 0 ? static_cast<uint32_t>(height) : 0;
    ShowCustomSizeLimits();
    ShowCustomSizeValues();
}

// A value outside its limits, or a text that is no number, keeps the dialog open.
int CustomSizeDialog::SaveCustomSize()
{
    for (int i = 0; i < 2; ++i) {
        uint32_t shown = 0;
        bool number = ReadShownValue(i == 0 ? CUSTOMSIZE_WIDTH_EDIT : CUSTOMSIZE_HEIGHT_EDIT, &shown);
        uint32_t low = InchView() ? inchLimits_[2 * i] : static_cast<uint32_t>(millimetreLimits_[2 * i]);
        uint32_t high = InchView() ? inchLimits_[2 * i + 1] : static_cast<uint32_t>(millimetreLimits_[2 * i + 1]);
        if (!number || shown < low || shown > high) {
            if (context_ != nullptr)
                context_->ShowResMessageBox(dialog_, PAPER_RANGE_MESSAGE_STRING, PAPER_ERROR_CAPTION_STRING,
                                            CustomSizeMessageFlags);
            return 0;
        }
    }
    auto clamp = [](uint32_t value, uint32_t low, uint32_t high) { return value < low ? low : value > high ? high : value; };
    width_ = clamp(width_, limits_[WidthMinimum], limits_[WidthMaximum]);
    height_ = clamp(height_, limits_[HeightMinimum], limits_[HeightMaximum]);
    FeatureModel* model = services_ != nullptr ? services_->GetFeatureModel() : nullptr;
    HostCallbacks* host = model != nullptr ? model->GetHostCallbacks() : nullptr;
    if (host != nullptr) {
        (void)host->HostSetCodedNumber(CustomWidthCode, static_cast<int32_t>(width_));
        (void)host->HostSetCodedNumber(CustomHeightCode, static_cast<int32_t>(height_));
    }
    if (services_ != nullptr)
        services_->SetCustomSizeUnitCode(InchView() ? CUSTOMSIZE_INCH_RADIO : CUSTOMSIZE_MILLIMETRE_RADIO);
    return 1;
}

void CustomSizeDialog::OnCustomSizeCommand(int id, int notification)
{
    switch (id) {
    case CUSTOMSIZE_WIDTH_EDIT:
    case CUSTOMSIZE_HEIGHT_EDIT:
        if (notification == EN_CHANGE) OnSizeChange(id == CUSTOMSIZE_WIDTH_EDIT);
        break;
    case CUSTOMSIZE_INCH_RADIO:
    case CUSTOMSIZE_MILLIMETRE_RADIO:
        if (notification == BN_CLICKED) OnUnitRadio(id);
        break;
    case CUSTOMSIZE_DEFAULTS_BUTTON:
        ResetCustomSizeDefaults();
        break;
    case CUSTOMSIZE_HELP_BUTTON:
        if (context_ != nullptr && context_->GetPageServices() != nullptr)
            context_->GetPageServices()->ShowHelpTopic(CustomSizeHelpTopic);
        break;
    case IDOK:
        if (SaveCustomSize() != 0) EndDialog(dialog_, IDOK);
        break;
    case IDCANCEL:
        EndDialog(dialog_, IDCANCEL);
        break;
    default:
        break;
    }
}
