/*
 * Replaces the program's operator new and delete with malloc and free plus counters. The new forms
 * end in Allocate, where failure is decided, and the delete forms end in one function, so the live
 * count stays balanced whichever pair is used.
 */
#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
long made = 0;
long live = 0;
long failFrom = -1;

void* Allocate(std::size_t size) noexcept
{
    // A refused request leaves made unchanged, so later ones fail too. With made at 10,
    // FailAllocationsFrom(2) sets 12: two succeed, then all fail.
    if (failFrom >= 0 && made >= failFrom) {
        return nullptr;
    }
    // malloc(0) may return null, which would look like a failure.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block != nullptr) {
        ++made;
        ++live;
    }
    return block;
}
} // namespace

long AllocationsMade() { return made; }
long LiveAllocations() { return live; }
void FailAllocationsFrom(long number) { failFrom = number < 0 ? -1 : made + number; }

void* operator new(std::size_t size)
{
    void* block = Allocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void operator delete(void* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    --live;
    std::free(block);
}

void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { operator delete(block); }
