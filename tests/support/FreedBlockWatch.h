#pragma once
// While a watch is alive the program's operator delete keeps the blocks it is given instead of
// freeing them, filled with a pattern: a write through a dangling pointer then changes a kept
// block, and the test sees it.

class FreedBlockWatch {
public:
    FreedBlockWatch();  // from now on, freed blocks are kept
    ~FreedBlockWatch(); // frees the kept blocks
    FreedBlockWatch(const FreedBlockWatch&) = delete;
    FreedBlockWatch& operator=(const FreedBlockWatch&) = delete;

    // Kept blocks whose pattern was overwritten after they were freed.
    int WrittenAfterFree() const;
    int KeptBlocks() const;
};

// Called by the program's operator delete: true when a watch kept the block.
bool KeepFreedBlock(void* block) noexcept;
