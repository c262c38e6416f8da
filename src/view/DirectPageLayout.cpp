/*
 * Walks the group's child nodes in list order and adds the elements made for them to the page's
 * container. Nodes of type NodeTypeGroupA become scroll views; the others go through
 * MakeElementFor and, unless the element skips it, get their controls created straight after
 * joining the container.
 */
#include "view/DirectPageLayout.h"

#include "base/PtrList.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "view/ControlElement.h"
#include "view/UiContainer.h"

// A second node of a shared panel joins the panel made for the first, so that the panel's
// procedure finds both.
int DirectPageLayout::BuildLayout(SIZE*)
{
    UiContainer* container = GetLayoutContainer();
    PtrList* nodes = GroupChildren();
    if (container == nullptr || nodes == nullptr) return 0;
    // ListGetNextAs moves pos on, so the loop needs no step and a skipped node cannot stall it.
    for (ListPosition pos = nodes->ListGetHeadPosition(); pos != nullptr;) {
        auto* node = nodes->ListGetNextAs<SettingNode>(pos);
        if (node == nullptr) continue;
        if (node->GetNodeType() == NodeTypeGroupA) {
            if (UiElement* view = CreateLayoutScrollView(container, node)) container->AddChildElement(view);
            continue;
        }
        bool joined = false;
        UiElement* element = MakeElementFor(node, nullptr, &joined);
        if (element == nullptr) continue;
        container->AddChildElement(element);
        if (SkipsControlCreation(element) == 0) {
            RECT origin = {0, 0, 0, 0};
            // The cast holds only for elements derived from ControlElement, so the test above must
            // keep out the others.
            static_cast<ControlElement*>(element)->CreateControl(&origin);
        }
    }
    return 1;
}
