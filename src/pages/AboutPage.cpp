#include "pages/AboutPage.h"

#include <commctrl.h>
#include <prsht.h>

#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/TraceLog.h"
#include "model/FeatureModel.h"
#include "model/FileVersion.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/RegistryStore.h"
#include "model/SettingNode.h"
#include "pages/AboutPageTexts.h"
#include "view/PageServices.h"
#include "view/PropertyPageElement.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

constexpr size_t TextSize = 512;
constexpr size_t VersionSize = 128;

FeatureModel* ModelOf(PropertyPageElement* element)
{
    SettingNode* node = element != nullptr ? element->GetElementFeature() : nullptr;
    return node != nullptr ? node->GetNodeModel() : nullptr;
}

// This library's own module: the one that holds this code.
HMODULE OwnModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnModule), &module);
    return module;
}

// A string of a module appended to the text; a missing one adds nothing. Answers whether it was there.
bool AppendString(wchar_t* text, HMODULE module, int id)
{
    wchar_t part[TextSize] = {};
    if (module == nullptr || LoadStringW(module, static_cast<UINT>(id), part, static_cast<int>(TextSize)) <= 0) return false;
    AppendText(text, TextSize, part);
    return true;
}

bool AttributeIs(FeatureModel* model, const wchar_t* name, const wchar_t* value)
{
    NameValueItem* item = model != nullptr ? model->FindAttribute(name) : nullptr;
    return item != nullptr && item->Value() != nullptr && TextEqualsNoCase(item->Value(), value);
}

AboutText* NextText(AboutText* texts, int capacity, int* count, int id)
{
    if (*count >= capacity) return nullptr;
    AboutText* text = &texts[(*count)++];
    text->placeholderId = id;
    text->text[0] = 0;
    return text;
}

} // namespace

void FormatProductVersion(const wchar_t* configPath, wchar_t* buffer, size_t bufferSize)
{
    if (buffer == nullptr || bufferSize == 0) return;
    buffer[0] = 0;
    VS_FIXEDFILEINFO info = {};
    if (!ReadFixedFileVersion(configPath, &info)) return;
    FormatText(buffer, bufferSize, AboutVersionFormat, HIWORD(info.dwProductVersionMS), LOWORD(info.dwProductVersionMS),
               HIWORD(info.dwProductVersionLS), LOWORD(info.dwProductVersionLS));
}

int ChooseAboutBitmap(PropertyPageElement* element)
{
    FeatureModel* model = ModelOf(element);
    NameValueItem* item = model != nullptr ? model->FindAttribute(AboutBitmapAttributeName) : nullptr;
    if (item == nullptr || item->Value() == nullptr) return AboutDefaultBitmap;
    if (TextEqualsNoCase(item->Value(), AboutBitmapValueA)) return AboutBitmapA;
    if (TextEqualsNoCase(item->Value(), AboutBitmapValueB)) return AboutBitmapB;
    if (TextEqualsNoCase(item->Value(), AltOffWord)) return 0;
    return AboutDefaultBitmap;
}

