#include "base/BlockPool.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/Assert.h"
#include "support/FailingAllocator.h"

namespace {

constexpr size_t RecordBytes = 56;
constexpr int BlocksPerSlab = 3;
// The first slab holds three blocks, the second twice as many: seven blocks fill the first
// and part of the second.
constexpr int Blocks = 7;
int SlabOf(int block) { return block < BlocksPerSlab ? 0 : 1; }

// Fills a block with a pattern of its own, so that a block handed out twice shows.
void Stamp(void* block, int n) { std::memset(block, 'a' + n, RecordBytes); }

bool HasStamp(const void* block, int n)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < RecordBytes; ++i)
        if (bytes[i] != static_cast<unsigned char>('a' + n)) return false;
    return true;
}

struct FreeOrderCase {
    const char* name;
    int order[Blocks];
};

} // namespace

// A slab goes back to the heap with its last block, whatever order the blocks come back in,
// and a block still out is never touched by the frees of its neighbours.
TEST(BlockPool, GivesBackEachSlabWithItsLastBlock)
{
    const FreeOrderCase cases[] = {
        {"in order", {0, 1, 2, 3, 4, 5, 6}},
        {"backwards", {6, 5, 4, 3, 2, 1, 0}},
        {"across slabs", {0, 3, 6, 1, 4, 2, 5}},
        {"last slab first", {6, 2, 1, 0, 5, 3, 4}},
        {"first slab last", {3, 4, 5, 6, 0, 1, 2}},
    };
    for (const FreeOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        BlockPool pool(RecordBytes, BlocksPerSlab);
        const long before = LiveAllocationCount();
        void* blocks[Blocks];
        for (int i = 0; i < Blocks; ++i) {
            blocks[i] = pool.Allocate(RecordBytes);
            ASSERT_NE(blocks[i], nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % 8, 0u);
            Stamp(blocks[i], i);
        }
        EXPECT_EQ(LiveAllocationCount() - before, 2);
        // Plain arrays: the check itself must not allocate.
        bool out[Blocks] = {true, true, true, true, true, true, true};
        for (int n : c.order) {
            pool.Free(blocks[n]);
            out[n] = false;
            bool slabInUse[Blocks] = {};
            long slabsInUse = 0;
            for (int i = 0; i < Blocks; ++i) {
                if (!out[i]) continue;
                EXPECT_TRUE(HasStamp(blocks[i], i)) << "block " << i;
                if (!slabInUse[SlabOf(i)]) ++slabsInUse;
                slabInUse[SlabOf(i)] = true;
            }
            const long slabsHeld = LiveAllocationCount() - before;
            EXPECT_EQ(slabsHeld, slabsInUse) << "after block " << n;
        }
    }
}

// A block given back is handed out again before a new slab is made; the records of two
// loads interleaved in one slab keep their contents while the other load's go.
TEST(BlockPool, ReusesFreedBlocksBeforeMakingASlab)
{
    BlockPool pool(RecordBytes, BlocksPerSlab);
    const long before = LiveAllocationCount();
    void* first = pool.Allocate(RecordBytes);
    void* second = pool.Allocate(RecordBytes);
    Stamp(first, 0);
    Stamp(second, 1);
    pool.Free(first);
    void* again = pool.Allocate(RecordBytes);
    EXPECT_EQ(again, first);
    void* third = pool.Allocate(RecordBytes);
    Stamp(again, 2);
    Stamp(third, 3);
    EXPECT_EQ(LiveAllocationCount() - before, 1);
    pool.Free(second);
    EXPECT_TRUE(HasStamp(again, 2));
    EXPECT_TRUE(HasStamp(third, 3));
    pool.Free(again);
    pool.Free(third);
    pool.Free(nullptr);
    EXPECT_EQ(LiveAllocationCount(), before);
}

// A block given back twice is caught and changes nothing: its slab stays with the record that
// still lives there, and the block is handed out once, not twice.
TEST(BlockPool, CatchesASecondFreeOfOneBlock)
{
    BlockPool pool(RecordBytes, BlocksPerSlab);
    const long before = LiveAllocationCount();
    const long checks = FailedCheckCount();
    void* freedTwice = pool.Allocate(RecordBytes);
    void* living = pool.Allocate(RecordBytes);
    Stamp(living, 1);
    pool.Free(freedTwice);
    pool.Free(freedTwice);
    EXPECT_EQ(FailedCheckCount() - checks, 1);
    EXPECT_EQ(LiveAllocationCount() - before, 1); // the slab of the living record is held
    EXPECT_TRUE(HasStamp(living, 1));
    void* again = pool.Allocate(RecordBytes);
    void* next = pool.Allocate(RecordBytes);
    EXPECT_EQ(again, freedTwice);
    EXPECT_NE(next, again);
    pool.Free(living);
    pool.Free(again);
    pool.Free(next);
    EXPECT_EQ(LiveAllocationCount(), before);
}

// A record larger than the pool's block (a derived class) gets a heap block of its own, and a
// slab that cannot be made answers none and leaves nothing held.
TEST(BlockPool, AnswersLargerSizesAndMissingMemory)
{
    BlockPool pool(RecordBytes, BlocksPerSlab);
    const long before = LiveAllocationCount();
    void* large = pool.Allocate(RecordBytes * 2);
    ASSERT_NE(large, nullptr);
    std::memset(large, 'x', RecordBytes * 2);
    void* small = pool.Allocate(RecordBytes);
    EXPECT_EQ(LiveAllocationCount() - before, 2);
    pool.Free(large);
    pool.Free(small);
    EXPECT_EQ(LiveAllocationCount(), before);
    {
        FailingAllocation failing(0);
        EXPECT_EQ(pool.Allocate(RecordBytes), nullptr);
        EXPECT_TRUE(failing.Failed());
    }
    EXPECT_EQ(LiveAllocationCount(), before);
    void* later = pool.Allocate(RecordBytes);
    EXPECT_NE(later, nullptr);
    pool.Free(later);
    EXPECT_EQ(LiveAllocationCount(), before);
}

namespace {
constexpr int ThreadRounds = 2000;
constexpr int HeldPerRound = 5;

struct ThreadWork {
    BlockPool* pool;
    int stamp;
    bool intact;
};

// Takes a few blocks, checks they kept the thread's pattern, gives them back; over and over,
// so that two threads keep sharing slabs.
DWORD WINAPI UsePool(void* parameter)
{
    auto* work = static_cast<ThreadWork*>(parameter);
    for (int round = 0; round < ThreadRounds; ++round) {
        void* held[HeldPerRound];
        for (void*& block : held) {
            block = work->pool->Allocate(RecordBytes);
            if (block == nullptr) {
                work->intact = false;
                return 0;
            }
            Stamp(block, work->stamp);
        }
        for (void* block : held) {
            if (!HasStamp(block, work->stamp)) work->intact = false;
            work->pool->Free(block);
        }
    }
    return 0;
}
} // namespace

TEST(BlockPool, ServesTwoThreadsAtOnce)
{
    BlockPool pool(RecordBytes, BlocksPerSlab);
    const long before = LiveAllocationCount();
    ThreadWork work[2] = {{&pool, 0, true}, {&pool, 1, true}};
    HANDLE threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i] = CreateThread(nullptr, 0, UsePool, &work[i], 0, nullptr);
        ASSERT_NE(threads[i], nullptr);
    }
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, INFINITE), WAIT_OBJECT_0);
    for (HANDLE thread : threads) CloseHandle(thread);
    EXPECT_TRUE(work[0].intact);
    EXPECT_TRUE(work[1].intact);
    EXPECT_EQ(LiveAllocationCount(), before);
}
