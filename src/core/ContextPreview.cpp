// The context's side of the page preview and the printer picture: the library's module for the
// renderer, the customisation library's picture tables and the resource library's cursor.

#include "core/ExtensionModules.h"
#include "core/LibraryModule.h"
#include "core/PrinterUiContext.h"
#include "preview/PictureRecords.h"

namespace {

// The module this code runs in, when no entry point recorded one (a test program links it).
HMODULE CodeModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&CodeModule), &module);
    return module;
}

// The library hands out its counts in the slots of pointers.
int SlotCount(void* slot) { return static_cast<int>(reinterpret_cast<intptr_t>(slot)); }

} // namespace

HINSTANCE PrinterUiContext::GetRendererLibraryInstance()
{
    HMODULE module = GetModuleInstance();
    return module != nullptr ? module : CodeModule();
}

Result PrinterUiContext::GetPictureLayout(PictureLayout* layout)
{
    if (layout == nullptr)
        return ResultFailure;
    *layout = PictureLayout();
    if (extensionModules_ == nullptr)
        return ResultFailure;
    void* items = nullptr;
    void* itemCount = nullptr;
    void* secondItems = nullptr;
    void* secondCount = nullptr;
    void* hotSpots = nullptr;
    void* hotSpotCount = nullptr;
    HMODULE module = nullptr;
    Result result = extensionModules_->GetPanelLayout(&items, &itemCount, &secondItems, &secondCount, &hotSpots,
                                                      &hotSpotCount, &module);
    if (Failed(result))
        return result;
    layout->items = static_cast<const PictureItem*>(items);
    layout->itemCount = SlotCount(itemCount);
    layout->secondItems = static_cast<const PictureItem*>(secondItems);
    layout->secondCount = SlotCount(secondCount);
    layout->hotSpots = static_cast<const HotSpotItem*>(hotSpots);
    layout->hotSpotCount = SlotCount(hotSpotCount);
    layout->module = module;
    return result;
}

// A copy of its own, which the picture destroys: the resource library may be gone by then.
HCURSOR PrinterUiContext::LoadPictureCursor(UINT id)
{
    HMODULE module = extensionModules_ != nullptr ? extensionModules_->GetResourceLibrary() : nullptr;
    if (module == nullptr)
        return nullptr;
    return static_cast<HCURSOR>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}
