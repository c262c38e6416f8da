#include "device/DeviceOptions.h"

#include "base/BoundedText.h"
#include "base/EntryPointNames.h"
#include "base/TraceLog.h"
#include "device/DeviceContext.h"
#include "device/DeviceExtensions.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecords.h"
#include "device/ElementDevice.h"
#include "model/Feature.h"
#include "model/SelectionFlags.h"
#include "view/UiElement.h"
#include "view/ViewContext.h"

namespace {

// The order in which the customisation library sees the slots: a later slot's selection wins
// over an earlier one on the same feature.
constexpr int TranslatedSlotOrder[] = {0, 1, 11, 5, 3, 4, 7, 8, 9, 10, 6, 2, 13, 12, 14};
// The slots the libraries' one-pair translation sees, in order (slot 13 is not one of them).
constexpr int ValueSlotOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
// More selections than this for one slot is not a library's answer: the rest are ignored.
constexpr int32_t MaxSlotSelections = 64;
// Names of features and options keep at most 63 characters.
constexpr size_t NameSize = 64;

// The slot's text, terminated within its field whatever the device sent.
void CopySlot(const DeviceInfoBlock& block, int slot, wchar_t (&text)[DeviceInfoSlotLength + 1])
{
    for (size_t i = 0; i < DeviceInfoSlotLength; ++i) {
        text[i] = block.slots[slot][i];
    }
    text[DeviceInfoSlotLength] = 0;
}

// A name the library answered, when it fits a name at all.
bool FitsName(const wchar_t* text)
{
    if (text == nullptr || text[0] == 0) {
        return false;
    }
    for (size_t i = 0; i < NameSize; ++i) {
        if (text[i] == 0) {
            return true;
        }
    }
    return false;
}

Result SelectByName(SettingNode* node, const wchar_t* option)
{
    auto* feature = dynamic_cast<Feature*>(node);
    if (feature == nullptr) {
        return ResultFailure;
    }
    return feature->SelectOptionByName(option, SelectUserChange);
}

// The libraries' one pair per slot, each feature found by find.
template <class Find>
void ApplyValueTranslations(DeviceContext* context, Find find)
{
    DeviceLink* link = context->GetDeviceLink();
    DeviceExtensions* modules = context->GetDeviceExtensions();
    DeviceInfoBlock* block = nullptr;
    if (link == nullptr || modules == nullptr || Failed(link->GetInfoBlock(&block)) || block == nullptr) {
        return;
    }
    for (int slot : ValueSlotOrder) {
        wchar_t text[DeviceInfoSlotLength + 1];
        CopySlot(*block, slot, text);
        wchar_t key[DeviceValueTextSize] = {};
        wchar_t option[DeviceValueTextSize] = {};
        if (modules->TranslateDeviceValue(text, key, option) != 1 || !FitsName(key) || !FitsName(option)) {
            continue;
        }
        if (SettingNode* node = find(key)) {
            (void)SelectByName(node, option);
        }
    }
}

} // namespace

Result ReadDeviceOptionLists(DeviceLink* link, DeviceExtensions* modules)
{
    DeviceContext* context = link != nullptr ? link->GetLinkDeviceContext() : nullptr;
    if (link == nullptr || modules == nullptr || context == nullptr || modules->HasDeviceTranslation() == 0) {
        return ResultFailure;
    }
    DeviceInfoBlock* block = nullptr;
    if (Failed(link->GetInfoBlock(&block)) || block == nullptr) {
        return ResultOk; // nothing reported, nothing to translate
    }
    for (int slot : TranslatedSlotOrder) {
        wchar_t text[DeviceInfoSlotLength + 1];
        CopySlot(*block, slot, text);
        const wchar_t* const* keys = nullptr;
        const wchar_t* const* options = nullptr;
        int32_t count = 0;
        if (modules->TranslateDeviceInfoSlot(text, &keys, &options, &count) == 0 || keys == nullptr ||
            options == nullptr || count <= 0) {
            continue;
        }
        if (count > MaxSlotSelections) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"slot %d: %d selections, only %d taken", slot, count, MaxSlotSelections);
            count = MaxSlotSelections;
        }
        for (int32_t i = 0; i < count; ++i) {
            if (!FitsName(keys[i]) || !FitsName(options[i])) {
                continue;
            }
            if (SettingNode* node = context->ContextFindFeature(keys[i])) {
                (void)SelectByName(node, options[i]);
            }
        }
    }
    return ResultOk;
}

Result ApplyDeviceOptions(UiElement* element)
{
    DeviceContext* context = DeviceOfElement(element);
    if (context == nullptr) {
        return ResultOk;
    }
    if (Succeeded(ReadDeviceOptionLists(context->GetDeviceLink(), context->GetDeviceExtensions()))) {
        return ResultOk;
    }
    ApplyValueTranslations(context, [element](const wchar_t* key) { return element->FindElementFeature(key); });
    return ResultOk;
}

Result ApplyDeviceOptionsToMainPage(DeviceContext* context)
{
    if (context == nullptr) {
        return ResultOk;
    }
    if (Succeeded(ReadDeviceOptionLists(context->GetDeviceLink(), context->GetDeviceExtensions()))) {
        return ResultOk;
    }
    ApplyValueTranslations(context, [context](const wchar_t* key) { return context->ContextFindFeature(key); });
    return ResultOk;
}
