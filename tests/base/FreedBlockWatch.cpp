/*
 * Replaces the global operator new and delete so that a write into freed memory can be detected.
 * While a FreedBlockWatch exists, a deleted block is filled with a pattern and kept instead of
 * going back to the heap; WrittenAfterFree then looks for bytes that changed. The flag and the
 * table are shared by the whole program, and the destructor releases what was kept.
 */
#include "FreedBlockWatch.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr unsigned char FreedPattern = 0xDD;
constexpr int MaxKeptBlocks = 4096;
// Every block carries its size in front, aligned as operator new must align.
constexpr std::size_t HeaderSize = 16;

struct KeptBlock {
    unsigned char* bytes;
    std::size_t size;
};

bool watching = false;
// A fixed array, since a table that allocated would come back into the operators below.
KeptBlock kept[MaxKeptBlocks];
int keptCount = 0;

unsigned char* Header(void* block) { return static_cast<unsigned char*>(block) - HeaderSize; }

} // namespace

FreedBlockWatch::FreedBlockWatch() { watching = true; }

FreedBlockWatch::~FreedBlockWatch()
{
    watching = false;
    for (int i = 0; i < keptCount; ++i) {
        std::free(Header(kept[i].bytes));
    }
    keptCount = 0;
}

int FreedBlockWatch::WrittenAfterFree() const
{
    int written = 0;
    for (int i = 0; i < keptCount; ++i) {
        for (std::size_t b = 0; b < kept[i].size; ++b) {
            if (kept[i].bytes[b] != FreedPattern) {
                ++written;
                // One changed byte settles it: blocks are counted, not bytes.
                break;
            }
        }
    }
    return written;
}

int FreedBlockWatch::KeptBlocks() const { return keptCount; }

void* operator new(std::size_t size)
{
    auto* header = static_cast<unsigned char*>(std::malloc(HeaderSize + size));
    if (header == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(header, &size, sizeof size);
    return header + HeaderSize;
}

void* operator new[](std::size_t size) { return operator new(size); }

void operator delete(void* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    // Once the table is full, further blocks are freed at once and go unwatched.
    if (watching && keptCount < MaxKeptBlocks) {
        std::size_t size = 0;
        std::memcpy(&size, Header(block), sizeof size);
        std::memset(block, FreedPattern, size);
        kept[keptCount++] = {static_cast<unsigned char*>(block), size};
        return;
    }
    std::free(Header(block));
}

void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
