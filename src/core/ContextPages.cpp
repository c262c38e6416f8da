// The printer context's services for pages, panels and layouts: the active page, the elements
// of the pages' windows, help, the stored item order and the extension libraries' answers for
// pages and panels.

#include "core/PrinterUiContext.h"

#include <htmlhelp.h>

#include "core/DialogLookup.h"
#include "core/ContextTexts.h"
#include "core/ExtensionModules.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "model/ComponentFiles.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/RegistryStore.h"
#include "model/SettingNode.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr wchar_t HtmlHelpLibraryName[] = L"hhctrl.ocx";
constexpr char HtmlHelpEntryName[] = "HtmlHelpW";
using HtmlHelpEntry = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

// The help control of the system folder, by its full path: a file of that name in the
// program's, the driver's or the current folder is never taken for it.
HMODULE LoadHelpLibrary()
{
    wchar_t path[ComponentPathSize] = {};
    UINT length = GetSystemDirectoryW(path, ComponentPathSize);
    if (length == 0 || length >= ComponentPathSize) return nullptr;
    size_t wanted = length + 1 + TextLength(HtmlHelpLibraryName);
    if (AppendText(path, ComponentPathSize, L"\\") != length + 1 ||
        AppendText(path, ComponentPathSize, HtmlHelpLibraryName) != wanted)
        return nullptr;
    return LoadLibraryW(path);
}

// Walks the pages in list order and stops at the first visit that gives an element. Null entries
// are stepped over, so a visitor can use its page without a test. A missing list and a walk
// without an answer both give null.
template <class Visit>
UiElement* FirstPageAnswer(PtrList* pages, Visit visit)
{
    if (pages == nullptr) return nullptr;
    for (ListPosition pos = pages->ListGetHeadPosition(); pos != nullptr;) {
        auto* page = pages->ListGetNextAs<PropertyPageElement>(pos);
        if (UiElement* answer = page != nullptr ? visit(page) : nullptr) return answer;
    }
    return nullptr;
}

} // namespace

// Sets the flag of each page on the list, not only that of the new one, so the page active before
// is switched off in the same walk. With pages A, B and C and B given, the flags become 0, 1, 0.
// Null, or an element that is not on the list, leaves no page active.
Result PrinterUiContext::SetActivePage(UiElement* page)
{
    if (pages_ == nullptr) return ResultOk;
    for (ListPosition pos = pages_->ListGetHeadPosition(); pos != nullptr;) {
        auto* each = pages_->ListGetNextAs<PropertyPageElement>(pos);
        if (each != nullptr) each->SetElementActive(each == page ? 1 : 0);
    }
    return ResultOk;
}

// The context keeps no pointer to the active page: it is read back from the flags that
// SetActivePage wrote, and the first flagged page wins.
UiElement* PrinterUiContext::GetActivePage()
{
    return FirstPageAnswer(pages_, [](PropertyPageElement* page) -> UiElement* {
        return page->IsElementActive() != 0 ? page : nullptr;
    });
}

HWND PrinterUiContext::GetActivePageWindow()
{
    // The downcast holds because GetActivePage returns only entries that were walked as
    // PropertyPageElement.
    auto* page = static_cast<PropertyPageElement*>(GetActivePage());
    return page != nullptr ? page->GetContentWindow() : nullptr;
}

UiElement* PrinterUiContext::FindActivePageElementById(HWND control)
{
    UiElement* page = GetActivePage();
    return page != nullptr ? page->FindElementByWindow(control) : nullptr;
}

// Unlike FindActivePageElementById this asks the pages in list order whether they are active or
// not, so it also finds controls on a page in the background.
UiElement* PrinterUiContext::FindElementByControlId(HWND control)
{
    return FirstPageAnswer(pages_, [control](PropertyPageElement* page) { return page->FindElementByWindow(control); });
}

Result PrinterUiContext::LookUpResourceId(const wchar_t* name, const wchar_t* secondName, uint16_t* id, HMODULE* module)
{
    if (extensionModules_ == nullptr) return ResultFailure;
    return extensionModules_->LookUpResourceId(name, secondName, id, module);
}

DLGPROC PrinterUiContext::LookUpPanelProcedure(const wchar_t* name, const wchar_t* secondName)
{
    DLGPROC procedure = nullptr;
    HMODULE module = nullptr;
    // Only the procedure is handed on. A caller that also needs the module with the template goes
    // through LookUpResourceId.
    if (extensionModules_ != nullptr && Succeeded(extensionModules_->LookUpDialogProc(name, secondName, &procedure, &module)))
        return procedure;
    // The built-in lookup asserts on a null key, so a missing name is answered here.
    return name != nullptr ? LookUpBuiltInDialogProc(settingB_, settingC_, name) : nullptr;
}

