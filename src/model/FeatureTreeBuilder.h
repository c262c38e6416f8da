#pragma once
// The features that no description file describes: a fixed set made in code by name. When the
// description reader makes a group, the group is at once given the built-in features of its
// name, so they come first in it; other parts ask for one built-in feature by name (the
// page-exception feature, say). Which features and options are made follows create settings B
// and C of the model, and for two font features the product version of the driver's file.

#include <cstdint>

#include "base/ResultCodes.h"

class Feature;
class FeatureGroup;
class FeatureModel;

class FeatureTreeBuilder {
public:
    // Label buffers, in characters; the options of one feature take longer labels.
    static constexpr int LabelSize = 64;
    static constexpr int LongLabelSize = 128;
    static constexpr int DriverNameSize = 128;
    // Minor product versions above which the version-dependent font features are made.
    static constexpr int FontVersionSwitchAMinor = 30;
    static constexpr int FontVersionSwitchBMinor = 50;

    explicit FeatureTreeBuilder(FeatureModel* model);
    ~FeatureTreeBuilder();
    FeatureTreeBuilder(const FeatureTreeBuilder&) = delete;
    FeatureTreeBuilder& operator=(const FeatureTreeBuilder&) = delete;

    // Adds, in a fixed order and once each, the built-in features of the group's name.
    Result PopulateGroup(FeatureGroup* group);
    // The built-in feature of that name with the group as parent, not yet added to it; none for
    // any other name and where the settings make none. The caller owns it.
    Feature* CreateFeature(const wchar_t* name, FeatureGroup* group);

    // The minor product version of the driver's file, or -1 when it cannot be read.
    int ReadDriverMinorVersion();

    // Rows of the built-in tables (defined with them).
    struct BuiltInFeatureRow;
    struct BuiltInOptionRow;
    struct GroupEntry;

private:
    bool EntryApplies(const GroupEntry& entry, int minorVersion);
    Feature* CreateFromRow(const BuiltInFeatureRow& spec, FeatureGroup* group);
    Feature* CreatePageExceptionFeature(FeatureGroup* group);
    Feature* CreateWatermarkFeature(FeatureGroup* group, const wchar_t* label);
    bool AddOptions(Feature* feature, const BuiltInOptionRow* options, int count, int labelSize);
    template <class T>
    T* Made(T* made);
    void LoadLabel(int stringId, const wchar_t* fallback, wchar_t* buffer, int size);
    bool IsSettingCOneOrTwo(FeatureGroup* group) const;

    FeatureModel* model_ = nullptr;
};
