#pragma once
// One sub-group of the settings tree as a collapsible block in a section scroll view: a header
// strip with the group's label and a triangle, and below it a body window holding the elements
// of the group's features. The header toggles the body and, while every section is collapsed,
// can be dragged to reorder the sections; the body paints its elements' option icons, steps an
// option while its icon is held, colours its labels, draws owner-drawn combo items and hands
// control notifications to the elements that own the controls.

#include <windows.h>

#include "view/SectionGeometry.h"
#include "view/UiContainer.h"

class SectionScrollView;

class SectionElement : public UiContainer {
public:
    SectionElement(HWND hostWindow, uint16_t id, HINSTANCE module, SettingNode* node, ViewContext* context,
                   UiElement* parent);
    ~SectionElement() override;

    Result FocusNode(SettingNode* node) override;
    Result UpdateElement(BoundElement* cause) override;
    Result MoveElementTo(int x, int y) override;
    HWND GetContentWindow() override { return bodyWindow_; }
    Result DestroyControls() override;
    Result PaintIcons(HDC dc) override;
    void RevealChild(SettingNode* node) override { RevealSectionChild(node); }

    // Creates the section's windows at the area's left and top (area: edges in the content
    // window) and builds its elements; the area's top moves below the section.
    Result CreateSection(RECT* area);
    void ExpandSection(bool scroll);
    void CollapseSection();
    // Places the children again after one changed its size (a panel that fits its window).
    // While the section's own build runs, the build places them and this does nothing.
    void LayoutSection();
    // The defaults button under the elements; the area's top moves below it.
    Result CreateDefaultsButton(RECT* area);
    Result RevealSectionChild(SettingNode* node);
    // The header button's click: expand or collapse, and keep the page's buttons in step.
    void ToggleSection();

    HWND GetHeaderWindow() const { return headerWindow_; }
    HWND GetBodyWindow() const { return bodyWindow_; }
    HWND GetHeaderButton() const { return headerButton_; }
    const wchar_t* GetSectionTitle() const { return title_; }
    bool IsSectionCollapsed() const { return GetContainerCollapsed() != 0; }
    const SectionBox& GetHeaderBox() const { return header_; }
    const SectionBox& GetBodyBox() const { return body_; }
    int GetExpandedHeight() const { return expandedHeight_; }
    int GetHeaderTop() const { return header_.y; }
    UiElement* GetHotElement() const { return hotElement_; }

    // Header drag (header-button coordinates).
    void StartSectionDrag(int y);
    void DragSection(int y, WPARAM keys);
    void EndSectionDrag();
    // The drag stopped without a release (the capture went elsewhere): nothing is reordered.
    void CancelSectionDrag();
    bool IsDragging() const { return dragging_; }
    // A drag that moved the header swallows the click that ends it.
    bool DragMoved() const { return dragMoved_; }
    void MoveHeaderToTop(int top);
    // The remembered top of a header displaced by a drag, forgotten (and returned to) here.
    void ForgetStartingTop(bool restore);
    // Moves a header out of the way of a dragged one, remembering where it stood.
    void ShiftHeaderTo(int top);

    // Icon interaction in the body (body client coordinates).
    void HoverElementIcon(HWND window, int x, int y);
    int PressElementIcon(HWND window, int x, int y);
    void ReleaseElementIcon(HWND window, int x, int y);
    void OnSectionTimer(UINT_PTR id);
    void OnCaptureLost();

    static Result RegisterSectionClasses(HINSTANCE module);

private:
    static LRESULT CALLBACK SectionHeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SectionBodyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SectionButtonSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    SectionScrollView* GetScrollView() const;
    void SyncSectionRect();
    void ApplyBodyHeight();
    void RefreshViewWhenVisible();
    void SetPageButtonsAfterToggle();
    bool LiesWithinView() const;
    int FontHeight() const;

    void DrawSectionHeader(const DRAWITEMSTRUCT* item);
    void PaintHeaderBackground(HDC dc, const RECT* rect);
    LRESULT OnBodyColour(HDC dc, HWND control);
    void DrawComboItem(const DRAWITEMSTRUCT* item);
    void OnSectionCommand(int id, HWND control, int code);

    UiElement* ElementWithIconAt(HWND window, int x, int y);
    void ClearHotElement();
    void StopIconTimers();
    void StepHotElement();
    bool PointerOnHotIcon();

    UiElement* hotElement_ = nullptr;
    bool dragging_ = false;
    bool dragMoved_ = false;
    int dragStartY = 0;
    int dragTop_ = 0;
    int startingTop_ = 0;
    bool hasStartingTop_ = false;
    HWND hotWindow_ = nullptr;
    // Where the pointer was last seen in the hot window while the icon is held (the body has
    // the capture then, so every move reaches it).
    POINT heldPointer_ = {};
    // A held icon's step may run a modal dialog whose loop delivers the repeat timer again.
    bool stepping_ = false;
    SectionBox header_;
    SectionBox body_;
    int expandedHeight_ = SectionInitialExpandedHeight;
    HWND headerWindow_ = nullptr;
    HWND bodyWindow_ = nullptr;
    HWND headerButton_ = nullptr;
    HWND defaultsButton_ = nullptr;
    bool building_ = false; // the layout of CreateSection is placing the children
    WNDPROC buttonProc_ = nullptr;
    HINSTANCE module_ = nullptr;
    static constexpr size_t TitleSize = 64;
    wchar_t title_[TitleSize] = {};
    HBRUSH headerBrush_ = nullptr;
};
