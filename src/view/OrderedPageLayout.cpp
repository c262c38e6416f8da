#include "view/OrderedPageLayout.h"

#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "view/PageServices.h"
#include "view/UiContainer.h"

namespace {

constexpr int AreaLeft = 4;
constexpr int AreaTop = 4;
constexpr int AreaRightMargin = 20;
constexpr int AreaBottomMargin = 8;
constexpr int SectionGap = 3;
constexpr int ListBlockSize = 10;
constexpr int WatermarkHiddenSettingB = 1;
constexpr int WatermarkHiddenSettingC = 0;

bool IsSectionGroup(const SettingNode* node)
{
    if (node == nullptr || node->GetNodeType() != NodeTypeGroupB) return false;
    // The watermark page of this variant is the device's; its group has no section here.
    return !(TextEquals(node->GetNodeName(), WatermarkGroupName) && node->GetNodeSettingB() == WatermarkHiddenSettingB &&
             node->GetNodeSettingC() == WatermarkHiddenSettingC);
}

// The sub-group of the list with exactly that name, or none.
SettingNode* FindSectionGroup(PtrList* nodes, const wchar_t* name)
{
    for (ListPosition pos = nodes->ListGetHeadPosition(); pos != nullptr;) {
        auto* node = nodes->ListGetNextAs<SettingNode>(pos);
        if (node != nullptr && node->GetNodeType() == NodeTypeGroupB && TextEquals(node->GetNodeName(), name)) return node;
    }
    return nullptr;
}

// The stored names come from the user's registry data: only sub-groups of this group count,
// each once, in the stored order at the head of the group's children; the model keeps that
// order, so the next store writes it again. Groups the list does not name keep their order
// after them.
void ReorderGroupsByStoredOrder(PtrList* nodes, PtrList* stored)
{
    PtrList placed(ListBlockSize);
    int index = 0;
    for (ListPosition pos = stored->ListGetHeadPosition(); pos != nullptr;) {
        auto* item = stored->ListGetNextAs<NameValueItem>(pos);
        SettingNode* node = item != nullptr ? FindSectionGroup(nodes, item->Value()) : nullptr;
        if (node == nullptr || placed.ListFind(node) != nullptr) continue;
        placed.ListAddTail(node);
        nodes->ListMoveToIndex(node, index++);
    }
    placed.ListRemoveAll();
}

} // namespace

int OrderedPageLayout::BuildLayout(SIZE* out)
{
    UiContainer* container = GetLayoutContainer();
    PtrList* nodes = GroupChildren();
    if (container == nullptr || nodes == nullptr) return 0;

    PtrList stored(ListBlockSize);
    PageServices* services = Services();
    if (services != nullptr && Succeeded(services->ReadItemOrderList(&stored))) {
        // A stored order rebuilds the view from scratch.
        if (PtrList* children = container->GetElementChildren()) children->ListDeleteAll();
        ReorderGroupsByStoredOrder(nodes, &stored);
    }
    stored.ListDeleteAll();

    RECT area = {AreaLeft, AreaTop, container->GetElementWidth() - AreaRightMargin,
                 container->GetElementHeight() - AreaBottomMargin};
    for (ListPosition pos = nodes->ListGetHeadPosition(); pos != nullptr;) {
        auto* node = nodes->ListGetNextAs<SettingNode>(pos);
        if (!IsSectionGroup(node)) continue;
        if (UiElement* section = CreateLayoutSection(container, node, &area)) {
            container->AddChildElement(section);
            area.top += SectionGap;
        }
    }
    if (out != nullptr) *out = {AreaLeft, area.top};
    return 1;
}
