#include "preview/WatermarkEditor.h"

#include <commctrl.h>

#include <cwchar>
#include <initializer_list>
#include <cstdlib>

#include "base/BoundedText.h"
#include "model/ModelTexts.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkItem.h"
#include "preview/WatermarkPageController.h"
#include "preview/WatermarkTexts.h"

namespace {

constexpr size_t PositionTextSize = 16;
constexpr size_t LabelTextSize = 61;  // at most 60 characters
constexpr size_t WordsSize = 61;
constexpr size_t ConjunctionSize = 41;
constexpr size_t MessageSize = 256;
constexpr int HundredthsPerUnit = 100;

const wchar_t* SignOf(int value) { return value < 0 ? MinusSignText : L""; }

} // namespace

void FormatPositionText(int hundredths, wchar_t* buffer, size_t size)
{
    int magnitude = std::abs(hundredths);
    FormatText(buffer, size, PositionTextFormat, SignOf(hundredths), magnitude / HundredthsPerUnit,
               magnitude % HundredthsPerUnit);
}

// The digits are read as integers: a decimal fraction never lands just below its value.
bool ParsePositionText(const wchar_t* text, int* hundredths)
{
    if (IsNumberText(text) == 0) return false;
    bool negative = text[0] == L'-';
    const wchar_t* c = negative ? text + 1 : text;
    long long whole = 0;
    int digits = 0;
    for (; *c >= L'0' && *c <= L'9'; ++c) {
        whole = whole * 10 + (*c - L'0');
        if (++digits > 6) return false;
    }
    int fraction = 0, places = 0;
    bool roundUp = false;
    if (*c == L'.') {
        for (++c; *c >= L'0' && *c <= L'9'; ++c, ++places) {
            if (places < 2) fraction = fraction * 10 + (*c - L'0');
            else if (places == 2) roundUp = *c >= L'5';
        }
    }
    if (places == 1) fraction *= 10;
    long long value = whole * HundredthsPerUnit + fraction + (roundUp ? 1 : 0);
    *hundredths = static_cast<int>(negative ? -value : value);
    return true;
}

bool IsUnfinishedPositionText(const wchar_t* text)
{
    return text != nullptr && (text[0] == L'\0' || TextEquals(text, L"-") || TextEquals(text, L".") ||
                               TextEquals(text, L"-."));
}

void EnablePositionFields(HWND dialog, bool enable)
{
    for (int id : {WATERMARK_X_EDIT, WATERMARK_Y_EDIT, WATERMARK_X_LABEL, WATERMARK_Y_LABEL, WATERMARK_X_UPDOWN,
                   WATERMARK_Y_UPDOWN, WATERMARK_POSITION_UNIT_LABEL})
        EnableWindow(GetDlgItem(dialog, id), enable);
}

void ShowPositionOfUpDown(HWND dialog, int editId, int upDownId)
{
    int position = static_cast<int>(SendDlgItemMessageW(dialog, upDownId, UDM_GETPOS32, 0, 0));
    wchar_t text[PositionTextSize] = {};
    FormatPositionText(position, text, PositionTextSize);
    SetDlgItemTextW(dialog, editId, text);
}

WatermarkEditor::WatermarkEditor(WatermarkItem* item, WatermarkPageController* controller)
    : WatermarkEditorBase(item, controller)
{
}

int WatermarkEditor::ReadWatermarkFields(int* badField)
{
    int valid = WatermarkEditorBase::ReadWatermarkFields(badField);
    if (copy_ == nullptr || dialog_ == nullptr) return valid;
    const int edits[] = {WATERMARK_X_EDIT, WATERMARK_Y_EDIT};
    for (int i = 0; i < 2; ++i) {
        wchar_t text[PositionTextSize] = {};
        GetDlgItemTextW(dialog_, edits[i], text, PositionTextSize);
        int value = 0;
        int minimum = i == 0 ? copy_->MinWatermarkX() : copy_->MinWatermarkY();
        int maximum = i == 0 ? copy_->MaxWatermarkX() : copy_->MaxWatermarkY();
        if (!ParsePositionText(text, &value) || value < minimum || value > maximum) {
            if (*badField == 0) *badField = edits[i];
            continue;
        }
        if (i == 0) copy_->SetWatermarkX(value);
        else copy_->SetWatermarkY(value);
    }
    return *badField == 0 ? 1 : 0;
}

