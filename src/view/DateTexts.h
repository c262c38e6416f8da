#pragma once
// Fixed texts and numbers of the date panel and its calendar, each defined once.

#include <cstddef>

// The panel shows itself only when the description has this attribute with this value (any case).
inline constexpr wchar_t DatePanelAttributeName[] = L"DeferredPrint";
inline constexpr wchar_t DatePanelAttributeValue[] = L"True";
// The page the library lays out for a group of this name holds the date panel.
inline constexpr wchar_t DatePanelGroupName[] = L"Schedule";
// The panel's key: the description's feature that stands for it; the calendar's dialog name.
inline constexpr wchar_t DatePanelKey[] = L"*PrintAt";
inline constexpr wchar_t CalendarDialogKey[] = L"PrintAtCalendar";

// Date order: the resource string of the order equal to this text (any case), or no such
// string, means month first.
inline constexpr wchar_t MonthFirstOrderText[] = L"MDY";
inline constexpr wchar_t DateFieldSeparators[] = L"/-.";
inline constexpr wchar_t DateCheckSeparators[] = L"/-.";
// Between the weekday and the date in the edit, and between the date and the time in the
// engine's text; it holds a blank, which the validity check splits the weekday off at.
inline constexpr wchar_t DateTimeSeparatorText[] = L" ";

// The edit shows "weekday month/day/year" (or day first); the engine keeps
// "Fmm/dd/yy hh:mm AM", F being '1' with the date switched on and '0' without it.
inline constexpr wchar_t DateDisplayFormat[] = L"%d/%d/%04d";
inline constexpr wchar_t DateValueFormat[] = L"0%02d/%02d/%02d";
inline constexpr wchar_t DateEnabledFlag = L'1';
inline constexpr wchar_t DateDisabledFlag = L'0';

// The time list's entries and a typed time, normalised: both reach the engine in one form.
inline constexpr wchar_t TimeListFormatA[] = L"%d:00 AM";
inline constexpr wchar_t TimeListFormatB[] = L"%d:30 AM";
inline constexpr wchar_t TimeListFormatC[] = L"%d:00 PM";
inline constexpr wchar_t TimeListFormatD[] = L"%d:30 PM";
inline constexpr wchar_t TimeFormat[] = L"%d:%02d %ls";
inline constexpr wchar_t MorningWord[] = L"AM";
inline constexpr wchar_t EveningWord[] = L"PM";
inline constexpr wchar_t MorningInputWord[] = L"am";
inline constexpr wchar_t EveningInputWord[] = L"pm";

// The calendar's texts.
inline constexpr wchar_t CalendarYearFormat[] = L" %d";
inline constexpr wchar_t CalendarTitleYearFormat[] = L" %d";
inline constexpr wchar_t CalendarWeekdayHeader[] = L"Su   Mo  Tu  We  Th   Fr   Sa";
inline constexpr wchar_t CalendarDayFormat[] = L"%d";

// The engine keeps two-digit years after 2000: only these years can be stored and read back.
constexpr int FirstDateYear = 2000;
constexpr int LastDateYear = 2099;

// Resource strings: the month names follow the title string, the weekday names run Monday to
// Saturday from the first and Sunday is the last.
constexpr int CalendarTitleStringId = 12159;
constexpr int DateOrderStringId = 12172;
constexpr int MondayStringId = 12173;
constexpr int SundayStringId = 12179;
constexpr size_t DateOrderTextSize = 40;
constexpr size_t DateNameSize = 32;
