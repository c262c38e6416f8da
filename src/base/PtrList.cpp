#include "base/PtrList.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "base/Assert.h"

struct PtrListNode {
    PtrListNode* next;
    PtrListNode* previous;
    void* data;
};

// One allocation (or the owner's first block): the link to the previously allocated block and
// the number of its nodes, then the nodes.
struct PtrListBlock {
    PtrListBlock* previous;
    int nodeCount;

    PtrListNode* Nodes() { return reinterpret_cast<PtrListNode*>(this + 1); }
    const PtrListNode* Nodes() const { return reinterpret_cast<const PtrListNode*>(this + 1); }
};

static_assert(sizeof(PtrListBlock) == PtrList::BlockBytes(0), "the block header is as the header says");
static_assert(sizeof(PtrListNode) == PtrList::BlockBytes(1) - PtrList::BlockBytes(0), "a node is as the header says");

namespace {
// A list's blocks double in size from its first one up to this many doublings, so that a list of
// thousands of elements is a few dozen blocks (fewer heap calls, a short search for a position's
// block) while a short list still takes one small block.
constexpr int MaxBlockDoublings = 5;
} // namespace

PtrList::PtrList(int blockSize)
    : blockSize_(blockSize)
{
    if (!CHECK_ARG(blockSize > 0))
        blockSize_ = DefaultListBlockSize;
}

PtrList::PtrList(int blockSize, void* firstBlock, int firstNodes) : PtrList(blockSize)
{
    if (!CHECK_ARG(firstBlock != nullptr) || !CHECK_ARG(firstNodes > 0))
        return;
    firstBlock_ = static_cast<PtrListBlock*>(firstBlock);
    firstNodes_ = firstNodes;
}

PtrList::~PtrList()
{
    // Only the nodes go: the owner has deleted the elements it owned.
    ListRemoveAll();
}

void PtrList::ListRemoveAll()
{
    while (blocks_ != nullptr) {
        PtrListBlock* previous = blocks_->previous;
        if (blocks_ != firstBlock_)
            std::free(blocks_);
        blocks_ = previous;
    }
    firstBlockInUse_ = false;
    // Most lists never index their blocks; an emptied one then makes no call at all.
    if (blocksByAddress_ != nullptr)
        std::free(blocksByAddress_);
    blocksByAddress_ = nullptr;
    blockCount_ = 0;
    blockCapacity_ = 0;
    lastNodesStart_ = 0;
    lastNodesSpan_ = 0;
    head_ = nullptr;
    tail_ = nullptr;
    count_ = 0;
    freeNodes_ = nullptr;
}

void PtrList::ListDeleteAll()
{
    // The node goes before the element, so an element whose destructor looks at the list
    // no longer finds itself in it.
    while (head_ != nullptr) {
        auto* element = static_cast<ObjectBase*>(ListRemoveHead());
        delete element;
    }
}

// The block whose nodes include the address, found from the address alone: a position is never
// read before it is known to lie in memory the list holds. The block found is remembered.
const PtrListBlock* PtrList::FindBlockOf(ListPosition node) const
{
    const auto address = reinterpret_cast<uintptr_t>(node);
    const auto spanOf = [](const PtrListBlock* block) {
        return static_cast<uintptr_t>(block->nodeCount) * sizeof(PtrListNode);
    };
    const auto holds = [&](const PtrListBlock* block) {
        const uintptr_t offset = address - reinterpret_cast<uintptr_t>(block->Nodes());
        return offset < spanOf(block) && offset % sizeof(PtrListNode) == 0;
    };
    const PtrListBlock* found = nullptr;
    if (blocksByAddress_ == nullptr) {
        // A short chain is walked.
        for (const PtrListBlock* block = blocks_; block != nullptr && found == nullptr; block = block->previous) {
            if (holds(block))
                found = block;
        }
    } else {
        // The last block that starts at or below the address is the only one that can hold it.
        int low = 0;
        int high = blockCount_;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (reinterpret_cast<uintptr_t>(blocksByAddress_[middle]) <= address)
                low = middle + 1;
            else
                high = middle;
        }
        if (low > 0 && holds(blocksByAddress_[low - 1]))
            found = blocksByAddress_[low - 1];
    }
    if (found != nullptr) {
        lastNodesStart_ = reinterpret_cast<uintptr_t>(found->Nodes());
        lastNodesSpan_ = spanOf(found);
    }
    return found;
}

