#pragma once
#include <cstddef>

// Bytes in the busy blocks of every heap of the process (HeapWalk over GetProcessHeaps): what
// a test compares before and after a loop to show that the loop's memory stays bounded. Under
// this platform the process's private-bytes counter answers 0, so the heaps are walked instead.
size_t HeapBytesInUse();
