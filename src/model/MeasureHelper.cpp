#include "model/MeasureHelper.h"

#include <commctrl.h>

#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/MeasureTexts.h"
#include "model/ModelNames.h"

namespace {

constexpr uint32_t InchDivisor = 1000;       // hundredths of an inch × 10 per inch
constexpr uint32_t MillimetreDivisor = 2540; // tenths of a millimetre × 10 per inch
constexpr uint32_t InchRounding = 7;
constexpr uint32_t MillimetreRounding = 18;
constexpr uint32_t PointsPerInch = 72;
constexpr int MaxDecimals = 6;

// Host numbered values of the paper geometry.
constexpr int QuadFirstBase = 2300;
constexpr int QuadSecondBase = 2400;
constexpr int QuadThirdBase = 2600;
constexpr int QuadFourthBase = 2700;
constexpr int QuadLastIndex = 2;
constexpr int QuadOtherFirstId = 37;
constexpr int QuadOtherSecondId = 38;
constexpr int SixBases[6] = {2100, 2000, 1200, 1500, 1300, 1400};

uint32_t PowerOfTen(int n)
{
    uint32_t m = 1;
    for (int i = 0; i < n && i < MaxDecimals; ++i) m *= 10;
    return m;
}

void Exchange(uint16_t* a, uint16_t* b)
{
    uint16_t t = *a;
    *a = *b;
    *b = t;
}

} // namespace

void ScaleRound(uint32_t a, uint32_t b, uint32_t c, int n, uint32_t* integerPart, uint32_t* fractionPart)
{
    uint64_t m = 10ull * PowerOfTen(n);
    uint64_t d = c != 0 ? static_cast<uint64_t>(a) * b * m / c + 5 : 0;
    if (integerPart != nullptr) *integerPart = static_cast<uint32_t>(d / m);
    if (fractionPart != nullptr) *fractionPart = static_cast<uint32_t>((d % m) / 10);
}

bool FilterNumericText(wchar_t* text)
{
    if (text == nullptr) return false;
    wchar_t* out = text;
    for (const wchar_t* in = text; *in != L'\0'; ++in) {
        if ((*in >= L'0' && *in <= L'9') || *in == L'.' || *in == L',') *out++ = *in;
    }
    bool removed = *out != L'\0';
    *out = L'\0';
    return removed;
}

uint32_t ParseDecimalText(const wchar_t* text, int n, wchar_t separator, int* ok)
{
    if (ok != nullptr) *ok = 0;
    if (text == nullptr || text[0] == L'\0') return 1; // nothing read: as a field that cannot be read
    if (n < 0) n = 0;
    if (n > MaxDecimals) n = MaxDecimals;
    uint64_t m = PowerOfTen(n);
    uint64_t whole = 0;
    const wchar_t* p = text;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        if (whole <= UINT32_MAX) whole = whole * 10 + static_cast<uint64_t>(*p - L'0');
    }
    uint64_t value = whole * m;
    if (*p == separator && separator != L'\0') {
        ++p;
        uint64_t step = m / 10;
        for (; *p >= L'0' && *p <= L'9' && step > 0; ++p, step /= 10) {
            value += static_cast<uint64_t>(*p - L'0') * step;
        }
    }
    while (*p >= L'0' && *p <= L'9') ++p;
    if (*p == L'\0' && ok != nullptr) *ok = 1;
    return value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}

void FormatDecimalText(wchar_t* buffer, size_t size, uint32_t integerPart, uint32_t fractionPart,
                       const wchar_t* separator, int n)
{
    if (n <= 0) {
        FormatText(buffer, size, L"%u", integerPart);
        return;
    }
    wchar_t format[32] = {};
    FormatText(format, 32, DecimalFormatTemplate, n > MaxDecimals ? MaxDecimals : n);
    FormatText(buffer, size, format, integerPart, separator != nullptr ? separator : DecimalSeparatorText,
               fractionPart);
}

uint16_t PointsFromFieldValue(uint32_t value, bool inch)
{
    uint64_t points = (static_cast<uint64_t>(value) * 10 + (inch ? InchRounding : MillimetreRounding)) *
                      PointsPerInch / (inch ? InchDivisor : MillimetreDivisor);
    return static_cast<uint16_t>(points > MaxLengthPoints ? MaxLengthPoints : points);
}

void SwapForOrientation(int orientation, uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4, uint16_t* v5,
                        uint16_t* v6)
{
    switch (orientation) {
    case 0:
        Exchange(v4, v6);
        break;
    case 1:
        Exchange(v1, v2);
        Exchange(v5, v6);
        Exchange(v3, v4);
        break;
    case 2:
        Exchange(v1, v2);
        Exchange(v3, v6);
        Exchange(v4, v5);
        break;
    default:
        break;
    }
}

void MeasureHelper::GetDecimalSeparator(wchar_t* buffer, size_t size) const
{
    CopyText(buffer, size, DecimalSeparatorText);
}

void MeasureHelper::SetDecimalText(HWND dialog, int id, uint32_t integerPart, uint32_t fractionPart,
                                   const wchar_t* separator, int n) const
{
    wchar_t text[MeasureFieldSize] = {};
    FormatDecimalText(text, MeasureFieldSize, integerPart, fractionPart, separator, n);
    SetDlgItemTextW(dialog, id, text);
}

bool MeasureHelper::FilterNumericEdit(HWND dialog, int id) const
{
    wchar_t text[MeasureFieldSize + 1] = {};
    GetDlgItemTextW(dialog, id, text, MeasureFieldSize);
    if (!FilterNumericText(text)) return false;
    SetDlgItemTextW(dialog, id, text);
    return true;
}

