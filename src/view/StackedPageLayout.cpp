#include "view/StackedPageLayout.h"

#include "base/PtrList.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "view/ControlElement.h"
#include "view/ElementFactory.h"
#include "view/SectionElement.h"
#include "view/UiContainer.h"

namespace {

constexpr int StackLeft = 2;
constexpr int StackTop = 4;
constexpr int StackGap = 10;
constexpr int ListBlockSize = 10;

} // namespace

int StackedPageLayout::BuildLayout(SIZE* out)
{
    UiContainer* container = GetLayoutContainer();
    PtrList* nodes = GroupChildren();
    if (container == nullptr || nodes == nullptr) return 0;

    PtrList made(ListBlockSize);
    for (ListPosition pos = nodes->ListGetHeadPosition(); pos != nullptr;) {
        auto* node = nodes->ListGetNextAs<SettingNode>(pos);
        if (node == nullptr) continue;
        // A sub-group shows only as a panel the libraries give it; the panel finds its features.
        if (IsGroupType(node->GetNodeType()) && GetFeatureElementType(container, node) != ElementTypePanel) continue;
        bool joined = false;
        if (UiElement* element = MakeElementFor(node, &made, &joined)) made.ListAddTail(element);
    }
    AdoptElements(&made);

    RECT area = {StackLeft, StackTop, container->GetElementWidth(), container->GetElementHeight()};
    StackControls(&area, StackGap);
    // A section's content ends with the button that resets its group.
    if (container->GetElementTypeCode() == ElementTypeSection)
        static_cast<SectionElement*>(container)->CreateDefaultsButton(&area);
    if (out != nullptr) *out = {StackLeft, area.top};
    return 1;
}
