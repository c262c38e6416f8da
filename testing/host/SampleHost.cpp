// The sample host program: a driver's user-interface module in miniature. It exports the host
// entries from its own module, loads the library from its own folder, creates a context for the
// sample printer, queries its pages and shows them in a property sheet.
//
//   SampleHost.exe                 shows the sheet until it is closed
//   SampleHost.exe --check         create, query, destroy; exit code 0 when all answered well
//   SampleHost.exe --shots DIR     shows the sheet modelessly and writes DIR\page-N.bmp per page
//   SampleHost.exe --watermarks    the sheet in a mode with watermarks (setting B 2)
//   SampleHost.exe --shots DIR --watermarks
//                                  the pictures in that mode, named watermarks-...
//
// Without pages it says so on the console (and, showing, in a message box).

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "DialogShots.h"
#include "HostDouble.h"
#include "PreviewShots.h"
#include "SampleNetworkPrinter.h"
#include "SamplePrinter.h"
#include "SampleWatermarks.h"
#include "WindowPicture.h"
#include "core/HostExports.h"
#include "pages/MainPageIds.h"
#include "support/MessagePump.h"
#include "view/DatePanelIds.h"

namespace {

constexpr wchar_t LibraryFileName[] = L"PrinterUi.dll";
// The title of the sample's installable options page (its group's label).
constexpr wchar_t InstalledOptionsPageTitle[] = L"Installed options";
constexpr int MaxPages = MaxPropertyPages;
constexpr int PageSetAll = 0;
// Setting B 1: the library's own pages and dialogs are offered.
constexpr int SampleSettingB = 1;
// A mode with watermarks for the demo: setting B 2 with C 0 shows the user's own watermarks and
// those provided for every user.
constexpr int WatermarkSettingB = 2;
constexpr wchar_t WatermarkPicturePrefix[] = L"watermarks-";
std::wstring picturePrefix;

struct Library {
    HMODULE module = nullptr;
    CreatePrinterUiContextEntry create = nullptr;
    QueryPropertyPagesEntry query = nullptr;
    DestroyPrinterUiContextEntry destroy = nullptr;
};

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    if (slash != nullptr) {
        *slash = 0;
    }
    return path;
}

bool LoadPrinterUi(Library& library)
{
    std::wstring path = ProgramFolder() + L"\\" + LibraryFileName;
    library.module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library.module == nullptr) {
        fwprintf(stderr, L"SampleHost: cannot load %ls\n", path.c_str());
        return false;
    }
    library.create = reinterpret_cast<CreatePrinterUiContextEntry>(GetProcAddress(library.module, CreatePrinterUiContextExportName));
    library.query = reinterpret_cast<QueryPropertyPagesEntry>(GetProcAddress(library.module, QueryPropertyPagesExportName));
    library.destroy = reinterpret_cast<DestroyPrinterUiContextEntry>(GetProcAddress(library.module, DestroyPrinterUiContextExportName));
    if (library.create == nullptr || library.query == nullptr || library.destroy == nullptr) {
        fwprintf(stderr, L"SampleHost: %ls lacks an export\n", LibraryFileName);
        return false;
    }
    return true;
}

// The records the library writes have the 48-byte form; the sheet takes them as they are.
struct PageArray {
    std::vector<HostPageRecord> records = std::vector<HostPageRecord>(MaxPages);
    HostPageRecord* First() { return records.data(); }
};

// A picture is named after its page's title; characters a file name cannot hold become '-'.
std::wstring PictureName(const HostPageRecord& record, int index)
{
    std::wstring name = record.pszTitle != nullptr && !IS_INTRESOURCE(record.pszTitle) ? record.pszTitle : L"";
    for (wchar_t& c : name) {
        if (wcschr(L"\\/:*?\"<>|", c) != nullptr || c < L' ') c = L'-';
    }
    if (name.empty()) name = L"page-" + std::to_wstring(index + 1);
    return picturePrefix + std::to_wstring(index + 1) + L"-" + name;
}

// The date panel's calendar opens only with a later time switched on: a page that has the
// panel gets it switched on, as a user does before opening the calendar.
BOOL CALLBACK FindLaterTimeSwitch(HWND child, LPARAM data)
{
    if (GetDlgCtrlID(child) != DATEPANEL_ENABLE_CHECK) return TRUE;
    *reinterpret_cast<HWND*>(data) = child;
    return FALSE;
}

