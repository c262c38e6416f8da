#include "view/DateArithmetic.h"

#include <cwctype>

#include "base/BoundedText.h"
#include "view/DateTexts.h"

namespace {

constexpr int MonthsInYear = 12;
constexpr int DaysInWeek = 7;
constexpr int DaysInCommonYear = 365;
// A number read from a text stops growing here: no typed text can overflow it.
constexpr int NumberCeiling = 100000;
constexpr int TwoDigitYears = 100;
// The first row's cells after this day, and the last two rows' before the other one, show a
// neighbouring month.
constexpr int FirstRowLastPlausibleDay = 20;
constexpr int LastRowsFirstPlausibleDay = 15;
constexpr int FirstLastRow = 4;
constexpr int TimeDigitsMost = 2;
constexpr int HoursInDay = 24;
constexpr int MinutesInHour = 60;
constexpr int HalfDayHours = 12;
constexpr size_t TypedTextSize = 256;

bool IsIn(wchar_t c, const wchar_t* set)
{
    for (; *set != L'\0'; ++set) {
        if (*set == c) return true;
    }
    return false;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads the digits at *text; answers how many there were.
int ReadNumber(const wchar_t** text, int* value)
{
    int count = 0;
    int number = 0;
    for (const wchar_t* p = *text; IsDigit(*p); ++p, ++count) {
        if (number < NumberCeiling) number = number * 10 + (*p - L'0');
    }
    *text += count;
    *value = number;
    return count;
}

// Leap days of the years before the year (year 1 on).
long long LeapDaysBefore(long long year)
{
    long long y = year - 1;
    return y / 4 - y / 100 + y / 400;
}

int YearOfTwoDigits(int year) { return year < TwoDigitYears ? year + FirstDateYear : year; }

// Three numbers with a run of separators between each two; with strict, nothing may follow.
bool ReadThreeNumbers(const wchar_t* text, const wchar_t* separators, bool strict, int numbers[3])
{
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (!IsIn(*text, separators)) return false;
            while (IsIn(*text, separators)) ++text;
        }
        if (ReadNumber(&text, &numbers[i]) == 0) return false;
    }
    return !strict || *text == L'\0';
}

// The text without blanks and tabs, into buffer.
void CopyWithoutBlanks(const wchar_t* text, wchar_t* buffer, size_t size)
{
    size_t kept = 0;
    for (; *text != L'\0' && kept + 1 < size; ++text) {
        if (*text != L' ' && *text != L'\t') buffer[kept++] = *text;
    }
    buffer[kept] = L'\0';
}

} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    default: return IsLeapYear(year) ? 29 : 28;
    }
}

void NextMonth(int* year, int* month)
{
    if (*month >= MonthsInYear) {
        *month = 1;
        ++*year;
    } else {
        ++*month;
    }
}

void PreviousMonth(int* year, int* month)
{
    if (*month <= 1) {
        *month = MonthsInYear;
        --*year;
    } else {
        --*month;
    }
}

int DaysInYears(int count, int first)
{
    if (count <= 0 || first < 1) return 0;
    long long leap = LeapDaysBefore(static_cast<long long>(first) + count) - LeapDaysBefore(first);
    return static_cast<int>(static_cast<long long>(count) * DaysInCommonYear + leap);
}

int DayOffsetInYear(int year, int m1, int d1, int m2, int d2)
{
    int days = d2 - d1;
    for (int month = m1 < 1 ? 1 : m1; month < m2 && month <= MonthsInYear; ++month) days += DaysInMonth(year, month);
    return days;
}

// Counted from 1 January of year 1, so that the weekday of any date costs the same.
int WeekdayOfDate(int year, int month, int day)
{
    if (year < 1) year = 1;
    long long days = static_cast<long long>(year - 1) * DaysInCommonYear + LeapDaysBefore(year) +
                     DayOffsetInYear(year, 1, 1, month, day);
    // 1 January of year 1 was a Monday in the Gregorian calendar.
    return static_cast<int>((days + 1) % DaysInWeek);
}

int DayInCell(int year, int month, int row, int column)
{
    int first = WeekdayOfDate(year, month, 1);
    if (first == 0) first = DaysInWeek;
    int cell = DaysInWeek * row + column + 1;
    if (cell > first) {
        int day = cell - first;
        int length = DaysInMonth(year, month);
        return day > length ? day - length : day;
    }
    int previousYear = year;
    int previousMonth = month;
    PreviousMonth(&previousYear, &previousMonth);
    return DaysInMonth(previousYear, previousMonth) + cell - first;
}

bool IsPlausibleCell(int day, int row, int)
{
    if (row == 0 && day > FirstRowLastPlausibleDay) return false;
    if (row >= FirstLastRow && day < LastRowsFirstPlausibleDay) return false;
    return true;
}

