// Record form, for example (a metric watermark 1 cm left of the centre, escaped text):
//
//   -039,0,120,120,120,TEXT,1,0,450,700,0,72,DejaVu Sans,Draft\, do not copy
//
// Fields are separated by single commas; the text (field 14) starts right after the comma
// that ends the face and runs to the end. Recovery: a record with a missing, malformed or
// out-of-range field is refused whole; the caller traces it and goes on with the next.

#include "preview/WatermarkRecord.h"

#include <cmath>
#include <cwchar>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/ModelNames.h"
#include "preview/PositionedWatermarkItem.h"
#include "preview/WatermarkItem.h"
#include "preview/WatermarkTexts.h"

namespace {

constexpr double MillimetreTenthsPerHundredthInch = 2.54;
constexpr size_t FieldSize = 64;
constexpr size_t NumberFieldSize = 16;
constexpr int FullTurnTenths = 3600;
constexpr int HeaviestWeight = 1000;
constexpr int FirstNumberFields = 5; // x, y, red, green, blue
constexpr int FontFields = 4;        // angle, weight, italic, height

// One field of the record: its characters up to the next separator.
struct FieldCursor {
    const wchar_t* next;
    bool Take(wchar_t* field, size_t size)
    {
        const wchar_t* end = wcschr(next, WatermarkRecordSeparator);
        if (end == nullptr) return false;
        size_t length = static_cast<size_t>(end - next);
        if (length >= size) return false;
        wmemcpy(field, next, length);
        field[length] = L'\0';
        next = end + 1;
        return true;
    }
};

// A decimal integer with an optional minus sign and nothing else.
bool ReadInteger(const wchar_t* text, int* value)
{
    const wchar_t* digits = text[0] == L'-' ? text + 1 : text;
    if (digits[0] == L'\0' || wcsspn(digits, L"0123456789") != TextLength(digits) || TextLength(digits) > 9)
        return false;
    *value = static_cast<int>(wcstol(text, nullptr, 10));
    return true;
}

bool InRange(int value, int minimum, int maximum) { return value >= minimum && value <= maximum; }

// The metric marker: "-0..." or "0" followed by more.
bool HasMetricMarker(const wchar_t* field)
{
    return (field[0] == L'-' && field[1] == L'0') || (field[0] == L'0' && field[1] != L'\0');
}

void FormatX(const WatermarkItem* item, wchar_t (&field)[NumberFieldSize])
{
    if (item->GetWatermarkInch() != 0) {
        FormatText(field, NumberFieldSize, L"%d", item->GetWatermarkX());
        return;
    }
    int hundredths = TenthsMillimetreToHundredthsInch(item->GetWatermarkX());
    // The marker goes before the number, and before the digits of a negative one.
    if (hundredths < 0)
        FormatText(field, NumberFieldSize, L"-%ls%d", SwitchOption0Name, -hundredths);
    else
        FormatText(field, NumberFieldSize, L"%ls%d", SwitchOption0Name, hundredths);
}

int StoredY(const WatermarkItem* item)
{
    return item->GetWatermarkInch() != 0 ? item->GetWatermarkY() : TenthsMillimetreToHundredthsInch(item->GetWatermarkY());
}

// A face cannot hold the separator in the record.
void FaceForRecord(const WatermarkItem* item, wchar_t (&face)[WatermarkItem::FaceSize])
{
    size_t out = 0;
    for (const wchar_t* c = item->GetWatermarkFace(); *c != L'\0' && out + 1 < WatermarkItem::FaceSize; ++c)
        if (*c != WatermarkRecordSeparator) face[out++] = *c;
    face[out] = L'\0';
    if (face[0] == L'\0') CopyText(face, WatermarkItem::FaceSize, WatermarkFallbackFaceName);
}

// Every field of the record, with the already escaped text last; answers the length written.
size_t FormatRecordFields(const WatermarkItem* item, wchar_t* buffer, size_t size, const wchar_t* text)
{
    wchar_t x[NumberFieldSize] = {};
    FormatX(item, x);
    wchar_t face[WatermarkItem::FaceSize] = {};
    FaceForRecord(item, face);
    return FormatText(buffer, size, WatermarkRecordFormat, x, StoredY(item), item->GetWatermarkRed(),
                      item->GetWatermarkGreen(), item->GetWatermarkBlue(), item->GetWatermarkAngleRaw(),
                      item->GetWatermarkWeight(), item->GetWatermarkItalic(), item->GetWatermarkHeight(), face, text);
}

} // namespace

int TenthsMillimetreToHundredthsInch(int tenths)
{
    return static_cast<int>(std::lround(tenths / MillimetreTenthsPerHundredthInch));
}

int HundredthsInchToTenthsMillimetre(int hundredths)
{
    return static_cast<int>(std::lround(hundredths * MillimetreTenthsPerHundredthInch));
}

size_t EscapedWatermarkTextLength(const wchar_t* text)
{
    size_t length = 0;
    for (const wchar_t* c = text; c != nullptr && *c != L'\0'; ++c)
        length += (*c == WatermarkEscapeCharacter || *c == WatermarkRecordSeparator) ? 2 : 1;
    return length;
}

