/*
 * Ties a node without a value of its own to features by placing link objects in their link lists.
 * The node remembers the linked features, and its destructor uses that record to remove and delete
 * its links again, so those features must still exist when it is destroyed.
 */
#include "preview/PreviewNode.h"

#include "model/FeatureLink.h"

PreviewNode::PreviewNode(const wchar_t* name, const wchar_t* label, FeatureModel* model, SettingNode* parent)
    : SettingNode(name, label, NodeTypeNoValue, L"", model, parent, nullptr)
{
}

PreviewNode::~PreviewNode() { UnlinkFeatures(); }

FeatureLink* PreviewNode::LinkToFeature(SettingNode* feature)
{
    if (feature == nullptr)
        return nullptr;
    FeatureLink* link = FeatureLink::FeatureLinkForNodes(this, feature);
    if (link == nullptr || feature->AddNodeLink(link) != ResultOk)
        return nullptr; // a refused link is already deleted
    linked_.ListAddTail(feature);
    return link;
}

void PreviewNode::UnlinkFeatures()
{
    for (ListPosition pos = linked_.ListGetHeadPosition(); pos != nullptr;) {
        auto* feature = linked_.ListGetNextAs<SettingNode>(pos);
        PtrList* links = feature->GetNodeLinks();
        if (links == nullptr)
            continue;
        for (ListPosition at = links->ListGetHeadPosition(); at != nullptr;) {
            // The position is saved because ListGetNextAs moves on first, which lets the current
            // entry be removed without losing the place.
            ListPosition current = at;
            auto* link = links->ListGetNextAs<FeatureLink>(at);
            if (link != nullptr && link->GetLinkTarget() == this) {
                links->ListRemoveAt(current);
                delete link;
            }
        }
    }
    linked_.ListRemoveAll();
}
