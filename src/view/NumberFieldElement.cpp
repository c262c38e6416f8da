/*
 * Turns a whole number into edit text and back, and runs the windows that show it. The free
 * functions pad, trim, check and read number texts; the element's methods combine them. Typing
 * goes through OnControlCommand, which checks the text and hands a complete number to the feature,
 * while UpdateElement and OnFocusLost carry the stored value back into the edit. CreateControl
 * comes first: it makes the windows and settles the sign flag that the later text check uses.
 * Until an edit exists, the methods that read or write it return early.
 */
#include "view/NumberFieldElement.h"

#include <commctrl.h>

#include <climits>
#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "model/Feature.h"
#include "model/SelectionFlags.h"
#include "view/FieldNames.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

constexpr wchar_t MinusSign = L'-';
constexpr wchar_t ZeroDigit = L'0';
constexpr int DecimalBase = 10;
// Enough for any 32-bit number written in decimal, sign and terminator included.
constexpr size_t NumberTextSize = 16;

// Accepts just the ten ASCII digits, because ReadNumberText gets a digit's value by subtracting
// '0'; digits of other scripts would give wrong numbers there.
bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Counts the minus sign as a character too: 100 and -50 both have length 3.
size_t WrittenLength(int32_t n)
{
    wchar_t text[NumberTextSize] = {};
    return FormatText(text, NumberTextSize, NumberFieldFormat, n);
}

int CountFlagBits(uint32_t flags)
{
    return ((flags & NumberFlagNegative) != 0 ? 1 : 0) + ((flags & NumberFlagDecimals) != 0 ? 1 : 0);
}

} // namespace

// Compares written lengths, not values: for 7 and 100 the lengths are 1 and 3, so the loop runs
// twice and out holds "00". If a is as long as b or longer, the loop does not run and out stays
// the empty text set at the start.
size_t ZeroPadding(int32_t a, int32_t b, wchar_t* out, size_t outSize)
{
    if (out == nullptr || outSize == 0) return 0;
    out[0] = 0;
    size_t shorter = WrittenLength(a);
    size_t longer = WrittenLength(b);
    size_t length = 0;
    for (size_t i = shorter; i < longer; ++i) length = AppendText(out, outSize, SwitchOption0Name);
    return length;
}

// "007" becomes "7". "000" and an empty text both reach the terminator at once and become a single
// zero. "-05" stays as it is, since its first character is not a zero.
void TrimLeadingZeros(wchar_t* text, size_t textSize)
{
    if (text == nullptr || textSize == 0) return;
    size_t skip = 0;
    while (text[skip] == ZeroDigit) ++skip;
    if (text[skip] == 0) {
        CopyText(text, textSize, SwitchOption0Name);
        return;
    }
    // Moves the rest forward within the same buffer. The read position is never behind the write
    // position, so no character is overwritten before it has been copied.
    size_t at = 0;
    for (; text[skip + at] != 0; ++at) text[at] = text[skip + at];
    text[at] = 0;
}

// Anything else ("+5", "1-2", "#") would be read as another number than the one the user sees.
int ValidateNumberText(const wchar_t* text, int* complete, uint32_t flags)
{
    // Cleared before the first return, so a null or refused text also leaves a defined answer. A
    // null text counts as valid but incomplete, like an empty one.
    if (complete != nullptr) *complete = 0;
    if (text == nullptr) return 1;
    size_t at = 0;
    if (text[0] == MinusSign) {
        if ((flags & NumberFlagNegative) == 0) return 0;
        at = 1;
    }
    bool digits = false;
    for (; text[at] != 0; ++at) {
        if (!IsDigit(text[at])) return 0;
        digits = true;
    }
    if (complete != nullptr) *complete = digits ? 1 : 0;
    return 1;
}

