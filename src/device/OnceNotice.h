#pragma once
// A modal notice with a "do not show again" box: once the user has ticked it and confirmed,
// the notice is not shown again for that printer and user. Which notices have the box, their
// title and text and the registry value that keeps the choice come from a fixed table.

#include <windows.h>

#include "base/ObjectBase.h"

class DeviceContext;
class RegistryStore;
struct OnceNoticeRow;

class OnceNotice : public ObjectBase {
public:
    // Answers of ShowOnceNotice.
    static constexpr INT_PTR Confirmed = 1;
    static constexpr INT_PTR SuppressedOrCancelled = 2;
    static constexpr INT_PTR NotShown = -1;

    OnceNotice(DeviceContext* context, HWND owner, int noticeId);

    // 2 when suppressed or cancelled, 1 when confirmed with OK, -1 when the dialog cannot be made.
    INT_PTR ShowOnceNotice();

    static INT_PTR CALLBACK OnceNoticeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    const OnceNoticeRow* FindRow() const;
    bool IsSuppressed() const;
    INT_PTR OnOnceNoticeInit(HWND dialog);
    void OnOnceNoticeCommand(HWND dialog, int id);

    DeviceContext* context_;
    HWND owner_;
    int noticeId_;
    RegistryStore* store_;
    HKEY userKey_ = nullptr;
};
