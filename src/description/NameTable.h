#pragma once
// Names of a tree that stays as it is while a walk looks them up, by owner and name: an
// open-addressing table in one block, so that filling it for thousands of names costs no
// allocation per name and a lookup no walk of a list. The first entry of an owner and name
// keeps it, as a walk in the order of adding finds it. Each entry holds its name's hash and
// length beside the place, so that a probe reads a name's text only to confirm a match, and
// that text is the table's own copy, all names packed in one block: the nodes' own texts lie
// scattered over the tree, and reading them cost a cache miss per lookup. Names compare exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Place>
class NameTable {
public:
    // Room for that many names before Seal, so that adding them moves nothing.
    void Reserve(size_t count) { entries_.reserve(count); }
    // Collects a name; the table is built by Seal, after the last one.
    void Add(const void* owner, const wchar_t* name, const Place& place)
    {
        if (name == nullptr) return;
        uint32_t length = 0;
        const uint32_t hash = Hash(owner, name, &length);
        const auto at = static_cast<uint32_t>(names_.size());
        names_.insert(names_.end(), name, name + length);
        entries_.push_back(Entry{owner, at, hash, length, place});
    }

    void Seal()
    {
        size_t size = 1;
        while (size < entries_.size() * SlotsPerName) size *= 2;
        slots_.assign(size, FreeSlot);
        const size_t mask = size - 1;
        for (size_t index = 0; index < entries_.size(); ++index) {
            const Entry& entry = entries_[index];
            for (size_t at = entry.hash & mask;; at = (at + 1) & mask) {
                if (slots_[at] == FreeSlot) {
                    slots_[at] = static_cast<int32_t>(index);
                    break;
                }
                if (Matches(entries_[static_cast<size_t>(slots_[at])], entry.owner, names_.data() + entry.nameAt,
                            entry.hash, entry.length))
                    break; // the first keeps it
            }
        }
    }

    // Gives the blocks back too.
    void Clear()
    {
        std::vector<Entry>().swap(entries_);
        std::vector<wchar_t>().swap(names_);
        std::vector<int32_t>().swap(slots_);
    }

    // The place of the first name of that owner, or none.
    const Place* Find(const void* owner, const wchar_t* name) const
    {
        if (slots_.empty() || name == nullptr) return nullptr;
        uint32_t length = 0;
        const uint32_t hash = Hash(owner, name, &length);
        const size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask; slots_[at] != FreeSlot; at = (at + 1) & mask) {
            const Entry& entry = entries_[static_cast<size_t>(slots_[at])];
            if (Matches(entry, owner, name, hash, length)) return &entry.place;
        }
        return nullptr;
    }

private:
    struct Entry {
        const void* owner;
        uint32_t nameAt; // in names_
        uint32_t hash;
        uint32_t length;
        Place place;
    };
    static constexpr int32_t FreeSlot = -1;
    static constexpr size_t SlotsPerName = 2; // at most half full, so probes stay short
    static constexpr uint32_t FnvOffset = 2166136261u;
    static constexpr uint32_t FnvPrime = 16777619u;
    static constexpr unsigned CharBits = 16;
    // The first steps of a common 32-bit finaliser.
    static constexpr uint32_t MixShiftA = 16;
    static constexpr uint32_t MixFactor = 0x85ebca6bu;
    static constexpr uint32_t MixShiftB = 13;

    // FNV-1a over the characters, seeded with the owner; the length comes with it. FNV's
    // multiplications carry a character's bits only upwards, and the table indexes by the low
    // bits: names that differ in their last character (Opt01, Opt02) and owners a few blocks
    // apart would crowd into runs of neighbouring slots, so the bits are mixed down at the end.
    static uint32_t Hash(const void* owner, const wchar_t* name, uint32_t* length)
    {
        uint32_t hash = FnvOffset ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(owner));
        const wchar_t* c = name;
        // Two characters a step: the multiplications depend on each other, and halving them
        // halves the time of a lookup's hash.
        for (; c[0] != 0 && c[1] != 0; c += 2)
            hash = (hash ^ (static_cast<uint32_t>(c[0]) | static_cast<uint32_t>(c[1]) << CharBits)) * FnvPrime;
        if (c[0] != 0) hash = (hash ^ static_cast<uint32_t>(*c++)) * FnvPrime;
        *length = static_cast<uint32_t>(c - name);
        hash ^= hash >> MixShiftA;
        hash *= MixFactor;
        hash ^= hash >> MixShiftB;
        return hash;
    }

    bool Matches(const Entry& entry, const void* owner, const wchar_t* name, uint32_t hash, uint32_t length) const
    {
        if (entry.hash != hash || entry.length != length || entry.owner != owner) return false;
        const wchar_t* held = names_.data() + entry.nameAt;
        for (uint32_t i = 0; i < length; ++i) {
            if (held[i] != name[i]) return false;
        }
        return true;
    }

    std::vector<Entry> entries_; // in the order of adding
    std::vector<wchar_t> names_; // the entries' names one behind the other, unterminated
    std::vector<int32_t> slots_; // index into entries_, or FreeSlot; a power of two long
};
