#pragma once
// The status page's two tables, copied from the device link's records: status entries (a name,
// three texts and a level) and supply levels (a colour and a level code). The list boxes' items
// point into the current tables, so a table is replaced only together with a refill of its list.
//
// Levels are percentages of the reported maximum, at most 100 whatever the device reports;
// negative codes say that no level is known (LevelCodeSpecial: a state of its own).

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "device/DeviceRecords.h"

class ColumnHeader;
class DeviceLink;
class UiElement;

constexpr size_t StatusTextSize = DeviceRecordTextLength + 1;
constexpr int32_t LevelCodeEmpty = 0;
constexpr int32_t LevelCodeNone = -1;
constexpr int32_t LevelCodeUnknown = -2;
constexpr int32_t LevelCodeSpecial = -3;
constexpr int32_t LevelFull = 100;

struct StatusItem {
    wchar_t name[StatusTextSize];
    int32_t level;
    wchar_t firstText[StatusTextSize];
    wchar_t secondText[StatusTextSize];
    wchar_t thirdText[StatusTextSize];
};

struct LevelItem {
    wchar_t name[StatusTextSize];
    wchar_t colourKey[StatusTextSize];
    int32_t level;
};

// The level of a status entry: value as a percentage of maximum, LevelCodeNone without a
// maximum or with a negative value.
int32_t ComputeStatusLevel(int32_t value, int32_t maximum);
// The level code of a supply: 0, -2 and -3 as reported, a percentage of a positive maximum,
// else LevelCodeUnknown.
int32_t ComputeLevelPercent(int32_t value, int32_t maximum);

class StatusListPair : public ObjectBase {
public:
    enum Kind : int { StatusKind = 0, LevelKind = 1 };

    StatusListPair(UiElement* element, DeviceLink* link);
    ~StatusListPair() override;

    // Replaces the table of the kind with copies of the link's records (none: an empty table).
    int RefreshStatusList(int kind);
    int GetStatusItem(int index, const StatusItem** item) const;
    int GetLevelItem(int index, const LevelItem** item) const;
    uint16_t GetStatusItemCount(int kind) const;
    void SetListHeader(int kind, ColumnHeader* header);
    ColumnHeader* GetListHeader(int kind) const;
    UiElement* GetElement() const { return element_; }

private:
    void FreeStatusItems();
    void FreeLevelItems();

    StatusItem** statusItems_ = nullptr;
    int32_t statusCount_ = 0;
    ColumnHeader* statusHeader_ = nullptr;
    LevelItem** levelItems_ = nullptr;
    int32_t levelCount_ = 0;
    ColumnHeader* levelHeader_ = nullptr;
    UiElement* element_;
    DeviceLink* link_;
};
