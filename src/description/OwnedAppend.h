#pragma once
// Hands an element that the readers made to the list or feature that is to own it. When the
// owner cannot take it (no memory for its list node), the element would belong to no one: it is
// deleted, and the reading ends as it does when any of its allocations fails, by
// std::bad_alloc, which the description loader answers as a failed load.

#include <new>

#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/OptionItem.h"

template <class T>
void AppendOwned(PtrList& list, T* element)
{
    if (list.ListAddTail(element) != nullptr) return;
    delete element;
    throw std::bad_alloc();
}

inline void AddOwnedOption(Feature& feature, OptionItem* option)
{
    if (Succeeded(feature.AddOption(option))) return;
    delete option;
    throw std::bad_alloc();
}