void SwitchLaterTimeOn(HWND page)
{
    HWND found = nullptr;
    EnumChildWindows(page, FindLaterTimeSwitch, reinterpret_cast<LPARAM>(&found));
    if (found != nullptr && SendMessageW(found, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        SendMessageW(found, BM_CLICK, 0, 0);
        PumpMessages(200);
    }
}

int ShowSheet(PageArray& pages, int count, const wchar_t* shotFolder)
{
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | (shotFolder != nullptr ? PSH_MODELESS : 0);
    header.pszCaption = SamplePrinterName;
    header.nPages = static_cast<UINT>(count);
    header.ppsp = reinterpret_cast<const PROPSHEETPAGEW*>(pages.First());
    if (shotFolder == nullptr) {
        PropertySheetW(&header);
        return 0;
    }
    HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    if (sheet == nullptr) {
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        PumpMessages(500);
        std::wstring path = std::wstring(shotFolder) + L"\\" + PictureName(pages.First()[i], i) + L".bmp";
        WriteWindowPicture(sheet, path.c_str());
        HWND shown = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        const wchar_t* title = pages.First()[i].pszTitle;
        if (title != nullptr && !IS_INTRESOURCE(title)) {
            SwitchLaterTimeOn(shown);
            PictureDialogsOfPage(shown, title, shotFolder, PictureName(pages.First()[i], i).c_str());
        }
        // The main page's preview area: both of its views.
        PicturePreviewViews(sheet, shown, shotFolder, PictureName(pages.First()[i], i).c_str());
        // A page of sections is shown again with every section open, as a user opens them.
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        HWND expand = page != nullptr ? GetDlgItem(page, MAINPAGE_EXPAND_ALL_BUTTON) : nullptr;
        if (expand != nullptr && IsWindowEnabled(expand)) {
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(MAINPAGE_EXPAND_ALL_BUTTON, BN_CLICKED),
                         reinterpret_cast<LPARAM>(expand));
            PumpMessages(500);
            std::wstring open = std::wstring(shotFolder) + L"\\" + PictureName(pages.First()[i], i) + L"-open.bmp";
            WriteWindowPicture(sheet, open.c_str());
        }
        // In this mode the installed options come from the host: the host learns of a second
        // tray, and the page shown again lists it as installed.
        if (title != nullptr && !IS_INTRESOURCE(title) && wcscmp(title, InstalledOptionsPageTitle) == 0) {
            HostDoubleSetValue(L"*OptTray2", 1, 0);
            SendMessageW(sheet, PSM_SETCURSEL, 0, 0);
            PumpMessages(200);
            SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
            PumpMessages(500);
            std::wstring after = std::wstring(shotFolder) + L"\\" + PictureName(pages.First()[i], i) + L"-after-install.bmp";
            WriteWindowPicture(sheet, after.c_str());
        }
    }
    DestroyWindow(sheet);
    return 0;
}

constexpr wchar_t NoPagesText[] = L"The library offers no property pages for this printer yet.";

// Without pages the picture shows the host's notice instead.
void WriteNoticePicture(const wchar_t* shotFolder)
{
    HWND notice = CreateWindowExW(WS_EX_DLGMODALFRAME, L"STATIC", NoPagesText, WS_POPUP | WS_CAPTION | WS_VISIBLE | SS_CENTER,
                                  100, 100, 420, 90, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (notice == nullptr) {
        return;
    }
    SetWindowTextW(notice, NoPagesText);
    PumpMessages(500);
    WriteWindowPicture(notice, (std::wstring(shotFolder) + L"\\no-pages.bmp").c_str());
    DestroyWindow(notice);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    bool check = argc > 1 && wcscmp(argv[1], L"--check") == 0;
    const wchar_t* shotFolder = argc > 2 && wcscmp(argv[1], L"--shots") == 0 ? argv[2] : nullptr;
    // --watermarks comes last, after --shots DIR when pictures are taken.
    int firstOption = shotFolder != nullptr ? 3 : 1;
    bool watermarks = argc > firstOption && wcscmp(argv[argc - 1], L"--watermarks") == 0;
    if (watermarks) picturePrefix = WatermarkPicturePrefix;

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    HostDoubleReset();
    // A host keeps a value for every setting: the scaling at its own size, the hardware this
    // printer was set up with (duplex unit, booklet finisher, 128 MB), the options' defaults.
    for (const auto& [name, value] : {std::pair<const wchar_t*, int>{L"*Scaling", 100}, {L"*OrientationSwitch1", 1},
                                      {L"*OptDuplexUnit", 0}, {L"*OptFinisher", 2}, {L"*OptMemory", 1},
                                      {L"*OptionsChoiceA", 2}, {L"*OptionsSwitch", 1}})
        HostDoubleSetValue(name, value, value);
    // The host remembers the draft watermark as the one chosen last.
    if (watermarks) HostDoubleSetValue(L"*Watermark", SampleDraftWatermarkId, 0);

    Library library;
    if (!LoadPrinterUi(library)) {
        return 2;
    }
    wchar_t description[MAX_PATH] = {};
    if (DefaultDescriptionPath(description, MAX_PATH)) {
        PrepareSampleNetworkPrinter(SamplePrinterName, description);
    }
    PrinterUiContext* context = library.create(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr,
                                               SamplePrinterName, SamplePortName, PageSetAll,
                                               watermarks ? WatermarkSettingB : SampleSettingB, 0, 0);
    if (context == nullptr) {
        fwprintf(stderr, L"SampleHost: no context\n");
        return 3;
    }
    PageArray pages;
    int count = -1;
    Result query = library.query(nullptr, context, pages.First(), &count);
    wprintf(L"SampleHost: query answered 0x%08lX with %d pages\n", static_cast<unsigned long>(query), count);

    int status = Failed(query) || count < 0 ? 4 : 0;
    if (!check && status == 0) {
        if (count > 0) {
            status = ShowSheet(pages, count, shotFolder);
            // The preview once more for other settings the host holds, as the next query reads them.
            int again = -1;
            if (shotFolder != nullptr && status == 0) {
                HoldLandscapeSettings();
                if (Succeeded(library.query(nullptr, context, pages.First(), &again)) && again > 0)
                    PictureLandscapePreview(pages.First(), again, shotFolder, PictureName(pages.First()[0], 0).c_str());
            }
        } else if (shotFolder == nullptr) {
            MessageBoxW(nullptr, NoPagesText, SamplePrinterName, MB_OK);
        } else {
            WriteNoticePicture(shotFolder);
        }
    }
    if (Failed(library.destroy(nullptr, context))) {
        status = 5;
    }
    FreeLibrary(library.module);
    return status;
}
