#pragma once
// Base of every element that creates its own controls for one node inside a host window: the
// check box, combo box, radio group, text and number fields, separator and panel. It adds the
// creation of the controls and the length check of tagged texts when an edit loses the focus,
// and the small drawing helpers that the controls share.

#include "view/UiElement.h"

class Feature;

class ControlElement : public UiElement {
public:
    // Note the order, which differs from UiElement's: the factory passes the parent
    // container's content window as host window.
    ControlElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent);

    // Creates the controls with the area's left and top as the element's origin; right and
    // bottom carry the width and height available.
    virtual Result CreateControl(const RECT* area);
    Result OnFocusLost(HWND parent, HWND control, int id) override { return ValidateTextLength(parent); }

    // A tagged text that is not empty but shorter than its length shows a message and gets the
    // focus back, so the user can complete it.
    Result ValidateTextLength(HWND owner);

protected:
    // The bound node's label measured in the host window (width and height); true when there was
    // one. Without a label the width is -1 and the height that of the host window's font.
    bool MeasureNodeLabel(SIZE* size) const;
    // The size of a label above an input: no fixed width, two label lines and a little room.
    void SetSizeForLabelAbove();
    // The bound node as a feature with options or a value; none for other nodes.
    Feature* GetBoundFeature() const;
    // The status icon id the node's class tag asks for, or 0 without one.
    int GetClassTagIcon() const;
    bool HasClassTag() const { return GetClassTagIcon() != 0; }
    // Status icons are drawn small, at their place.
    void DrawStatusIcon(HDC dc, int iconId, int x, int y);
    void DrawOptionIcon(HDC dc, HICON icon, int x, int y);
    // Moves a window keeping its size.
    static void MoveWindowTo(HWND window, int x, int y);
    // A window's client rectangle in the host window's client coordinates.
    RECT ClientRectInHost(HWND window) const;
    // Paints the icons once with the host window's DC.
    void PaintIconsNow();
    HWND CreateChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int x, int y,
                     int width, int height, int id);
};