bool ParseDateText(const wchar_t* text, bool monthFirst, int* year, int* month, int* day)
{
    if (text == nullptr || year == nullptr || month == nullptr || day == nullptr) return false;
    while (*text != L'\0' && !IsDigit(*text)) ++text;
    int numbers[3] = {};
    if (!ReadThreeNumbers(text, DateFieldSeparators, false, numbers)) return false;
    *month = monthFirst ? numbers[0] : numbers[1];
    *day = monthFirst ? numbers[1] : numbers[0];
    *year = YearOfTwoDigits(numbers[2]);
    return true;
}

bool IsDateTextValid(const wchar_t* text, bool monthFirst, const wchar_t* const weekdayNames[7])
{
    if (text == nullptr) return false;
    wchar_t typed[TypedTextSize] = {};
    CopyText(typed, TypedTextSize, text);
    const wchar_t* date = typed;
    for (wchar_t* blank = typed; *blank != L'\0'; ++blank) {
        if (*blank != L' ') continue;
        *blank = L'\0';
        bool named = false;
        for (int i = 0; i < DaysInWeek && !named; ++i) named = weekdayNames != nullptr && TextEqualsNoCase(typed, weekdayNames[i]);
        if (!named) return false;
        date = blank + 1;
        break;
    }
    wchar_t compact[TypedTextSize] = {};
    CopyWithoutBlanks(date, compact, TypedTextSize);
    int numbers[3] = {};
    if (!ReadThreeNumbers(compact, DateCheckSeparators, true, numbers)) return false;
    int month = monthFirst ? numbers[0] : numbers[1];
    int day = monthFirst ? numbers[1] : numbers[0];
    int year = YearOfTwoDigits(numbers[2]);
    if (month < 1 || month > MonthsInYear || day < 1) return false;
    if (year < FirstDateYear || year > LastDateYear) return false;
    return day <= DaysInMonth(year, month);
}

bool NormaliseTimeText(const wchar_t* text, wchar_t* out, size_t outSize)
{
    if (out != nullptr && outSize > 0) out[0] = L'\0';
    if (text == nullptr) return false;
    wchar_t compact[TypedTextSize] = {};
    CopyWithoutBlanks(text, compact, TypedTextSize);
    const wchar_t* p = compact;
    int hour = 0;
    int minutes = 0;
    int hourDigits = ReadNumber(&p, &hour);
    if (hourDigits == 0 || hourDigits > TimeDigitsMost || *p != L':') return false;
    ++p;
    int minuteDigits = ReadNumber(&p, &minutes);
    if (minuteDigits == 0 || minuteDigits > TimeDigitsMost) return false;
    bool worded = *p != L'\0';
    bool evening = false;
    if (worded) {
        if (TextEqualsNoCase(p, EveningInputWord)) evening = true;
        else if (!TextEqualsNoCase(p, MorningInputWord)) return false;
    }
    if (hour >= HoursInDay || minutes >= MinutesInHour || (worded && hour > HalfDayHours)) return false;
    if (!worded) {
        evening = hour >= HalfDayHours;
        if (hour > HalfDayHours) hour -= HalfDayHours;
    }
    if (hour == 0) hour = HalfDayHours;
    if (out != nullptr && outSize > 0) FormatText(out, outSize, TimeFormat, hour, minutes, evening ? EveningWord : MorningWord);
    return true;
}

size_t FormatEngineDateText(wchar_t* out, size_t outSize, bool enabled, int year, int month, int day,
                            const wchar_t* time)
{
    if (out == nullptr || outSize == 0) return 0;
    FormatText(out, outSize, DateValueFormat, month, day, year - FirstDateYear);
    out[0] = enabled ? DateEnabledFlag : DateDisabledFlag;
    AppendText(out, outSize, DateTimeSeparatorText);
    return AppendText(out, outSize, time);
}

bool ParseEngineDate(const wchar_t* text, int* year, int* month, int* day)
{
    if (text == nullptr || text[0] == L'\0') return false;
    const wchar_t* date = text + 1;
    int numbers[3] = {};
    if (!ReadThreeNumbers(date, DateFieldSeparators, false, numbers)) return false;
    int y = YearOfTwoDigits(numbers[2]);
    if (numbers[0] < 1 || numbers[0] > MonthsInYear || y < FirstDateYear || y > LastDateYear || numbers[1] < 1 ||
        numbers[1] > DaysInMonth(y, numbers[0]))
        return false;
    *month = numbers[0];
    *day = numbers[1];
    *year = y;
    return true;
}

const wchar_t* EngineTimePart(const wchar_t* text)
{
    if (text == nullptr) return nullptr;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (IsIn(*p, DateTimeSeparatorText)) return p + 1;
    }
    return nullptr;
}
