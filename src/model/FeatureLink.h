#pragma once
// Ties a target node to a source node: whenever the source changes, the target's element is
// told, and two fixed rules between named features set the target's option from the source's
// value. The source node keeps its links and deletes them.

#include <cstddef>

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

class SettingNode;

class FeatureLink : public ObjectBase {
public:
    static constexpr size_t NameSize = 64; // at most 63 characters are kept

    FeatureLink(const wchar_t* targetName, const wchar_t* sourceName);
    // Nodes given, names left empty: no rule applies to such a link.
    static FeatureLink* FeatureLinkForNodes(SettingNode* target, SettingNode* source);

    const wchar_t* GetLinkTargetName() const;
    const wchar_t* GetLinkSourceName() const;
    SettingNode* GetLinkTarget() const { return target_; }
    void SetLinkTarget(SettingNode* target) { target_ = target; }
    SettingNode* GetLinkSource() const { return source_; }
    void SetLinkSource(SettingNode* source) { source_ = source; }

    // The same two nodes when both links have theirs; else the same source and target names,
    // ignoring case (the nodes' names once resolved).
    bool HasSameEnds(const FeatureLink& other) const;

    Result OnLinkedFeatureChanged(SettingNode* changed);

private:
    void ApplyValueMapRule(SettingNode* source);
    void ApplyOptionNameRule(SettingNode* source);
    bool StoredNamesAre(const wchar_t* source, const wchar_t* target) const;

    wchar_t targetName_[NameSize] = {};
    SettingNode* target_ = nullptr;
    wchar_t sourceName_[NameSize] = {};
    SettingNode* source_ = nullptr;
};
