/*
 * Shows a resolver's proposal in a modal dialog and passes the user's answer back to it.
 * WM_INITDIALOG creates the object, runs the search, then fills the labels, the rows and the
 * header; later messages find the object through the dialog's user data. A row is stored in the
 * list as one string of three pieces and split again when it is drawn, at the positions the header
 * holds at that moment. The order of the pieces must therefore agree between FillConflictDialog
 * and DrawConflictRow.
 */
#include "pages/ConflictDialog.h"

#include <cwchar>
#include <new>

#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "model/ConflictResolver.h"
#include "model/Feature.h"
#include "model/ModelContext.h"
#include "model/ModelNames.h"
#include "model/OptionChange.h"
#include "model/OptionItem.h"

namespace {

// Gives null, not an empty text, for a missing option: FillConflictLabels treats that as a
// failure, while the rows put EmptyText in its place.
const wchar_t* LabelOf(OptionItem* option) { return option != nullptr ? option->GetOptionLabel() : nullptr; }

// Null for messages that arrive before WM_INITDIALOG has stored the object, which HandleMessage
// answers with FALSE.
ConflictDialog* DialogObject(HWND dialog)
{
    return reinterpret_cast<ConflictDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

} // namespace

ConflictDialog::~ConflictDialog() { DeleteOwned(header_); }

// A dialog that cannot make its state or its proposal ends at once as one that could not be
// made: the selection is then refused, never taken as the user's answer.
INT_PTR CALLBACK ConflictDialog::ConflictDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        bool started = GuardBoundary("ConflictDialogProc", false, [&] { return StartDialog(dialog, lParam); });
        if (!started) EndDialog(dialog, ConflictDialogNotMade);
        // FALSE tells the dialog manager not to set the default keyboard focus itself.
        return FALSE;
    }
    return GuardBoundary("ConflictDialogProc", static_cast<INT_PTR>(FALSE),
                         [&] { return HandleMessage(dialog, message, wParam, lParam); });
}

bool ConflictDialog::StartDialog(HWND dialog, LPARAM lParam)
{
    auto* resolver = reinterpret_cast<ConflictResolver*>(lParam);
    if (resolver == nullptr) return false;
    auto* object = new (std::nothrow) ConflictDialog(dialog, resolver);
    if (object == nullptr) return false;
    // Stored before OnInitDialog, because filling the controls can already send messages that need
    // the object. From here on WM_NCDESTROY deletes it, also when the start fails, so the failing
    // path must not delete it.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(object));
    return Succeeded(object->OnInitDialog());
}

INT_PTR ConflictDialog::HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    ConflictDialog* object = DialogObject(dialog);
    if (object == nullptr) return FALSE;
    switch (message) {
    case WM_COMMAND:
        object->OnCommand(LOWORD(wParam));
        return TRUE;
    case WM_DRAWITEM:
        object->DrawConflictRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_NOTIFY:
        // Only the header's change is handled, and it expects no answer; every other
        // notification gets the dialog manager's default.
        if (!object->OnNotify(reinterpret_cast<const NMHDR*>(lParam))) return FALSE;
        // A dialog procedure's return value says that the message was handled; the notification's
        // own result travels in DWLP_MSGRESULT.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        return TRUE;
    // The last message the window gets, so the object can go here. The slot is cleared first so
    // that no lookup finds a deleted object.
    case WM_NCDESTROY:
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        delete object;
        return FALSE;
    default:
        return FALSE;
    }
}

// The column header receives this object as its source of texts. An empty text counts as a
// failure, as does a resolver without a context.
Result ConflictDialog::LoadResString(UINT stringId, wchar_t* buffer, int size)
{
    ModelContext* context = resolver_->GetConflictContext();
    if (context == nullptr || buffer == nullptr || size <= 0) return ResultFailure;
    context->LoadResString(static_cast<int>(stringId), buffer, static_cast<size_t>(size), EmptyText);
    return buffer[0] != 0 ? ResultOk : ResultFailure;
}

// Without a proposal the user can only cancel; a search or header that ran out of memory
// shows no dialog at all.
Result ConflictDialog::OnInitDialog()
{
    // Must come first: the labels and rows are read from the resolver's result.
    if (Failed(resolver_->ResolveConflict())) return ResultFailure;
    if (Failed(FillConflictDialog())) {
        SetDlgItemTextW(dialog_, ProposalTextId, EmptyText);
        EnableWindow(GetDlgItem(dialog_, IDOK), FALSE);
    }
    return BuildConflictHeader();
}

void ConflictDialog::OnCommand(int id)
{
    if (id == IDOK) {
        // The resolver hears the answer before the modal call returns. EndDialog does not destroy
        // the window at once, so the object stays valid until this method is done.
        resolver_->AcceptConflict();
        EndDialog(dialog_, ConflictDialogAccepted);
    } else if (id == IDCANCEL) {
        resolver_->RejectConflict();
        EndDialog(dialog_, ConflictDialogRejected);
    }
}

bool ConflictDialog::OnNotify(const NMHDR* header)
{
    if (header == nullptr || header_ == nullptr || header->idFrom != HeaderId || header->code != HDN_ITEMCHANGEDW)
        return false;
    // The widths are read before the list is repainted, since DrawConflictRow takes its positions
    // from header_. UpdateWindow paints at once instead of waiting for the queue.
    header_->ReadHeaderWidths();
    HWND list = GetDlgItem(dialog_, ChangeListId);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    return true;
}

