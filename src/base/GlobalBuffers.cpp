/*
 * Hands out zeroed global memory and finds its handle again from the pointer when it is freed.
 * FreeGlobalBuffer may park a large buffer in one slot shared by all threads, from which
 * AllocWideBuffer takes it; FreeByteBuffer bypasses that slot.
 */
#include "base/GlobalBuffers.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

void* AllocGlobal(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    HGLOBAL handle = GlobalAlloc(GHND, bytes);
    if (handle == nullptr)
        return nullptr;
    void* buffer = GlobalLock(handle);
    // Without a pointer the caller could never release the handle, so it goes here.
    if (buffer == nullptr)
        GlobalFree(handle);
    return buffer;
}

void FreeGlobal(void* buffer)
{
    if (buffer == nullptr)
        return;
    HGLOBAL handle = GlobalHandle(buffer);
    if (handle == nullptr)
        return;
    GlobalUnlock(handle);
    GlobalFree(handle);
}

size_t BufferBytes(void* buffer)
{
    HGLOBAL handle = GlobalHandle(buffer);
    return handle != nullptr ? GlobalSize(handle) : 0;
}

constexpr size_t KeptBufferThreshold = 256 * 1024;
constexpr size_t KeptBufferLimit = 4 * 1024 * 1024;
// One slot, taken and filled by exchanges: loads on two threads never share the buffer (the
// second finds the slot empty and allocates its own).
void* volatile keptBuffer = nullptr;

} // namespace

wchar_t* AllocWideBuffer(size_t characters)
{
    // Keeps the multiplication below from wrapping round to a block smaller than asked for.
    if (characters > SIZE_MAX / sizeof(wchar_t))
        return nullptr;
    const size_t bytes = characters * sizeof(wchar_t);
    if (bytes >= KeptBufferThreshold) {
        void* kept = InterlockedExchangePointer(&keptBuffer, nullptr);
        if (kept != nullptr) {
            // A kept buffer that is too small is freed, not put back: with 300 KB kept, a request
            // for 400 KB empties the slot and allocates afresh.
            if (BufferBytes(kept) >= bytes) {
                // Only the requested bytes are cleared; a larger kept buffer still holds old text
                // behind them.
                std::memset(kept, 0, bytes);
                return static_cast<wchar_t*>(kept);
            }
            FreeGlobal(kept);
        }
    }
    return static_cast<wchar_t*>(AllocGlobal(bytes));
}

unsigned char* AllocByteBuffer(size_t bytes)
{
    return static_cast<unsigned char*>(AllocGlobal(bytes));
}

void FreeGlobalBuffer(void* buffer)
{
    if (buffer == nullptr)
        return;
    const size_t bytes = BufferBytes(buffer);
    // The size tests come before the exchange, so an unsuitable buffer never enters the slot. If
    // the slot is already taken, this buffer is freed.
    if (bytes >= KeptBufferThreshold && bytes <= KeptBufferLimit &&
        InterlockedCompareExchangePointer(&keptBuffer, buffer, nullptr) == nullptr)
        return;
    FreeGlobal(buffer);
}

void ReleaseKeptBuffer() { FreeGlobal(InterlockedExchangePointer(&keptBuffer, nullptr)); }

size_t KeptBufferBytes()
{
    // Taken out and put back, so that no other thread frees it while it is measured.
    void* kept = InterlockedExchangePointer(&keptBuffer, nullptr);
    if (kept == nullptr)
        return 0;
    const size_t bytes = BufferBytes(kept);
    // Another thread may have filled the slot meanwhile; its buffer then stays and this one is
    // freed.
    if (InterlockedCompareExchangePointer(&keptBuffer, kept, nullptr) != nullptr)
        FreeGlobal(kept);
    return bytes;
}

void FreeByteBuffer(void* buffer) { FreeGlobal(buffer); }

bool IsValidAddress(const void* address, size_t size, bool /*writable*/)
{
    if (address == nullptr)
        return false;
    const auto start = reinterpret_cast<uintptr_t>(address);
    // Subtracting avoids the overflow that start + size could have.
    return size <= UINTPTR_MAX - start;
}