Result PrinterUiContext::GetFeatureValue16(const wchar_t* name, const wchar_t* secondName, uint16_t* value)
{
    if (extensionModules_ == nullptr) return ResultFailure;
    return extensionModules_->GetFeatureValue16(name, secondName, value);
}

Result PrinterUiContext::GetFeatureFlags(const wchar_t* name, const wchar_t* secondName, int32_t* flags)
{
    if (extensionModules_ == nullptr) return ResultFailure;
    return extensionModules_->GetFeatureFlags(name, secondName, flags);
}

uint16_t PrinterUiContext::LookUpIconId(const wchar_t* pageName)
{
    // 0 means that the page has no icon, and it is also the answer without libraries or a page
    // name.
    return extensionModules_ != nullptr && pageName != nullptr ? extensionModules_->LookUpIconId(pageName) : 0;
}

// HTML Help is bound when a topic is first shown: most sheets never show one. The help file's
// path has the full length that the test for a help file allows.
Result PrinterUiContext::ShowHelpTopic(int topic)
{
    if (HasHelpFile() == 0) return ResultOk;
    wchar_t path[ComponentPathSize] = {};
    size_t size = ComponentPathSize;
    if (Failed(GetComponentFilePath(path, &size, HtmlHelpFile))) return ResultFailure;
    HMODULE library = LoadHelpLibrary();
    auto entry = library != nullptr ? reinterpret_cast<HtmlHelpEntry>(GetProcAddress(library, HtmlHelpEntryName)) : nullptr;
    if (entry == nullptr) return ResultFailure;
    HWND shown = entry(nullptr, path, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
    return shown != nullptr ? ResultOk : ResultFailure;
}

Result PrinterUiContext::ReadItemOrderList(PtrList* list)
{
    if (registryStore_ == nullptr || list == nullptr) return ResultFailure;
    return registryStore_->ReadItemOrderList(list);
}

Result PrinterUiContext::WriteItemOrderList(const PtrList* list)
{
    if (registryStore_ == nullptr || list == nullptr) return ResultFailure;
    return registryStore_->WriteItemOrderList(list);
}

Result PrinterUiContext::WriteUserNumber(const wchar_t* valueName, int number)
{
    if (registryStore_ == nullptr || valueName == nullptr) return ResultFailure;
    return registryStore_->WriteNumberText(valueName, number);
}

Result PrinterUiContext::ReadFeatureFromHost(SettingNode* node, int flags)
{
    HostCallbacks* host = featureModel_ != nullptr ? featureModel_->GetHostCallbacks() : nullptr;
    if (host == nullptr || node == nullptr) return ResultFailure;
    return host->ReadFeatureFromHost(node, flags);
}

Result PrinterUiContext::ReadFeaturesWithoutWriting(PtrList* nodes, int flags)
{
    HostCallbacks* host = featureModel_ != nullptr ? featureModel_->GetHostCallbacks() : nullptr;
    if (host == nullptr || nodes == nullptr) return ResultFailure;
    host->SetHostWritesSuspended(1);
    Result result = host->ReadAllFeatures(nodes, flags);
    host->SetHostWritesSuspended(0);
    return result;
}

// The libraries name the elements in the order they want; each named element moves once, the
// others follow in their own order.
HMODULE PrinterUiContext::GetResourceLibrary()
{
    return extensionModules_ != nullptr ? extensionModules_->GetResourceLibrary() : nullptr;
}

HMODULE PrinterUiContext::GetCustomLibrary()
{
    return extensionModules_ != nullptr ? extensionModules_->GetCustomLibrary() : nullptr;
}

Result PrinterUiContext::OrderElementsByExtension(PtrList* elements, UiContainer* container)
{
    if (elements == nullptr || container == nullptr || extensionModules_ == nullptr) return ResultOk;
    SettingNode* node = container->GetElementFeature();
    const wchar_t* names = node != nullptr ? extensionModules_->GetElementOrderNames(node->GetNodeName()) : nullptr;
    if (names == nullptr) return ResultOk;
    for (const wchar_t* name = names; name[0] != 0; name += ExtensionNameSize)
        container->AdoptNamedElement(elements, name);
    container->AdoptRemainingElements(elements);
    return ResultOk;
}
