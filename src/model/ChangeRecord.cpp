#include "model/ChangeRecord.h"

ChangeRecord* ChangeRecord::ChangeRecordForValue(Feature* feature, int32_t oldValue, int32_t newValue)
{
    auto* record = new ChangeRecord(feature, nullptr, nullptr);
    record->oldValue_ = oldValue;
    record->newValue_ = newValue;
    return record;
}

ChangeRecord* ChangeRecord::CopyChangeRecord(const ChangeRecord& other)
{
    auto* copy = new ChangeRecord(other.feature_, other.oldPosition_, other.newPosition_);
    copy->oldValue_ = other.oldValue_;
    copy->newValue_ = other.newValue_;
    return copy;
}
