#include "model/FeatureNameIndex.h"

#include <cstring>
#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/NameCompare.h"
#include "base/PtrList.h"
#include "base/TraceLog.h"
#include "model/FeatureGroup.h"
#include "model/SettingNode.h"

FeatureNameIndex::~FeatureNameIndex()
{
    delete[] entries_;
    entries_ = nullptr;
}

// Doubles the array when it is full. If memory runs out, the old array and its entries remain
// usable.
bool FeatureNameIndex::MakeRoom()
{
    if (count_ < capacity_) return true;
    int capacity = capacity_ == 0 ? InitialCapacity : capacity_ * 2;
    auto* entries = new (std::nothrow) Entry[static_cast<size_t>(capacity)];
    if (entries == nullptr) return false;
    if (count_ > 0) std::memcpy(entries, entries_, sizeof(Entry) * static_cast<size_t>(count_));
    delete[] entries_;
    entries_ = entries;
    capacity_ = capacity;
    return true;
}

// The first entry whose name is greater than the name: a name equal to existing ones goes
// behind them, so equal names stay in the order they were inserted. A binary search keeps the
// filling of a large description from growing with the square of its nodes.
int FeatureNameIndex::UpperBound(const wchar_t* name) const
{
    int low = 0;
    int high = count_;
    while (low < high) {
        // Halving the distance rather than the sum keeps the addition from overflowing. For the
        // name B among a, b, b, c the search returns 3, behind both equal entries.
        int middle = low + (high - low) / 2;
        if (CompareNameNoCase(name, entries_[middle].name) >= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

Result FeatureNameIndex::InsertIntoNameIndex(SettingNode* node)
{
    if (!CHECK_ARG(node != nullptr)) return ResultFailure;
    if (!MakeRoom()) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"no memory to index %ls", node->GetNodeName());
        return ResultFailure;
    }
    const wchar_t* name = node->GetNodeName();
    int at = UpperBound(name);
    std::memmove(entries_ + at + 1, entries_ + at, sizeof(Entry) * static_cast<size_t>(count_ - at));
    CopyText(entries_[at].name, NameSize, name);
    entries_[at].node = node;
    ++count_;
    return ResultOk;
}

SettingNode* FeatureNameIndex::LookUpNameIndex(const wchar_t* name) const
{
    if (!CHECK_ARG(name != nullptr)) return nullptr;
    int low = 0;
    int high = count_ - 1;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        int order = CompareNameNoCase(name, entries_[middle].name);
        // Among equal names the one met first by halving is returned, which need not be the one
        // inserted first: of three equal entries alone it is the second.
        if (order == 0) return entries_[middle].node;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}

int FeatureNameIndex::FindInNameIndexByTag(const wchar_t* tag, SettingNode** out, int n) const
{
    if (!CHECK_ARG(tag != nullptr)) return 0;
    int found = 0;
    for (int i = 0; i < count_; ++i) {
        // Without an output array the limit is ignored and all matches are counted; with one, the
        // result is at most n.
        if (out != nullptr && found >= n) break;
        if (!entries_[i].node->NodeHasTag(tag)) continue;
        if (out != nullptr) out[found] = entries_[i].node;
        ++found;
    }
    return found;
}

void FeatureNameIndex::RemoveEntriesOf(const SettingNode* node)
{
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        // Compares nodes, not names, so an entry goes even if its node's name has changed since.
        if (entries_[i].node == node) continue;
        if (kept != i) entries_[kept] = entries_[i];
        ++kept;
    }
    count_ = kept;
}

// A group taken out of the tree takes its subtree with it: none of its nodes may be found
// after the caller deletes the group.
void FeatureNameIndex::RemoveFromNameIndex(const SettingNode* node)
{
    if (node == nullptr) return;
    RemoveEntriesOf(node);
    auto* group = dynamic_cast<const FeatureGroup*>(node);
    if (group == nullptr) return;
    // The cast is needed only to call the accessor; the group is not changed. Its child list is
    // read here, so the group must still be alive.
    PtrList* children = const_cast<FeatureGroup*>(group)->GetGroupChildren();
    if (children == nullptr) return;
    for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
        RemoveFromNameIndex(static_cast<const SettingNode*>(children->ListGetNextConst(pos)));
}

SettingNode* FeatureNameIndex::GetIndexNode(int index) const
{
    return index >= 0 && index < count_ ? entries_[index].node : nullptr;
}

const wchar_t* FeatureNameIndex::GetIndexName(int index) const
{
    // Points into the array itself, so the next insertion or removal may change the text or free
    // it.
    return index >= 0 && index < count_ ? entries_[index].name : nullptr;
}