// Collects the digits in 64 bits so that a value just past the 32-bit range can still be seen and
// clamped. Reading stops at the first character that is not a digit.
int32_t ReadNumberText(const wchar_t* text)
{
    if (text == nullptr) return 0;
    bool negative = text[0] == MinusSign;
    int64_t value = 0;
    for (size_t at = negative ? 1 : 0; IsDigit(text[at]); ++at) {
        value = value * DecimalBase + (text[at] - ZeroDigit);
        // The bound is one above INT32_MAX because "-2147483648" has to pass through 2147483648
        // before its sign is applied. Stopping beyond it keeps a very long text from overflowing
        // the 64-bit value: "99999999999" stops after ten digits and reads as INT32_MAX.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// With -50 to 100 and the negative flag, the maximum needs 3 + 1 characters and the minimum 3, so
// the limit is 4. With -1000 to 5 the minimum decides: 5 characters against 1 + 1.
int NumberTextLimit(int32_t minimum, int32_t maximum, uint32_t flags)
{
    int forMaximum = static_cast<int>(WrittenLength(maximum)) + CountFlagBits(flags);
    int forMinimum = static_cast<int>(WrittenLength(minimum));
    return forMaximum > forMinimum ? forMaximum : forMinimum;
}

// ---- The element ----

namespace {

constexpr DWORD LabelStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD EditBaseStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
// UDS_SETBUDDYINT makes the control write its position into the edit, and UDS_NOTHOUSANDS keeps
// separators out of that text, which ValidateNumberText would refuse.
constexpr DWORD UpDownStyle =
    WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr int EditWidth = 70;
constexpr int UpDownWidth = 35;
// The up-down overlaps the edit's right border.
constexpr int UpDownOverlap = 2;
// Measured from the edit's left side: the edit is created 70 wide, so the range label starts 9
// pixels after it.
constexpr int RangeLabelOffset = 79;
constexpr int RangeLabelWidth = 150;
constexpr int RangeLabelBelow = 1;
constexpr int EditOverlap = 1;
constexpr int EditHeightPadding = 5;
constexpr int32_t NoFeatureMinimum = 0;
constexpr int32_t NoFeatureMaximum = 100;
// What UpdateElement and OnFocusLost read of the edit.
constexpr int ShownTextSize = 17;
constexpr size_t RangeTextSize = 64;

} // namespace

NumberFieldElement::NumberFieldElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent)
    : ControlElement(hostWindow, context, node, parent)
{
    SetElementTypeCode(ElementTypeNumberField);
    SetSizeForLabelAbove();
}

// A number feature made through the extension API may lack the options that carry its limits.
void NumberFieldElement::GetRange(int32_t* minimum, int32_t* maximum)
{
    *minimum = NoFeatureMinimum;
    *maximum = NoFeatureMaximum;
    // The limits are read into locals and copied only on success, so a failed call cannot replace
    // the defaults with half a range.
    Feature* feature = GetBoundFeature();
    int32_t low = 0;
    int32_t high = 0;
    if (feature != nullptr && feature->GetValueRange(&low, &high)) {
        *minimum = low;
        *maximum = high;
    }
}

int32_t NumberFieldElement::GetStoredValue()
{
    SettingNode* node = GetElementFeature();
    return node != nullptr ? node->GetNodeValue() : 0;
}

bool NumberFieldElement::IsZeroPadded() const
{
    SettingNode* node = GetElementFeature();
    return node != nullptr && node->NodeHasTag(ZeroPadTag);
}

Result NumberFieldElement::CreateControl(const RECT* area)
{
    if (!CHECK_ARG(area != nullptr)) return ResultFailure;
    ViewContext* context = GetElementMainObject();
    SIZE label = {};
    MeasureNodeLabel(&label);
    int32_t minimum = 0;
    int32_t maximum = 0;
    GetRange(&minimum, &maximum);
    // Must come before the edit is made: the flag decides below whether ES_NUMBER is set and how
    // many characters the edit takes.
    if (minimum < 0) SetNumberFlags(flags_ | NumberFlagNegative);
    SetElementOrigin(area->left, area->top);
    if (GetElementInstance() == nullptr || context == nullptr) return ResultOk;

    int left = area->left + ControlIndent;
    // With area->top at 10 and a label 16 high, the edit starts at 25 and is 21 high, overlapping
    // the label's last pixel row.
    int editTop = area->top + label.cy - EditOverlap;
    int editHeight = label.cy + EditHeightPadding;
    SettingNode* node = GetElementFeature();
    label_ = CreateChild(0, StaticClassName, EscapeAmpersands(node != nullptr ? node->GetNodeLabel() : nullptr),
                         LabelStyle, left, area->top, label.cx > 0 ? label.cx : 0, label.cy, FieldLabelWindowId);
    context->SetControlFont(label_, UiFontBold);

    DWORD style = EditBaseStyle;
    // ES_NUMBER makes the edit refuse typed characters other than digits, so it has to stay off
    // when a minus sign may be typed.
    if ((flags_ & (NumberFlagNegative | NumberFlagDecimals)) == 0) style |= ES_NUMBER;
    edit_ = CreateChild(WS_EX_CLIENTEDGE, EditClassName, EmptyText, style, left, editTop, EditWidth, editHeight,
                        FieldEditWindowId);
    if (edit_ == nullptr) return ResultOk;
    context->SetControlFont(edit_, UiFontDefault);
    if (node != nullptr) SendMessageW(edit_, EM_LIMITTEXT, NumberTextLimit(minimum, maximum, flags_), 0);

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    // UDS_AUTOBUDDY picks the window before it in z-order as its buddy, so the edit must be the
    // sibling created directly before the up-down. A window created between the two would become
    // the buddy instead.
    upDown_ = CreateChild(WS_EX_CLIENTEDGE, UPDOWN_CLASSW, EmptyText, UpDownStyle, left, editTop, UpDownWidth,
                          editHeight, FieldUpDownWindowId);
    if (upDown_ != nullptr) {
        context->SetControlFont(upDown_, UiFontDefault);
        // The 32-bit range: the 16-bit message would wrap limits beyond 32767.
        SendMessageW(upDown_, UDM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
    }

    wchar_t value[ShownTextSize] = {};
    FormatText(value, ShownTextSize, NumberFieldFormat, GetStoredValue());
    SetWindowTextW(edit_, value);

    wchar_t range[RangeTextSize] = {};
    FormatRangeLabel(range, RangeTextSize, minimum, maximum);
    rangeLabel_ = CreateChild(0, StaticClassName, range, LabelStyle, left + RangeLabelOffset,
                              area->top + label.cy + RangeLabelBelow, RangeLabelWidth, label.cy, FieldRangeLabelWindowId);
    context->SetControlFont(rangeLabel_, UiFontDefault);
    return ResultOk;
}

void NumberFieldElement::FormatRangeLabel(wchar_t* text, size_t size, int32_t minimum, int32_t maximum)
{
    if (!IsZeroPadded()) {
        FormatText(text, size, RangeLabelFormat, minimum, maximum);
        return;
    }
    // The zeros go into the lead text, in front of the minimum, so that it looks as wide as the
    // maximum: for 1 to 100 the lead ends in "00".
    wchar_t lead[RangeTextSize] = {};
    CopyText(lead, RangeTextSize, RangeLabelPrefixText);
    wchar_t padding[RangeTextSize] = {};
    ZeroPadding(minimum, maximum, padding, RangeTextSize);
    AppendText(lead, RangeTextSize, padding);
    FormatText(text, size, PaddedRangeLabelFormat, lead, minimum, maximum);
}

// Leading zeros make sense only in front of a number without a sign.
void NumberFieldElement::FormatStoredValue(wchar_t* text, size_t size)
{
    // For a padded node with the value 7 and the maximum 100 the padding is "00" and the text
    // "007". The width comes from the feature's maximum, so it does not change with the value.
    int32_t value = GetStoredValue();
    if (!IsZeroPadded() || value < 0) {
        FormatText(text, size, NumberFieldFormat, value);
        return;
    }
    int32_t minimum = 0;
    int32_t maximum = 0;
    GetRange(&minimum, &maximum);
    wchar_t padding[ShownTextSize] = {};
    ZeroPadding(value, maximum, padding, ShownTextSize);
    FormatText(text, size, PaddedNumberFormat, padding, value);
}

// Replacing the text loses the caret position, so the caret is put at the end, where typing goes
// on. The callers compare first and call this only when the text differs.
void NumberFieldElement::ShowInEdit(const wchar_t* text)
{
    SetWindowTextW(edit_, text);
    WPARAM length = static_cast<WPARAM>(TextLength(text));
    SendMessageW(edit_, EM_SETSEL, length, length);
}

Result NumberFieldElement::UpdateElement(BoundElement*)
{
    if (edit_ == nullptr || GetElementFeature() == nullptr) return ResultOk;
    wchar_t shown[ShownTextSize] = {};
    GetWindowTextW(edit_, shown, ShownTextSize);
    // Zeros are trimmed from the copy before comparing, so "007" counts as equal to a stored 7 and
    // is not rewritten while the user is typing. An empty edit compares as zero and stays empty
    // when the stored value is 0.
    TrimLeadingZeros(shown, ShownTextSize);
    wchar_t value[ShownTextSize] = {};
    FormatText(value, ShownTextSize, NumberFieldFormat, GetStoredValue());
    if (!TextEquals(shown, value)) ShowInEdit(value);
    return ResultOk;
}

// A number is taken whatever its length: a stored value longer than the edit's limit (from the
// host, say) must still shorten key by key. A number past 32 bits reads as the nearest limit,
// which the feature's range check refuses.
Result NumberFieldElement::OnControlCommand(HWND parent, HWND control, int id)
{
    Feature* feature = GetBoundFeature();
    if (control == nullptr || control != edit_ || feature == nullptr) return ResultOk;
    int length = GetWindowTextLengthW(control);
    // An emptied edit is a step on the way to another number, so the stored value is left alone.
    if (length <= 0) return ResultOk;
    size_t size = static_cast<size_t>(length) + 1;
    wchar_t* typed = new (std::nothrow) wchar_t[size];
    if (typed == nullptr) return ResultFailure;
    // If the text cannot be read, the buffer stays an empty text, which is valid but incomplete,
    // so nothing is stored.
    typed[0] = 0;
    GetWindowTextW(control, typed, static_cast<int>(size));
    int complete = 1;
    bool valid = ValidateNumberText(typed, &complete, flags_) == 1;
    int32_t value = valid && complete == 1 ? ReadNumberText(typed) : 0;
    delete[] typed;
    // A refused text is replaced by the stored value at once. A lone minus sign is valid but
    // incomplete: it stays in the edit and nothing is stored.
    if (!valid) return OnFocusLost(parent, control, id);
    if (complete == 1) feature->SelectOptionByValue(value, SelectUserChange);
    return ResultOk;
}

// Unlike UpdateElement this compares the text untrimmed, so a "7" left in a padded field is
// rewritten as "007". It also replaces an empty text, a lone minus sign or a number the feature
// did not take.
Result NumberFieldElement::OnFocusLost(HWND, HWND, int)
{
    if (edit_ == nullptr || GetElementFeature() == nullptr) return ResultOk;
    wchar_t shown[ShownTextSize] = {};
    GetWindowTextW(edit_, shown, ShownTextSize);
    wchar_t value[ShownTextSize] = {};
    FormatStoredValue(value, ShownTextSize);
    if (!TextEquals(shown, value)) ShowInEdit(value);
    return ResultOk;
}

// The default comes back even where a constraint would refuse it now.
Result NumberFieldElement::ResetElement(int)
{
    SettingNode* node = GetElementFeature();
    if (node == nullptr) return ResultOk;
    node->ResetToDefault(1);
    // Shows the default in its padded form. OnFocusLost uses none of its arguments, and it does
    // nothing when the edit was not created.
    OnFocusLost(edit_ != nullptr ? GetParent(edit_) : nullptr, edit_, 0);
    return ResultOk;
}

Result NumberFieldElement::FocusNode(SettingNode*)
{
    if (edit_ == nullptr) return ResultFailure;
    SetFocus(edit_);
    // Selects the whole text, so the next key typed replaces the number.
    SendMessageW(edit_, EM_SETSEL, 0, -1);
    return ResultOk;
}

UiElement* NumberFieldElement::FindElementByWindow(HWND window)
{
    // The window members are null until CreateControl has made them, so a null argument has to be
    // ruled out first or it would match.
    if (window != nullptr && (window == edit_ || window == label_ || window == upDown_)) return this;
    return nullptr;
}

// A section moves its children by the origin their areas gave them; the field keeps the same
// offsets from it as when it was created.
Result NumberFieldElement::MoveElementTo(int x, int y)
{
    if (label_ == nullptr || edit_ == nullptr || upDown_ == nullptr) return ResultFailure;
    SetElementOrigin(x, y);
    RECT label = {};
    // The height is taken from the label's window, which was created with the measured text
    // height, so the text need not be measured again.
    GetWindowRect(label_, &label);
    PlaceControls(x, y, label.bottom - label.top);
    return ResultOk;
}

void NumberFieldElement::PlaceControls(int x, int y, int labelHeight)
{
    int left = x + ControlIndent;
    int editTop = y + labelHeight - EditOverlap;
    MoveWindowTo(label_, left, y);
    MoveWindowTo(edit_, left, editTop);
    // The edit's present width is read because an up-down with UDS_ALIGNRIGHT narrows its buddy
    // when it attaches; the created width of 70 would put the up-down too far right.
    RECT edit = {};
    GetWindowRect(edit_, &edit);
    MoveWindowTo(upDown_, left + (edit.right - edit.left) - UpDownOverlap, editTop);
    MoveWindowTo(rangeLabel_, left + RangeLabelOffset, y + labelHeight + RangeLabelBelow);
}
