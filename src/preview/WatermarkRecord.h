#pragma once
// The text form of one stored watermark (the format is shown in WatermarkTexts.h) and the
// escaping of its text. A record is outside input: every field is checked, and a record that
// is not whole or holds a value out of its range is refused as a whole.

#include <cstddef>

#include "base/ResultCodes.h"

class WatermarkItem;

// A record holds at most 455 characters (912 bytes with the terminator in the registry).
inline constexpr size_t WatermarkRecordMaxLength = 455;
inline constexpr size_t WatermarkRecordBufferSize = WatermarkRecordMaxLength + 1;

// The record of the item into buffer; a failure, and an empty buffer, when it would not fit
// in WatermarkRecordMaxLength characters (the caller shortens the text first).
Result FormatWatermarkRecord(const WatermarkItem* item, wchar_t* buffer, size_t size);
// The number of characters the item's record takes.
size_t WatermarkRecordLength(const WatermarkItem* item);
// The fields of the record into the item; ResultWatermarkBadRecord when a field is missing,
// not a number or out of its range, or the text is empty or too long. The item is left as
// it was then.
Result ParseWatermarkRecord(const wchar_t* record, WatermarkItem* item);

// With escape, a backslash goes before every backslash and comma; without, each backslash is
// dropped and the character after it taken as it is (a backslash at the end is dropped). The
// destination is always terminated; answers the characters the whole result needs.
size_t EscapeWatermarkText(const wchar_t* source, wchar_t* destination, size_t size, bool escape);
// Characters the text takes once escaped.
size_t EscapedWatermarkTextLength(const wchar_t* text);

// Positions of metric watermarks are stored in hundredths of an inch; both conversions round
// to the nearest unit, halves away from zero, so that a stored position stays where it is.
int TenthsMillimetreToHundredthsInch(int tenths);
int HundredthsInchToTenthsMillimetre(int hundredths);
