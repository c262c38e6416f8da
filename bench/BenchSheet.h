#pragma once
// The start every sheet benchmark shares: the sample printer installed under the program's own
// name, its context made as a host makes it, the pages queried and shown in a modeless sheet.

#include <windows.h>

#include <string>
#include <vector>

#include "core/HostExports.h"
#include "view/HostPageRecord.h"

class PrinterUiContext;

// The common controls the pages are made of.
void InitBenchControls();

// The sample driver's description installed for a printer of that name; its path in
// *description when asked. False when the printer cannot be installed.
bool InstallBenchPrinter(const wchar_t* printer, std::wstring* description = nullptr);

class BenchSheet {
public:
    // The context of the printer in the host's settings, and its page query; false when either
    // fails or no page comes.
    bool Create(const wchar_t* printer, int settingB, int settingC = 0);
    // The start of a bench: the host's state cleared, the printer installed and Create; what
    // failed is told on stderr under the bench's name.
    bool Start(const char* bench, const wchar_t* printer, int settingB, int settingC = 0);
    // The sheet of the queried pages, on its first page; false without one.
    bool Open(const wchar_t* caption);
    // Shows the page with that title and answers it (the page shown); none when there is none.
    HWND ShowPage(const wchar_t* title);
    // The sheet and then the context go; the messages of the sheet's end are dispatched for
    // settleMs in between.
    void Close(DWORD settleMs = 0);

    PrinterUiContext* context = nullptr;
    HWND sheet = nullptr;
    HWND page = nullptr;
    std::vector<HostPageRecord> records = std::vector<HostPageRecord>(MaxPropertyPages);
    int count = 0;
};
