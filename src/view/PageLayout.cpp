/*
 * Holds what the page builds share and chooses the build for a container. CreatePageLayout picks a
 * layout class by the name of the container's node. The helpers read the node's children, make an
 * element for a node or add the node to an existing panel, hand finished elements to the container
 * and stack their controls downwards. They all work on the one container given at construction;
 * the look-ups accept a null container, while AdoptElements and StackControls need a real one.
 */
#include "view/PageLayout.h"

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "model/FeatureGroup.h"
#include "model/ModelNames.h"
#include "model/SettingNode.h"
#include "view/ArrangedPageLayout.h"
#include "view/ControlElement.h"
#include "view/DirectPageLayout.h"
#include "view/ElementFactory.h"
#include "view/ElementTypes.h"
#include "view/OrderedPageLayout.h"
#include "view/PanelElement.h"
#include "view/StackedPageLayout.h"
#include "view/UiContainer.h"
#include "view/ViewContext.h"

namespace {

// Answers the first match in list order. ListGetNextAs moves the position on, which is why the
// loop has no step of its own.
UiElement* FindElementWithId(PtrList* list, uint16_t code)
{
    if (list == nullptr) return nullptr;
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;) {
        UiElement* element = list->ListGetNextAs<UiElement>(pos);
        if (element != nullptr && element->GetElementId() == code) return element;
    }
    return nullptr;
}

} // namespace

PageLayout::PageLayout(UiContainer* container, int16_t, int16_t) : container_(container) {}

// The base build places nothing; it only tells whether there is a container to build in.
int PageLayout::BuildLayout(SIZE*) { return container_ != nullptr ? 1 : 0; }

UiElement* PageLayout::FindPanelByCodeInContainer(uint16_t code)
{
    if (container_ == nullptr) return nullptr;
    if (container_->GetElementId() == code) return container_;
    return FindElementWithId(container_->GetElementChildren(), code);
}

// For builds that collect their elements in a list before handing them over: such elements are not
// yet among the container's children, so the other look-up would miss them.
UiElement* PageLayout::FindPanelByCodeInList(PtrList* list, uint16_t code)
{
    if (container_ != nullptr && container_->GetElementId() == code) return container_;
    return FindElementWithId(list, code);
}

PtrList* PageLayout::GroupChildren() const
{
    SettingNode* node = container_ != nullptr ? container_->GetElementFeature() : nullptr;
    // The type test guards the cast below: only a node of a group type may be treated as a
    // FeatureGroup.
    if (node == nullptr || !IsGroupType(node->GetNodeType())) return nullptr;
    return static_cast<FeatureGroup*>(node)->GetGroupChildren();
}

ViewContext* PageLayout::Context() const { return container_ != nullptr ? container_->GetElementMainObject() : nullptr; }

PageServices* PageLayout::Services() const
{
    ViewContext* context = Context();
    return context != nullptr ? context->GetPageServices() : nullptr;
}

void PageLayout::AdoptElements(PtrList* made)
{
    for (ListPosition pos = made->ListGetHeadPosition(); pos != nullptr;)
        container_->AddChildElement(made->ListGetNextAs<UiElement>(pos));
    // The container holds the elements now, so the list is emptied without deleting them. If they
    // stayed in it, a later ListDeleteAll would destroy elements the container still uses.
    made->ListRemoveAll();
}

// Moves area->top itself, so the caller finds the next free position there. From top 4 with gap 3,
// a child 40 high moves it to 47 and the next, 20 high, to 70.
void PageLayout::StackControls(RECT* area, int gap)
{
    PtrList* children = container_->GetElementChildren();
    for (ListPosition pos = children != nullptr ? children->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        UiElement* child = children->ListGetNextAs<UiElement>(pos);
        // Scroll views and sections are passed over and take no space here. Every other child is
        // cast to ControlElement, so a new element type that is not one has to be excluded here as
        // well.
        if (child == nullptr || child->GetElementTypeCode() == ElementTypeScrollView ||
            child->GetElementTypeCode() == ElementTypeSection)
            continue;
        static_cast<ControlElement*>(child)->CreateControl(area);
        area->top += child->GetElementHeight() + gap;
    }
}

// Nodes with the same resource id share one panel: the first creates it and later ones are added
// to it. A null answer therefore has several meanings, and joinedPanel tells them apart: true
// means an existing panel took the node, false that nothing was made for it.
UiElement* PageLayout::MakeElementFor(SettingNode* node, PtrList* madeSoFar, bool* joinedPanel)
{
    *joinedPanel = false;
    ElementTypeCode type = GetFeatureElementType(container_, node);
    if (type == ElementTypePanel) {
        uint16_t code = GetFeatureResourceId(container_, node);
        // A null list means that the elements already sit in the container, so its own children
        // are searched instead.
        UiElement* found = madeSoFar != nullptr ? FindPanelByCodeInList(madeSoFar, code) : FindPanelByCodeInContainer(code);
        if (found != nullptr) {
            // The container itself is never a panel that takes more nodes.
            if (found != container_ && found->GetElementTypeCode() == ElementTypePanel)
                *joinedPanel = Succeeded(static_cast<PanelElement*>(found)->AddPanelFeature(node));
            // Once the id is taken no second element is made, even if the match is the container,
            // is not a panel or did not accept the node.
            return nullptr;
        }
    }
    return CreateFeatureElement(type, container_, node);
}

// The name of the container's node chooses the build: pages of the main group place their
// scroll views directly, the sections' group orders its sections, two page names take the
// libraries' arrangement, and everything else (the content of a section) is stacked.
PageLayout* CreatePageLayout(UiContainer* container, int16_t first, int16_t second)
{
    if (!CHECK_ARG(container != nullptr)) return nullptr;
    SettingNode* node = container->GetElementFeature();
    const wchar_t* name = node != nullptr ? node->GetNodeName() : nullptr;
    if (name != nullptr && TextEquals(name, SpecialLayoutGroupName))
        return new (std::nothrow) OrderedPageLayout(container, first, second);
    if (name != nullptr && (TextEquals(name, AltMainGroupName) || TextEquals(name, MainGroupName)))
        return new (std::nothrow) DirectPageLayout(container, first, second);
    if (name != nullptr && (TextEquals(name, ArrangedLayoutGroupNameA) || TextEquals(name, ArrangedLayoutGroupNameB)))
        return new (std::nothrow) ArrangedPageLayout(container, first, second);
    // Also reached when the container has no node or the node has no name. As in the other
    // branches, the answer is null when memory runs out, so callers must test it.
    return new (std::nothrow) StackedPageLayout(container, first, second);
}
