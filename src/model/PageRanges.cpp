#include "model/PageRanges.h"

#include <algorithm>

#include "base/BoundedText.h"
#include "model/PageExceptionTexts.h"

namespace {

constexpr wchar_t ItemSeparator = L',';
constexpr wchar_t RecordItemSeparator = L';';
constexpr wchar_t SpanMark = L'-';
constexpr wchar_t PageMark = L'^';
constexpr size_t NumberTextSize = 24;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// One more digit, saturating at the last page.
uint32_t AddDigit(uint32_t number, wchar_t digit)
{
    uint32_t next = number * 10 + static_cast<uint32_t>(digit - L'0');
    return number > LastPageNumber || next > LastPageNumber ? LastPageNumber + 1 : next;
}

// Runs of ',' and '-' become one; no ',' at the end.
std::wstring CollapseRuns(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        if ((c == ItemSeparator || c == SpanMark) && !out.empty() && out.back() == c) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ItemSeparator) out.pop_back();
    return out;
}

struct Item {
    uint32_t first = 0;
    uint32_t second = 0;
    bool firstDigits = false;
    bool secondDigits = false;
    bool span = false;
    int mark = RangeUnmarked;
};

void WriteItem(const Item& item, std::wstring* out)
{
    uint32_t first = item.first;
    uint32_t second = item.span ? item.second : item.first;
    if (first == 0 && second == 0) return;
    if (first < 1) first = 1;
    if (first > LastPageNumber) first = LastPageNumber;
    if (second < 1 || second > LastPageNumber) second = LastPageNumber;
    // A span that runs backwards names no page: it would be kept as a line that applies nowhere.
    if (second < first) return;
    wchar_t number[NumberTextSize] = {};
    if (first == second && !item.span) {
        const wchar_t* format = item.mark == RangeMarkedBefore  ? FormatSingleMarkA
                                : item.mark == RangeMarkedAfter ? FormatSingleMarkB
                                                                : FormatSingle;
        FormatText(number, NumberTextSize, format, static_cast<int>(first));
    } else {
        FormatText(number, NumberTextSize, FormatPageSpan, static_cast<int>(first), static_cast<int>(second));
    }
    *out += number;
    *out += ItemSeparator;
}

} // namespace

std::wstring NormalizePageRanges(const std::wstring& text)
{
    std::wstring collapsed = CollapseRuns(text);
    std::wstring out;
    Item item;
    for (size_t i = 0; i <= collapsed.size(); ++i) {
        wchar_t c = i < collapsed.size() ? collapsed[i] : ItemSeparator;
        if (c == ItemSeparator) {
            WriteItem(item, &out);
            item = Item();
        } else if (IsDigit(c)) {
            if (item.span) {
                item.second = AddDigit(item.second, c);
                item.secondDigits = true;
            } else {
                item.first = AddDigit(item.first, c);
                item.firstDigits = true;
            }
        } else if (c == SpanMark) {
            item.span = true;
        } else if (c == PageMark) {
            bool digits = item.span ? item.secondDigits : item.firstDigits;
            item.mark = digits ? RangeMarkedAfter : RangeMarkedBefore;
        }
    }
    if (!out.empty()) out.pop_back();
    return out;
}

std::vector<PageRange> ParsePageRanges(const std::wstring& text)
{
    std::vector<PageRange> ranges;
    size_t i = 0;
    while (i < text.size()) {
        PageRange range;
        if (text[i] == PageMark) {
            range.mark = RangeMarkedBefore;
            ++i;
        }
        bool digits = false;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            range.from = AddDigit(range.from, text[i]);
            digits = true;
        }
        if (i < text.size() && text[i] == PageMark) {
            range.mark = RangeMarkedAfter;
            ++i;
        }
        range.to = range.from;
        if (i < text.size() && text[i] == SpanMark) {
            ++i;
            range.to = 0;
            for (; i < text.size() && IsDigit(text[i]); ++i) range.to = AddDigit(range.to, text[i]);
        }
        while (i < text.size() && text[i] != ItemSeparator && text[i] != RecordItemSeparator) ++i;
        if (i < text.size()) ++i;
        if (digits && range.from != 0 && range.from <= LastPageNumber && range.to >= range.from &&
            range.to <= LastPageNumber)
            ranges.push_back(range);
    }
    return ranges;
}

namespace {

// Where a typed '^' may stand: at the start, after a ',' that only digits follow up to the next
// ',' or the end, or after digits that begin the text or follow a ','.
bool MarkAllowedAt(const std::wstring& text, size_t i)
{
    if (i == 0) return true;
    if (text[i - 1] == ItemSeparator) {
        for (size_t j = i + 1; j < text.size() && text[j] != ItemSeparator; ++j) {
            if (!IsDigit(text[j])) return false;
        }
        return true;
    }
    size_t start = i;
    while (start > 0 && IsDigit(text[start - 1])) --start;
    if (start == i) return false;
    return start == 0 || text[start - 1] == ItemSeparator;
}

} // namespace

bool FilterPageRangeInput(std::wstring* text, bool noSpans, bool allowMarks)
{
    if (text == nullptr) return true;
    for (size_t i = 0; i < text->size(); ++i) {
        wchar_t c = (*text)[i];
        bool keep = IsDigit(c) || c == ItemSeparator || (c == SpanMark && !noSpans) ||
                    (c == PageMark && allowMarks && MarkAllowedAt(*text, i));
        if (!keep) {
            text->erase(i, 1);
            return false;
        }
    }
    return true;
}

// Sorted by their first page, two unmarked ranges share a page exactly when one starts before
// the furthest end seen so far.
bool RangesOverlap(std::vector<PageRange> ranges)
{
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(), [](const PageRange& r) { return r.mark != RangeUnmarked; }),
                 ranges.end());
    std::sort(ranges.begin(), ranges.end(), [](const PageRange& a, const PageRange& b) { return a.from < b.from; });
    uint32_t reach = 0;
    for (const PageRange& range : ranges) {
        if (reach != 0 && range.from <= reach) return true;
        if (range.to > reach) reach = range.to;
    }
    return false;
}
