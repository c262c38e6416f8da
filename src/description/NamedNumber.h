#pragma once
// A named entry of the table section with the row of integers given for it.

#include "base/ObjectBase.h"

class NamedNumber : public ObjectBase {
public:
    static constexpr int NameSize = 128; // at most 127 characters are kept
    static constexpr int ValueCapacity = 20;

    NamedNumber(const wchar_t* name, int number);

    const wchar_t* GetEntryName() const { return name_; }
    const wchar_t* GetEntrySecondName() const { return secondName_; }
    int GetEntryNumber() const { return number_; }
    int GetValueCount() const { return valueCount_; }
    // The value at the index, 0 outside the stored ones.
    int GetValue(int index) const;
    // Appends a value; values beyond the capacity are dropped.
    void AppendValue(int value);

private:
    wchar_t name_[NameSize] = {};
    wchar_t secondName_[NameSize] = {};
    int values_[ValueCapacity] = {};
    int number_ = -1;
    // Kept apart from the number, which comes from the file and must not pick positions.
    int valueCount_ = 0;
};
