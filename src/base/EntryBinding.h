#pragma once
// How the library binds the entries of the host and of the driver's libraries: by name, from the
// module that exports them. An entry the module lacks stays none, and its caller answers that
// entry's fixed failure.

#include <windows.h>

// Looks the entry up by name in the module (none when the module is none); true when found.
template <class Entry>
bool BindEntry(HMODULE module, const char* name, Entry& entry)
{
    entry = module != nullptr ? reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                              : nullptr;
    return entry != nullptr;
}

// 1 for a bound entry, 0 for none: the bound counts add these up.
template <class Entry>
int IsBound(Entry entry)
{
    return entry != nullptr ? 1 : 0;
}
