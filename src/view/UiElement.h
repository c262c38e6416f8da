#pragma once
// Base of every object of the view side: it ties one settings node to the windows it creates
// inside a host window, keeps a one-bit type code in place of run-time type information, and
// offers the operations that pages, sections and the context call on any element. The element
// binds its node at construction and unbinds it when it goes, so no node keeps calling a
// deleted element.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"
#include "model/BoundElement.h"
#include "view/ElementTypes.h"

class SettingNode;
class ViewContext;

class UiElement : public ObjectBase, public BoundElement {
public:
    static constexpr size_t LabelSize = 64; // the escaped label, terminator included

    // node and parent may be none.
    UiElement(SettingNode* node, HWND hostWindow, ViewContext* context, UiElement* parent);
    ~UiElement() override;

    // The rectangle of the element's option icon.
    virtual Result GetIconRect(RECT* out);
    // Steps the bound feature to its next option, as a press on the option icon does.
    virtual Result AdvanceOption() { return ResultOk; }
    Result FocusNode(SettingNode* node) override;
    // Returns the bound node(s) to their defaults; flag 1 skips the constraint check.
    virtual Result ResetElement(int flag);
    virtual int IsElementShown() { return shown_; }
    // Brings the controls in line with the node; cause is the element of the node whose change
    // triggered it, or none.
    Result UpdateElement(BoundElement* cause) override;
    Result RefreshElement() override { return UpdateElement(nullptr); }
    // Stores the origin and moves the element's windows there, keeping their sizes.
    virtual Result MoveElementTo(int x, int y);
    // This element when the window is one of its own, else none; containers ask their children.
    virtual UiElement* FindElementByWindow(HWND window);
    virtual uint16_t GetElementId() { return id_; }
    // Destroys the element's own windows and clears their handles.
    virtual Result DestroyControls() { return ResultOk; }
    // A WM_COMMAND notification from one of the element's controls.
    virtual Result OnControlCommand(HWND parent, HWND control, int id);
    // The element's edit control lost the focus (EN_KILLFOCUS).
    virtual Result OnFocusLost(HWND parent, HWND control, int id);
    // Draws the element's status icons into the DC.
    virtual Result PaintIcons(HDC dc);
    // A section shows the node's control; other elements do nothing.
    virtual void RevealChild(SettingNode* node);
    void RevealInSection(SettingNode* node) override;

    // GetElementRect gives left = x, top = y, right = width, bottom = height: callers read right
    // and bottom as the size.
    Result GetElementRect(RECT* out) const;
    ViewContext* GetElementMainObject() const { return context_; }
    HWND GetElementHostWindow() const { return hostWindow_; }
    SettingNode* GetElementFeature() const { return node_; }
    Result SetElementFeature(SettingNode* node);
    UiElement* GetParentElement() const { return parent_; }
    ElementTypeCode GetElementTypeCode() const { return typeCode_; }
    void SetElementTypeCode(ElementTypeCode code) { typeCode_ = code; }
    void SetElementId(uint16_t id) { id_ = id; }
    void SetElementShown(int flag) { shown_ = flag; }
    int IsElementActive() const { return active_; }
    void SetElementActive(int flag) { active_ = flag; }
    int IsElementDirty() const { return dirty_; }
    void SetElementDirty(int flag) { dirty_ = flag; }
    const wchar_t* GetElementFeatureKey() const;
    HINSTANCE GetElementInstance() const;
    int GetElementMainOption() const;
    int GetElementMainKind() const;
    HFONT GetElementFont() const;
    SettingNode* FindElementFeature(const wchar_t* name);
    Result SetElementFeatureValue(const wchar_t* name, int32_t value);
    Result ValidateElementFeature();
    // The label buffer holding text with every '&' doubled; a label whose doubled form does not
    // fit is cut before the character that does not fit, never between the two '&'.
    const wchar_t* EscapeAmpersands(const wchar_t* text);
    const wchar_t* GetEscapedLabel() const { return label_; }
    int HitElementIcon(HWND window, int x, int y);
    Result DrawElementIconFrame(HWND window, int state);

    // Size as the element keeps it.
    int GetElementX() const { return x_; }
    int GetElementY() const { return y_; }
    int GetElementWidth() const { return width_; }
    int GetElementHeight() const { return height_; }
    void SetElementSize(int width, int height);

protected:
    // The icon of the bound node's current option and its kind bits; none without one.
    HICON LoadCurrentOptionIcon(int* kind);
    void SetElementOrigin(int x, int y);
    // Unbinds and forgets the node: an element that owns its node calls it before the node goes.
    void ClearElementFeature();

    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;

private:
    uint16_t id_ = 0;
    UiElement* parent_ = nullptr;
    int shown_ = 1;
    int active_ = 0;
    int dirty_ = 0;
    HWND hostWindow_ = nullptr;
    ViewContext* context_ = nullptr;
    SettingNode* node_ = nullptr;
    ElementTypeCode typeCode_ = ElementTypeBase;
    wchar_t label_[LabelSize] = {};
};
