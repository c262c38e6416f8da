#pragma once
// Lengths between the points the settings hold and the texts a dialog shows: inches with two
// decimals, millimetres with one. It reads and writes those texts in a dialog's edit fields,
// keeps up-down controls in step with them, reads the paper geometry the host keeps as
// numbered values and swaps widths, heights and margins for the current orientation.
//
// The arithmetic and the text rules are plain functions (no window needed); the dialog
// operations only move texts between them and the controls.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"

class FeatureModel;

// Largest length in points (1/72 inch) a field gives.
constexpr uint32_t MaxLengthPoints = 32000;
// Characters read from a field.
constexpr size_t MeasureFieldSize = 64;

// a × b / c shown with n decimals, rounded half up at the last decimal.
void ScaleRound(uint32_t a, uint32_t b, uint32_t c, int n, uint32_t* integerPart, uint32_t* fractionPart);
// Keeps only the digits, '.' and ','; true when something was removed.
bool FilterNumericText(wchar_t* text);
// Leading digits, then up to n decimals after the separator (further digits skipped): the
// number in units of the last decimal. ok is 1 only when nothing else follows; an empty text
// answers 1 with ok 0, as a field that cannot be read. Digits past
// what 32 bits hold saturate.
uint32_t ParseDecimalText(const wchar_t* text, int n, wchar_t separator, int* ok);
// "integer<separator>fraction" with exactly n fraction digits.
void FormatDecimalText(wchar_t* buffer, size_t size, uint32_t integerPart, uint32_t fractionPart,
                       const wchar_t* separator, int n);
// A parsed field (hundredths of an inch or tenths of a millimetre) in points, at most 32000.
uint16_t PointsFromFieldValue(uint32_t value, bool inch);
// Exchanges the six values (width, height and four margins) for an orientation value.
void SwapForOrientation(int orientation, uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4, uint16_t* v5,
                        uint16_t* v6);

class MeasureHelper : public ObjectBase {
public:
    explicit MeasureHelper(FeatureModel* model) : model_(model) {}
    ~MeasureHelper() override = default;

    void GetDecimalSeparator(wchar_t* buffer, size_t size) const;
    void SetDecimalText(HWND dialog, int id, uint32_t integerPart, uint32_t fractionPart, const wchar_t* separator,
                        int n) const;
    // Writes the field back only when something was removed; answers whether it was.
    bool FilterNumericEdit(HWND dialog, int id) const;
    // With complain, a field that does not parse is focused, selected and a beep sounds. A field
    // that cannot be read answers 1 with ok 0.
    uint32_t ParseDecimalField(HWND dialog, int id, int n, const wchar_t* separator, int* ok, int complain) const;
    // 1 when every field parsed, else 0 at the first bad field (earlier outputs stay written).
    int ReadLengthFields(HWND dialog, uint16_t* lengths, int count, int firstId, bool inch) const;
    void WriteLengthFields(HWND dialog, const uint16_t* lengths, int count, int firstId, bool inch) const;
    void SyncSpinFromEdits(HWND dialog, int firstUpDownId, int firstEditId, int count, int n) const;
    uint32_t SyncSpinFromEdits2(HWND dialog, int upDownBaseId, int editBaseId, int editId, bool inch) const;
    // value in units of the last decimal, shown in the edit c + b - a.
    void SetOneLength(HWND dialog, int a, int b, int c, uint32_t value, bool inch) const;

    // The host's numbered paper values; outputs the host does not answer stay as they were.
    void GetHostPaperQuad(uint16_t* first, uint16_t* second, uint16_t* third, uint16_t* fourth, int index) const;
    void GetHostPaperSix(uint16_t* first, uint16_t* second, uint16_t* third, uint16_t* fourth, uint16_t* fifth,
                         uint16_t* sixth, int index) const;
    void ApplyOrientationSwap(uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4, uint16_t* v5,
                              uint16_t* v6) const;

private:
    int SettingC() const;
    void ReadHostNumber(int id, int flag, uint16_t* out) const;

    FeatureModel* model_;
};
