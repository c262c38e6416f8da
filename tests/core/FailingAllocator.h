#pragma once
// The test program's operator new, which can be told to fail: every allocation from the given
// one on answers failure (bad_alloc, or none for the nothrow form), so that a test can show an
// operation answering its failure and leaving nothing behind at each point where it allocates.
#include <cstddef>

// Allocations made so far and blocks still live.
long AllocationsMade();
long LiveAllocations();
// The allocation with this number (counted from now, 0 the next one) and every later one fail;
// a negative number fails none.
void FailAllocationsFrom(long number);
