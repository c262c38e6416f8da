#pragma once
// What the edit-watermark dialog edits: a working copy of one watermark that the controls
// change (and the live preview draws), copied back into the watermark only when the user
// accepts a valid and changed watermark. The base handles text, font, size, angle and colour
// or grey level; WatermarkEditor adds the place on the page.

#include <windows.h>

#include "base/ObjectBase.h"

class WatermarkItem;
class WatermarkPageController;

class WatermarkEditorBase : public ObjectBase {
public:
    WatermarkEditorBase(WatermarkItem* item, WatermarkPageController* controller);
    ~WatermarkEditorBase() override;

    // 1 when every field is valid; the first invalid field's id goes to badField.
    virtual int ReadWatermarkFields(int* badField);
    // 1 when it told the user about the field (a range message; the field is selected).
    virtual int ValidateWatermarkField(HWND dialog, int id);
    virtual void FillWatermarkFields(HWND dialog);
    virtual void FillFontFamilyCombo(HWND dialog);
    virtual void FillFontStyleCombo(HWND dialog);
    void SelectWatermarkStyle(HWND dialog);
    // 1 when the user chose a colour (the three colour edits show it).
    int ChooseWatermarkColor(HWND dialog);
    // The dialog's end code for OK (cancel false) or Cancel: IDOK for an accepted change,
    // IDCANCEL for no change, 0 while a field is invalid (badField says which).
    int FinishWatermarkEdit(bool cancel, int* badField);

    WatermarkItem* GetEditedItem() const { return item_; }
    WatermarkItem* GetWorkingCopy() const { return copy_; }
    WatermarkPageController* GetController() const { return controller_; }

protected:
    // Reports a field against its limits with its label's text.
    int ShowRangeMessage(HWND dialog, int id, int labelId, int minimum, int maximum);
    // Shows the message under the page's error caption and selects the field again.
    int ShowFieldError(HWND dialog, int id, const wchar_t* message);
    void SelectField(HWND dialog, int id);
    void SetCopy(WatermarkItem* copy);

    WatermarkItem* item_ = nullptr;
    WatermarkItem* copy_ = nullptr; // owned
    WatermarkPageController* controller_ = nullptr;
    int inch_ = 1;
    HWND dialog_ = nullptr;
};

// Texts of the fields.
// An optional '-' or a leading '.', then digits with at most one '.'.
int IsNumberText(const wchar_t* text);
int IsBlankText(const wchar_t* text);
// Removes every '&' but the second of a pair.
void StripMnemonics(wchar_t* text);
// A decimal number of the field, strictly: optional sign (when signed), digits, nothing else.
bool ReadFieldNumber(HWND dialog, int id, bool isSigned, int* value);
