#pragma once
// The editor of a positioned watermark: the base's fields and the place on the page, centred
// or at an offset shown in inches or centimetres with two decimals.

#include "preview/WatermarkEditorBase.h"

class WatermarkEditor : public WatermarkEditorBase {
public:
    // Positions take at most 7 characters ("-253.97").
    static constexpr int PositionFieldLimit = 7;

    WatermarkEditor(WatermarkItem* item, WatermarkPageController* controller);

    int ReadWatermarkFields(int* badField) override;
    int ValidateWatermarkField(HWND dialog, int id) override;
    void FillWatermarkFields(HWND dialog) override;
};

// Hundredths as the position fields show them: "-1.05".
void FormatPositionText(int hundredths, wchar_t* buffer, size_t size);
// A position field's text as hundredths, rounded to the nearest: false unless IsNumberText.
bool ParsePositionText(const wchar_t* text, int* hundredths);
// Text a user is still typing into a position field: "", "-", "." and "-.".
bool IsUnfinishedPositionText(const wchar_t* text);
// The position's edits, up-downs and labels, enabled or not.
void EnablePositionFields(HWND dialog, bool enable);
// Shows the up-down's position in its edit.
void ShowPositionOfUpDown(HWND dialog, int editId, int upDownId);
