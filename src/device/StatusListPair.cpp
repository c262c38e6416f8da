#include "device/StatusListPair.h"

#include <new>

#include "base/TraceLog.h"
#include "device/DeviceLink.h"

namespace {

// A device text into a terminated field, whether or not the device terminated it.
void CopyField(wchar_t (&to)[StatusTextSize], const wchar_t (&from)[DeviceRecordTextLength])
{
    size_t i = 0;
    for (; i < DeviceRecordTextLength && from[i] != 0; ++i) {
        to[i] = from[i];
    }
    to[i] = 0;
}

// value × 100 / maximum without overflow, and never above full: a device that reports more
// than its maximum is full.
int32_t Percent(int32_t value, int32_t maximum)
{
    int64_t percent = static_cast<int64_t>(value) * LevelFull / maximum;
    if (percent > LevelFull) {
        TRACE_HERE();
        Trace(TraceLevelInfo, L"a level of %d of %d is shown as full", value, maximum);
        return LevelFull;
    }
    return static_cast<int32_t>(percent);
}

template <class Item>
void FreeItems(Item**& items, int32_t& count)
{
    for (int32_t i = 0; items != nullptr && i < count; ++i) {
        delete items[i];
    }
    delete[] items;
    items = nullptr;
    count = 0;
}

} // namespace

int32_t ComputeStatusLevel(int32_t value, int32_t maximum)
{
    if (maximum < 1 || value < 0) {
        return LevelCodeNone;
    }
    return Percent(value, maximum);
}

int32_t ComputeLevelPercent(int32_t value, int32_t maximum)
{
    if (value == LevelCodeEmpty || value == LevelCodeUnknown || value == LevelCodeSpecial) {
        return value;
    }
    if (maximum == LevelCodeUnknown || maximum == LevelCodeSpecial) {
        return maximum;
    }
    if (maximum > 0 && value > 0) {
        return Percent(value, maximum);
    }
    return LevelCodeUnknown;
}

StatusListPair::StatusListPair(UiElement* element, DeviceLink* link) : element_(element), link_(link) {}

StatusListPair::~StatusListPair()
{
    FreeStatusItems();
    FreeLevelItems();
}

void StatusListPair::FreeStatusItems() { FreeItems(statusItems_, statusCount_); }

void StatusListPair::FreeLevelItems() { FreeItems(levelItems_, levelCount_); }

int StatusListPair::RefreshStatusList(int kind)
{
    if (kind == StatusKind) {
        FreeStatusItems();
        DeviceStatusRecord* records = nullptr;
        int32_t count = 0;
        if (link_ == nullptr || Failed(link_->GetStatusTable(&records, &count)) || records == nullptr || count <= 0) {
            return 1;
        }
        statusItems_ = new (std::nothrow) StatusItem*[static_cast<size_t>(count)]();
        if (statusItems_ == nullptr) {
            return 1;
        }
        for (int32_t i = 0; i < count; ++i) {
            auto* item = new (std::nothrow) StatusItem();
            if (item == nullptr) {
                break;
            }
            CopyField(item->name, records[i].name);
            item->level = ComputeStatusLevel(records[i].value, records[i].maximum);
            CopyField(item->firstText, records[i].firstText);
            CopyField(item->secondText, records[i].secondText);
            CopyField(item->thirdText, records[i].thirdText);
            statusItems_[statusCount_++] = item;
        }
        return 1;
    }
    if (kind == LevelKind) {
        FreeLevelItems();
        DeviceLevelRecord* records = nullptr;
        int32_t count = 0;
        if (link_ == nullptr || Failed(link_->GetLevelTable(&records, &count)) || records == nullptr || count <= 0) {
            return 1;
        }
        levelItems_ = new (std::nothrow) LevelItem*[static_cast<size_t>(count)]();
        if (levelItems_ == nullptr) {
            return 1;
        }
        for (int32_t i = 0; i < count; ++i) {
            auto* item = new (std::nothrow) LevelItem();
            if (item == nullptr) {
                break;
            }
            CopyField(item->name, records[i].name);
            CopyField(item->colourKey, records[i].name);
            item->level = ComputeLevelPercent(records[i].value, records[i].maximum);
            levelItems_[levelCount_++] = item;
        }
        return 1;
    }
    return 1;
}

int StatusListPair::GetStatusItem(int index, const StatusItem** item) const
{
    if (item == nullptr || index < 0 || index >= statusCount_) {
        return 0;
    }
    *item = statusItems_[index];
    return 1;
}

int StatusListPair::GetLevelItem(int index, const LevelItem** item) const
{
    if (item == nullptr || index < 0 || index >= levelCount_) {
        return 0;
    }
    *item = levelItems_[index];
    return 1;
}

uint16_t StatusListPair::GetStatusItemCount(int kind) const
{
    if (kind == StatusKind) return static_cast<uint16_t>(statusCount_);
    if (kind == LevelKind) return static_cast<uint16_t>(levelCount_);
    return 0;
}

void StatusListPair::SetListHeader(int kind, ColumnHeader* header)
{
    if (kind == StatusKind) statusHeader_ = header;
    if (kind == LevelKind) levelHeader_ = header;
}

ColumnHeader* StatusListPair::GetListHeader(int kind) const
{
    if (kind == StatusKind) return statusHeader_;
    if (kind == LevelKind) return levelHeader_;
    return nullptr;
}
