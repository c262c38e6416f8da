#include "view/ArrangedPageLayout.h"

#include <algorithm>

#include "base/PtrList.h"
#include "base/TraceLog.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "view/ControlElement.h"
#include "view/PageServices.h"
#include "view/UiContainer.h"

namespace {

// Elements without a placeholder of their own stand one under another from the page's
// top-left corner, inside the page's margins.
constexpr int ArrangedLeft = 10;
constexpr int ArrangedTop = 10;
constexpr int ArrangedGap = 8;
// The page's bottom margin below the sections' scroll view: the page's size is its window's,
// which includes the sheet's frame around the page.
constexpr int ArrangedBottom = 10;
constexpr int ListBlockSize = 10;

} // namespace

int ArrangedPageLayout::BuildLayout(SIZE* out)
{
    UiContainer* container = GetLayoutContainer();
    PtrList* nodes = GroupChildren();
    if (container == nullptr || nodes == nullptr) return 0;

    PtrList made(ListBlockSize);
    PtrList sections(ListBlockSize);
    for (ListPosition pos = nodes->ListGetHeadPosition(); pos != nullptr;) {
        auto* node = nodes->ListGetNextAs<SettingNode>(pos);
        if (node == nullptr) continue;
        if (node->GetNodeType() == NodeTypeGroupA) {
            if (UiElement* view = CreateLayoutScrollView(container, node)) made.ListAddTail(view);
            continue;
        }
        if (node->GetNodeType() == NodeTypeGroupB) {
            sections.ListAddTail(node);
            continue;
        }
        bool joined = false;
        UiElement* element = MakeElementFor(node, &made, &joined);
        if (element != nullptr) {
            made.ListAddTail(element);
        } else if (!joined) {
            // A node the factory has no element for is left off the page rather than ending it.
            TRACE_HERE();
            Trace(TraceLevelInfo, L"no element for %ls on its page", node->GetNodeName());
        }
    }

    PageServices* services = Services();
    if (services != nullptr) services->OrderElementsByExtension(&made, container);
    AdoptElements(&made);

    RECT area = {ArrangedLeft, ArrangedTop, container->GetElementWidth() - 2 * ArrangedLeft, container->GetElementHeight()};
    StackControls(&area, ArrangedGap);
    // The sub-groups of the section kind show as sections below the page's other elements, in
    // a scroll view down to the page's bottom: opening one moves the others down and a tall
    // one scrolls, as on the main page.
    if (!sections.ListIsEmpty()) {
        RECT rest = {ArrangedLeft, area.top, container->GetElementWidth() - ArrangedLeft,
                     std::max<LONG>(area.top, container->GetElementHeight() - ArrangedBottom)};
        if (UiElement* view = CreateLayoutSectionsView(container, &sections, &rest)) {
            container->AddChildElement(view);
            area.top = rest.bottom + ArrangedGap;
        }
    }
    sections.ListRemoveAll();
    if (out != nullptr) *out = {ArrangedLeft, area.top};
    return 1;
}
