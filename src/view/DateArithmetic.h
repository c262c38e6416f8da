#pragma once
// The date and time rules of the date panel and its calendar, without windows: month lengths,
// weekdays, the calendar's six-week grid, and the reading and checking of the texts a user
// types and the engine keeps.
//
// Years are whole Gregorian years; weekdays run 0 (Sunday) to 6 (Saturday); months 1 to 12.

#include <cstddef>

bool IsLeapYear(int year);
// A month outside 1..12 counts like February.
int DaysInMonth(int year, int month);
void NextMonth(int* year, int* month);
void PreviousMonth(int* year, int* month);
// The days of count years starting at first.
int DaysInYears(int count, int first);
// The days from (m1, d1) to (m2, d2) of one year: the months m1 .. m2 - 1 plus d2 - d1.
int DayOffsetInYear(int year, int m1, int d1, int m2, int d2);
int WeekdayOfDate(int year, int month, int day);

// The day shown in a cell of the month's grid (row 0..5, column 0..6, Sunday first). A month
// that starts on a Sunday starts in row 1: row 0 then shows the previous month's last week.
int DayInCell(int year, int month, int row, int column);
// False for the cells that show a neighbouring month's day.
bool IsPlausibleCell(int day, int row, int column);

// Reads month, day and year (in that order with monthFirst, else day first) from a text; what
// comes before the first digit is skipped and a year below 100 is one after 2000. False for a
// text without three numbers.
bool ParseDateText(const wchar_t* text, bool monthFirst, int* year, int* month, int* day);
// Whether the edit's text is a date the engine can keep: an optional weekday (one of the seven
// names, any case) and a blank, then day, month and year of the calendar's years.
bool IsDateTextValid(const wchar_t* text, bool monthFirst, const wchar_t* const weekdayNames[7]);
// Whether a typed time is one ("13:05", "1:05 pm", "0:30"); with a buffer, its normal form
// ("1:05 PM", "12:30 AM") goes there.
bool NormaliseTimeText(const wchar_t* text, wchar_t* out, size_t outSize);

// The engine's date text: flag, month-first date, separator, time. The date reads the same in
// either date order, so a day-first user's reload never swaps day and month.
size_t FormatEngineDateText(wchar_t* out, size_t outSize, bool enabled, int year, int month, int day,
                            const wchar_t* time);
// The date of an engine text; false when it holds none the calendar can show.
bool ParseEngineDate(const wchar_t* text, int* year, int* month, int* day);
// The time part of an engine text (after the separator), or none.
const wchar_t* EngineTimePart(const wchar_t* text);