// A node of one of this list's blocks that is in use: a removed node points back at itself,
// which no node in the list ever does. Walks mostly stay in the block of their last node, so
// that one is tried first (a null position falls outside it as well).
bool PtrList::IsLiveNode(ListPosition node) const
{
    const uintptr_t offset = reinterpret_cast<uintptr_t>(node) - lastNodesStart_;
    if (offset < lastNodesSpan_ && offset % sizeof(PtrListNode) == 0)
        return node->previous != node;
    return node != nullptr && FindBlockOf(node) != nullptr && node->previous != node;
}

void*& PtrList::EmptySlot()
{
    emptySlot_ = nullptr;
    return emptySlot_;
}

bool PtrList::AllocateBlock()
{
    // The owner's block serves first; it is free again once the list has emptied.
    const bool first = firstBlock_ != nullptr && !firstBlockInUse_;
    const int doublings = blockCount_ < MaxBlockDoublings ? blockCount_ : MaxBlockDoublings;
    const int grown = blockSize_ <= (INT_MAX >> doublings) ? blockSize_ << doublings : blockSize_;
    const int nodeCount = first ? firstNodes_ : grown;
    auto* block = first ? firstBlock_ : static_cast<PtrListBlock*>(std::malloc(BlockBytes(nodeCount)));
    if (block == nullptr)
        return false;
    block->nodeCount = nodeCount;
    if (!IndexBlock(block)) {
        if (!first)
            std::free(block);
        return false;
    }
    firstBlockInUse_ = firstBlockInUse_ || first;
    block->previous = blocks_;
    blocks_ = block;
    // Pushed from the last to the first, so the block's first node is handed out first.
    PtrListNode* nodes = block->Nodes();
    for (int i = nodeCount - 1; i >= 0; --i) {
        nodes[i].next = freeNodes_;
        nodes[i].previous = &nodes[i];
        nodes[i].data = nullptr;
        freeNodes_ = &nodes[i];
    }
    return true;
}

// Lists of a few blocks keep no index: the walk over their chain is as quick. Past that the
// blocks are kept sorted by address, the chain's blocks first when the index begins.
bool PtrList::IndexBlock(const PtrListBlock* block)
{
    constexpr int WalkedBlocks = 8;
    if (blocksByAddress_ == nullptr && blockCount_ < WalkedBlocks) {
        ++blockCount_;
        return true;
    }
    if (blocksByAddress_ == nullptr || blockCount_ == blockCapacity_) {
        const int capacity = blocksByAddress_ == nullptr ? 2 * WalkedBlocks : blockCapacity_ * 2;
        void* grown = std::realloc(blocksByAddress_, static_cast<size_t>(capacity) * sizeof(*blocksByAddress_));
        if (grown == nullptr)
            return false;
        const bool first = blocksByAddress_ == nullptr;
        blocksByAddress_ = static_cast<const PtrListBlock**>(grown);
        blockCapacity_ = capacity;
        if (first) {
            blockCount_ = 0;
            for (const PtrListBlock* held = blocks_; held != nullptr; held = held->previous)
                InsertByAddress(held);
        }
    }
    InsertByAddress(block);
    return true;
}

void PtrList::InsertByAddress(const PtrListBlock* block)
{
    int at = blockCount_;
    while (at > 0 && reinterpret_cast<uintptr_t>(blocksByAddress_[at - 1]) > reinterpret_cast<uintptr_t>(block)) {
        blocksByAddress_[at] = blocksByAddress_[at - 1];
        --at;
    }
    blocksByAddress_[at] = block;
    ++blockCount_;
}

