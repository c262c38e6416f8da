/*
 * Turns the table section into two owned lists, one line at a time. Each line's first word is
 * copied, then the handler for the current state takes the remaining words from the same
 * tokenizer. Rows carry no name and are matched to entries purely by order, so the entries must
 * all be collected before the first row is read.
 */
#include "description/SectionTableReader.h"

#include <string>

#include "base/BoundedText.h"
#include "base/NameCompare.h"
#include "description/DescriptionKeywords.h"
#include "description/DescriptionTokens.h"
#include "description/NamedNumber.h"
#include "description/RangeEntry.h"
#include "description/OwnedAppend.h"

NamedNumber::NamedNumber(const wchar_t* name, int number) : number_(number)
{
    CopyText(name_, NameSize, name);
    CopyText(secondName_, NameSize, name);
}

int NamedNumber::GetValue(int index) const
{
    // An index past the stored values reads as 0, so a missing value looks the same as a stored 0.
    return index >= 0 && index < valueCount_ ? values_[index] : 0;
}

void NamedNumber::AppendValue(int value)
{
    // Values beyond the capacity are dropped, which keeps a long row from writing past the array.
    if (valueCount_ < ValueCapacity) values_[valueCount_++] = value;
}

RangeEntry::RangeEntry(const wchar_t* section, const wchar_t* name, int first, int second)
    : first_(first), second_(second)
{
    // The size passed is 64, equal to SectionNameSize, so a heading held in sectionName_ fits here
    // uncut.
    CopyText(section_, NameSize - 1, section);
    CopyText(name_, NameSize - 1, name);
}

SectionTableReader::~SectionTableReader()
{
    entries_.ListDeleteAll();
    ranges_.ListDeleteAll();
}

Result SectionTableReader::ParseTableLine(DescriptionTokens& tokens)
{
    wchar_t* token = tokens.NextOnLine(KeywordDelimiters);
    if (token == nullptr) return ResultFailure;
    // The first word is kept: every further read moves the tokenizer on.
    std::wstring first(token);
    switch (state_) {
    case TableBeforeStart: ParseStartLine(tokens, first.c_str()); break;
    case TableEntries: ParseEntryLine(tokens, first.c_str()); break;
    case TableRanges: ParseRangeLine(tokens, first.c_str()); break;
    case TableRows: ParseRowLine(tokens, first.c_str()); break;
    default: break;
    }
    return ResultFailure;
}

bool SectionTableReader::ReadEndWords(DescriptionTokens& tokens, const wchar_t* wordA, const wchar_t* wordB)
{
    wchar_t* a = tokens.NextOnLine(KeywordDelimiters);
    if (a == nullptr || !NameEqualsNoCase(a, wordA)) return false;
    wchar_t* b = tokens.NextOnLine(KeywordDelimiters);
    return b != nullptr && NameEqualsNoCase(b, wordB);
}

void SectionTableReader::ParseStartLine(DescriptionTokens& tokens, const wchar_t* first)
{
    if (!NameEqualsNoCase(first, TableMarkerText)) return;
    wchar_t* rest = tokens.RestOfLine();
    if (rest != nullptr && NameEqualsNoCase(rest, TableStartWord)) state_ = TableEntries;
}

void SectionTableReader::ParseEntryLine(DescriptionTokens& tokens, const wchar_t* first)
{
    if (NameEqualsNoCase(first, TableMarkerText)) {
        // A line led by the marker word is never stored as an entry, even when its end words do
        // not match.
        if (ReadEndWords(tokens, TableEntriesEndWordA, TableEntriesEndWordB)) state_ = TableRanges;
        return;
    }
    wchar_t* number = tokens.NextOnLine(KeywordDelimiters);
    if (number == nullptr) return;
    AppendOwned(entries_, new NamedNumber(first, ReadDecimal(number)));
}

void SectionTableReader::ParseRangeLine(DescriptionTokens& tokens, const wchar_t* first)
{
    if (first[0] == TableHeadingMark) {
        if (first[1] == TableSectionMark) {
            // Only the heading mark is skipped: #*TrayRanges is kept as *TrayRanges and applies to
            // the ranges that follow, until the next section heading.
            CopyText(sectionName_, SectionNameSize, first + 1);
            return;
        }
        // Whatever follows the mark in the first word is not checked; the next two words alone
        // decide.
        if (ReadEndWords(tokens, TableRangesEndWordA, TableRangesEndWordB)) state_ = TableRows;
        return;
    }
    wchar_t* firstNumber = tokens.NextOnLine(KeywordDelimiters);
    if (firstNumber == nullptr) return;
    int low = ReadDecimal(firstNumber);
    wchar_t* secondNumber = tokens.NextOnLine(KeywordDelimiters);
    if (secondNumber == nullptr) return;
    AppendOwned(ranges_, new RangeEntry(sectionName_, first, low, ReadDecimal(secondNumber)));
}

void SectionTableReader::ParseRowLine(DescriptionTokens& tokens, const wchar_t* first)
{
    if (first[0] == TableHeadingMark) {
        if (ReadEndWords(tokens, TableRangesEndWordA, TableEndWord)) state_ = TableDone;
        return;
    }
    wchar_t* rest = tokens.RestOfLine();
    if (rest == nullptr) return;
    // Rows go to the entries in order; the position walks along instead of counting from the
    // head at every row.
    if (rowCounter_ == 0) rowEntry_ = entries_.ListGetHeadPosition();
    // Counts rows beyond the last entry too. As the count is then no longer 0, a position that has
    // run off the list stays null instead of starting again at the head.
    ++rowCounter_;
    if (rowEntry_ == nullptr) return;
    auto* entry = entries_.ListGetNextAs<NamedNumber>(rowEntry_);
    // The first word is already the row's first value: 3 4 5 stores 3 here, then 4 and 5 from the
    // rest.
    entry->AppendValue(ReadDecimal(first));
    // The rest is cut at the separators in place; runs of separators count as one.
    for (wchar_t* p = rest; *p != 0;) {
        while (*p != 0 && IsCharInSet(*p, TokenSeparators)) ++p;
        // Separators at the end of the line must not add a value.
        if (*p == 0) break;
        entry->AppendValue(ReadDecimal(p));
        while (*p != 0 && !IsCharInSet(*p, TokenSeparators)) ++p;
    }
}
