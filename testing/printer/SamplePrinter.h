#pragma once
// The sample printer of the test bench: the sample driver and one printer that uses it, added
// to the Wine prefix through the spooler, as a driver's installer would add them.
//
//   InstallSamplePrinter(descriptionPath);   // already installed counts as success
//   OpenPrinterW(SamplePrinterName, ...)     // then answers with the values below

#include <windows.h>

#include <cstddef>

inline constexpr wchar_t SamplePrinterName[] = L"Sample Printer";
inline constexpr wchar_t SampleDriverName[] = L"Sample Driver";
// A local port: tests never name a network host.
inline constexpr wchar_t SamplePortName[] = L"FILE:";
inline constexpr wchar_t SamplePrintProcessor[] = L"winprint";
inline constexpr wchar_t SampleDatatype[] = L"RAW";
// The driver's rendering and configuration modules, beside the description file. The spooler
// only records their names; the library takes its own files from the description file's path.
inline constexpr wchar_t SampleDriverFileName[] = L"SampleDriver.dll";
inline constexpr wchar_t SampleConfigFileName[] = L"SampleUi.dll";
// Where the build puts the sample driver, relative to the folder of the programs.
inline constexpr wchar_t SampleDescriptionRelativePath[] = L"..\\driver\\sample.ppd";
inline constexpr DWORD SampleDriverVersion = 3;

// The pages the sample driver's query gives with setting B 1 (the library's own pages and the
// customisation library's), and those it gives with setting B 0, where only the customisation
// library's own page procedures are offered. The main page comes first, the paper page second.
// Besides them: the layout page, the installable options page, the options page, the
// print-modes page and the about page.
inline constexpr int SamplePageCount = 12;
inline constexpr int SampleDriverOwnPageCount = 1;

// Adds the sample driver (level 3, the description file as its data file) and a printer named
// printerName that uses it on SamplePortName. An existing driver is updated; an existing printer
// is kept. Answers true when the printer can be opened afterwards.
bool InstallPrinter(const wchar_t* printerName, const wchar_t* descriptionPath);
inline bool InstallSamplePrinter(const wchar_t* descriptionPath)
{
    return InstallPrinter(SamplePrinterName, descriptionPath);
}

// Removes a printer that InstallPrinter added (tests that add printers of their own clean up).
bool RemovePrinter(const wchar_t* printerName);

// The description file that the build puts beside the programs: SampleDescriptionRelativePath
// taken from the folder of the running program. Answers false when the path does not fit.
bool DefaultDescriptionPath(wchar_t* buffer, size_t bufferSize);
