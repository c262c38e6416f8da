#pragma once
// Heap copies of the texts of the XML document. Every text of the document is kept whole, so
// it lives on the heap rather than in a fixed buffer.

#include <cstddef>

// A terminated copy of length characters of text (none counts as empty); none when memory
// runs out. Embedded nulls are copied as they stand.
wchar_t* CopyHeapText(const wchar_t* text, size_t length);
wchar_t* CopyHeapText(const wchar_t* text);

// Frees a copy and clears the owner's pointer.
void FreeHeapText(wchar_t*& text);
