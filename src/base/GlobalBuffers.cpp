#include "base/GlobalBuffers.h"

#include <windows.h>

#include <cstdint>

namespace {

void* AllocGlobal(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    HGLOBAL handle = GlobalAlloc(GHND, bytes);
    if (handle == nullptr)
        return nullptr;
    void* buffer = GlobalLock(handle);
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

} // namespace

wchar_t* AllocWideBuffer(size_t characters)
{
    if (characters > SIZE_MAX / sizeof(wchar_t))
        return nullptr;
    return static_cast<wchar_t*>(AllocGlobal(characters * sizeof(wchar_t)));
}

unsigned char* AllocByteBuffer(size_t bytes)
{
    return static_cast<unsigned char*>(AllocGlobal(bytes));
}

void FreeGlobalBuffer(void* buffer) { FreeGlobal(buffer); }

void FreeByteBuffer(void* buffer) { FreeGlobal(buffer); }

bool IsValidAddress(const void* address, size_t size, bool /*writable*/)
{
    if (address == nullptr)
        return false;
    const auto start = reinterpret_cast<uintptr_t>(address);
    return size <= UINTPTR_MAX - start;
}