uint32_t MeasureHelper::ParseDecimalField(HWND dialog, int id, int n, const wchar_t* separator, int* ok,
                                          int complain) const
{
    int parsed = 0;
    wchar_t text[MeasureFieldSize + 1] = {};
    uint32_t value = 1;
    if (GetDlgItemTextW(dialog, id, text, MeasureFieldSize) > 0)
        value = ParseDecimalText(text, n, separator != nullptr ? separator[0] : L'\0', &parsed);
    if (ok != nullptr) *ok = parsed;
    if (parsed == 0 && complain != 0) {
        HWND field = GetDlgItem(dialog, id);
        SetFocus(field);
        SendMessageW(field, EM_SETSEL, 0, static_cast<LPARAM>(0xFFFF0000u));
        MessageBeep(0);
    }
    return value;
}

int MeasureHelper::ReadLengthFields(HWND dialog, uint16_t* lengths, int count, int firstId, bool inch) const
{
    if (lengths == nullptr) return 0;
    for (int i = 0; i < count; ++i) {
        int ok = 0;
        uint32_t value = ParseDecimalField(dialog, firstId + i, inch ? 2 : 1, DecimalSeparatorText, &ok, 1);
        if (ok == 0) return 0;
        lengths[i] = PointsFromFieldValue(value, inch);
    }
    return 1;
}

void MeasureHelper::WriteLengthFields(HWND dialog, const uint16_t* lengths, int count, int firstId, bool inch) const
{
    if (lengths == nullptr) return;
    int settingC = SettingC();
    for (int i = 0; i < count; ++i) {
        uint32_t integerPart = 0, fractionPart = 0;
        if (inch)
            ScaleRound(lengths[i], 1, PointsPerInch, 2, &integerPart, &fractionPart);
        else
            ScaleRound(lengths[i], 254, 720, 1, &integerPart, &fractionPart);
        if (!inch && (settingC == 1 || settingC == 2)) {
            wchar_t text[MeasureFieldSize] = {};
            FormatText(text, MeasureFieldSize, WholeNumberFormat, static_cast<int>(integerPart) + (i == 0 ? 1 : 0));
            SetDlgItemTextW(dialog, firstId + i, text);
        } else {
            SetDecimalText(dialog, firstId + i, integerPart, fractionPart, DecimalSeparatorText, inch ? 2 : 1);
        }
    }
}

void MeasureHelper::SyncSpinFromEdits(HWND dialog, int firstUpDownId, int firstEditId, int count, int n) const
{
    for (int i = 0; i < count; ++i) {
        int ok = 0;
        uint32_t value = ParseDecimalField(dialog, firstEditId + i, n, DecimalSeparatorText, &ok, 0);
        SendDlgItemMessageW(dialog, firstUpDownId + i, UDM_SETPOS, 0, MAKELPARAM(value, 0));
    }
}

uint32_t MeasureHelper::SyncSpinFromEdits2(HWND dialog, int upDownBaseId, int editBaseId, int editId,
                                           bool inch) const
{
    int ok = 0;
    uint32_t value = ParseDecimalField(dialog, editId, inch ? 2 : 1, DecimalSeparatorText, &ok, 0);
    if (ok != 0)
        SendDlgItemMessageW(dialog, editId + upDownBaseId - editBaseId, UDM_SETPOS, 0, MAKELPARAM(value, 0));
    return value;
}

void MeasureHelper::SetOneLength(HWND dialog, int a, int b, int c, uint32_t value, bool inch) const
{
    int n = inch ? 2 : 1;
    uint32_t m = PowerOfTen(n);
    SetDecimalText(dialog, c + b - a, value / m, value % m, DecimalSeparatorText, n);
}

void MeasureHelper::ReadHostNumber(int id, int flag, uint16_t* out) const
{
    HostCallbacks* host = model_ != nullptr ? model_->GetHostCallbacks() : nullptr;
    int32_t value = 0;
    if (out != nullptr && host != nullptr && Succeeded(host->HostGetNumber(id, &value, flag)))
        *out = static_cast<uint16_t>(value);
}

void MeasureHelper::GetHostPaperQuad(uint16_t* first, uint16_t* second, uint16_t* third, uint16_t* fourth,
                                     int index) const
{
    if (index >= 0 && index <= QuadLastIndex) {
        ReadHostNumber(index + QuadFirstBase, 0, first);
        ReadHostNumber(index + QuadSecondBase, 0, second);
        ReadHostNumber(index + QuadThirdBase, 0, third);
        ReadHostNumber(index + QuadFourthBase, 0, fourth);
        return;
    }
    ReadHostNumber(QuadOtherFirstId, 0, first);
    ReadHostNumber(QuadOtherSecondId, 0, second);
    if (third != nullptr) *third = 0;
    if (fourth != nullptr) *fourth = 0;
}

void MeasureHelper::GetHostPaperSix(uint16_t* first, uint16_t* second, uint16_t* third, uint16_t* fourth,
                                    uint16_t* fifth, uint16_t* sixth, int index) const
{
    uint16_t* outs[6] = {first, second, third, fourth, fifth, sixth};
    for (int i = 0; i < 6; ++i) ReadHostNumber(index + SixBases[i], 1, outs[i]);
}

void MeasureHelper::ApplyOrientationSwap(uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4, uint16_t* v5,
                                         uint16_t* v6) const
{
    if (v1 == nullptr || v2 == nullptr || v3 == nullptr || v4 == nullptr || v5 == nullptr || v6 == nullptr) return;
    Feature* orientation = model_ != nullptr ? model_->FindFeature(OrientationFeatureName) : nullptr;
    SwapForOrientation(orientation != nullptr ? orientation->GetNodeValue() : -1, v1, v2, v3, v4, v5, v6);
}

int MeasureHelper::SettingC() const { return model_ != nullptr ? model_->GetModelSettingC() : 0; }
