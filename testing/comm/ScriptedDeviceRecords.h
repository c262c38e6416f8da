#pragma once
// The records a scripted communication library answers with, built as a device would fill
// them: every text cut to its field (terminated), the rest of the record zero.

#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "device/DeviceRecords.h"

template <size_t N>
void PutRecordText(wchar_t (&field)[N], const wchar_t* text)
{
    wcsncpy(field, text, N - 1);
    field[N - 1] = 0;
}

inline DeviceStatusRecord StatusRecord(const wchar_t* name, int32_t value, int32_t maximum, const wchar_t* first,
                                       const wchar_t* second = L"", const wchar_t* third = L"")
{
    DeviceStatusRecord record = {};
    PutRecordText(record.name, name);
    record.value = value;
    record.maximum = maximum;
    PutRecordText(record.firstText, first);
    PutRecordText(record.secondText, second);
    PutRecordText(record.thirdText, third);
    return record;
}

inline DeviceLevelRecord LevelRecord(const wchar_t* name, int32_t value, int32_t maximum)
{
    DeviceLevelRecord record = {};
    PutRecordText(record.name, name);
    record.value = value;
    record.maximum = maximum;
    return record;
}
