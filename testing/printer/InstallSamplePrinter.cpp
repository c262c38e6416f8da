// Adds the sample driver and printer to the current Wine prefix.
// Usage: InstallSamplePrinter.exe [description file]   (default: the build's driver folder)

#include "SamplePrinter.h"
#include "SampleWatermarks.h"

#include <cstdio>

// Exit codes: 2 without a usable description path, 1 when the printer could not be installed,
// otherwise 0.
int wmain(int argc, wchar_t** argv)
{
    wchar_t descriptionPath[MAX_PATH] = {};
    if (argc > 1) {
        DWORD length = GetFullPathNameW(argv[1], MAX_PATH, descriptionPath, nullptr);
        // When the buffer is too small, the call returns the size it needs, so a result of
        // MAX_PATH or more means nothing usable was written.
        if (length == 0 || length >= MAX_PATH) {
            fwprintf(stderr, L"InstallSamplePrinter: the path does not fit\n");
            return 2;
        }
    } else if (!DefaultDescriptionPath(descriptionPath, MAX_PATH)) {
        fwprintf(stderr, L"InstallSamplePrinter: no description path\n");
        return 2;
    }
    if (!InstallSamplePrinter(descriptionPath)) {
        fwprintf(stderr, L"InstallSamplePrinter: could not install \"%ls\" (error %lu)\n", SamplePrinterName,
                 GetLastError());
        return 1;
    }
    // Missing watermarks only give a warning; the printer is already installed and the exit code
    // stays 0.
    if (!InstallSampleWatermarks()) fwprintf(stderr, L"InstallSamplePrinter: the sample watermarks are not all stored\n");
    wprintf(L"%ls installed with %ls\n", SamplePrinterName, descriptionPath);
    return 0;
}
