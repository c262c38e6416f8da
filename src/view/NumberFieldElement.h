#pragma once
// A number feature whose value the engine holds, shown as a bold label, an edit with an up-down
// control and a label with the allowed range. A complete number is stored as it is typed;
// losing the focus writes the stored value back, with leading zeros when the node asks for them.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ResultCodes.h"
#include "view/ControlElement.h"

// Flag bits of a number field.
constexpr uint32_t NumberFlagNegative = 0x1; // values below 0 may be typed
constexpr uint32_t NumberFlagDecimals = 0x2; // never set: values are whole numbers

// Writes into out the zeros that bring a's written length up to b's; nothing when a is not
// shorter. Answers the length written.
size_t ZeroPadding(int32_t a, int32_t b, wchar_t* out, size_t outSize);

// Removes every leading '0' in place in a buffer of textSize characters; a text that is empty
// then becomes a single zero.
void TrimLeadingZeros(wchar_t* text, size_t textSize);

// Whether a typed text may stand in the edit: digits, after one '-' only where negative values
// are allowed. complete becomes 1 when a number can be read from it (at least one digit), 0 for
// the lone '-' or an empty text. Answers 1 valid, 0 invalid.
int ValidateNumberText(const wchar_t* text, int* complete, uint32_t flags);

// Reads a text that ValidateNumberText found valid and complete; a number beyond the 32-bit
// range reads as the nearest limit, which the feature's own range check then refuses.
int32_t ReadNumberText(const wchar_t* text);

// The edit's character limit: room for the written minimum and for the written maximum with
// one more character per set flag bit.
int NumberTextLimit(int32_t minimum, int32_t maximum, uint32_t flags);

class NumberFieldElement : public ControlElement {
public:
    NumberFieldElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent);

    Result CreateControl(const RECT* area) override;
    Result UpdateElement(BoundElement* cause) override;
    Result OnControlCommand(HWND parent, HWND control, int id) override;
    // Writes the stored value back into the edit, with leading zeros where the node asks.
    Result OnFocusLost(HWND parent, HWND control, int id) override;
    Result ResetElement(int flag) override;
    Result FocusNode(SettingNode* node) override;
    UiElement* FindElementByWindow(HWND window) override;
    Result MoveElementTo(int x, int y) override;

    uint32_t GetNumberFlags() const { return flags_; }
    void SetNumberFlags(uint32_t flags) { flags_ = flags; }
    // The feature's limits, or 0 to 100 without a feature that has them.
    void GetRange(int32_t* minimum, int32_t* maximum);

    HWND GetLabelWindow() const { return label_; }
    HWND GetEditWindow() const { return edit_; }
    HWND GetUpDownWindow() const { return upDown_; }
    HWND GetRangeLabelWindow() const { return rangeLabel_; }

private:
    int32_t GetStoredValue();
    bool IsZeroPadded() const;
    // The stored value as the edit shows it once the focus has left.
    void FormatStoredValue(wchar_t* text, size_t size);
    void FormatRangeLabel(wchar_t* text, size_t size, int32_t minimum, int32_t maximum);
    void ShowInEdit(const wchar_t* text);
    void PlaceControls(int x, int y, int labelHeight);

    HWND label_ = nullptr;
    HWND edit_ = nullptr;
    HWND upDown_ = nullptr;
    HWND rangeLabel_ = nullptr;
    uint32_t flags_ = 0;
};
