#pragma once
// The table section of a description file: named entries, named ranges under section headings,
// then one row of integers per entry, read line by line through states that only move forward.
//
//   *%Table: Table Begin              state 0 -> 1
//   *%Table: EntryA 0                 an entry (name, number)
//   *%Table: Table Entries End        state 1 -> 2
//   *%Table: #*TrayRanges             section heading
//   *%Table: Tray1 1 250              a range (section, name, first, second)
//   *%Table: #x Ranges End            state 2 -> 3
//   *%Table: 3 4 5                    the row of the first entry, then the next, ...
//   *%Table: #x Ranges Finish         state 3 -> 4; later lines are ignored
//
// Lines that do not fit the state are ignored; every word of a line is read from that line.

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"

class DescriptionTokens;

class SectionTableReader : public ObjectBase {
public:
    static constexpr int SectionNameSize = 64; // at most 63 characters are kept

    enum TableState : int {
        TableBeforeStart = 0,
        TableEntries = 1,
        TableRanges = 2,
        TableRows = 3,
        TableDone = 4,
    };

    SectionTableReader() = default;
    ~SectionTableReader() override;

    // Reads one table line after its keyword. Always answers failure: the result carries nothing.
    Result ParseTableLine(DescriptionTokens& tokens);

    int GetTableState() const { return state_; }
    const PtrList& GetTableEntries() const { return entries_; }
    const PtrList& GetTableRanges() const { return ranges_; }
    int GetRowCounter() const { return rowCounter_; }

private:
    void ParseStartLine(DescriptionTokens& tokens, const wchar_t* first);
    void ParseEntryLine(DescriptionTokens& tokens, const wchar_t* first);
    void ParseRangeLine(DescriptionTokens& tokens, const wchar_t* first);
    void ParseRowLine(DescriptionTokens& tokens, const wchar_t* first);
    bool ReadEndWords(DescriptionTokens& tokens, const wchar_t* wordA, const wchar_t* wordB);

    int state_ = TableBeforeStart;
    wchar_t sectionName_[SectionNameSize] = {};
    PtrList entries_;
    PtrList ranges_;
    int rowCounter_ = 0;
    ListPosition rowEntry_ = nullptr; // the entry of the next row
};
