/*
 * Holds the before and after of one feature change in two forms: list positions for a chosen
 * option, or integers for a value, with both positions null. The record carries no tag, so a
 * reader picks the form from the feature's node type.
 */
#pragma once
// One recorded change of a feature: the option (positions) or the number (values) before and
// after.

#include <cstdint>

#include "base/ObjectBase.h"
#include "base/PtrList.h"

class Feature;

class ChangeRecord : public ObjectBase {
public:
    ChangeRecord(Feature* feature, ListPosition oldPosition, ListPosition newPosition)
        : feature_(feature), oldPosition_(oldPosition), newPosition_(newPosition)
    {
    }
    static ChangeRecord* ChangeRecordForValue(Feature* feature, int32_t oldValue, int32_t newValue);
    static ChangeRecord* CopyChangeRecord(const ChangeRecord& other);

    Feature* GetChangedFeature() const { return feature_; }
    ListPosition GetOldPosition() const { return oldPosition_; }
    ListPosition GetNewPosition() const { return newPosition_; }
    int32_t GetOldValue() const { return oldValue_; }
    int32_t GetNewValue() const { return newValue_; }
    // For when the new option goes away; the old position stays, so a roll-back still works.
    void ClearNewPosition() { newPosition_ = nullptr; }

private:
    Feature* feature_ = nullptr;
    ListPosition oldPosition_ = nullptr;
    ListPosition newPosition_ = nullptr;
    int32_t oldValue_ = 0;
    int32_t newValue_ = 0;
};
