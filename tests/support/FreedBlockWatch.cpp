/*
 * Fills blocks given to operator delete with a pattern, holds them while a watch is alive, and
 * counts those whose bytes have changed. The state is shared at file level, so one watch may live
 * at a time.
 */
#include "FreedBlockWatch.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned char FreedPattern = 0xDD;
constexpr int MaxKeptBlocks = 4096;

struct KeptBlock {
    unsigned char* bytes;
    size_t size;
};

bool watching = false;
// A fixed array, because a growing container would call operator new and delete from inside
// operator delete.
KeptBlock kept[MaxKeptBlocks];
int keptCount = 0;

} // namespace

FreedBlockWatch::FreedBlockWatch() { watching = true; }

FreedBlockWatch::~FreedBlockWatch()
{
    watching = false;
    for (int i = 0; i < keptCount; ++i) {
        std::free(kept[i].bytes);
    }
    keptCount = 0;
}

int FreedBlockWatch::WrittenAfterFree() const
{
    int written = 0;
    for (int i = 0; i < keptCount; ++i) {
        for (size_t b = 0; b < kept[i].size; ++b) {
            if (kept[i].bytes[b] != FreedPattern) {
                ++written;
                break;
            }
        }
    }
    return written;
}

int FreedBlockWatch::KeptBlocks() const { return keptCount; }

bool KeepFreedBlock(void* block) noexcept
{
    // Once the array is full, the caller frees further blocks as usual.
    if (!watching || keptCount >= MaxKeptBlocks) {
        return false;
    }
    size_t size = _msize(block);
    std::memset(block, FreedPattern, size);
    kept[keptCount++] = {static_cast<unsigned char*>(block), size};
    return true;
}
