#pragma once
// Temporary wide texts and byte buffers in movable, zero-initialised global memory, locked while
// in use. They are released through the handle found from the pointer, so a holder keeps only
// the pointer.

#include <cstddef>

// A locked pointer to characters * 2 zeroed bytes; none on failure or for 0 characters.
wchar_t* AllocWideBuffer(size_t characters);
// A locked pointer to bytes zeroed bytes; none on failure or for 0 bytes.
unsigned char* AllocByteBuffer(size_t bytes);

// Unlock and free a buffer of the two functions above; none is ignored.
//
// One large buffer given to FreeGlobalBuffer (a whole description file's text: from 256 KB up to
// 4 MB) is kept instead, for the next AllocWideBuffer that it can hold: every query reads the
// description file whole again, and on fresh pages the system's page faults cost more than the
// reading itself. The kept buffer is zeroed again before it is handed out, and released by
// ReleaseKeptBuffer (the library calls it when its last context goes and when it is unloaded).
void FreeGlobalBuffer(void* buffer);
void FreeByteBuffer(void* buffer);
void ReleaseKeptBuffer();
// The bytes of the kept buffer; 0 when none is kept.
size_t KeptBufferBytes();

// The address test of consistency checks: not none, and the block does not run past the end of
// the address space. It does not probe the memory: probing can swallow guard-page faults.
bool IsValidAddress(const void* address, size_t size, bool writable);
