/*
 * Factories that allocate change records without throwing; the caller owns the result and must
 * expect null.
 */
#include "model/ChangeRecord.h"

#include <new>

ChangeRecord* ChangeRecord::ChangeRecordForValue(Feature* feature, int32_t oldValue, int32_t newValue)
{
    auto* record = new (std::nothrow) ChangeRecord(feature, nullptr, nullptr);
    if (record == nullptr) return nullptr;
    record->oldValue_ = oldValue;
    record->newValue_ = newValue;
    return record;
}

// The copy is shallow: it names the same feature and list positions, so both records go stale
// together.
ChangeRecord* ChangeRecord::CopyChangeRecord(const ChangeRecord& other)
{
    auto* copy = new (std::nothrow) ChangeRecord(other.feature_, other.oldPosition_, other.newPosition_);
    if (copy == nullptr) return nullptr;
    copy->oldValue_ = other.oldValue_;
    copy->newValue_ = other.newValue_;
    return copy;
}
