/*
 * Lists the process's heaps, then walks each one under its lock and adds up the sizes of its busy
 * blocks.
 */
#include "support/HeapUsage.h"

#include <windows.h>

#include <vector>

size_t HeapBytesInUse()
{
    DWORD count = GetProcessHeaps(0, nullptr);
    std::vector<HANDLE> heaps(count + 1);
    count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    size_t bytes = 0;
    // The second call may answer more heaps than the vector holds if some were created in between,
    // hence both bounds.
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) bytes += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return bytes;
}
