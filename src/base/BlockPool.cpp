#include "base/BlockPool.h"

#include <windows.h>

#include <climits>
#include <cstdint>
#include <new>

#include "base/Assert.h"

// Each block is preceded by a header that names its slab (none for a block of its own), so
// that a free finds the slab from the block's address alone, and that says whether the block is
// out: a free clears it, so a second free of one block is caught before it counts against a slab
// whose other records live. The header keeps the block at the alignment of the heap's own blocks.
namespace {
constexpr size_t BlockAlignment = BlockPool::Alignment;

// While the pool holds slabs, each new one holds twice the blocks of the one before, up to
// this many doublings: a description of thousands of records takes a few dozen heap calls,
// a small one a single small slab.
constexpr int MaxSlabDoublings = 4;

constexpr size_t RoundUp(size_t bytes) { return (bytes + BlockAlignment - 1) / BlockAlignment * BlockAlignment; }
} // namespace

struct BlockPool::FreeBlock {
    FreeBlock* next;
};

// The slab's bookkeeping, then its blocks. Blocks are carved in order the first time round and
// taken from the slab's free chain after that.
struct BlockPool::Slab {
    Slab* previous;
    Slab* next;
    FreeBlock* freeBlocks;
    int live;
    int carved;
    int capacity;
    bool open;

    unsigned char* Blocks() { return reinterpret_cast<unsigned char*>(this) + RoundUp(sizeof(Slab)); }
};

namespace {
constexpr uint32_t BlockOutMark = 0x4F55540A; // the block is the caller's
constexpr uint32_t BlockBackMark = 0;         // the block is the pool's

struct BlockHeader {
    void* slab;
    uint32_t mark;
};
constexpr size_t HeaderBytes = RoundUp(sizeof(BlockHeader));
static_assert(HeaderBytes % BlockAlignment == 0, "the header keeps the block aligned");

BlockHeader* HeaderOf(void* block) { return reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(block) - HeaderBytes); }
void* BlockAfter(void* header) { return static_cast<unsigned char*>(header) + HeaderBytes; }

// Holds the pool's lock for a scope. A taken lock is tried again after a pause; after a few
// tries the thread gives up its time slice, and then sleeps, so that a holder that was
// preempted (of any priority) gets to finish.
class PoolLock {
public:
    explicit PoolLock(std::atomic<int>& lock) : lock_(lock)
    {
        constexpr int SpinsBeforeYield = 64;
        constexpr int YieldsBeforeSleep = 16;
        constexpr DWORD SleepMilliseconds = 1;
        for (int tries = 0; lock_.exchange(1, std::memory_order_acquire) != 0; ++tries) {
            if (tries < SpinsBeforeYield)
                YieldProcessor();
            else if (tries < SpinsBeforeYield + YieldsBeforeSleep)
                Sleep(0);
            else
                Sleep(SleepMilliseconds);
        }
    }
    ~PoolLock() { lock_.store(0, std::memory_order_release); }
    PoolLock(const PoolLock&) = delete;
    PoolLock& operator=(const PoolLock&) = delete;

private:
    std::atomic<int>& lock_;
};

} // namespace

BlockPool::BlockPool(size_t blockSize, int blocksPerSlab)
    : blockSize_(RoundUp(blockSize < sizeof(FreeBlock) ? sizeof(FreeBlock) : blockSize)),
      stride_(HeaderBytes + blockSize_),
      blocksPerSlab_(blocksPerSlab > 0 ? blocksPerSlab : 1)
{
    CHECK_ARG(blocksPerSlab > 0);
}

BlockPool::~BlockPool()
{
    CHECK_ARG(slabCount_ == 0);
}

BlockPool::Slab* BlockPool::NewSlab(int slabsHeld) noexcept
{
    const int doublings = slabsHeld < MaxSlabDoublings ? slabsHeld : MaxSlabDoublings;
    const int capacity = blocksPerSlab_ <= (INT_MAX >> doublings) ? blocksPerSlab_ << doublings : blocksPerSlab_;
    void* memory = ::operator new(RoundUp(sizeof(Slab)) + stride_ * static_cast<size_t>(capacity), std::nothrow);
    if (memory == nullptr) return nullptr;
    auto* slab = static_cast<Slab*>(memory);
    slab->previous = nullptr;
    slab->next = nullptr;
    slab->freeBlocks = nullptr;
    slab->live = 0;
    slab->carved = 0;
    slab->capacity = capacity;
    slab->open = false;
    return slab;
}

void BlockPool::LinkOpen(Slab* slab)
{
    slab->previous = nullptr;
    slab->next = open_;
    if (open_ != nullptr) open_->previous = slab;
    open_ = slab;
    slab->open = true;
}

void BlockPool::UnlinkOpen(Slab* slab)
{
    if (slab->previous != nullptr)
        slab->previous->next = slab->next;
    else
        open_ = slab->next;
    if (slab->next != nullptr) slab->next->previous = slab->previous;
    slab->previous = nullptr;
    slab->next = nullptr;
    slab->open = false;
}

void* BlockPool::Allocate(size_t size) noexcept
{
    if (size > blockSize_) {
        void* own = ::operator new(HeaderBytes + size, std::nothrow);
        if (own == nullptr) return nullptr;
        static_cast<BlockHeader*>(own)->slab = nullptr;
        static_cast<BlockHeader*>(own)->mark = BlockOutMark;
        return BlockAfter(own);
    }
    int slabsHeld;
    {
        PoolLock hold(lock_);
        if (open_ != nullptr) return TakeBlock(open_);
        slabsHeld = slabCount_;
    }
    // The heap is called without the lock; another thread may make a slab meanwhile, and both
    // then serve.
    Slab* slab = NewSlab(slabsHeld);
    if (slab == nullptr) return nullptr;
    PoolLock hold(lock_);
    LinkOpen(slab);
    ++slabCount_;
    return TakeBlock(slab);
}

// With the lock held: the next block of a slab that has room.
void* BlockPool::TakeBlock(Slab* slab)
{
    void* header;
    if (slab->freeBlocks != nullptr) {
        void* block = slab->freeBlocks;
        slab->freeBlocks = slab->freeBlocks->next;
        header = HeaderOf(block);
    } else {
        header = slab->Blocks() + stride_ * static_cast<size_t>(slab->carved);
        ++slab->carved;
    }
    static_cast<BlockHeader*>(header)->slab = slab;
    static_cast<BlockHeader*>(header)->mark = BlockOutMark;
    if (++slab->live == slab->capacity) UnlinkOpen(slab);
    return BlockAfter(header);
}

void BlockPool::Free(void* block) noexcept
{
    if (block == nullptr) return;
    BlockHeader* header = HeaderOf(block);
    auto* slab = static_cast<Slab*>(header->slab);
    if (slab == nullptr) {
        if (CHECK_ARG(header->mark == BlockOutMark)) {
            header->mark = BlockBackMark;
            ::operator delete(header);
        }
        return;
    }
    Slab* emptied = nullptr;
    {
        PoolLock hold(lock_);
        // Tested and cleared under the lock: two threads freeing one block cannot both pass.
        if (!CHECK_ARG(header->mark == BlockOutMark)) {
            return;
        }
        header->mark = BlockBackMark;
        header->slab = nullptr;
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = slab->freeBlocks;
        slab->freeBlocks = freed;
        --slab->live;
        if (slab->live == 0) {
            if (slab->open) UnlinkOpen(slab);
            --slabCount_;
            emptied = slab;
        } else if (!slab->open) {
            LinkOpen(slab);
        }
    }
    ::operator delete(emptied);
}
