#pragma once
// The sheet a host shows for the page records that a query gave: modeless, with its caption,
// the pages in record order. None when the system cannot make it.

#include <windows.h>

struct HostPageRecord;

HWND OpenHostSheet(const HostPageRecord* records, int count, const wchar_t* caption);
