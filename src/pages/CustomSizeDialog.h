#pragma once
// The custom paper size dialog: width and height of the host's custom paper size in inches or
// millimetres, within the limits the host gives. Every value comes from and goes to the host's
// coded numbers; the host keeps them in hundredths of a millimetre. The dialog parameter is the
// printer context as the view knows it (ViewContext); it ends with 1 after a valid OK, 2 on
// Cancel.
//
// The inch view works in hundredths of an inch throughout (limits truncated, values rounded to
// the shown two decimals), so no floating point decides whether a value lies in its limits.

#include <windows.h>

#include <cstdint>

#include "base/ObjectBase.h"

class MeasureHelper;
class SettingsDialogServices;
class ViewContext;

// Conversions between the stored unit and the shown ones.
uint32_t StoredSizeToHundredthsOfInch(uint32_t value); // rounded, as the two decimals show it
uint32_t StoredLimitToHundredthsOfInch(uint32_t value); // truncated
int32_t StoredSizeToMillimetres(uint32_t value);        // rounded
uint32_t HundredthsOfInchToStoredSize(uint32_t hundredths);
uint32_t MillimetresToStoredSize(uint32_t millimetres);

class CustomSizeDialog : public ObjectBase {
public:
    CustomSizeDialog(HWND dialog, ViewContext* context);
    ~CustomSizeDialog() override;

    static INT_PTR CALLBACK CustomSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum Limit { WidthMinimum = 0, WidthMaximum = 1, HeightMinimum = 2, HeightMaximum = 3 };

    static void OnCustomSizeInit(HWND dialog, LPARAM parameter);
    void LoadCustomSizeSettings();
    void ShowCustomSizeLimits();
    void ShowCustomSizeValues();
    void OnSizeChange(bool width);
    void OnCustomSizeScroll(HWND upDown, int position);
    void OnCustomSizeCommand(int id, int notification);
    void OnUnitRadio(int id);
    void SetUnit(bool inch);
    void ResetCustomSizeDefaults();
    int SaveCustomSize();
    bool InchView() const;
    // The edit's value in the current unit (whole millimetres or hundredths of an inch).
    bool ReadShownValue(int editId, uint32_t* value) const;
    void ShowValue(int editId, uint32_t stored);
    int32_t ReadCoded(wchar_t code, int32_t fallback) const;

    ViewContext* context_;
    SettingsDialogServices* services_;
    MeasureHelper* measure_ = nullptr;
    HWND dialog_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    uint32_t limits_[4] = {};
    int32_t millimetreLimits_[4] = {};
    uint32_t inchLimits_[4] = {}; // hundredths of an inch
    bool inch_ = true;
    bool ignoreWidthChange_ = false;
    bool ignoreHeightChange_ = false;
};
