// The host's font-substitution entries and the engine's date text, as pages and panels ask for
// them. The table entry is bound when the context is made; the others are looked up at each
// call, as a host may add them later. Every entry takes the host's cookie first.

#include "base/BoundedText.h"
#include "base/EntryPointNames.h"
#include "core/PrinterUiContext.h"
#include "model/EngineModule.h"
#include "model/FeatureModel.h"

namespace {

using HostGetFontTableEntry = int32_t(WINAPI*)(void* cookie, void** fontNames, void** mapping, void** deviceFonts,
                                               int32_t* deviceFontCount, int32_t* fontCount);
using HostSetFontMappingEntry = int32_t(WINAPI*)(void* cookie, const wchar_t* fontName, const wchar_t* substitute);
using HostEndFontDialogEntry = int32_t(WINAPI*)(void* cookie, int32_t cancelled);
using HostResetFontTableEntry = int32_t(WINAPI*)(void* cookie);

template <typename Entry>
Entry LookUpHostEntry(HMODULE host, const char* name)
{
    return host != nullptr ? reinterpret_cast<Entry>(GetProcAddress(host, name)) : nullptr;
}

} // namespace

Result PrinterUiContext::HostGetFontTable(HostFontTableView* table)
{
    if (table == nullptr) return ResultFailure;
    *table = HostFontTableView{};
    auto entry = reinterpret_cast<HostGetFontTableEntry>(hostFontTableEntry_);
    if (entry == nullptr) return ResultFailure;
    void* names = nullptr;
    void* mapping = nullptr;
    void* devices = nullptr;
    int32_t deviceCount = 0;
    int32_t fontCount = 0;
    if (entry(hostCookie_, &names, &mapping, &devices, &deviceCount, &fontCount) != 0) return ResultFailure;
    table->fontNames = static_cast<const wchar_t(*)[HostFontNameSize]>(names);
    table->mapping = static_cast<const int32_t*>(mapping);
    table->deviceFonts = static_cast<const wchar_t(*)[HostFontNameSize]>(devices);
    table->deviceFontCount = deviceCount;
    table->fontCount = fontCount;
    return ResultOk;
}

// The host reads both names as arrays of HostFontNameSize characters: they are handed over in
// buffers of that size, whatever the caller's texts.
Result PrinterUiContext::HostSetFontMapping(const wchar_t* fontName, const wchar_t* substitute)
{
    auto entry = LookUpHostEntry<HostSetFontMappingEntry>(hostModule_, HostFontMappingEntryName);
    if (entry == nullptr) return ResultFailure;
    wchar_t font[HostFontNameSize] = {};
    wchar_t device[HostFontNameSize] = {};
    CopyText(font, HostFontNameSize, fontName);
    CopyText(device, HostFontNameSize, substitute);
    return entry(hostCookie_, font, device) == 0 ? ResultOk : ResultFailure;
}

Result PrinterUiContext::HostResetFontTable()
{
    auto entry = LookUpHostEntry<HostResetFontTableEntry>(hostModule_, HostResetFontTableEntryName);
    if (entry == nullptr) return ResultFailure;
    return entry(hostCookie_) == 0 ? ResultOk : ResultFailure;
}

Result PrinterUiContext::HostEndFontDialog(int cancelled)
{
    auto entry = LookUpHostEntry<HostEndFontDialogEntry>(hostModule_, HostEndFontDialogEntryName);
    if (entry == nullptr) return ResultFailure;
    return entry(hostCookie_, cancelled) == 0 ? ResultOk : ResultFailure;
}

Result PrinterUiContext::SetEngineDateText(int key, const wchar_t* text)
{
    EngineModule* engine = featureModel_ != nullptr ? featureModel_->GetEngineModule() : nullptr;
    return engine != nullptr ? engine->SetEngineDateText(key, text) : ResultFailure;
}

Result PrinterUiContext::GetEngineDateText(int key, wchar_t* text, size_t textSize)
{
    CopyText(text, textSize, nullptr);
    EngineModule* engine = featureModel_ != nullptr ? featureModel_->GetEngineModule() : nullptr;
    return engine != nullptr ? engine->GetEngineDateText(key, text, textSize) : ResultFailure;
}
