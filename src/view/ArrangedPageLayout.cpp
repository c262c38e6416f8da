#include "view/ArrangedPageLayout.h"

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
    // A sub-group of the section kind has no element of its own: it shows as a section below
    // the page's other elements, where opening it takes no room from them.
    for (ListPosition pos = sections.ListGetHeadPosition(); pos != nullptr;) {
        if (UiElement* section = CreateLayoutSection(container, sections.ListGetNextAs<SettingNode>(pos), &area)) {
            container->AddChildElement(section);
            area.top += ArrangedGap;
        }
    }
    sections.ListRemoveAll();
    if (out != nullptr) *out = {ArrangedLeft, area.top};
    return 1;
}
