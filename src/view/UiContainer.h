#pragma once
// An element that owns child elements: the base of property pages, sections and the section
// scroll view. Operations that concern a whole page (reset, finding the element of a window)
// pass through it to the children.

#include <cstdint>

#include "base/PtrList.h"
#include "view/UiElement.h"

class UiContainer : public UiElement {
public:
    // node and context are required.
    UiContainer(SettingNode* node, HWND hostWindow, ViewContext* context, UiElement* parent);
    ~UiContainer() override;

    // Every child from the last to the first, so that later settings that depend on earlier
    // ones are reset before them; the result is 0.
    Result ResetElement(int flag) override;
    // The first child, in list order, that knows the window.
    UiElement* FindElementByWindow(HWND window) override;
    // The window into which the children are created.
    virtual HWND GetContentWindow() { return GetElementHostWindow(); }

    // The container owns the element from here on; answers its list position.
    ListPosition AddChildElement(UiElement* element);
    // Moves the first element of the list whose feature key is the name to the end of the
    // children; the list keeps the others. Nothing moves when none has the name.
    void AdoptNamedElement(PtrList* elements, const wchar_t* name);
    // Moves every element of the list, in its order, to the end of the children; the list is
    // left empty.
    void AdoptRemainingElements(PtrList* elements);
    PtrList* GetElementChildren() { return children_; }
    intptr_t GetContainerUserData() const { return userData_; }
    void SetContainerUserData(intptr_t value) { userData_ = value; }
    int GetContainerCollapsed() const { return collapsed_; }
    void SetContainerCollapsed(int flag) { collapsed_ = flag; }

private:
    static constexpr int ChildBlockSize = 10;

    PtrList* children_ = nullptr;
    intptr_t userData_ = 0;
    int collapsed_ = 1;
};
