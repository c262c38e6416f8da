#pragma once
// The options of the features that constraint records name, by feature and option name, while
// the records are resolved: an open-addressing table in one block, so that filling it for
// thousands of options costs no allocation per option and a lookup no walk of an option list.
// The first option of a name in list order keeps it, as the walk of the list finds it. The
// names are the options' own, which stay put while the table is used.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/PtrList.h"

class Feature;
class OptionItem;

class OptionNameTable {
public:
    struct Place {
        OptionItem* option = nullptr;
        ListPosition position = nullptr;
    };

    // Collects an option; the table is built by Seal, after the last one.
    void Add(const Feature* feature, const wchar_t* name, OptionItem* option, ListPosition position);
    void Seal();
    void Clear();
    // The place of the first option of that name in the feature's list, or none.
    bool Find(const Feature* feature, const wchar_t* name, Place* place) const;

private:
    struct Entry {
        const Feature* feature;
        const wchar_t* name;
        Place place;
    };
    static uint32_t Hash(const Feature* feature, const wchar_t* name);

    std::vector<Entry> entries_;   // in the order they were added
    std::vector<int32_t> slots_;   // index into entries_, or -1; a power of two long
};