ListPosition PtrList::NewNode(ListPosition previous, ListPosition next)
{
    if (freeNodes_ == nullptr && !AllocateBlock()) {
        CHECK_ARG(freeNodes_ != nullptr);
        return nullptr;
    }
    ListPosition node = freeNodes_;
    freeNodes_ = node->next;
    node->next = next;
    node->previous = previous;
    node->data = nullptr;
    ++count_;
    return node;
}

void PtrList::FreeNode(ListPosition node)
{
    node->next = freeNodes_;
    node->previous = node;
    node->data = nullptr;
    freeNodes_ = node;
    --count_;
    if (count_ <= 0) {
        CHECK_ARG(count_ == 0);
        ListRemoveAll();
    }
}

void*& PtrList::ListGetHead()
{
    if (!CHECK_ARG(head_ != nullptr))
        return EmptySlot();
    return head_->data;
}

void*& PtrList::ListGetTail()
{
    if (!CHECK_ARG(tail_ != nullptr))
        return EmptySlot();
    return tail_->data;
}

void*& PtrList::ListGetNext(ListPosition& position)
{
    ListPosition node = position;
    if (!CHECK_ARG(IsLiveNode(node))) {
        position = nullptr;
        return EmptySlot();
    }
    position = node->next;
    return node->data;
}

void*& PtrList::ListGetPrev(ListPosition& position)
{
    ListPosition node = position;
    if (!CHECK_ARG(IsLiveNode(node))) {
        position = nullptr;
        return EmptySlot();
    }
    position = node->previous;
    return node->data;
}

void*& PtrList::ListGetAt(ListPosition position)
{
    if (!CHECK_ARG(IsLiveNode(position)))
        return EmptySlot();
    return position->data;
}

void* PtrList::ListGetNextConst(ListPosition& position) const
{
    ListPosition node = position;
    if (!CHECK_ARG(IsLiveNode(node))) {
        position = nullptr;
        return nullptr;
    }
    position = node->next;
    return node->data;
}

void* PtrList::ListGetPrevConst(ListPosition& position) const
{
    ListPosition node = position;
    if (!CHECK_ARG(IsLiveNode(node))) {
        position = nullptr;
        return nullptr;
    }
    position = node->previous;
    return node->data;
}

void* PtrList::ListGetAtConst(ListPosition position) const
{
    if (!CHECK_ARG(IsLiveNode(position)))
        return nullptr;
    return position->data;
}

ListPosition PtrList::ListAddHead(void* element)
{
    ListPosition node = NewNode(nullptr, head_);
    if (node == nullptr)
        return nullptr;
    node->data = element;
    if (head_ != nullptr)
        head_->previous = node;
    else
        tail_ = node;
    head_ = node;
    return node;
}

ListPosition PtrList::ListAddTail(void* element)
{
    ListPosition node = NewNode(tail_, nullptr);
    if (node == nullptr)
        return nullptr;
    node->data = element;
    if (tail_ != nullptr)
        tail_->next = node;
    else
        head_ = node;
    tail_ = node;
    return node;
}

// Both walks are bounded by the other list's count taken before the first insertion, so that
// adding a list to itself doubles it instead of running for ever.
void PtrList::ListAddHeadList(const PtrList* other)
{
    if (!CHECK_ARG(other != nullptr))
        return;
    const int count = other->count_;
    ListPosition position = other->tail_;
    for (int i = 0; i < count && position != nullptr; ++i) {
        if (ListAddHead(position->data) == nullptr)
            return;
        position = position->previous;
    }
}

void PtrList::ListAddTailList(const PtrList* other)
{
    if (!CHECK_ARG(other != nullptr))
        return;
    const int count = other->count_;
    ListPosition position = other->head_;
    for (int i = 0; i < count && position != nullptr; ++i) {
        if (ListAddTail(position->data) == nullptr)
            return;
        position = position->next;
    }
}

