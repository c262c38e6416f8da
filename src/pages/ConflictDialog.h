#pragma once
// The conflict dialog: what was requested, what forbids it, and one row per proposed change
// (feature, current option, proposed option) in an owner-drawn list under a column header.
// OK applies the proposal, Cancel shows the features' values again. The dialog's object lives
// in the dialog's user data from its first message until the window goes away.

#include <windows.h>

#include "base/ResultCodes.h"
#include "view/ColumnHeader.h"

class ConflictResolver;

class ConflictDialog final : public ResStringSource {
public:
    // Controls of the template.
    static constexpr int FeatureALabelId = 1203;
    static constexpr int FeatureBLabelId = 1204;
    static constexpr int ProposalTextId = 1207;
    static constexpr int OptionALabelId = 1209;
    static constexpr int OptionBLabelId = 1210;
    static constexpr int ChangeListId = 1711;
    static constexpr int HeaderId = 4004;
    // Column titles, left to right.
    static constexpr UINT FeatureColumnTitleId = 1817;
    static constexpr UINT FromColumnTitleId = 1818;
    static constexpr UINT ToColumnTitleId = 1819;
    static constexpr int FeatureColumnWidth = 120;
    static constexpr int FromColumnWidth = 100;
    static constexpr int ToColumnWidth = 100;

    // The parameter of WM_INITDIALOG is the resolver.
    static INT_PTR CALLBACK ConflictDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    Result LoadResString(UINT stringId, wchar_t* buffer, int size) override;
    ColumnHeader* GetConflictHeader() const { return header_; }

private:
    static constexpr int RowTextSize = 256;
    static constexpr int TextInset = 2; // pixels between a column's edge and its text

    ConflictDialog(HWND dialog, ConflictResolver* resolver) : dialog_(dialog), resolver_(resolver) {}
    ~ConflictDialog();

    static bool StartDialog(HWND dialog, LPARAM lParam);
    static INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    Result OnInitDialog();
    void OnCommand(int id);
    // Whether the notification was one the dialog handles.
    bool OnNotify(const NMHDR* header);
    Result FillConflictDialog();
    Result FillConflictLabels();
    Result BuildConflictHeader();
    void DrawConflictRow(const DRAWITEMSTRUCT* item);

    HWND dialog_;
    ConflictResolver* resolver_;
    ColumnHeader* header_ = nullptr;
};