int BuildAboutTexts(PropertyPageElement* element, AboutText* texts, int capacity)
{
    FeatureModel* model = ModelOf(element);
    PageServices* services = element != nullptr ? element->GetPageServices() : nullptr;
    ViewContext* view = element != nullptr ? element->GetElementMainObject() : nullptr;
    if (model == nullptr || services == nullptr || view == nullptr || texts == nullptr) return 0;
    HMODULE resources = services->GetResourceLibrary();
    int count = 0;

    if (AboutText* t = NextText(texts, capacity, &count, AboutSecondNameText))
        CopyText(t->text, TextSize, model->GetFeatureModelSecondName());
    if (AboutText* t = NextText(texts, capacity, &count, AboutModelText)) {
        AppendString(t->text, resources, AboutModelString);
        wchar_t name[TextSize] = {};
        model->CopyModelName(name, TextSize);
        AppendText(t->text, TextSize, name);
    }
    RegistryStore* store = model->GetModelRegistryStore();
    if (model->GetFeatureModelNameSwitch() != 0) {
        if (AboutText* t = NextText(texts, capacity, &count, AboutVersionText)) {
            AppendString(t->text, resources, AboutVersionString);
            wchar_t path[MAX_PATH] = {};
            wchar_t version[VersionSize] = {};
            // The version is read from the file the spooler names, by its whole path: a bare
            // name would be looked for along the search path.
            if (store != nullptr && Succeeded(store->GetConfigFilePath(path, MAX_PATH)))
                FormatProductVersion(path, version, VersionSize);
            AppendText(t->text, TextSize, version);
            AppendText(t->text, TextSize, AboutVersionJoinText);
            AppendString(t->text, resources, AboutInterfaceString);
            AppendString(t->text, OwnModule(), AboutLibraryNameString);
        }
    }
    if (AboutText* t = NextText(texts, capacity, &count, AboutFilesText)) {
        AppendString(t->text, resources, AboutFilesString);
        wchar_t name[MAX_PATH] = {};
        if (store != nullptr && Succeeded(store->GetConfigFileName(name, MAX_PATH))) AppendText(t->text, TextSize, name);
        AppendText(t->text, TextSize, AboutFileJoinText);
        name[0] = 0;
        if (store != nullptr && Succeeded(store->GetDataFileName(name, MAX_PATH))) AppendText(t->text, TextSize, name);
    }
    if (AboutText* t = NextText(texts, capacity, &count, AboutNoticeTextA)) AppendString(t->text, resources, AboutNoticeStringA);
    if (AboutText* t = NextText(texts, capacity, &count, AboutNoticeTextB)) AppendString(t->text, resources, AboutNoticeStringB);
    int settingC = view->GetContextSettingC();
    if (settingC == 1 || settingC == 2) {
        if (AboutText* t = NextText(texts, capacity, &count, AboutVariantText))
            AppendString(t->text, resources, AboutVariantString);
    }
    HMODULE custom = services->GetCustomLibrary();
    if (custom != nullptr && AttributeIs(model, AboutExtraAttributeName, OnWord)) {
        AboutText* t = NextText(texts, capacity, &count, AboutExtraText);
        // Without its string the extra text is not shown at all.
        if (t != nullptr && !AppendString(t->text, custom, AboutExtraString)) --count;
    }
    return count;
}

void PaintAboutPage(PropertyPageElement* element, HWND page, HDC dc, const RECT* client)
{
    PageServices* services = element != nullptr ? element->GetPageServices() : nullptr;
    HMODULE resources = services != nullptr ? services->GetResourceLibrary() : nullptr;
    ViewContext* view = element->GetElementMainObject();
    if (resources == nullptr || view == nullptr || dc == nullptr || client == nullptr) return;

    if (int bitmapId = ChooseAboutBitmap(element)) {
        HBITMAP bitmap = LoadBitmapW(resources, MAKEINTRESOURCEW(bitmapId));
        if (bitmap != nullptr) {
            BITMAP info = {};
            GetObjectW(bitmap, sizeof info, &info);
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, bitmap);
            SetStretchBltMode(dc, HALFTONE);
            StretchBlt(dc, client->left, client->top, client->right - client->left, client->bottom - client->top, memory,
                       0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
            DeleteObject(bitmap);
        }
    }
    AboutText texts[AboutTextCount];
    int count = BuildAboutTexts(element, texts, AboutTextCount);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, view->GetUiFont(UiFontDefault));
    for (int i = 0; i < count; ++i) {
        HWND placeholder = GetDlgItem(page, texts[i].placeholderId);
        if (placeholder == nullptr) continue;
        RECT rect = {};
        GetWindowRect(placeholder, &rect);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
        DrawTextW(dc, texts[i].text, -1, &rect, DT_WORDBREAK | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
}

INT_PTR CALLBACK AboutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    TRACE_HERE();
    Trace(TraceLevelDetail, L"about page: message 0x%04X", message);
    PropertyPageElement* element = GetPageElement(page);
    switch (message) {
    case WM_INITDIALOG: {
        UiElement* bound = nullptr;
        if (Failed(OnPageInitDialog(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam), &bound))) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"about page without its element");
            return FALSE;
        }
        InvalidateRect(page, nullptr, TRUE);
        UpdateWindow(page);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(page, &paint);
        RECT client = {};
        GetClientRect(page, &client);
        if (element != nullptr) PaintAboutPage(element, page, dc, &client);
        EndPaint(page, &paint);
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (element == nullptr || header == nullptr) return FALSE;
        PageServices* services = element->GetPageServices();
        switch (header->code) {
        case PSN_SETACTIVE:
            KeepPlainPageFace(page);
            element->RefreshElement();
            if (services != nullptr) services->SetActivePage(element);
            return TRUE;
        case PSN_KILLACTIVE:
            return TRUE;
        case PSN_APPLY:
            if (services != nullptr) services->CommitSettings(0);
            return FALSE;
        case PSN_RESET:
            if (services != nullptr) services->CommitSettings(1);
            return FALSE;
        default:
            return FALSE;
        }
    }
    case PageRefreshMessage:
        return TRUE;
    case WM_DESTROY:
        DestroyPagePanels(page);
        return FALSE;
    default:
        return FALSE;
    }
}
