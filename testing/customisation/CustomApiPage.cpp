#include "CustomApiPage.h"

#include <prsht.h>

#include <cstdint>
#include <cwchar>

#include "base/ExtensionApiNames.h"

namespace {

// The library's objects are opaque to the customisation library.
using Context = void*;
using Node = void*;
using Option = void*;
using Element = void*;

// The exports this page uses, as a driver maker declares them from the library's interface.
struct LibraryExports {
    Element(WINAPI* pageInitDialog)(HWND, const PROPSHEETPAGEW*) = nullptr;
    Context(WINAPI* getElementContext)(Element) = nullptr;
    Node(WINAPI* findElementFeature)(Element, const wchar_t*) = nullptr;
    INT_PTR(WINAPI* pageNotify)(Element, HWND, UINT, WPARAM, const NMHDR*) = nullptr;
    int(WINAPI* getOptionCount)(Node) = nullptr;
    Option(WINAPI* getOptionAt)(Node, int) = nullptr;
    Option(WINAPI* getCurrentOption)(Node) = nullptr;
    int32_t(WINAPI* getOptionName)(Option, wchar_t*) = nullptr;
    int32_t(WINAPI* getOptionLabel)(Option, wchar_t*) = nullptr;
    int32_t(WINAPI* selectOptionByIndex)(Node, int) = nullptr;
    const wchar_t*(WINAPI* getFeatureText)(Node) = nullptr;
    int32_t(WINAPI* setFeatureText)(Node, const wchar_t*) = nullptr;
    const wchar_t*(WINAPI* getPrinterName)(Context) = nullptr;
    void*(WINAPI* getHostSettings)(Context) = nullptr;
    void*(WINAPI* getDeviceLink)(Context) = nullptr;
    int(WINAPI* hasHostName)(void*) = nullptr;
    int(WINAPI* getHostName)(void*, wchar_t*, int) = nullptr;
    int(WINAPI* getHostOptionFlag)(void*) = nullptr;
    int32_t(WINAPI* runDeviceQuery)(void*, int, uint16_t*) = nullptr;
};

LibraryExports api;

template <class Entry>
int Bind(HMODULE library, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return entry != nullptr ? 1 : 0;
}

constexpr int NameSize = ApiNameBufferSize;
// The query of the device's information block (the library's query flags).
constexpr int InfoBlockQuery = 0x04;
constexpr wchar_t OnOptionName[] = L"True";
constexpr wchar_t OffOptionName[] = L"False";

// What the page keeps between messages, in the dialog's own data.
struct PageState {
    Element element = nullptr;
    Node eco = nullptr;
    Node banner = nullptr;
    Node bannerText = nullptr;
    bool loading = false;
};

PageState* StateOf(HWND page) { return reinterpret_cast<PageState*>(GetPropW(page, L"CustomApiPage")); }

bool CurrentOptionIs(Node node, const wchar_t* name)
{
    wchar_t current[NameSize] = {};
    Option option = node != nullptr ? api.getCurrentOption(node) : nullptr;
    return option != nullptr && api.getOptionName(option, current) == 0 && wcscmp(current, name) == 0;
}

int CurrentIndex(Node node)
{
    Option current = api.getCurrentOption(node);
    for (int i = 0, count = api.getOptionCount(node); i < count; ++i) {
        if (api.getOptionAt(node, i) == current) return i;
    }
    return -1;
}

int IndexOfOption(Node node, const wchar_t* name)
{
    wchar_t text[NameSize] = {};
    for (int i = 0, count = api.getOptionCount(node); i < count; ++i) {
        if (api.getOptionName(api.getOptionAt(node, i), text) == 0 && wcscmp(text, name) == 0) return i;
    }
    return -1;
}

// Brings the controls in line with the features, as the library asks at every refresh.
void LoadControls(HWND page, PageState* state)
{
    state->loading = true;
    CheckDlgButton(page, CUSTOM_API_ECO_CHECK, CurrentOptionIs(state->eco, OnOptionName) ? BST_CHECKED : BST_UNCHECKED);
    if (state->banner != nullptr) {
        SendDlgItemMessageW(page, CUSTOM_API_BANNER_COMBO, CB_SETCURSEL, static_cast<WPARAM>(CurrentIndex(state->banner)), 0);
    }
    const wchar_t* text = state->bannerText != nullptr ? api.getFeatureText(state->bannerText) : nullptr;
    wchar_t shown[512] = {};
    GetDlgItemTextW(page, CUSTOM_API_BANNER_TEXT, shown, 512);
    if (text != nullptr && wcscmp(shown, text) != 0) SetDlgItemTextW(page, CUSTOM_API_BANNER_TEXT, text);
    state->loading = false;
}

void FillBannerCombo(HWND page, Node banner)
{
    HWND combo = GetDlgItem(page, CUSTOM_API_BANNER_COMBO);
    wchar_t label[NameSize] = {};
    for (int i = 0, count = banner != nullptr ? api.getOptionCount(banner) : 0; i < count; ++i) {
        if (api.getOptionLabel(api.getOptionAt(banner, i), label) == 0) {
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label));
        }
    }
}

