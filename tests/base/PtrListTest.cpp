/*
 * Drives PtrList, a doubly linked list of untyped pointers whose nodes are addressed by positions,
 * through adding, removing, searching, moving and misuse. Fill builds a list from a word and Order
 * reads it back, walking both ways. Positions must survive changes elsewhere in the list, while
 * one that was removed or belongs to another list is refused and raises FailedCheckCount. Memory
 * tests compare the process's heap use before, during and after a list is filled.
 */
#include "base/PtrList.h"

#include "base/Assert.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Elements are single letters so that a list's order reads as a word.
char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The same letter gives the same address, so elements can be compared as pointers and a letter
// used twice is the same element twice.
void* Letter(char c) { return &letters[c - 'A']; }

void Fill(PtrList& list, const char* word)
{
    for (const char* p = word; *p != '\0'; ++p)
        list.ListAddTail(Letter(*p));
}

// The order read forwards; the backward walk must agree, or the links are broken.
std::string Order(const PtrList& list)
{
    std::string forward;
    // ListGetNextConst answers the element at pos and moves pos on, to null after the last, which
    // is why the loop has no step of its own.
    for (ListPosition pos = list.ListGetHeadPosition(); pos != nullptr;)
        forward += *static_cast<char*>(list.ListGetNextConst(pos));
    std::string backward;
    for (ListPosition pos = list.ListGetTailPosition(); pos != nullptr;)
        backward.insert(backward.begin(), *static_cast<char*>(list.ListGetPrevConst(pos)));
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int>(forward.size()), list.ListGetCount());
    return forward;
}

// Counts its own destruction in the caller's variable, which must outlive it; ListDeleteAll
// reaches this destructor through the base class.
class Counted : public ObjectBase {
public:
    explicit Counted(int& deleted) : deleted_(deleted) {}
    ~Counted() override { ++deleted_; }

private:
    int& deleted_;
};

} // namespace

TEST(PtrList, AddsAndInsertsInOrder)
{
    PtrList list;
    EXPECT_TRUE(list.ListIsEmpty());
    ListPosition b = list.ListAddTail(Letter('B'));
    list.ListAddHead(Letter('A'));
    ListPosition d = list.ListAddTail(Letter('D'));
    // Position d still names D after each insertion around it: ABD becomes ABCD, then ABCDE.
    list.ListInsertBefore(d, Letter('C'));
    list.ListInsertAfter(d, Letter('E'));
    list.ListInsertBefore(nullptr, Letter('Z')); // none: at the head
    list.ListInsertAfter(nullptr, Letter('Y'));  // none: at the tail
    EXPECT_EQ(Order(list), "ZABCDEY");
    EXPECT_EQ(list.ListGetHead(), Letter('Z'));
    EXPECT_EQ(list.ListGetTail(), Letter('Y'));
    EXPECT_EQ(list.ListGetAt(b), Letter('B'));
    EXPECT_EQ(list.ListGetAtAs<char>(d), Letter('D'));
}

TEST(PtrList, GetNextAnswersAReferenceToTheStoredElement)
{
    PtrList list;
    Fill(list, "AB");
    ListPosition pos = list.ListGetHeadPosition();
    // The reference belongs to the node pos was at, although pos has moved on by then: A is
    // overwritten with X and pos names B.
    list.ListGetNext(pos) = Letter('X');
    EXPECT_EQ(list.ListGetAt(pos), Letter('B'));
    list.ListGetPrev(pos);
    EXPECT_EQ(pos, list.ListGetHeadPosition());
    EXPECT_EQ(Order(list), "XB");
}

TEST(PtrList, RemovesAtEveryPlace)
{
    struct Case { int index; const char* expected; };
    // Head, inner node and tail, since each has different neighbours to relink.
    const Case cases[] = {{0, "BCD"}, {1, "ACD"}, {3, "ABC"}};
    for (const Case& c : cases) {
        PtrList list;
        Fill(list, "ABCD");
        list.ListRemoveAt(list.ListFindIndex(c.index));
        EXPECT_EQ(Order(list), c.expected) << c.index;
    }

    PtrList list;
    Fill(list, "ABC");
    EXPECT_EQ(list.ListRemoveHead(), Letter('A'));
    EXPECT_EQ(list.ListRemoveTail(), Letter('C'));
    EXPECT_EQ(Order(list), "B");
}

