#pragma once
// The model's index of every node by name: groups, features and the nodes inside groups. It is
// kept sorted by the names compared ignoring the case of their ASCII letters, so a lookup is a binary search;
// equal names are kept in insertion order. The index grows as needed: a description with many
// features must not lose the later ones. It copies the names and points at the nodes, which it
// does not own.

#include <cstddef>

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

class SettingNode;

class FeatureNameIndex : public ObjectBase {
public:
    static constexpr size_t NameSize = 64;      // at most 63 characters are kept
    static constexpr int InitialCapacity = 128; // entries; more are made room for

    FeatureNameIndex() = default;
    ~FeatureNameIndex() override;

    // Inserts behind every entry whose name is less than or equal to the node's name.
    Result InsertIntoNameIndex(SettingNode* node);
    // The node of the first equal entry the binary search meets, or none.
    SettingNode* LookUpNameIndex(const wchar_t* name) const;
    // Writes at most n nodes that have the tag, in index order, and answers how many have it
    // (within n); without out it only counts.
    int FindInNameIndexByTag(const wchar_t* tag, SettingNode** out, int n) const;
    // Takes out every entry of the node, and of everything below it when it is a group.
    void RemoveFromNameIndex(const SettingNode* node);
    void ClearNameIndex() { count_ = 0; }

    int GetIndexCount() const { return count_; }
    SettingNode* GetIndexNode(int index) const;
    const wchar_t* GetIndexName(int index) const;

private:
    struct Entry {
        wchar_t name[NameSize];
        SettingNode* node;
    };

    bool MakeRoom();
    int UpperBound(const wchar_t* name) const;
    void RemoveEntriesOf(const SettingNode* node);

    Entry* entries_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
};
