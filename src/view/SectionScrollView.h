#pragma once
// The vertically scrolling window into which a generated page places its sections. It lies over
// a placeholder control of the page, stacks the sections one under another, keeps its scroll bar
// in step with the content, scrolls by line, page, thumb, smooth steps and by dragging the
// content, follows the keyboard focus so that a focused control is always visible, expands or
// collapses every section for the page's buttons and stores which sections are open.
//
// Positions and content sizes are 32-bit: the thumb's position is read from the scroll bar
// rather than from the message's 16-bit word, so content far taller than 32,767 pixels scrolls.

#include <windows.h>

#include "view/UiContainer.h"

class PageServices;
class SectionElement;

class SectionScrollView : public UiContainer {
public:
    SectionScrollView(HWND hostWindow, uint16_t placeholderId, WNDPROC procedure, ViewContext* context,
                      HINSTANCE module, SettingNode* node, UiElement* parent);
    ~SectionScrollView() override;

    HWND GetContentWindow() override { return viewWindow_; }
    Result MoveElementTo(int x, int y) override;
    Result RefreshElement() override;

    // Creates the window over the placeholder and builds the sections.
    Result CreateScrollView();
    // Creates the window at the rectangle (edges in the host window) with one section for each
    // group of the list, in list order: the sections of a page whose other elements the page
    // places itself.
    Result CreateSectionsView(const RECT* rect, PtrList* groups);
    void StackSections();
    void SmoothScroll(int distance);
    Result ExpandAllSections();
    Result CollapseAllSections();
    // Which sections are open and the scroll position, in the user's printer key.
    Result SaveViewState(PageServices* services);
    Result MoveSectionToIndex(HWND header);
    // While a header is dragged: the other sections' headers stand in the order the drop
    // would give, with the dragged section's slot left open.
    void PreviewSectionDrop(SectionElement* dragged);
    bool AllSectionsCollapsed();
    bool AllSectionsExpanded();
    void StartDragScroll(POINT pointer);
    void DragScroll(POINT pointer);
    void EndDragScroll();
    void RestoreHeaderTops(bool restore);

    // Scrolls to a 32-bit position as a thumb command does (limited to the content).
    void ScrollToPosition(int position);
    int GetScrollPosition() const { return position_; }
    int GetContentHeight() const { return contentHeight_; }
    int GetContentWidth() const { return contentWidth_; }
    int GetViewHeight() const { return client_.bottom - client_.top; }
    bool IsDragScrolling() const { return dragScrolling_; }
    // The section whose header or body is this window, or none.
    SectionElement* FindSectionOfWindow(HWND window);

    static Result RegisterScrollViewClass(HINSTANCE module, WNDPROC procedure);
    static LRESULT CALLBACK ScrollViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    Result CreateViewWindow(const RECT& rect);
    void FinishScrollView();
    void ComputeScrollBar(int extra);
    void OnVScroll(int command, int thumb16);
    void ApplyScrollCommand(int command, int thumbPosition);
    void FollowFocus();
    RECT FocusRectInView(HWND focus);
    void CloseFocusedDropDown();

    HWND viewWindow_ = nullptr;
    uint16_t placeholderId_ = 0;
    RECT client_ = {};
    WNDPROC procedure_ = nullptr;
    HINSTANCE module_ = nullptr;
    int position_ = 0;
    int minimum_ = 0;
    int contentHeight_ = 0;
    int naturalHeight_ = 0; // the content's own height, without the growth a scroll asked for
    int contentWidth_ = 0;
    bool positionChanged_ = false;
    POINT dragAnchor_ = {};
    int dragStartPosition_ = 0;
    bool dragScrolling_ = false;
    HCURSOR previousCursor_ = nullptr;
    HWND followed_ = nullptr;
};
