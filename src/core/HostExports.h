#pragma once
// The three functions the host calls: create a context for a printer, query its property
// pages, destroy it. Exported undecorated, with the Windows API calling convention.

#include <windows.h>

#include "base/ResultCodes.h"
#include "view/HostPageRecord.h"

class PrinterUiContext;

// The host's page array holds this many records: the library never writes more.
constexpr int MaxPropertyPages = 32;

extern "C" {
PrinterUiContext* WINAPI CreatePrinterUiContext(HMODULE hostModule, void* hostCookie, void* unused,
                                                const wchar_t* printerName, const wchar_t* portText,
                                                int settingA, int settingB, int settingC, int settingD);
Result WINAPI QueryPropertyPages(void* unused, PrinterUiContext* context, HostPageRecord* pages, int* count);
Result WINAPI DestroyPrinterUiContext(void* unused, PrinterUiContext* context);
}

// The names the host looks them up by (the module definition file exports the same).
inline constexpr char CreatePrinterUiContextExportName[] = "CreatePrinterUiContext";
inline constexpr char QueryPropertyPagesExportName[] = "QueryPropertyPages";
inline constexpr char DestroyPrinterUiContextExportName[] = "DestroyPrinterUiContext";

// The function types the host binds them as.
using CreatePrinterUiContextEntry = PrinterUiContext*(WINAPI*)(HMODULE, void*, void*, const wchar_t*, const wchar_t*,
                                                               int, int, int, int);
using QueryPropertyPagesEntry = Result(WINAPI*)(void*, PrinterUiContext*, HostPageRecord*, int*);
using DestroyPrinterUiContextEntry = Result(WINAPI*)(void*, PrinterUiContext*);