int WatermarkEditor::ValidateWatermarkField(HWND dialog, int id)
{
    if ((id != WATERMARK_X_EDIT && id != WATERMARK_Y_EDIT) || copy_ == nullptr)
        return WatermarkEditorBase::ValidateWatermarkField(dialog, id);
    int minimum = id == WATERMARK_X_EDIT ? copy_->MinWatermarkX() : copy_->MinWatermarkY();
    int maximum = id == WATERMARK_X_EDIT ? copy_->MaxWatermarkX() : copy_->MaxWatermarkY();
    wchar_t first[WordsSize] = {}, between[WordsSize] = {}, conjunction[ConjunctionSize] = {};
    controller_->LoadPageString(WATERMARK_RANGE_FIRST_STRING, first, WordsSize);
    controller_->LoadPageString(WATERMARK_RANGE_BETWEEN_STRING, between, WordsSize);
    controller_->LoadPageString(WATERMARK_RANGE_AND_STRING, conjunction, ConjunctionSize);
    wchar_t label[LabelTextSize] = {};
    GetDlgItemTextW(dialog, id == WATERMARK_X_EDIT ? WATERMARK_X_LABEL : WATERMARK_Y_LABEL, label, LabelTextSize);
    StripMnemonics(label);
    wchar_t message[MessageSize] = {};
    FormatText(message, MessageSize, PositionRangeMessageFormat, first[0] != L'\0' ? first : RangeFallbackText3, label,
               between[0] != L'\0' ? between : RangeFallbackText1, SignOf(minimum), std::abs(minimum) / HundredthsPerUnit,
               std::abs(minimum) % HundredthsPerUnit, conjunction[0] != L'\0' ? conjunction : RangeFallbackText2,
               SignOf(maximum), std::abs(maximum) / HundredthsPerUnit, std::abs(maximum) % HundredthsPerUnit);
    wchar_t caption[WordsSize] = {};
    controller_->LoadPageString(WATERMARK_ERROR_CAPTION_STRING, caption, WordsSize);
    MessageBoxW(dialog, message, caption[0] != L'\0' ? caption : ErrorCaptionText, MB_ICONERROR);
    SelectField(dialog, id);
    return 1;
}

void WatermarkEditor::FillWatermarkFields(HWND dialog)
{
    WatermarkEditorBase::FillWatermarkFields(dialog);
    if (copy_ == nullptr) return;
    const int edits[] = {WATERMARK_X_EDIT, WATERMARK_Y_EDIT};
    const int upDowns[] = {WATERMARK_X_UPDOWN, WATERMARK_Y_UPDOWN};
    const int values[] = {copy_->GetWatermarkX(), copy_->GetWatermarkY()};
    // The up-downs reach as far as the watermark's units allow (metric ones reach further).
    const int minimums[] = {copy_->MinWatermarkX(), copy_->MinWatermarkY()};
    const int maximums[] = {copy_->MaxWatermarkX(), copy_->MaxWatermarkY()};
    for (int i = 0; i < 2; ++i) {
        SendDlgItemMessageW(dialog, edits[i], EM_LIMITTEXT, PositionFieldLimit, 0);
        SendDlgItemMessageW(dialog, upDowns[i], UDM_SETRANGE32, static_cast<WPARAM>(minimums[i]), maximums[i]);
        SendDlgItemMessageW(dialog, upDowns[i], UDM_SETPOS32, 0, values[i]);
        wchar_t text[PositionTextSize] = {};
        FormatPositionText(values[i], text, PositionTextSize);
        SetDlgItemTextW(dialog, edits[i], text);
    }
    SetDlgItemTextW(dialog, WATERMARK_POSITION_UNIT_LABEL, copy_->GetWatermarkInch() != 0 ? InchUnitText : CentimetreUnitText);
    bool positioned = values[0] != 0 || values[1] != 0;
    CheckRadioButton(dialog, WATERMARK_CENTRED_RADIO, WATERMARK_POSITIONED_RADIO,
                     positioned ? WATERMARK_POSITIONED_RADIO : WATERMARK_CENTRED_RADIO);
    EnablePositionFields(dialog, positioned);
}
