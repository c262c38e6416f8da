// The replaced operator new of the test programs: live-block count and one armed failure.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "FailingAllocator.h"
#include "FreedBlockWatch.h"

namespace {
const long NotArmed = -1;
const char TraceSwitchName[] = "FA_TRACE";
const ULONG TracedFrames = 12;

// Changed with interlocked operations, since blocks of every thread are counted, not just those of
// the arming one.
volatile LONG liveBlocks = 0;
// Only the arming thread's allocations are counted against the armed number, so that a
// window or timer thread of the platform cannot take the failure meant for the test's code.
DWORD armedThread = 0;
long failAtAllocation = NotArmed;
long allocationsSinceArmed = 0;
bool failureReached = false;
// A depth rather than a flag, so that a pause inside another pause does not end the outer one.
thread_local int pauseDepth = 0;

// Whether this allocation is the one the test chose to fail.
bool ShouldFail()
{
    if (failAtAllocation == NotArmed || GetCurrentThreadId() != armedThread || pauseDepth > 0) return false;
    // The number goes up even after the failure, so one exact match fails: with failAtAllocation
    // 2, allocations 0 and 1 succeed, 2 fails and 3 succeeds.
    long number = allocationsSinceArmed++;
    if (number != failAtAllocation) return false;
    failureReached = true;
    // The trace uses a stack array and stdio, not operator new, so it cannot come back into this
    // function. The first argument of the capture leaves out this function's own frame.
    if (GetEnvironmentVariableA(TraceSwitchName, nullptr, 0) > 0) {
        void* frames[TracedFrames] = {};
        USHORT count = RtlCaptureStackBackTrace(1, TracedFrames, frames, nullptr);
        for (USHORT i = 0; i < count; ++i) std::fprintf(stderr, "FA %p\n", frames[i]);
    }
    return true;
}

void* Allocate(std::size_t size) noexcept
{
    if (ShouldFail()) return nullptr;
    // malloc may answer null for size 0, which would look like a failure, so at least one byte is
    // requested.
    void* block = std::malloc(size ? size : 1);
    if (block != nullptr) InterlockedIncrement(&liveBlocks);
    return block;
}

void Release(void* block) noexcept
{
    if (block == nullptr) return;
    // Counted as released even if a watch keeps the block, so a watch does not change the balance
    // a test measures.
    InterlockedDecrement(&liveBlocks);
    if (KeepFreedBlock(block)) return;
    std::free(block);
}
}

long LiveAllocationCount() { return liveBlocks; }

// The armed state is shared by the whole program, so scopes must not be nested: an inner one
// restarts the count, and its end disarms the outer one.
FailingAllocation::FailingAllocation(long failAt)
{
    armedThread = GetCurrentThreadId();
    allocationsSinceArmed = 0;
    failureReached = false;
    // Set last, so that nothing is counted or failed before the counter and the flag are reset.
    failAtAllocation = failAt;
}

FailingAllocation::~FailingAllocation() { failAtAllocation = NotArmed; }

AllocationFailuresPaused::AllocationFailuresPaused() { ++pauseDepth; }

AllocationFailuresPaused::~AllocationFailuresPaused() { --pauseDepth; }

bool FailingAllocation::Failed() const { return failureReached; }

long FailingAllocation::Allocations() const { return allocationsSinceArmed; }

void* operator new(std::size_t size)
{
    void* block = Allocate(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

// Each form of delete ends in Release, as each form of new ends in Allocate: the blocks come from
// malloc and must be counted and freed to match.
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