Result ConflictDialog::FillConflictLabels()
{
    Feature* featureA = resolver_->GetConflictFeatureA();
    Feature* featureB = resolver_->GetConflictFeatureB();
    const wchar_t* optionA = LabelOf(resolver_->GetConflictOptionA());
    const wchar_t* optionB = LabelOf(resolver_->GetConflictOptionB());
    // Tested before the first label is set, so a missing part leaves none of the four labels
    // changed.
    if (featureA == nullptr || featureB == nullptr || optionA == nullptr || optionB == nullptr) return ResultFailure;
    SetDlgItemTextW(dialog_, FeatureALabelId, featureA->GetNodeLabel());
    SetDlgItemTextW(dialog_, OptionALabelId, optionA);
    SetDlgItemTextW(dialog_, FeatureBLabelId, featureB->GetNodeLabel());
    SetDlgItemTextW(dialog_, OptionBLabelId, optionB);
    return ResultOk;
}

// One row per change after the request. Both option fields are always there, empty for a
// missing option, so that every piece stays under its own column.
Result ConflictDialog::FillConflictDialog()
{
    if (Failed(FillConflictLabels())) return ResultFailure;
    PtrList* changes = resolver_->GetConflictChanges();
    int rows = 0;
    ListPosition pos = changes->ListGetHeadPosition();
    // Steps over the request, which the labels already show. Three changes give two rows; the
    // request alone gives none, and the method fails.
    if (pos != nullptr) changes->ListGetNext(pos);
    while (pos != nullptr) {
        OptionChange* change = changes->ListGetNextAs<OptionChange>(pos);
        Feature* feature = change->GetChangeFeature();
        const wchar_t* from = LabelOf(feature->GetOptionAtPosition(change->GetChangeFrom()));
        const wchar_t* to = LabelOf(feature->GetOptionAtPosition(change->GetChangeTo()));
        wchar_t row[RowTextSize] = {};
        FormatText(row, RowTextSize, L"%ls%ls%ls%ls%ls", feature->GetNodeLabel(), ListSeparatorText,
                   from != nullptr ? from : EmptyText, ListSeparatorText, to != nullptr ? to : EmptyText);
        // A negative answer is a list box error, and such a row is not counted. DrawConflictRow
        // reads the string back, so the owner-drawn list must be one that keeps strings.
        if (SendDlgItemMessageW(dialog_, ChangeListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row)) >= 0) ++rows;
    }
    return rows > 0 ? ResultOk : ResultFailure;
}

// The header lists columns in the reverse order of their declaration.
Result ConflictDialog::BuildConflictHeader()
{
    HMODULE module = resolver_->GetDialogModule();
    if (module == nullptr) module = reinterpret_cast<HMODULE>(GetWindowLongPtrW(dialog_, GWLP_HINSTANCE));
    header_ = NewOrNull<ColumnHeader>(module, dialog_, HeaderId, ChangeListId, this);
    if (header_ == nullptr) return ResultFailure;
    header_->AddHeaderColumn(ToColumnTitleId, ToColumnWidth);
    header_->AddHeaderColumn(FromColumnTitleId, FromColumnWidth);
    header_->AddHeaderColumn(FeatureColumnTitleId, FeatureColumnWidth);
    header_->CreateHeaderControl();
    return ResultOk;
}

void ConflictDialog::DrawConflictRow(const DRAWITEMSTRUCT* item)
{
    // An item number of -1 means an empty list that has the focus: there is no row to draw.
    if (item == nullptr || item->CtlType != ODT_LISTBOX || item->itemID == static_cast<UINT>(-1)) return;
    if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return;
    LRESULT length = SendMessageW(item->hwndItem, LB_GETTEXTLEN, item->itemID, 0);
    // LB_GETTEXT takes no buffer size, so the length is checked beforehand: 255 characters fit
    // with their terminator, 256 do not.
    if (length < 0 || length >= RowTextSize) return;
    wchar_t row[RowTextSize] = {};
    SendMessageW(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(row));

    bool selected = (item->itemState & ODS_SELECTED) != 0;
    // The background is filled first because the text is drawn transparently over it.
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(item->hDC, TRANSPARENT);

    // The same order as the pieces of a row, not the order in which the header's columns are
    // added.
    const UINT columns[] = {FeatureColumnTitleId, FromColumnTitleId, ToColumnTitleId};
    const wchar_t* piece = row;
    for (UINT column : columns) {
        if (piece == nullptr) break;
        const wchar_t* end = wcschr(piece, ListSeparatorText[0]);
        int pieceLength = static_cast<int>(end != nullptr ? end - piece : wcslen(piece));
        int x = 0;
        int width = 0;
        // A column the header does not know draws nothing, but its piece is still consumed, so the
        // next piece keeps its own column.
        if (header_ != nullptr && header_->GetHeaderColumnById(column, &x, &width)) {
            // With the item at 0, x 120 and width 100, the clip runs from 120 to 220 and the text
            // starts at 122; a longer text is cut there.
            RECT clip = {item->rcItem.left + x, item->rcItem.top, item->rcItem.left + x + width, item->rcItem.bottom};
            ExtTextOutW(item->hDC, item->rcItem.left + x + TextInset, item->rcItem.top + TextInset, ETO_CLIPPED, &clip,
                        piece, static_cast<UINT>(pieceLength), nullptr);
        }
        piece = end != nullptr ? end + 1 : nullptr;
    }
}
