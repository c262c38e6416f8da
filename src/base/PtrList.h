#pragma once
// The doubly linked list of pointers in which every collection of the library lives.
//
// Nodes come from blocks (the first of ten nodes in every list of the library, each further one
// twice the one before, up to a limit) and go back to a free chain when removed; all blocks are
// released whenever the list becomes empty. A position is a node's address: it stays valid, and
// compares equal, for as long as its element is in the list.
// The list never owns its elements, except that ListDeleteAll deletes them as ObjectBase.
//
//   for (ListPosition pos = list.ListGetHeadPosition(); pos != nullptr;) {
//       Feature* feature = list.ListGetNextAs<Feature>(pos);
//       ...
//   }
//
// Misuse (a null position, one already removed, one from before the list last emptied, an empty
// list's head) is traced as a failed check and answers a safe value (none, 0, or a reference to
// an empty scratch slot). A position is looked at only once it is known to lie in one of the
// list's blocks, so a stale one never makes the list read memory it has freed.

#include <cstdint>

#include "base/ObjectBase.h"

struct PtrListNode;
struct PtrListBlock;
using ListPosition = PtrListNode*;

constexpr int DefaultListBlockSize = 10;

class PtrList : public ObjectBase {
public:
    explicit PtrList(int blockSize = DefaultListBlockSize);
    ~PtrList() override;

    // Bytes of a block of `nodes` nodes (see PtrListWithFirstNodes).
    static constexpr size_t BlockBytes(int nodes) { return BlockHeaderBytes + static_cast<size_t>(nodes) * NodeBytes; }

    void ListRemoveAll();
    void ListDeleteAll();

    int ListGetCount() const { return count_; }
    bool ListIsEmpty() const { return count_ == 0; }

    ListPosition ListGetHeadPosition() const { return head_; }
    ListPosition ListGetTailPosition() const { return tail_; }
    void*& ListGetHead();
    void*& ListGetTail();

    void*& ListGetNext(ListPosition& position);
    void*& ListGetPrev(ListPosition& position);
    void*& ListGetAt(ListPosition position);
    void* ListGetNextConst(ListPosition& position) const;
    void* ListGetPrevConst(ListPosition& position) const;
    void* ListGetAtConst(ListPosition position) const;

    template <class T> T* ListGetNextAs(ListPosition& position) { return static_cast<T*>(ListGetNext(position)); }
    template <class T> T* ListGetPrevAs(ListPosition& position) { return static_cast<T*>(ListGetPrev(position)); }
    template <class T> T* ListGetAtAs(ListPosition position) { return static_cast<T*>(ListGetAt(position)); }

    ListPosition ListAddHead(void* element);
    ListPosition ListAddTail(void* element);
    void ListAddHeadList(const PtrList* other);
    void ListAddTailList(const PtrList* other);
    ListPosition ListInsertBefore(ListPosition position, void* element);
    ListPosition ListInsertAfter(ListPosition position, void* element);

    void* ListRemoveHead();
    void* ListRemoveTail();
    void ListRemoveAt(ListPosition position);

    ListPosition ListFind(const void* element, ListPosition start = nullptr) const;
    ListPosition ListFindIndex(int index) const;
    int ListIndexOf(ListPosition position) const;
    void ListMoveToIndex(const void* element, int index);

protected:
    // A list whose first block is memory of its owner: `firstBlock` holds BlockBytes(firstNodes)
    // bytes, aligned for a pointer, for as long as the list lives.
    PtrList(int blockSize, void* firstBlock, int firstNodes);

private:
    static constexpr size_t BlockHeaderBytes = 2 * sizeof(void*);
    static constexpr size_t NodeBytes = 3 * sizeof(void*);

    ListPosition NewNode(ListPosition previous, ListPosition next);
    void FreeNode(ListPosition node);
    bool AllocateBlock();
    bool IndexBlock(const PtrListBlock* block);
    void InsertByAddress(const PtrListBlock* block);
    bool IsLiveNode(ListPosition node) const;
    const PtrListBlock* FindBlockOf(ListPosition node) const;
    void*& EmptySlot();

    ListPosition head_ = nullptr;
    ListPosition tail_ = nullptr;
    int count_ = 0;
    ListPosition freeNodes_ = nullptr;
    PtrListBlock* blocks_ = nullptr;
    int blockSize_;
    // The owner's block, when it gave one, and whether the list uses it now.
    PtrListBlock* firstBlock_ = nullptr;
    int firstNodes_ = 0;
    bool firstBlockInUse_ = false;
    // The number of blocks and, for a list of more than a few, the blocks by address, so that a
    // position's block is found by a binary search; and the
    // nodes of the block that held the node checked last (start address and length in bytes),
    // where walks mostly find their next node.
    const PtrListBlock** blocksByAddress_ = nullptr;
    int blockCount_ = 0;
    int blockCapacity_ = 0;
    mutable uintptr_t lastNodesStart_ = 0;
    mutable uintptr_t lastNodesSpan_ = 0;
    // What a reference-answering operation hands out when it has no element to refer to.
    void* emptySlot_ = nullptr;
};

// A list whose first few nodes live in the list itself: a short list (the constraints kept at an
// option, say) then takes no block of the heap at all, and releasing it frees nothing.
template <int FirstNodes>
class PtrListWithFirstNodes : public PtrList {
    static_assert(FirstNodes > 0, "a first block holds at least one node");

public:
    PtrListWithFirstNodes() : PtrList(DefaultListBlockSize, ownNodes_, FirstNodes) {}
    // The nodes go while their memory is still this list's.
    ~PtrListWithFirstNodes() override { ListRemoveAll(); }

private:
    alignas(void*) unsigned char ownNodes_[BlockBytes(FirstNodes)];
};
