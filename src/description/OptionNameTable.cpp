/*
 * Looks up an option's place by feature and exact name through hashing with linear probing. Add
 * only collects entries and Seal builds the slots from them, so Find sees nothing before the first
 * Seal, and an entry added later stays hidden until Seal runs again.
 */
#include "description/OptionNameTable.h"

#include <cwchar>

namespace {

constexpr int32_t EmptySlot = -1;
constexpr uint32_t FnvOffset = 2166136261u;
constexpr uint32_t FnvPrime = 16777619u;
constexpr size_t SlotsPerEntry = 2; // at most half full, so probes stay short

} // namespace

uint32_t OptionNameTable::Hash(const Feature* feature, const wchar_t* name)
{
    uint32_t hash = FnvOffset ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(feature));
    for (const wchar_t* c = name; *c != 0; ++c) hash = (hash ^ static_cast<uint32_t>(*c)) * FnvPrime;
    return hash;
}

void OptionNameTable::Add(const Feature* feature, const wchar_t* name, OptionItem* option, ListPosition position)
{
    if (name == nullptr) return;
    entries_.push_back(Entry{feature, name, Place{option, position}});
}

void OptionNameTable::Seal()
{
    // Three entries ask for 6 slots, so size doubles to 8 and the mask is 7; without entries one
    // empty slot remains.
    size_t size = 1;
    while (size < entries_.size() * SlotsPerEntry) size *= 2;
    slots_.assign(size, EmptySlot);
    const size_t mask = size - 1;
    for (size_t index = 0; index < entries_.size(); ++index) {
        const Entry& entry = entries_[index];
        // The mask wraps the probe: with 8 slots, slot 7 is followed by 0.
        for (size_t slot = Hash(entry.feature, entry.name) & mask;; slot = (slot + 1) & mask) {
            if (slots_[slot] == EmptySlot) {
                slots_[slot] = static_cast<int32_t>(index);
                break;
            }
            const Entry& held = entries_[static_cast<size_t>(slots_[slot])];
            if (held.feature == entry.feature && std::wcscmp(held.name, entry.name) == 0) break; // the first keeps it
        }
    }
}

void OptionNameTable::Clear()
{
    entries_.clear();
    slots_.clear();
}

bool OptionNameTable::Find(const Feature* feature, const wchar_t* name, Place* place) const
{
    if (slots_.empty() || name == nullptr) return false;
    const size_t mask = slots_.size() - 1;
    // An empty slot proves the name absent, as Seal would have filled it; there is always one, so
    // the loop ends.
    for (size_t slot = Hash(feature, name) & mask; slots_[slot] != EmptySlot; slot = (slot + 1) & mask) {
        const Entry& entry = entries_[static_cast<size_t>(slots_[slot])];
        if (entry.feature == feature && std::wcscmp(entry.name, name) == 0) {
            *place = entry.place;
            return true;
        }
    }
    return false;
}
