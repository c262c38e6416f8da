#pragma once
// A header control in a strip directly above an owner-drawn list box, so that the list's rows
// can be drawn in columns. The dialog declares the columns, creates the control, asks for a
// column's x and width while drawing rows, and reads the widths back after a divider drag.
//
// Columns appear in the reverse order of declaration: the last declared is the leftmost.

#include <windows.h>
#include <commctrl.h>
#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

// Where the titles of columns declared by string id come from: the string resources of the
// driver's extension libraries. Answers 0, or ResultFailure when no library has the string.
class ResStringSource {
public:
    virtual Result LoadResString(UINT stringId, wchar_t* buffer, int size) = 0;

protected:
    ~ResStringSource() = default;
};

struct ColumnHeaderEntry {
    UINT stringId;       // 0 when a text is given
    int x;               // pixels from the strip's left edge
    int width;           // pixels; EqualShareWidth until the control is created
    const wchar_t* text; // not owned; none when a string id is given
};

class ColumnHeader : public ObjectBase {
public:
    static constexpr int MaxColumns = 32;
    static constexpr int EqualShareWidth = -1; // the column takes strip width / column count
    static constexpr int StripHeight = 22;

    // titles may be none when every column is declared by text.
    ColumnHeader(HINSTANCE module, HWND dialog, int headerId, int listId, ResStringSource* titles);
    ~ColumnHeader() override = default;

    int AddHeaderColumn(UINT stringId, int width);
    // The text is not copied: it must live as long as the header.
    int AddHeaderColumnText(const wchar_t* text, int width);
    int CreateHeaderControl();
    int GetHeaderColumnById(UINT stringId, int* x, int* width) const;
    int GetHeaderColumnAt(int n, int* x, int* width) const;
    int SetHeaderColumnAt(int index, int x, int width);
    int GetHeaderColumnCount() const { return insertedCount_; }
    int ReadHeaderWidths();
    HWND GetHeaderWindow() const { return headerWindow_; }

private:
    static constexpr int TitleSize = 128;   // at most 127 characters of a title
    static constexpr int ControlOffsetY = 4; // the control covers the list's top 4 pixels

    int AddColumn(UINT stringId, const wchar_t* text, int width);
    void PlaceColumns();
    void InsertColumnItems();

    int insertedCount_ = 0;
    ColumnHeaderEntry columns_[MaxColumns] = {};
    int stripX_ = 0;
    int stripY_ = 0;
    int stripHeight_ = StripHeight;
    int stripWidth_ = 0;
    HWND headerWindow_ = nullptr; // a child of the dialog, destroyed with it
    HWND dialog_;
    HINSTANCE module_;
    int headerId_;
    HDITEMW itemRecord_ = {};
    int addedCount_ = 0;
    HFONT listFont_ = nullptr;
    ResStringSource* titles_;
};