TEST(PtrList, PositionsStayValidWhileOthersComeAndGo)
{
    PtrList list;
    Fill(list, "ABC");
    ListPosition c = list.ListFind(Letter('C'));
    list.ListRemoveHead();
    list.ListAddHead(Letter('X'));
    list.ListInsertBefore(c, Letter('Y'));
    EXPECT_EQ(list.ListGetAt(c), Letter('C'));
    // ABC loses its head, gains X in front and Y before C: XBYC, with C at index 3 under its old
    // position.
    EXPECT_EQ(list.ListIndexOf(c), 3);
    EXPECT_EQ(Order(list), "XBYC");
}

// Bytes in use in every heap of the process, as a caller of the list could measure them.
size_t HeapBytesInUse()
{
    HANDLE heaps[64];
    DWORD count = GetProcessHeaps(64, heaps);
    size_t bytes = 0;
    // GetProcessHeaps can answer more heaps than the array holds, so the loop is bounded by both.
    for (DWORD i = 0; i < count && i < 64; ++i) {
        PROCESS_HEAP_ENTRY entry = {};
        // The lock keeps other threads from changing the heap between the steps of the walk; the
        // zeroed entry makes the walk start at the first block.
        HeapLock(heaps[i]);
        while (HeapWalk(heaps[i], &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                bytes += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

TEST(PtrList, PositionsStayValidAndMemoryReturnsWhenTheListEmpties)
{
    constexpr int Count = 1000;
    const size_t before = HeapBytesInUse();
    PtrList list;
    ListPosition positions[Count];
    for (int i = 0; i < Count; ++i)
        positions[i] = list.ListAddTail(Letter(static_cast<char>('A' + i % 26)));
    // Each node holds at least its element pointer, so 1000 of them must take more than 1000
    // pointer sizes.
    EXPECT_GT(HeapBytesInUse(), before + Count * sizeof(void*)) << "the nodes take memory";

    // Removing every other element and adding new ones moves none of the others.
    for (int i = 0; i < Count; i += 2)
        list.ListRemoveAt(positions[i]);
    for (int i = 0; i < Count / 2; ++i)
        list.ListAddHead(Letter('Z'));
    for (int i = 1; i < Count; i += 2) {
        EXPECT_EQ(list.ListGetAt(positions[i]), Letter(static_cast<char>('A' + i % 26))) << i;
        // 500 new elements stand in front and the odd ones follow closed up: i = 1 is at 500 + 0,
        // i = 3 at 500 + 1.
        EXPECT_EQ(list.ListIndexOf(positions[i]), Count / 2 + i / 2) << i;
    }

    while (!list.ListIsEmpty())
        list.ListRemoveTail();
    EXPECT_LE(HeapBytesInUse(), before) << "an emptied list gives its memory back";
    EXPECT_EQ(list.ListGetHeadPosition(), nullptr);
    EXPECT_EQ(list.ListGetTailPosition(), nullptr);
    Fill(list, "AB");
    EXPECT_EQ(Order(list), "AB") << "and takes it again";
}

// The memory of an emptied list may already hold another list's nodes: a position from before
// is refused without being read.
TEST(PtrList, APositionFromBeforeTheListEmptiedIsRefused)
{
    PtrList emptied;
    ListPosition stale = emptied.ListAddTail(Letter('A'));
    emptied.ListRemoveAt(stale);
    PtrList other;
    Fill(other, "XYZ");

    const long checksBefore = FailedCheckCount();
    EXPECT_EQ(emptied.ListGetAt(stale), nullptr);
    // A copy, because ListGetNext sets the position it is given to null when it refuses it, and
    // stale is needed again below.
    ListPosition moved = stale;
    EXPECT_EQ(emptied.ListGetNext(moved), nullptr);
    EXPECT_EQ(moved, nullptr);
    EXPECT_EQ(emptied.ListInsertAfter(stale, Letter('C')), nullptr);
    emptied.ListRemoveAt(stale);
    // One failed check for each of the four refused calls: get, next, insert and remove.
    EXPECT_EQ(FailedCheckCount(), checksBefore + 4);
    EXPECT_TRUE(emptied.ListIsEmpty());
    EXPECT_EQ(Order(other), "XYZ");
}

// A list of many blocks finds a position's block by its address: another list's positions are
// never taken for its own, short list or long.
TEST(PtrList, AnotherListsPositionIsRefused)
{
    for (int size : {3, 100, 5000}) {
        SCOPED_TRACE(size);
        PtrList list;
        PtrList other;
        for (int i = 0; i < size; ++i) {
            list.ListAddTail(Letter('A'));
            other.ListAddTail(Letter('X'));
        }
        const long checksBefore = FailedCheckCount();
        // The owner, other, moves pos on; list is asked about the same position and must answer
        // null.
        for (ListPosition pos = other.ListGetHeadPosition(); pos != nullptr; other.ListGetNextConst(pos))
            EXPECT_EQ(list.ListGetAtConst(pos), nullptr);
        list.ListRemoveAt(other.ListGetTailPosition());
        // One failed check per refused read and one for the refused removal: 4 for 3 elements.
        EXPECT_EQ(FailedCheckCount(), checksBefore + size + 1);
        EXPECT_EQ(list.ListGetCount(), size);
        EXPECT_EQ(other.ListGetCount(), size);
        for (ListPosition pos = list.ListGetHeadPosition(); pos != nullptr;)
            EXPECT_EQ(list.ListGetNext(pos), Letter('A'));
    }
}

TEST(PtrList, FindsByElementIndexAndPosition)
{
    PtrList list;
    Fill(list, "ABAC");
    ListPosition first = list.ListFind(Letter('A'));
    EXPECT_EQ(list.ListIndexOf(first), 0);
    EXPECT_EQ(list.ListIndexOf(list.ListFind(Letter('A'), first)), 2); // after the start
    EXPECT_EQ(list.ListFind(Letter('Z')), nullptr);
    EXPECT_EQ(list.ListFindIndex(3), list.ListGetTailPosition());
    EXPECT_EQ(list.ListFindIndex(4), nullptr); // the count itself
    EXPECT_EQ(list.ListIndexOf(nullptr), -1);

    PtrList other;
    // The same element A is in both lists, yet the index is -1: the position is looked up, not
    // what it holds.
    Fill(other, "A");
    EXPECT_EQ(list.ListIndexOf(other.ListGetHeadPosition()), -1);
}

TEST(PtrList, MovesToIndex)
{
    struct Case { char element; int index; const char* expected; };
    // The index names a node of the list as it stands before the move, and the element goes in
    // front of that node. A to 2 goes in front of C, giving BACD, not BCAD. An index of 4, the
    // count, or more puts it last.
    const Case cases[] = {
        {'A', 2, "BACD"},
        {'D', 0, "DABC"},
        {'B', 9, "ACDB"},
        {'B', 4, "ACDB"},
        {'C', 1, "ACBD"},
        {'B', 1, "ABCD"}, // its own index
        {'A', 1, "ABCD"}, // already in front of the node at the index
        {'D', 4, "ABCD"}, // already last
        {'Z', 0, "ABCD"}, // not in the list
    };
    for (const Case& c : cases) {
        PtrList list;
        Fill(list, "ABCD");
        list.ListMoveToIndex(Letter(c.element), c.index);
        EXPECT_EQ(Order(list), c.expected) << c.element << " to " << c.index;
    }
}

TEST(PtrList, AddsAnotherListKeepingItsOrder)
{
    struct Case { bool atHead; const char* expected; };
    for (const Case& c : {Case{true, "XYAB"}, Case{false, "ABXY"}}) {
        PtrList list;
        PtrList other;
        Fill(list, "AB");
        Fill(other, "XY");
        if (c.atHead)
            list.ListAddHeadList(&other);
        else
            list.ListAddTailList(&other);
        EXPECT_EQ(Order(list), c.expected);
        // The source keeps its elements: both lists now hold the same pointers.
        EXPECT_EQ(Order(other), "XY");
    }

    PtrList self;
    Fill(self, "ABC");
    // Just the elements present at the call are added, so the walk ends: 3 become 6, then 12. A
    // walk that also followed the nodes it adds at the tail would go on for ever.
    self.ListAddHeadList(&self);
    EXPECT_EQ(Order(self), "ABCABC");
    self.ListAddTailList(&self);
    EXPECT_EQ(Order(self), "ABCABCABCABC");
}

TEST(PtrList, DeleteAllDeletesElementsAndSkipsNone)
{
    int deleted = 0;
    PtrList list;
    // The list is handed ownership here: ListDeleteAll deletes the two objects, passes over the
    // null between them and removes all three nodes.
    list.ListAddTail(new Counted(deleted));
    list.ListAddTail(nullptr);
    list.ListAddTail(new Counted(deleted));
    list.ListDeleteAll();
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(list.ListIsEmpty());
}

TEST(PtrList, MisuseIsCheckedAndAnswersSafeValues)
{
    const long checksBefore = FailedCheckCount();
    PtrList list;
    EXPECT_EQ(list.ListGetHead(), nullptr);
    EXPECT_EQ(list.ListRemoveHead(), nullptr);
    EXPECT_EQ(list.ListRemoveTail(), nullptr);
    EXPECT_EQ(list.ListFindIndex(-1), nullptr);

    ListPosition none = nullptr;
    EXPECT_EQ(list.ListGetNext(none), nullptr);
    EXPECT_EQ(list.ListGetAt(nullptr), nullptr);
    list.ListRemoveAt(nullptr);

    // A removed position and one of another list are refused, not relinked.
    Fill(list, "ABC");
    ListPosition b = list.ListFind(Letter('B'));
    list.ListRemoveAt(b);
    list.ListRemoveAt(b);
    ListPosition stale = b;
    EXPECT_EQ(list.ListGetNext(stale), nullptr);
    EXPECT_EQ(stale, nullptr);
    PtrList other;
    Fill(other, "X");
    EXPECT_EQ(list.ListInsertBefore(other.ListGetHeadPosition(), Letter('Y')), nullptr);
    list.ListRemoveAt(other.ListGetHeadPosition());
    list.ListAddHeadList(nullptr);

    EXPECT_EQ(Order(list), "AC");
    EXPECT_EQ(Order(other), "X");
    EXPECT_GT(FailedCheckCount(), checksBefore);
}

// A list with nodes of its own behaves as any list, across the boundary between its own nodes
// and the heap's: a short one takes no heap memory, an emptied one gives back what it took and
// refuses positions from before, and it starts on its own nodes again.
TEST(PtrList, AListWithNodesOfItsOwnSpillsToTheHeapAndBack)
{
    constexpr int OwnNodes = 4;
    // One node, exactly the four own nodes, the first count that needs the heap, and 25, well
    // beyond; 25 is also the size of positions and ends at Y, leaving Z for the head.
    for (int count : {1, OwnNodes, OwnNodes + 1, 25}) {
        SCOPED_TRACE(count);
        const size_t before = HeapBytesInUse();
        PtrListWithFirstNodes<OwnNodes> list;
        PtrListWithFirstNodes<OwnNodes> other;
        Fill(other, "XY");
        ListPosition positions[25];
        for (int i = 0; i < count; ++i)
            positions[i] = list.ListAddTail(Letter(static_cast<char>('A' + i)));
        if (count <= OwnNodes)
            EXPECT_EQ(HeapBytesInUse(), before) << "a short list takes nothing of the heap";
        else
            EXPECT_GT(HeapBytesInUse(), before);

        for (int i = 0; i < count; i += 2)
            list.ListRemoveAt(positions[i]);
        list.ListAddHead(Letter('Z'));
        std::string expected = "Z";
        for (int i = 1; i < count; i += 2) {
            EXPECT_EQ(list.ListGetAt(positions[i]), Letter(static_cast<char>('A' + i))) << i;
            expected += static_cast<char>('A' + i);
        }
        EXPECT_EQ(Order(list), expected);

        const long checksBefore = FailedCheckCount();
        EXPECT_EQ(other.ListGetAtConst(list.ListGetHeadPosition()), nullptr);
        EXPECT_EQ(list.ListGetAtConst(other.ListGetHeadPosition()), nullptr);
        // Taken while the tail still exists; after ListRemoveAll the same position must be
        // refused.
        const ListPosition stale = list.ListGetTailPosition();
        list.ListRemoveAll();
        EXPECT_EQ(list.ListGetAtConst(stale), nullptr);
        // Two questions across the lists and one about the stale position.
        EXPECT_EQ(FailedCheckCount(), checksBefore + 3);
        other.ListRemoveAll();
        EXPECT_LE(HeapBytesInUse(), before) << "an emptied list gives its memory back";

        Fill(list, "AB");
        EXPECT_EQ(Order(list), "AB");
        EXPECT_EQ(HeapBytesInUse(), before) << "and starts on its own nodes again";
    }
}
