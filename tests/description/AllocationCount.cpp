// Counts the live heap blocks of the test program, so that a test can show that a load releases
// everything it made.

#include <cstdlib>
#include <new>

#include "AllocationCount.h"

namespace {
long liveBlocks = 0;
}

long LiveAllocationCount() { return liveBlocks; }

void* operator new(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (block == nullptr) throw std::bad_alloc();
    ++liveBlocks;
    return block;
}

void* operator new[](std::size_t size) { return operator new(size); }

void operator delete(void* block) noexcept
{
    if (block == nullptr) return;
    --liveBlocks;
    std::free(block);
}

void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
