#pragma once
// What the view elements ask of the printer context that owns them: drawing resources,
// resource strings and icons, message boxes, the command gate, the selections behind controls,
// text measuring and feature lookups. The context implements it; the view never includes the
// context, and windowless tests give a small fake.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ResultCodes.h"

class DeviceContext;
class PanelServices;
class Feature;
class PageServices;
class PreviewContext;
class SettingNode;

// The fonts of pages and panels.
enum UiFontKind : int {
    UiFontBold = 0,
    UiFontBoldUnderline = 1,
    UiFontItalic = 2,
    UiFontBoldItalic = 3,
    UiFontDefault = 4, // and any other value
    UiFontUnderline = 5,
    UiFontPlain = 6,
    UiFontPlainUnderline = 7,
    UiFontSmall = 8,
};

enum UiBrushKind : int {
    UiBrushButtonFace = 0,
    UiBrushButtonShadow = 1,
    UiBrushLabel = 2, // RGB(42, 63, 170)
};

// Kinds of DrawRectFrame: the colours of its top-left and bottom-right strokes.
enum RectFrameKind : int {
    RectFrameFlat = 0,    // both in the button face colour
    RectFrameRaised = 1,  // white, then black
    RectFrameSunken = 2,  // black, then white
    RectFrameCurrentPen = 3, // any other value: the pen already selected
};

class ViewContext {
public:
    // Drawing resources; the context owns them.
    virtual HFONT GetUiFont(int kind) const = 0;
    virtual Result SetControlFont(HWND window, int kind) const = 0;
    virtual HBRUSH GetUiBrush(int kind) const = 0;

    // Create settings B and C.
    virtual int GetContextSettingB() const = 0;
    virtual int GetContextSettingC() const = 0;

    // Resources of the driver's libraries. Icons are shared: callers never destroy them.
    virtual void LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback) = 0;
    virtual HICON LoadResIcon(uint16_t id) = 0;
    // The icon of a feature's option and its kind bits (2 left of the control, 4 right of it,
    // 1 further right); none when the libraries give no icon.
    virtual HICON LoadOptionIcon(const wchar_t* featureName, const wchar_t* optionName, int* kind) = 0;
    virtual int ShowResMessageBox(HWND owner, UINT textId, UINT captionId, UINT flags) = 0;

    // The gate through which clicks on pick-one controls pass (1 open).
    virtual int GetCommandGate() const = 0;
    virtual void SetCommandGate(int open) = 0;

    // Selections behind controls, each as a user change.
    virtual Result ToggleCheckOption(HWND checkBox, Feature* feature) = 0;
    virtual Result SelectNextComboOption(HWND comboBox, Feature* feature) = 0;
    virtual Result SelectNextOptionCyclic(int optionCount, Feature* feature) = 0;
    // Moves the up-down control by the step, wrapping inside its range, and selects the value.
    virtual Result StepSpinValue(HWND, Feature*, int) { return ResultFailure; }

    // Text measured in the window's DC, its width scaled for the bold label font.
    virtual Result MeasureScaledTextWidth(HWND window, const wchar_t* text, SIZE* size) = 0;
    // Height of the font current in the window's DC.
    virtual int GetFontHeight(HWND window) = 0;
    // A one-pixel frame just outside the rectangle (RectFrameKind).
    virtual void DrawRectFrame(HDC dc, const RECT* rect, int kind) = 0;

    // A cursor of the driver's libraries (the drag-scroll hand of section views); none when
    // they have none.
    virtual HCURSOR GetUiCursor(UINT id) = 0;

    // A node changed: the active page and the preset selector are told.
    virtual void NotifyFeatureChanged(SettingNode* node, int flag) = 0;
    // The node of that name in the settings model, or none.
    virtual SettingNode* ContextFindFeature(const wchar_t* name) = 0;

    // What pages, panels and layouts ask besides; none from a context without pages.
    virtual PageServices* GetPageServices() { return nullptr; }
    // What the page preview and the printer picture ask besides; none from a context without
    // the driver's libraries.
    virtual PreviewContext* GetPreviewContext() { return nullptr; }
    // What the device's pages ask besides; none from a context without a device connection.
    virtual DeviceContext* GetDeviceContext() { return nullptr; }
    // What the settings panels and their dialogs ask besides; none from a context without a
    // settings model.
    virtual PanelServices* GetPanelServices() { return nullptr; }

protected:
    ~ViewContext() = default;
};