ListPosition PtrList::ListInsertBefore(ListPosition position, void* element)
{
    if (position == nullptr)
        return ListAddHead(element);
    if (!CHECK_ARG(IsLiveNode(position)))
        return nullptr;
    ListPosition node = NewNode(position->previous, position);
    if (node == nullptr)
        return nullptr;
    node->data = element;
    if (position->previous != nullptr)
        position->previous->next = node;
    else
        head_ = node;
    position->previous = node;
    return node;
}

ListPosition PtrList::ListInsertAfter(ListPosition position, void* element)
{
    if (position == nullptr)
        return ListAddTail(element);
    if (!CHECK_ARG(IsLiveNode(position)))
        return nullptr;
    ListPosition node = NewNode(position, position->next);
    if (node == nullptr)
        return nullptr;
    node->data = element;
    if (position->next != nullptr)
        position->next->previous = node;
    else
        tail_ = node;
    position->next = node;
    return node;
}

void* PtrList::ListRemoveHead()
{
    if (!CHECK_ARG(head_ != nullptr))
        return nullptr;
    ListPosition node = head_;
    void* element = node->data;
    head_ = node->next;
    if (head_ != nullptr)
        head_->previous = nullptr;
    else
        tail_ = nullptr;
    FreeNode(node);
    return element;
}

void* PtrList::ListRemoveTail()
{
    if (!CHECK_ARG(tail_ != nullptr))
        return nullptr;
    ListPosition node = tail_;
    void* element = node->data;
    tail_ = node->previous;
    if (tail_ != nullptr)
        tail_->next = nullptr;
    else
        head_ = nullptr;
    FreeNode(node);
    return element;
}

void PtrList::ListRemoveAt(ListPosition position)
{
    if (!CHECK_ARG(IsLiveNode(position)))
        return;
    if (position->previous != nullptr)
        position->previous->next = position->next;
    else
        head_ = position->next;
    if (position->next != nullptr)
        position->next->previous = position->previous;
    else
        tail_ = position->previous;
    FreeNode(position);
}

ListPosition PtrList::ListFind(const void* element, ListPosition start) const
{
    ListPosition node = head_;
    if (start != nullptr) {
        if (!CHECK_ARG(IsLiveNode(start)))
            return nullptr;
        node = start->next;
    }
    for (; node != nullptr; node = node->next) {
        if (node->data == element)
            return node;
    }
    return nullptr;
}

ListPosition PtrList::ListFindIndex(int index) const
{
    if (!CHECK_ARG(index >= 0))
        return nullptr;
    if (index >= count_)
        return nullptr;
    ListPosition node = head_;
    for (int i = 0; i < index && node != nullptr; ++i)
        node = node->next;
    return node;
}

int PtrList::ListIndexOf(ListPosition position) const
{
    int index = 0;
    for (ListPosition node = head_; node != nullptr; node = node->next, ++index) {
        if (node == position)
            return index;
    }
    return -1;
}

// The element goes directly in front of the node that stood at the index before the move (to
// the end for an index at or past the count). An element that already stands there, or that is
// itself the node at the index, stays where it is.
void PtrList::ListMoveToIndex(const void* element, int index)
{
    if (!CHECK_ARG(index >= 0))
        return;
    ListPosition node = ListFind(element);
    if (node == nullptr)
        return;
    ListPosition target = ListFindIndex(index);
    if (target == node || node->next == target)
        return;

    if (node->previous != nullptr)
        node->previous->next = node->next;
    else
        head_ = node->next;
    if (node->next != nullptr)
        node->next->previous = node->previous;
    else
        tail_ = node->previous;

    if (target == nullptr) {
        node->previous = tail_;
        node->next = nullptr;
        tail_->next = node;
        tail_ = node;
        return;
    }
    node->next = target;
    node->previous = target->previous;
    if (target->previous != nullptr)
        target->previous->next = node;
    else
        head_ = node;
    target->previous = node;
}
