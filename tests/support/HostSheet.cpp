/*
 * Opens a modeless property sheet directly on the array of page records, without copying them
 * first.
 */
#include "HostSheet.h"

#include <prsht.h>

#include "view/HostPageRecord.h"

HWND OpenHostSheet(const HostPageRecord* records, int count, const wchar_t* caption)
{
    if (records == nullptr || count <= 0) return nullptr;
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
    header.pszCaption = caption;
    header.nPages = static_cast<UINT>(count);
    // The host's record is the platform's page record (pinned in HostPageRecord.h).
    header.ppsp = reinterpret_cast<const PROPSHEETPAGEW*>(records);
    // For a modeless sheet the call's result is the window handle, not a dialog result.
    return reinterpret_cast<HWND>(PropertySheetW(&header));
}
