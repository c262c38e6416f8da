#pragma once
// How a generated page, section or scroll view fills itself: a small strategy object that
// walks the container's group, has the element factory make one element per node, lets nodes
// share a panel, puts the elements into the container in an order and creates their controls.
// The caller runs BuildLayout once and deletes the layout; the elements stay in the container.

#include <windows.h>

#include <cstdint>

class PageServices;
class PtrList;
class SettingNode;
class UiContainer;
class UiElement;
class ViewContext;

class PageLayout {
public:
    // The two numbers are passed on by the callers; no build uses them.
    PageLayout(UiContainer* container, int16_t first, int16_t second);
    virtual ~PageLayout() = default;
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // Builds and places the container's elements; 1 on success, 0 when the container or its
    // group is missing.
    virtual int BuildLayout(SIZE* out);
    virtual int SkipsControlCreation(UiElement*) { return 0; }

    UiContainer* GetLayoutContainer() const { return container_; }
    // The container itself when its id is the code, else its first child with that id.
    UiElement* FindPanelByCodeInContainer(uint16_t code);
    // The container itself when its id is the code, else the first element of the list with it.
    UiElement* FindPanelByCodeInList(PtrList* list, uint16_t code);

protected:
    // The group the container is bound to and its children; none when either is missing.
    PtrList* GroupChildren() const;
    ViewContext* Context() const;
    PageServices* Services() const;
    // The element of a node, or none: a node whose panel already exists among the elements
    // joins that panel. The list is where the elements made so far are (none: the container).
    UiElement* MakeElementFor(SettingNode* node, PtrList* madeSoFar, bool* joinedPanel);
    // Hands the elements made to the container, in list order, and empties the list.
    void AdoptElements(PtrList* made);
    // Creates the controls of the container's elements one under another from the area's top,
    // the gap between them; scroll views and sections place themselves. The top moves below.
    void StackControls(RECT* area, int gap);

private:
    UiContainer* container_ = nullptr;
};

PageLayout* CreatePageLayout(UiContainer* container, int16_t first, int16_t second);

// Where the section framework plugs into the builds: the scroll view of a sub-group inside a
// page (created over its placeholder and built), and one section of a scroll view, placed in
// the area whose top then moves below it. None when they cannot be made.
UiElement* CreateLayoutScrollView(UiContainer* container, SettingNode* group);
UiElement* CreateLayoutSection(UiContainer* container, SettingNode* group, RECT* area);
// A scroll view at the rectangle (edges in the container's window) with one section for each
// group of the list; none when it cannot be made.
UiElement* CreateLayoutSectionsView(UiContainer* container, PtrList* groups, const RECT* rect);
