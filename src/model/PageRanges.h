#pragma once
// Page ranges as the page-exception editor takes them: items split by ',' (';' too when read
// back), each a page "7" or a span "3-9", pages from 1 to 999999. A '^' before or after a single
// page marks it: a marked page may share pages with another range.
//
//   typed "3,,5--9^"  ->  normalised "3,5-9"  (runs collapse; a span keeps no mark)
//   typed "-7"        ->  "1-7";   "12-" -> "12-999999";   "0" -> "" (dropped)
//
// Numbers never grow past 999999, however many digits are typed, and the normalised text is
// built to its own length (it may be longer than what was typed). A span that runs backwards
// ("9-5") is dropped like the page 0.

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t LastPageNumber = 999999;

enum PageRangeMark : int { RangeUnmarked = 0, RangeMarkedBefore = 1, RangeMarkedAfter = 2 };

struct PageRange {
    uint32_t from = 0;
    uint32_t to = 0;
    int mark = RangeUnmarked;
};

std::wstring NormalizePageRanges(const std::wstring& text);
// The valid ranges of a text: an item whose first page is 0 or whose span runs backwards is
// dropped.
std::vector<PageRange> ParsePageRanges(const std::wstring& text);
// Removes the first character a range text cannot hold ('-' too with noSpans; '^' only where a
// mark may stand when marks are allowed); false when one was removed.
bool FilterPageRangeInput(std::wstring* text, bool noSpans, bool allowMarks);
// Whether two unmarked ranges share a page.
bool RangesOverlap(std::vector<PageRange> ranges);
