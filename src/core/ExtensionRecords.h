#pragma once
// Records that the resource and customisation libraries deliver, laid out as they deliver them.

#include <cstddef>
#include <cstdint>

constexpr size_t ExtensionNameSize = 65;

// A name with a value; conditions of icon rows and the customisation library's attributes.
struct NamePairRecord {
    wchar_t name[ExtensionNameSize];
    wchar_t value[ExtensionNameSize];
};
static_assert(sizeof(NamePairRecord) == 260);
static_assert(offsetof(NamePairRecord, value) == 130);

// Kind of an icon row that is never chosen (its kind is still reported).
constexpr uint16_t IconRowNeverChosen = 1;

// One row of an icon table: the icon shown for a feature's option while the conditions hold.
struct ExtensionIconEntry {
    wchar_t featureName[ExtensionNameSize];
    wchar_t optionName[ExtensionNameSize]; // empty: any option
    uint16_t iconId;
    uint16_t kind;
    NamePairRecord* conditions;
    int32_t conditionCount;
};
static_assert(sizeof(ExtensionIconEntry) == 272);
static_assert(offsetof(ExtensionIconEntry, optionName) == 130);
static_assert(offsetof(ExtensionIconEntry, iconId) == 260);
static_assert(offsetof(ExtensionIconEntry, kind) == 262);
static_assert(offsetof(ExtensionIconEntry, conditions) == 264);
static_assert(offsetof(ExtensionIconEntry, conditionCount) == 268);
