#pragma once
// The doubly linked list of pointers in which every collection of the library lives.
//
// Nodes come from blocks (ten nodes each in every list of the library) and go back to a free
// chain when removed; all blocks are released whenever the list becomes empty. A position is a
// node's address: it stays valid, and compares equal, for as long as its element is in the list.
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

private:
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
