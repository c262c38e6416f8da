/*
 * Installs the sample printer once per suite, then for each test makes a printer context, shows
 * its property sheet and offers ways to press, pick and measure in it. SetUp attaches to the
 * doubles and creates the context; OpenSheet turns that context into a sheet and fills page_,
 * which the combo, click and image helpers need. UseDriverWithRenderer swaps the driver's files in
 * mid-test: it closes the sheet and replaces the context, so OpenSheet has to follow it. What the
 * renderer was asked is read from its recorded calls, what it drew from pixels. Teardown goes
 * sheet, context, clients.
 */
#include "PreviewSheet.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "common/WindowPicture.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/OptionItem.h"
#include "model/RegistryNames.h"
#include "pages/MainPageIds.h"
#include "pages/MainPropertyPage.h"
#include "preview/PictureRecords.h"
#include "preview/PreviewContainer.h"
#include "preview/PreviewNames.h"
#include "printer/SamplePrinter.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "view/PropertyPageElement.h"
#include "view/SectionElement.h"
#include "view/SectionScrollView.h"

namespace {

constexpr int SettingB = 1; // the library's own pages are offered
constexpr DWORD PumpMs = 50;
using SetPictureLayoutFunction = void(WINAPI*)(const PictureItem*, int, const PictureItem*, int, const HotSpotItem*, int);

// WriteStoredChoice and DeleteStoredChoice both take their path from here, so what one test stores
// is what the next SetUp removes.
std::wstring UserPrinterKey()
{
    return std::wstring(UserPrintersKeyPath) + L"\\" + PreviewPrinterName;
}

// The field is zeroed first and at most ExtensionNameSize - 1 characters are copied, so a longer
// name is cut and the last element stays the terminator.
void SetRecordName(wchar_t (&field)[ExtensionNameSize], const wchar_t* text)
{
    wmemset(field, 0, ExtensionNameSize);
    wcsncpy(field, text, ExtensionNameSize - 1);
}

// Carried through EnumChildWindows by pointer: feature goes in, found comes out and stays null
// when no combo matches.
struct ComboSearch {
    Feature* feature;
    HWND found;
};

BOOL CALLBACK FindFeatureCombo(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<ComboSearch*>(data);
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (lstrcmpiW(name, L"ComboBox") != 0)
        return TRUE;
    LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        // An entry belongs to the feature when its item data is the very pointer of the feature's
        // first option. The data is compared and not dereferenced here, so a combo that keeps
        // something else in its entries merely fails to match.
        auto* option = reinterpret_cast<OptionItem*>(SendMessageW(window, CB_GETITEMDATA, i, 0));
        if (option != nullptr && option == search->feature->GetOptionByIndex(0)) {
            search->found = window;
            return FALSE;
        }
    }
    return TRUE;
}

} // namespace

PictureItem TestItem(const wchar_t* feature, const wchar_t* option, int x, int y, int bitmapId, int32_t rop)
{
    PictureItem item = {};
    SetRecordName(item.featureName, feature);
    SetRecordName(item.optionName, option);
    item.x = x;
    item.y = y;
    item.bitmapId = bitmapId;
    item.rop = rop;
    return item;
}

// The feature name fills both the spot's own feature and its hover feature; fields not set here
// stay zero.
HotSpotItem TestSpot(const wchar_t* feature, const wchar_t* option, RECT area, int hoverMode)
{
    HotSpotItem spot = {};
    SetRecordName(spot.featureName, feature);
    SetRecordName(spot.optionName, option);
    SetRecordName(spot.hoverFeatureName, feature);
    spot.area = area;
    spot.hoverMode = hoverMode;
    return spot;
}

void PreviewSheet::SetUpTestSuite()
{
    wchar_t description[MAX_PATH];
    ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
    ASSERT_TRUE(InstallPrinter(PreviewPrinterName, description));
}

void PreviewSheet::TearDownTestSuite() { RemovePrinter(PreviewPrinterName); }

void PreviewSheet::SetUp()
{
    // The order matters: the host double and the stored choice are cleaned before the context
    // exists, so nothing left by an earlier test can influence it, and the clients are taken
    // before it so that their call records start with its first call.
    HostDoubleReset();
    DeleteStoredChoice();
    // The doubles are reset as they are taken; the library then loads the same modules.
    custom_ = std::make_unique<DoubleClient>(HostDoubleDriverFolder() + L"\\sample.oem");
    renderer_ = std::make_unique<DoubleClient>(HostDoubleDriverFolder() + L"\\sample.fin");
    context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, PreviewPrinterName,
                                      SamplePortName, 0, SettingB, 0, 0);
    ASSERT_NE(context_, nullptr);
}

