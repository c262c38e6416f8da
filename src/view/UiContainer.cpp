#include "view/UiContainer.h"

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"

UiContainer::UiContainer(SettingNode* node, HWND hostWindow, ViewContext* context, UiElement* parent)
    : UiElement(node, hostWindow, context, parent), children_(new (std::nothrow) PtrList(ChildBlockSize))
{
    CHECK_ARG(node != nullptr);
    CHECK_ARG(context != nullptr);
}

// Children go first: each unbinds its own node while the container's node still exists.
UiContainer::~UiContainer()
{
    if (children_ == nullptr) return;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        delete children_->ListGetNextAs<UiElement>(pos);
    }
    children_->ListRemoveAll();
    DeleteOwned(children_);
}

Result UiContainer::ResetElement(int flag)
{
    if (children_ == nullptr) return ResultOk;
    for (ListPosition pos = children_->ListGetTailPosition(); pos != nullptr;) {
        UiElement* child = children_->ListGetPrevAs<UiElement>(pos);
        // A child's failure is dropped, and the container's own node is not reset here.
        if (child != nullptr) child->ResetElement(flag);
    }
    return ResultOk;
}

UiElement* UiContainer::FindElementByWindow(HWND window)
{
    if (children_ == nullptr || window == nullptr) return nullptr;
    for (ListPosition pos = children_->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* child = children_->ListGetNextAs<UiElement>(pos);
        UiElement* found = child != nullptr ? child->FindElementByWindow(window) : nullptr;
        if (found != nullptr) return found;
    }
    return nullptr;
}

ListPosition UiContainer::AddChildElement(UiElement* element)
{
    // If either check fails the element is not stored, so it stays the caller's to delete.
    if (!CHECK_ARG(element != nullptr) || children_ == nullptr) return nullptr;
    return children_->ListAddTail(element);
}

void UiContainer::AdoptNamedElement(PtrList* elements, const wchar_t* name)
{
    if (elements == nullptr || name == nullptr) return;
    for (ListPosition pos = elements->ListGetHeadPosition(); pos != nullptr;) {
        ListPosition at = pos;
        UiElement* element = elements->ListGetNextAs<UiElement>(pos);
        const wchar_t* key = element != nullptr ? element->GetElementFeatureKey() : nullptr;
        if (key != nullptr && TextEquals(key, name)) {
            AddChildElement(element);
            elements->ListRemoveAt(at);
            return;
        }
    }
}

void UiContainer::AdoptRemainingElements(PtrList* elements)
{
    if (elements == nullptr) return;
    for (ListPosition pos = elements->ListGetHeadPosition(); pos != nullptr;)
        AddChildElement(elements->ListGetNextAs<UiElement>(pos));
    elements->ListRemoveAll();
}
