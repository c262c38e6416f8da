#include "device/OnceNotice.h"

#include <windowsx.h>

#include <cstdint>

#include "base/Assert.h"
#include "base/TraceLog.h"
#include "device/DeviceContext.h"
#include "device/DeviceIds.h"
#include "device/DeviceTexts.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"

struct OnceNoticeRow {
    int noticeId;
    UINT titleId;
    UINT textId;
    int hasRegistryFlag; // 0: no check box, nothing stored
    const wchar_t* valueName;
};

namespace {

constexpr OnceNoticeRow OnceNoticeTable[] = {
    {NetworkTestNoticeId, STRING_ONCE_NOTICE_TITLE, STRING_ONCE_NOTICE_TEXT, 1, NetworkTestNoticeValueName},
};

constexpr size_t NoticeTextSize = 256;
constexpr DWORD SuppressValue = 1;

} // namespace

OnceNotice::OnceNotice(DeviceContext* context, HWND owner, int noticeId)
    : context_(context), owner_(owner), noticeId_(noticeId), store_(context != nullptr ? context->GetRegistryStore() : nullptr)
{
    CHECK_ARG(context != nullptr);
    if (store_ != nullptr && Failed(store_->GetUserKey(&userKey_, UserPrinterKeyKind))) {
        userKey_ = nullptr;
    }
}

const OnceNoticeRow* OnceNotice::FindRow() const
{
    for (const OnceNoticeRow& row : OnceNoticeTable) {
        if (row.noticeId == noticeId_) {
            return &row;
        }
    }
    return nullptr;
}

bool OnceNotice::IsSuppressed() const
{
    const OnceNoticeRow* row = FindRow();
    DWORD value = 0;
    return row != nullptr && row->hasRegistryFlag != 0 && userKey_ != nullptr &&
           Succeeded(RegistryStore::QueryDwordValue(userKey_, row->valueName, &value)) && value == SuppressValue;
}

INT_PTR OnceNotice::ShowOnceNotice()
{
    if (IsSuppressed()) {
        return SuppressedOrCancelled;
    }
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    HWND activePage = nullptr;
    HWND owner = owner_;
    // The notice runs under its own procedure: only the template is the libraries'.
    if (context_ != nullptr) {
        (void)context_->FindDialogResource(OnceNoticeDialogName, &module, &templateId, &procedure, &activePage);
    }
    if (module != nullptr) {
        if (activePage != nullptr) {
            owner = activePage;
        }
    } else if (owner_ != nullptr) {
        module = reinterpret_cast<HMODULE>(GetWindowInstance(owner_));
    }
    if (module == nullptr || templateId == 0) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"the driver has no template for the once notice");
        return NotShown;
    }
    return DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner, OnceNoticeProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR OnceNotice::OnOnceNoticeInit(HWND dialog)
{
    // A store without the user's printer key shows the notice plain.
    if (store_ != nullptr && userKey_ == nullptr) {
        return TRUE;
    }
    const OnceNoticeRow* row = FindRow();
    if (row == nullptr) {
        return TRUE;
    }
    wchar_t text[NoticeTextSize] = {};
    context_->LoadResString(static_cast<int>(row->titleId), text, NoticeTextSize, nullptr);
    SetWindowTextW(dialog, text);
    context_->LoadResString(static_cast<int>(row->textId), text, NoticeTextSize, nullptr);
    SetDlgItemTextW(dialog, ONCE_NOTICE_TEXT, text);
    if (row->hasRegistryFlag == 0) {
        ShowWindow(GetDlgItem(dialog, ONCE_NOTICE_CHECK), SW_HIDE);
    }
    return TRUE;
}

void OnceNotice::OnOnceNoticeCommand(HWND dialog, int id)
{
    if (id == IDOK) {
        const OnceNoticeRow* row = FindRow();
        if (row != nullptr && row->hasRegistryFlag != 0 && userKey_ != nullptr) {
            DWORD value = IsDlgButtonChecked(dialog, ONCE_NOTICE_CHECK) == BST_CHECKED ? SuppressValue : 0;
            RegSetValueExW(userKey_, row->valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        }
        EndDialog(dialog, Confirmed);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, SuppressedOrCancelled);
    }
}

INT_PTR CALLBACK OnceNotice::OnceNoticeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto* notice = reinterpret_cast<OnceNotice*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        if (notice == nullptr) {
            EndDialog(dialog, SuppressedOrCancelled);
            return TRUE;
        }
        return notice->OnOnceNoticeInit(dialog);
    }
    case WM_COMMAND: {
        auto* notice = reinterpret_cast<OnceNotice*>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (notice != nullptr) {
            notice->OnOnceNoticeCommand(dialog, LOWORD(wParam));
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}