void PreviewSheet::TearDown()
{
    CloseSheet();
    if (context_ != nullptr) {
        // The context goes while both clients are still held. It can be null here when SetUp or
        // UseDriverWithRenderer stopped at a failed assertion.
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
    }
    context_ = nullptr;
    if (custom_ != nullptr)
        custom_->Reset();
    renderer_.reset();
    custom_.reset();
    DeleteStoredChoice();
    HostDoubleReset();
}

// A failed ASSERT leaves this function but not the test that called it; the test runs on with
// page_ possibly null.
void PreviewSheet::OpenSheet()
{
    int count = 0;
    ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
    ASSERT_GE(count, 1);
    sheet_ = OpenHostSheet(records_, count, L"Preview test");
    ASSERT_NE(sheet_, nullptr);
    PumpMessages(PumpMs);
    // page_ is whichever page the sheet shows first. The check on Preview() below is what
    // establishes that it is the main page.
    page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(page_, nullptr);
    ASSERT_NE(Preview(), nullptr) << "the main page has its preview area";
}

// May be called repeatedly: a test can close the sheet to look at the final calls, and TearDown
// closes again without effect. The context survives, so the sheet can be opened anew.
void PreviewSheet::CloseSheet()
{
    if (sheet_ != nullptr)
        DestroyWindow(sheet_);
    sheet_ = nullptr;
    page_ = nullptr;
    PumpMessages(PumpMs);
}

void PreviewSheet::UseDriverWithRenderer(const wchar_t* rendererFile, const char* descriptionLine)
{
    CloseSheet();
    // The old context is destroyed before folder_ is replaced, because replacing it drops the
    // folder whose files that context may have loaded.
    EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
    context_ = nullptr;
    folder_ = std::make_unique<TempDir>();
    // The renderer's extension, fin, is left out of this list; whether the folder gets one is
    // decided further down.
    for (const wchar_t* extension : {L"ppd", L"xml", L"lan", L"oem", L"cmm"}) {
        std::wstring from = HostDoubleDriverFolder() + L"\\sample." + extension;
        ASSERT_TRUE(CopyFileW(from.c_str(), folder_->File(std::wstring(L"own.") + extension).c_str(), FALSE));
    }
    if (descriptionLine != nullptr) {
        std::string text = folder_->ReadFile(L"own.ppd");
        // The line goes in just behind the first line break. With "A\r\nB" the break is at 2, so
        // the insertion is at 3 and gives "A", the new line, "B".
        text.insert(text.find('\n') + 1, std::string(descriptionLine) + "\r\n");
        ASSERT_TRUE(folder_->WriteFile(L"own.ppd", text));
    }
    if (rendererFile != nullptr) {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        *wcsrchr(program, L'\\') = 0;
        std::wstring from = std::wstring(program) + L"\\" + rendererFile;
        ASSERT_TRUE(CopyFileW(from.c_str(), folder_->File(L"own.fin").c_str(), FALSE));
        renderer_ = std::make_unique<DoubleClient>(folder_->File(L"own.fin"));
    } else {
        // With no own.fin in the folder there is nothing to attach to, and RendererCalls then
        // answers with an empty list.
        renderer_.reset();
    }
    // The base name has to be in place before the context is created, so that the new context
    // finds the copied files.
    HostDoubleSetBaseFileName(folder_->File(L"own.ppd").c_str());
    context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, PreviewPrinterName,
                                      SamplePortName, 0, SettingB, 0, 0);
    ASSERT_NE(context_, nullptr);
}

// Goes from the page window to its element and from there to the views kept as its user data,
// giving null if a step is missing. The user data is cast unchecked, so page_ must be the main
// page.
PreviewContainer* PreviewSheet::Preview()
{
    PropertyPageElement* element = page_ != nullptr ? GetPageElement(page_) : nullptr;
    auto* views = element != nullptr ? reinterpret_cast<MainPageViews*>(element->GetContainerUserData()) : nullptr;
    return views != nullptr ? views->preview : nullptr;
}

PreviewPane* PreviewSheet::Pane() { return Preview() != nullptr ? Preview()->GetPreviewPane() : nullptr; }

PrinterPicturePanel* PreviewSheet::Picture() { return Preview() != nullptr ? Preview()->GetPicturePanel() : nullptr; }

Feature* PreviewSheet::FindFeature(const wchar_t* name)
{
    // A node of that name that is not a Feature gives null, just like an unknown name.
    return dynamic_cast<Feature*>(context_->ContextFindFeature(name));
}

