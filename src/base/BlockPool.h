#pragma once
// Blocks of one size, handed out from slabs: for records that a load makes by the thousand and
// a release frees together, one heap call per slab instead of one per record.
//
// A slab goes back to the heap as soon as its last block is freed, so the pool holds nothing
// between loads and a count of the program's live blocks sees every slab given back. Slabs come
// from operator new, like every other block of the library. One lock guards the slabs: contexts
// of several printers may load, and free, on threads of their own. It is held for a few pointer
// moves only (never across a heap call), so a thread that finds it taken spins briefly and then
// yields, instead of paying for a system lock on every record.
//
//   void* Record::operator new(size_t size) { ... ProcessPoolOf<Record, 63>().Allocate(size) ... }
//   void Record::operator delete(void* block) { ProcessPoolOf<Record, 63>().Free(block); }

#include <atomic>
#include <cstddef>
#include <new>

class BlockPool {
public:
    // Every block is aligned to this many bytes, as the heap's own blocks are.
    static constexpr size_t Alignment = 8;

    // Every block holds blockSize bytes; the first slab holds blocksPerSlab blocks, and each
    // slab made while others are held twice the blocks of the one before, up to a limit.
    BlockPool(size_t blockSize, int blocksPerSlab);
    // Blocks still out are the owner's fault: their slabs are left alone (traced).
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least `size` bytes, aligned for any record; none without memory. A size
    // beyond the pool's block (a larger derived record) gets a heap block of its own.
    void* Allocate(size_t size) noexcept;
    // Gives back a block of this pool (none is ignored). A block given back a second time is
    // a failed check and changes nothing: its slab still holds other records.
    void Free(void* block) noexcept;

private:
    struct Slab;
    struct FreeBlock;

    Slab* NewSlab(int slabsHeld) noexcept;
    void* TakeBlock(Slab* slab);
    void LinkOpen(Slab* slab);
    void UnlinkOpen(Slab* slab);

    const size_t blockSize_;
    const size_t stride_; // a block with the header that names its slab
    const int blocksPerSlab_; // of the first slab
    std::atomic<int> lock_{0}; // 1 while a thread holds it
    // Slabs with a block to hand out; full slabs are in no list until a block comes back.
    Slab* open_ = nullptr;
    int slabCount_ = 0;
};

// The pool of a class's records for the whole process: made on first use and never destroyed,
// so that a model a static owner releases at the end of the process still gives its records
// back to a live pool.
template <class Record, int BlocksPerSlab>
BlockPool& ProcessPoolOf()
{
    static_assert(alignof(Record) <= BlockPool::Alignment, "the pool's blocks are aligned for the record");
    alignas(BlockPool) static unsigned char storage[sizeof(BlockPool)];
    static BlockPool* pool = new (storage) BlockPool(sizeof(Record), BlocksPerSlab);
    return *pool;
}

// The operators new and delete of a class whose records come from the process pool of their
// class: the throwing new throws std::bad_alloc without memory, the nothrow form answers none.
//   class Record : public Base, public PooledInProcess<Record, 63> { ... };
template <class Record, int BlocksPerSlab>
class PooledInProcess {
public:
    static void* operator new(size_t size)
    {
        void* block = ProcessPoolOf<Record, BlocksPerSlab>().Allocate(size);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    static void* operator new(size_t size, const std::nothrow_t&) noexcept
    {
        return ProcessPoolOf<Record, BlocksPerSlab>().Allocate(size);
    }
    static void operator delete(void* block) noexcept { ProcessPoolOf<Record, BlocksPerSlab>().Free(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept
    {
        ProcessPoolOf<Record, BlocksPerSlab>().Free(block);
    }
};