BOOL OnInitDialog(HWND page, LPARAM lParam)
{
    auto* state = new PageState;
    SetPropW(page, L"CustomApiPage", state);
    state->element = api.pageInitDialog(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam));
    if (state->element == nullptr) return TRUE;
    state->eco = api.findElementFeature(state->element, CustomApiEcoFeatureName);
    state->banner = api.findElementFeature(state->element, CustomApiBannerFeatureName);
    state->bannerText = api.findElementFeature(state->element, CustomApiBannerTextFeatureName);
    Context context = api.getElementContext(state->element);
    const wchar_t* printer = context != nullptr ? api.getPrinterName(context) : nullptr;
    SetDlgItemTextW(page, CUSTOM_API_PRINTER_TEXT, printer != nullptr ? printer : L"");
    SendDlgItemMessageW(page, CUSTOM_API_BANNER_TEXT, EM_LIMITTEXT, 63, 0);
    FillBannerCombo(page, state->banner);
    LoadControls(page, state);
    return TRUE;
}

// Shows what the device link and the host settings hold for this printer.
void ShowDeviceInformation(HWND page, PageState* state)
{
    Context context = api.getElementContext(state->element);
    void* settings = context != nullptr ? api.getHostSettings(context) : nullptr;
    void* link = context != nullptr ? api.getDeviceLink(context) : nullptr;
    wchar_t host[260] = L"(none)";
    if (settings != nullptr && api.hasHostName(settings) == 1) api.getHostName(settings, host, 260);
    uint16_t done = 0;
    int32_t query = link != nullptr ? api.runDeviceQuery(link, InfoBlockQuery, &done) : -1;
    wchar_t text[400] = {};
    swprintf(text, 400, L"Printer address: %ls\r\nDevice options from the printer: %ls\r\nInformation block: %ls",
             host, settings != nullptr && api.getHostOptionFlag(settings) == 1 ? L"on" : L"off",
             query >= 0 && (done & InfoBlockQuery) != 0 ? L"read" : L"not available");
    SetDlgItemTextW(page, CUSTOM_API_INFO_TEXT, text);
}

void OnCommand(HWND page, PageState* state, int id, int code)
{
    if (state == nullptr || state->element == nullptr || state->loading) return;
    switch (id) {
    case CUSTOM_API_ECO_CHECK:
        if (code == BN_CLICKED && state->eco != nullptr) {
            bool on = IsDlgButtonChecked(page, CUSTOM_API_ECO_CHECK) == BST_CHECKED;
            int index = IndexOfOption(state->eco, on ? OnOptionName : OffOptionName);
            api.selectOptionByIndex(state->eco, index);
            LoadControls(page, state);
        }
        break;
    case CUSTOM_API_BANNER_COMBO:
        if (code == CBN_SELCHANGE && state->banner != nullptr) {
            int index = static_cast<int>(SendDlgItemMessageW(page, CUSTOM_API_BANNER_COMBO, CB_GETCURSEL, 0, 0));
            api.selectOptionByIndex(state->banner, index);
            LoadControls(page, state);
        }
        break;
    case CUSTOM_API_BANNER_TEXT:
        if (code == EN_CHANGE && state->bannerText != nullptr) {
            wchar_t text[64] = {};
            GetDlgItemTextW(page, CUSTOM_API_BANNER_TEXT, text, 64);
            api.setFeatureText(state->bannerText, text);
        }
        break;
    case CUSTOM_API_INFO_BUTTON:
        if (code == BN_CLICKED) ShowDeviceInformation(page, state);
        break;
    default:
        break;
    }
}

} // namespace

int BindLibraryExports(HMODULE library)
{
    if (library == nullptr) return 0;
    return Bind(library, ApiPageInitDialogExportName, api.pageInitDialog) +
           Bind(library, ApiGetElementContextExportName, api.getElementContext) +
           Bind(library, ApiFindElementFeatureExportName, api.findElementFeature) +
           Bind(library, ApiPageNotifyExportName, api.pageNotify) +
           Bind(library, ApiGetOptionCountExportName, api.getOptionCount) +
           Bind(library, ApiGetOptionAtExportName, api.getOptionAt) +
           Bind(library, ApiGetCurrentOptionExportName, api.getCurrentOption) +
           Bind(library, ApiGetOptionNameExportName, api.getOptionName) +
           Bind(library, ApiGetOptionLabelExportName, api.getOptionLabel) +
           Bind(library, ApiSelectOptionByIndexExportName, api.selectOptionByIndex) +
           Bind(library, ApiGetFeatureTextExportName, api.getFeatureText) +
           Bind(library, ApiSetFeatureTextExportName, api.setFeatureText) +
           Bind(library, ApiGetPrinterNameExportName, api.getPrinterName) +
           Bind(library, ApiGetHostSettingsExportName, api.getHostSettings) +
           Bind(library, ApiGetDeviceLinkExportName, api.getDeviceLink) +
           Bind(library, ApiHasHostNameExportName, api.hasHostName) +
           Bind(library, ApiGetHostNameExportName, api.getHostName) +
           Bind(library, ApiGetHostOptionFlagExportName, api.getHostOptionFlag) +
           Bind(library, ApiRunDeviceQueryExportName, api.runDeviceQuery);
}

INT_PTR CALLBACK CustomApiPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A library without the exports shows the template and nothing else.
    if (api.pageInitDialog == nullptr) return FALSE;
    PageState* state = StateOf(page);
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(page, lParam);
    case WM_COMMAND:
        OnCommand(page, state, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        if (state == nullptr || state->element == nullptr) return FALSE;
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == static_cast<UINT>(PSN_SETACTIVE)) LoadControls(page, state);
        return api.pageNotify(state->element, page, message, wParam, header);
    }
    case WM_USER + 2:
        if (state != nullptr && state->element != nullptr) LoadControls(page, state);
        return TRUE;
    case WM_DESTROY:
        RemovePropW(page, L"CustomApiPage");
        delete state;
        return FALSE;
    default:
        return FALSE;
    }
}