size_t EscapeWatermarkText(const wchar_t* source, wchar_t* destination, size_t size, bool escape)
{
    if (!CHECK_ARG(source != nullptr && destination != nullptr && size > 0)) return 0;
    size_t needed = 0;
    size_t written = 0;
    auto put = [&](wchar_t c) {
        if (written + 1 < size) destination[written++] = c;
        ++needed;
    };
    for (const wchar_t* c = source; *c != L'\0'; ++c) {
        if (escape) {
            if (*c == WatermarkEscapeCharacter || *c == WatermarkRecordSeparator) put(WatermarkEscapeCharacter);
            put(*c);
        } else if (*c == WatermarkEscapeCharacter) {
            if (c[1] == L'\0') break; // a lone backslash at the end escapes nothing
            put(*++c);
        } else {
            put(*c);
        }
    }
    destination[written] = L'\0';
    return needed;
}

size_t WatermarkRecordLength(const WatermarkItem* item)
{
    if (!CHECK_ARG(item != nullptr)) return 0;
    wchar_t head[WatermarkRecordBufferSize] = {};
    return FormatRecordFields(item, head, WatermarkRecordBufferSize, L"") +
           EscapedWatermarkTextLength(item->GetWatermarkText());
}

Result FormatWatermarkRecord(const WatermarkItem* item, wchar_t* buffer, size_t size)
{
    if (!CHECK_ARG(item != nullptr && buffer != nullptr && size > 0)) return ResultFailure;
    buffer[0] = L'\0';
    size_t length = WatermarkRecordLength(item);
    if (length > WatermarkRecordMaxLength || length >= size) return ResultFailure;
    wchar_t text[WatermarkRecordBufferSize] = {};
    EscapeWatermarkText(item->GetWatermarkText(), text, WatermarkRecordBufferSize, true);
    FormatRecordFields(item, buffer, size, text);
    return ResultOk;
}

Result ParseWatermarkRecord(const wchar_t* record, WatermarkItem* item)
{
    if (!CHECK_ARG(record != nullptr && item != nullptr)) return ResultFailure;
    if (TextLength(record) > WatermarkRecordMaxLength) return ResultWatermarkBadRecord;
    FieldCursor cursor{record};
    wchar_t field[FieldSize] = {};

    int numbers[FirstNumberFields] = {};
    bool metric = false;
    for (int i = 0; i < FirstNumberFields; ++i) {
        if (!cursor.Take(field, NumberFieldSize) || !ReadInteger(field, &numbers[i])) return ResultWatermarkBadRecord;
        if (i == 0) metric = HasMetricMarker(field);
    }
    int limit = PositionedWatermarkItem::InchLimit;
    if (!InRange(numbers[0], -limit, limit) || !InRange(numbers[1], -limit, limit)) return ResultWatermarkBadRecord;
    for (int i = 2; i < FirstNumberFields; ++i)
        if (!InRange(numbers[i], item->MinColour(), item->MaxColour())) return ResultWatermarkBadRecord;
    for (int i = 0; i < WatermarkRecordFixedFields; ++i)
        if (!cursor.Take(field, FieldSize)) return ResultWatermarkBadRecord;

    int font[FontFields] = {};
    for (int& value : font)
        if (!cursor.Take(field, NumberFieldSize) || !ReadInteger(field, &value)) return ResultWatermarkBadRecord;
    int angle = font[0], weight = font[1], italic = font[2], height = font[3];
    if (!InRange(angle, 0, FullTurnTenths - 1) || !InRange(weight, 0, HeaviestWeight) || !InRange(italic, 0, 1) ||
        !InRange(height, 1, item->MaxFontSize()))
        return ResultWatermarkBadRecord;

    wchar_t face[FieldSize] = {};
    if (!cursor.Take(face, FieldSize) || face[0] == L'\0') return ResultWatermarkBadRecord;
    wchar_t text[WatermarkRecordBufferSize] = {};
    size_t textLength = EscapeWatermarkText(cursor.next, text, WatermarkRecordBufferSize, false);
    // A longer text than a watermark holds is cut to its first 255 characters, as it is when typed.
    if (textLength == 0) return ResultWatermarkBadRecord;

    // Whole: now the item takes it. The inch flag first, so the position is read in its units.
    item->SetWatermarkInch(metric ? 0 : 1);
    item->SetWatermarkX(metric ? HundredthsInchToTenthsMillimetre(numbers[0]) : numbers[0]);
    item->SetWatermarkY(metric ? HundredthsInchToTenthsMillimetre(numbers[1]) : numbers[1]);
    item->SetWatermarkRed(numbers[2]);
    item->SetWatermarkGreen(numbers[3]);
    item->SetWatermarkBlue(numbers[4]);
    item->SetWatermarkAngleRaw(angle);
    item->SetWatermarkWeight(weight);
    item->SetWatermarkItalic(italic);
    item->SetWatermarkHeight(height);
    item->SetWatermarkFace(face);
    item->SetWatermarkText(text);
    return ResultOk;
}
