#pragma once
// The page record the library writes into the host's page array: the 48-byte form of the
// platform's property-page record. The platform headers' own record is longer (it has a
// trailing field the host's array does not hold), so the library never writes through that
// type: a record written as the longer form would run into the next one.

#include <windows.h>
#include <prsht.h>

#include <cstddef>
#include <cstdint>

struct HostPageRecord {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCWSTR pszTemplate;
    LPCWSTR pszIcon;
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    // The host's part of the record: callback, reference count, header title and subtitle.
    // The library leaves these bytes as the host set them.
    void* hostOwned[4];
};

constexpr size_t PageRecordSize = 48;
static_assert(sizeof(HostPageRecord) == PageRecordSize, "the host's page records have 48 bytes");
static_assert(offsetof(PROPSHEETPAGEW, pszHeaderSubTitle) + sizeof(LPCWSTR) == PageRecordSize,
              "the 48-byte form of the platform's record ends after the header subtitle");
static_assert(offsetof(HostPageRecord, pszTemplate) == offsetof(PROPSHEETPAGEW, pszTemplate));
static_assert(offsetof(HostPageRecord, pszIcon) == offsetof(PROPSHEETPAGEW, pszIcon));
static_assert(offsetof(HostPageRecord, pszTitle) == offsetof(PROPSHEETPAGEW, pszTitle));
static_assert(offsetof(HostPageRecord, pfnDlgProc) == offsetof(PROPSHEETPAGEW, pfnDlgProc));
static_assert(offsetof(HostPageRecord, lParam) == 28 && offsetof(PROPSHEETPAGEW, lParam) == 28);
static_assert(offsetof(HostPageRecord, hostOwned) == 32);

// The flags the library writes: the icon by its resource id and the title from the record;
// with a help file the sheet also offers help.
constexpr DWORD PageRecordFlags = PSP_USEICONID | PSP_USETITLE;
constexpr DWORD PageRecordHelpFlags = PageRecordFlags | PSP_HASHELP;
static_assert(PageRecordFlags == 0x0C && PageRecordHelpFlags == 0x2C);