// Gives null both for an unknown feature and for one without a combo on the page. The expansion is
// pumped through before the search begins.
HWND PreviewSheet::ComboOf(const wchar_t* featureName)
{
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(MAINPAGE_EXPAND_ALL_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page_, MAINPAGE_EXPAND_ALL_BUTTON)));
    PumpMessages(PumpMs);
    Feature* feature = FindFeature(featureName);
    if (feature == nullptr)
        return nullptr;
    // The combo whose entries are the feature's options.
    ComboSearch search = {feature, nullptr};
    EnumChildWindows(page_, FindFeatureCombo, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PreviewSheet::PickInCombo(HWND combo, const wchar_t* optionName)
{
    LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto* option = reinterpret_cast<OptionItem*>(SendMessageW(combo, CB_GETITEMDATA, i, 0));
        if (option != nullptr && lstrcmpW(option->GetOptionName(), optionName) == 0) {
            // CB_SETCURSEL sends no notification of its own, so CBN_SELCHANGE is sent to the
            // parent by hand; without it the page would not learn of the pick.
            SendMessageW(combo, CB_SETCURSEL, i, 0);
            SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
            PumpMessages(PumpMs);
            return;
        }
    }
    ADD_FAILURE() << "the combo offers no option of that name";
}

void PreviewSheet::Click(int id)
{
    // The command goes straight to the page, so the button need be neither visible nor enabled for
    // it to arrive.
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page_, id)));
    PumpMessages(PumpMs);
}

std::vector<std::wstring> PreviewSheet::RendererCalls(const wchar_t* entry)
{
    std::vector<std::wstring> calls;
    if (renderer_ == nullptr)
        return calls;
    for (const std::wstring& call : renderer_->Calls()) {
        // A match at position 0 makes this a prefix test. Callers include the opening bracket, as
        // in "RendererDestroy(", so that a longer entry name with the same start is not counted.
        if (call.rfind(entry, 0) == 0)
            calls.push_back(call);
    }
    return calls;
}

long long PreviewSheet::LastWordSent()
{
    std::vector<std::wstring> calls = RendererCalls(L"RendererSetMode(");
    if (calls.empty())
        return -1;
    const std::wstring& last = calls.back();
    size_t comma = last.find(L",0x");
    // For "RendererSetMode(0,0x1F)" the search finds ",0x", skips its three characters and reads
    // 1F up to the bracket: 31. The wide return type keeps a word of 0xFFFFFFFF apart from -1.
    return comma == std::wstring::npos ? -1 : static_cast<long long>(wcstoul(last.c_str() + comma + 3, nullptr, 16));
}

std::vector<COLORREF> PreviewSheet::PreviewImage(SIZE* size)
{
    HWND control = GetDlgItem(page_, MAINPAGE_RENDERER_WINDOW);
    RECT client = {};
    GetClientRect(control, &client);
    *size = {client.right, client.bottom};
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made from the screen DC, since a new memory DC holds a monochrome bitmap and
    // one compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

RECT PreviewSheet::BoxOfColour(COLORREF colour)
{
    SIZE size = {};
    std::vector<COLORREF> pixels = PreviewImage(&size);
    // The box starts inside out, so the first match sets all four edges. Right and bottom are
    // exclusive: a single pixel at (3,4) gives {3,4,4,5}. Without a match right stays 0 and the
    // box is emptied below.
    RECT box = {size.cx, size.cy, 0, 0};
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (pixels[static_cast<size_t>(y * size.cx + x)] != colour)
                continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    if (box.right <= box.left)
        box = {0, 0, 0, 0};
    return box;
}

void PreviewSheet::WritePicture(const wchar_t* name)
{
    PumpMessages(PumpMs);
    WriteWindowPicture(sheet_, (std::wstring(name) + L".bmp").c_str());
}

void PreviewSheet::SetPictureLayout(const std::vector<PictureItem>& items, const std::vector<PictureItem>& second,
                                    const std::vector<HotSpotItem>& hotSpots)
{
    auto set = reinterpret_cast<SetPictureLayoutFunction>(
        reinterpret_cast<void*>(GetProcAddress(custom_->Module(), "DoubleSetPictureLayout")));
    ASSERT_NE(set, nullptr);
    set(items.empty() ? nullptr : items.data(), static_cast<int>(items.size()), second.empty() ? nullptr : second.data(),
        static_cast<int>(second.size()), hotSpots.empty() ? nullptr : hotSpots.data(), static_cast<int>(hotSpots.size()));
}

void PreviewSheet::DeleteStoredChoice()
{
    HKEY key = nullptr;
    // A missing key means there is no choice to delete. Otherwise the one value is removed and the
    // key itself stays.
    if (RegOpenKeyW(HKEY_CURRENT_USER, UserPrinterKey().c_str(), &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, PreviewChoiceValueName);
    RegCloseKey(key);
}

void PreviewSheet::WriteStoredChoice(const wchar_t* text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, UserPrinterKey().c_str(), &key), ERROR_SUCCESS);
    // The size counts bytes and includes the terminator: L"0" is stored as 4 bytes.
    RegSetValueExW(key, PreviewChoiceValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}
