/*
 * Loads the driver's resource library and its optional customisation library, binds their entry
 * points and answers lookups through them. LoadExtensionModules has to run before the lookups;
 * each lookup tests its entry for null, since a library may lack it. Ids, flags and 16-bit values
 * are asked of the customisation library first, and 0 from it passes the question to the resource
 * library. The settings are read from the owner at each call, so a change there takes effect at
 * once. The destructor detaches the customisation library before unloading it.
 */
#include "core/ExtensionModules.h"

#include "core/ExtensionOwner.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/EntryBinding.h"
#include "base/EntryPointNames.h"
#include "base/FixedTextBuffer.h"
#include "base/TraceLog.h"
#include "model/ComponentFiles.h"
#include "model/Feature.h"
#include "model/ModelTexts.h"
#include "model/OptionItem.h"

namespace {

// The module this code runs in: the library itself, or a test program that links it.
HMODULE ThisModule()
{
    HMODULE module = nullptr;
    // The address of this very function identifies the module. The reference count stays as it
    // was, so the handle must not be given to FreeLibrary.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

} // namespace

ExtensionModules::ExtensionModules(ExtensionOwner* owner) : owner_(owner)
{
    CHECK_ARG(owner != nullptr);
}

ExtensionModules::~ExtensionModules()
{
    // The detach entry is code inside the customisation library, so it must run before the
    // FreeLibrary below. It receives the context, so the owner must still be usable when this
    // object is destroyed. The entry is bound only once loading has reached the attach step.
    if (custom_.detach != nullptr && owner_ != nullptr) {
        custom_.detach(owner_->ContextForExtensions());
    }
    if (resourceModule_ != nullptr) {
        FreeLibrary(resourceModule_);
        resourceModule_ = nullptr;
    }
    if (customModule_ != nullptr) {
        FreeLibrary(customModule_);
        customModule_ = nullptr;
    }
}

int ExtensionModules::SettingC() const { return owner_ != nullptr ? owner_->GetSettingC() : 0; }

int ExtensionModules::SettingB() const { return owner_ != nullptr ? owner_->GetSettingB() : 0; }

// Null has two meanings that the result tells apart: a failure means no path could be built, while
// success with null means the library at that path did not load. The owner must not be null;
// LoadExtensionModules checks it.
HMODULE ExtensionModules::LoadComponentLibrary(int type, Result* result)
{
    wchar_t path[ExtensionPathSize] = {};
    size_t size = ExtensionPathSize;
    *result = owner_->GetComponentFilePath(path, &size, type);
    if (Failed(*result)) {
        return nullptr;
    }
    return LoadDriverLibrary(path);
}

Result ExtensionModules::LoadExtensionModules()
{
    if (!CHECK_ARG(owner_ != nullptr)) {
        return ResultFailure;
    }
    // Loading twice would leak the first pair of libraries.
    if (resourceModule_ != nullptr) {
        return ResultOk;
    }
    Result result = ResultOk;
    resourceModule_ = LoadComponentLibrary(ResourceLibrary, &result);
    if (Failed(result)) {
        return result;
    }
    // The path was found but the library did not load. Pages take their texts and templates from
    // it, so the user is told and loading ends.
    if (resourceModule_ == nullptr) {
        MessageBoxW(nullptr, ResourceLibraryMissingText, ErrorCaptionText, 0);
        return ResultFailure;
    }
    customModule_ = LoadComponentLibrary(CustomisationLibrary, &result);
    // Only a failure to build the path counts. A null module with a good result is accepted,
    // because a driver may come without a customisation library.
    if (Failed(result)) {
        return result;
    }
    BindResourceEntries();
    BindCustomEntries();
    // The order matters: init hands the library the module it works for, and attach then gives it
    // the context. Both entries have to be bound by now, and the resource library is ready in case
    // attach calls back for texts or icons.
    if (custom_.init != nullptr) {
        custom_.init(ThisModule(), 0);
    }
    if (custom_.attach != nullptr) {
        custom_.attach(owner_->ContextForExtensions());
    }
    return result;
}

void ExtensionModules::BindResourceEntries()
{
    HMODULE module = resourceModule_;
    BindEntry(module, ResourceGetResourceIdEntryName, resource_.getResourceId);
    BindEntry(module, ResourceGetValue16EntryName, resource_.getValue16);
    BindEntry(module, ResourceGetFlagsEntryName, resource_.getFlags);
    BindEntry(module, ResourceGetNameListEntryName, resource_.getNameList);
    BindEntry(module, ResourcePairEntryEntryName, resource_.pairEntry);
    BindEntry(module, ResourceGetIconTableEntryName, resource_.getIconTable);
    BindEntry(module, ResourceTranslateDeviceValueEntryName, resource_.translateDeviceValue);
    BindEntry(module, ResourceGetIconIdEntryName, resource_.getIconId);
}

void ExtensionModules::BindCustomEntries()
{
    HMODULE module = customModule_;
    // Without a customisation library there is nothing to bind, and the null tests in the lookups
    // lead on to the resource library.
    if (module == nullptr) {
        return;
    }
    BindEntry(module, CustomGetResourceIdEntryName, custom_.getResourceId);
    BindEntry(module, CustomGetFlagsEntryName, custom_.getFlags);
    BindEntry(module, CustomGetValue16EntryName, custom_.getValue16);
    BindEntry(module, CustomGetNameListEntryName, custom_.getNameList);
    BindEntry(module, CustomGetPanelLayoutEntryName, custom_.getPanelLayout);
    BindEntry(module, CustomGetIconTableEntryName, custom_.getIconTable);
    BindEntry(module, CustomTranslateDeviceValueEntryName, custom_.translateDeviceValue);
    BindEntry(module, CustomGetIconIdEntryName, custom_.getIconId);
    BindEntry(module, CustomGetAttributeTableEntryName, custom_.getAttributeTable);
    BindEntry(module, CustomGetDialogProcEntryName, custom_.getDialogProc);
    BindEntry(module, CustomInitEntryName, custom_.init);
    BindEntry(module, CustomAttachEntryName, custom_.attach);
    BindEntry(module, CustomDetachEntryName, custom_.detach);
    BindEntry(module, CustomExtendGroupEntryName, custom_.extendGroup);
    BindEntry(module, CustomPagesBuiltEntryName, custom_.pagesBuilt);
    BindEntry(module, CustomTranslateDeviceSlotEntryName, custom_.translateDeviceSlot);
    BindEntry(module, CustomHasDeviceTranslationEntryName, custom_.hasDeviceTranslation);
    BindEntry(module, CustomGetHelpReferenceEntryName, custom_.getHelpReference);
}

// Sums over the same eight entries that BindResourceEntries binds. A new entry has to be added in
// both places or the count falls short.
int ExtensionModules::BoundResourceEntryCount() const
{
    const ResourceEntries& e = resource_;
    return IsBound(e.getResourceId) + IsBound(e.getValue16) + IsBound(e.getFlags) + IsBound(e.getNameList)
           + IsBound(e.pairEntry) + IsBound(e.getIconTable) + IsBound(e.translateDeviceValue) + IsBound(e.getIconId);
}

// The same rule as for the resource library, here with the eighteen entries of BindCustomEntries.
int ExtensionModules::BoundCustomEntryCount() const
{
    const CustomEntries& e = custom_;
    return IsBound(e.getResourceId) + IsBound(e.getFlags) + IsBound(e.getValue16) + IsBound(e.getNameList)
           + IsBound(e.getPanelLayout) + IsBound(e.getIconTable) + IsBound(e.translateDeviceValue)
           + IsBound(e.getIconId) + IsBound(e.getAttributeTable) + IsBound(e.getDialogProc) + IsBound(e.init)
           + IsBound(e.attach) + IsBound(e.detach) + IsBound(e.extendGroup) + IsBound(e.pagesBuilt)
           + IsBound(e.translateDeviceSlot) + IsBound(e.hasDeviceTranslation) + IsBound(e.getHelpReference);
}

Result ExtensionModules::LookUpResourceId(const wchar_t* name, const wchar_t* secondName, uint16_t* id, HMODULE* module)
{
    if (!CHECK_ARG(name != nullptr) || !CHECK_ARG(secondName != nullptr) || !CHECK_ARG(id != nullptr)
        || !CHECK_ARG(module != nullptr)) {
        return ResultFailure;
    }
    *id = 0;
    if (custom_.getResourceId != nullptr) {
        *id = custom_.getResourceId(SettingC(), SettingB(), name, secondName);
        *module = customModule_;
    }
    // Id and module change together, because a resource id means something only in the library
    // that gave it. If the customisation library answers 0 and the resource library 120, the
    // caller gets 120 with the resource module. After a failure the module may still name the
    // library asked last, so it counts only on success.
    if (*id == 0 && resource_.getResourceId != nullptr) {
        *id = resource_.getResourceId(SettingC(), SettingB(), name, secondName);
        *module = resourceModule_;
    }
    return *id == 0 ? ResultFailure : ResultOk;
}

Result ExtensionModules::GetFeatureFlags(const wchar_t* name, const wchar_t* secondName, int32_t* flags)
{
    if (!CHECK_ARG(name != nullptr) || !CHECK_ARG(secondName != nullptr) || !CHECK_ARG(flags != nullptr)) {
        return ResultFailure;
    }
    *flags = 0;
    if (custom_.getFlags != nullptr) {
        *flags = custom_.getFlags(SettingC(), SettingB(), name, secondName);
        if (*flags != 0) {
            return ResultOk;
        }
    }
    // The resource library's flags are final even when they are 0: for flags, 0 is a proper answer
    // and not a sign of absence.
    if (resource_.getFlags != nullptr) {
        *flags = resource_.getFlags(SettingC(), SettingB(), name, secondName);
        return ResultOk;
    }
    // Reached when the resource library has no flags entry. A 0 from the customisation library is
    // then the answer, and only the lack of both entries is a failure.
    return custom_.getFlags != nullptr ? ResultOk : ResultFailure;
}

Result ExtensionModules::GetFeatureValue16(const wchar_t* name, const wchar_t* secondName, uint16_t* value)
{
    if (!CHECK_ARG(name != nullptr) || !CHECK_ARG(secondName != nullptr) || !CHECK_ARG(value != nullptr)) {
        return ResultFailure;
    }
    *value = 0;
    if (custom_.getValue16 != nullptr) {
        *value = custom_.getValue16(SettingC(), SettingB(), name, secondName);
    }
    if (*value == 0 && resource_.getValue16 != nullptr) {
        *value = resource_.getValue16(SettingC(), SettingB(), name, secondName);
    }
    // Unlike the flags, a value of 0 means that neither library knows the name, so a real 0 cannot
    // be told from a missing value.
    return *value == 0 ? ResultFailure : ResultOk;
}

Result ExtensionModules::LookUpDialogProc(const wchar_t* name, const wchar_t* secondName, DLGPROC* procedure, HMODULE* module)
{
    if (!CHECK_ARG(procedure != nullptr) || !CHECK_ARG(module != nullptr)) {
        return ResultFailure;
    }
    *procedure = nullptr;
    // Procedures come only from the customisation library. A failure here is the usual sign for
    // callers to turn to the built-in dialogs.
    if (custom_.getDialogProc == nullptr) {
        return ResultFailure;
    }
    *procedure = custom_.getDialogProc(SettingC(), SettingB(), name, secondName);
    if (*procedure == nullptr) {
        return ResultFailure;
    }
    *module = customModule_;
    return ResultOk;
}

// Picks the first row that fits the feature, the option and the conditions, so the order of the
// table is its priority. The owner tests the conditions and must not be null.
const ExtensionIconEntry* ExtensionModules::ChooseIconRow(const ExtensionIconEntry* table, int count,
                                                          const wchar_t* featureName, const wchar_t* optionName, int* kind)
{
    for (int i = 0; i < count; ++i) {
        const ExtensionIconEntry& row = table[i];
        if (!TextEquals(row.featureName, featureName)) {
            continue;
        }
        // Noted for each row of the feature, before the row is known to fit. If two rows of kinds
        // 1 and 2 are both turned down, the icon is null and the kind is 2.
        if (kind != nullptr) {
            *kind = row.kind;
        }
        // A row with an empty option name fits every option. A row for one particular option must
        // stand before it to be chosen.
        bool optionMatches = row.optionName[0] == 0 || TextEquals(row.optionName, optionName);
        // The conditions come last because they look up features in the model. A row marked
        // IconRowNeverChosen gives no icon, but its kind has already been noted.
        if (optionMatches && row.kind != IconRowNeverChosen
            && owner_->TestConditionPairs(row.conditions, row.conditionCount) != 0) {
            return &row;
        }
    }
    return nullptr;
}

HICON ExtensionModules::LoadOptionIcon(const wchar_t* featureName, const wchar_t* optionName, int* kind)
{
    if (featureName == nullptr || optionName == nullptr || owner_ == nullptr) {
        return nullptr;
    }
    ExtensionIconEntry* table = nullptr;
    uint16_t count = 0;
    // The resource library's table, when it has one, replaces the customisation library's.
    if (custom_.getIconTable != nullptr && Failed(custom_.getIconTable(SettingC(), SettingB(), &table, &count))) {
        // A table entry that reports failure ends the search, even if the other library could
        // still give a table.
        return nullptr;
    }
    if (resource_.getIconTable != nullptr && Failed(resource_.getIconTable(SettingC(), SettingB(), &table, &count))) {
        return nullptr;
    }
    if (table == nullptr) {
        return nullptr;
    }
    const ExtensionIconEntry* row = ChooseIconRow(table, count, featureName, optionName, kind);
    // The icon itself is taken from the resource library even when the row came from the
    // customisation library's table, so the ids in both tables refer to that one module.
    if (row == nullptr || resourceModule_ == nullptr) {
        return nullptr;
    }
    return LoadIconW(resourceModule_, MAKEINTRESOURCEW(row->iconId));
}

uint16_t ExtensionModules::LookUpIconId(const wchar_t* pageName)
{
    // 0 stands for no icon at each step. The page name goes to the libraries unchecked;
    // PrinterUiContext::LookUpIconId tests it for null beforehand.
    uint16_t id = 0;
    if (custom_.getIconId != nullptr) {
        id = custom_.getIconId(pageName);
    }
    if (id == 0 && resource_.getIconId != nullptr) {
        id = resource_.getIconId(pageName);
    }
    return id;
}

Result ExtensionModules::LoadResString(UINT id, wchar_t* buffer, int bufferSize)
{
    // The size must be above 0: with 0, LoadStringW would store a pointer to the resource in the
    // buffer instead of copying text.
    if (!CHECK_ARG(buffer != nullptr) || !CHECK_ARG(bufferSize > 0)) {
        return ResultFailure;
    }
    buffer[0] = 0;
    // LoadStringW returns the number of characters copied, so an empty string counts as missing
    // and the resource library is asked next. In this way the customisation library can replace
    // single texts.
    if (customModule_ != nullptr && LoadStringW(customModule_, id, buffer, bufferSize) > 0) {
        return ResultOk;
    }
    if (resourceModule_ != nullptr && LoadStringW(resourceModule_, id, buffer, bufferSize) > 0) {
        return ResultOk;
    }
    buffer[0] = 0;
    return ResultFailure;
}

HICON ExtensionModules::LoadResIcon(uint16_t id)
{
    // Icons from LoadIconW are shared and belong to the system, so callers must not destroy them.
    HICON icon = customModule_ != nullptr ? LoadIconW(customModule_, MAKEINTRESOURCEW(id)) : nullptr;
    if (icon == nullptr && resourceModule_ != nullptr) {
        icon = LoadIconW(resourceModule_, MAKEINTRESOURCEW(id));
    }
    return icon;
}

HBITMAP ExtensionModules::LoadResBitmap(uint16_t id)
{
    // Unlike the icons, a bitmap from LoadBitmapW belongs to the caller, who has to free it with
    // DeleteObject.
    HBITMAP bitmap = customModule_ != nullptr ? LoadBitmapW(customModule_, MAKEINTRESOURCEW(id)) : nullptr;
    if (bitmap == nullptr && resourceModule_ != nullptr) {
        bitmap = LoadBitmapW(resourceModule_, MAKEINTRESOURCEW(id));
    }
    return bitmap;
}

HCURSOR ExtensionModules::LoadResCursor(uint16_t id)
{
    return resourceModule_ != nullptr ? LoadCursorW(resourceModule_, MAKEINTRESOURCEW(id)) : nullptr;
}

const wchar_t* ExtensionModules::GetElementOrderNames(const wchar_t* containerName)
{
    if (resource_.getNameList == nullptr) {
        return nullptr;
    }
    // The answer is the block of fixed-width name slots that OrderElementsByExtension walks. It is
    // passed on as the library's own memory, so it is valid only while that library is loaded.
    return resource_.getNameList(SettingC(), SettingB(), containerName);
}

Result ExtensionModules::GetPanelLayout(void** a, void** b, void** c, void** d, void** e, void** f, HMODULE* module)
{
    if (custom_.getPanelLayout == nullptr) {
        return ResultFailure;
    }
    // The module is optional and is set before the entry runs, so it is filled in even when the
    // entry then reports failure.
    if (module != nullptr) {
        *module = customModule_;
    }
    return custom_.getPanelLayout(a, b, c, d, e, f);
}

Result ExtensionModules::GetExtensionAttributes(NamePairRecord** table, int32_t* count)
{
    if (!CHECK_ARG(table != nullptr) || !CHECK_ARG(count != nullptr)) {
        return ResultFailure;
    }
    *table = nullptr;
    *count = 0;
    // Both outputs are cleared by now, so a caller finds no table and a count of 0. What the
    // library itself writes is not checked here: the callers test for a null table, and
    // GetExtensionAttributeCount also for a negative count.
    if (custom_.getAttributeTable == nullptr) {
        return ResultFailure;
    }
    return custom_.getAttributeTable(table, count);
}

Result ExtensionModules::ExtendFeatureGroup(PrinterUiContext* context, int settingC, int settingB, SettingNode* group)
{
    if (custom_.extendGroup == nullptr || group == nullptr) {
        return ResultFailure;
    }
    // The settings are the caller's own arguments, not read from the owner as in the other
    // lookups. The group's name goes along so that the library can tell the groups apart.
    return custom_.extendGroup(context, settingC, settingB, group->GetNodeName(), group);
}

int ExtensionModules::ExtensionFeatureHasOption(const wchar_t* featureName, const wchar_t* optionName)
{
    if (owner_ == nullptr || featureName == nullptr || optionName == nullptr) {
        return 0;
    }
    // The lookup can return a node that is not a Feature. The cast turns that into null, the same
    // as a missing feature, and the answer is then 0.
    auto* feature = dynamic_cast<Feature*>(owner_->ContextFindFeature(featureName));
    OptionItem* current = feature != nullptr ? feature->GetCurrentOption() : nullptr;
    if (current == nullptr) {
        return 0;
    }
    return current->OptionNameEquals(optionName) ? 1 : 0;
}

Result ExtensionModules::NotifyPagesBuilt(PrinterUiContext* context)
{
    if (custom_.pagesBuilt == nullptr) {
        // A failure here may mean only that the library does not take this notice.
        return ResultFailure;
    }
    return custom_.pagesBuilt(context);
}

int ExtensionModules::HasDeviceTranslation()
{
    return custom_.hasDeviceTranslation != nullptr ? custom_.hasDeviceTranslation() : 0;
}

int ExtensionModules::TranslateDeviceValue(const wchar_t* slot, wchar_t* key, wchar_t* option)
{
    if (!CHECK_ARG(key != nullptr) || !CHECK_ARG(option != nullptr)) {
        return 0;
    }
    // Both texts are emptied before any library is asked, so the caller finds no old text when the
    // answer is 0. Each buffer must hold DeviceValueTextSize characters.
    key[0] = 0;
    option[0] = 0;
    // The order in the array is the order of asking: the customisation library can override a
    // translation of the resource library.
    ExtTranslateDeviceValueEntry entries[] = {custom_.translateDeviceValue, resource_.translateDeviceValue};
    for (ExtTranslateDeviceValueEntry entry : entries) {
        if (entry == nullptr) {
            continue;
        }
        FixedTextBuffer keyAnswer(key, DeviceValueTextSize, DeviceValueTextSize);
        FixedTextBuffer optionAnswer(option, DeviceValueTextSize, DeviceValueTextSize);
        // The entry is given no buffer sizes, so its texts go through the two fixed buffers and
        // their length is judged afterwards.
        int answer = entry(slot, keyAnswer.Data(), optionAnswer.Data());
        // A translation too long for the texts is no translation.
        bool fits = Succeeded(keyAnswer.Finish(ResultOk)) && Succeeded(optionAnswer.Finish(ResultOk));
        // Both conditions are needed. A nonzero answer whose key or option is too long is dropped,
        // and the next library gets its turn.
        if (answer != 0 && fits) {
            return answer;
        }
        // Removes what a rejected answer left behind, so that half a translation reaches neither
        // the next library nor the caller.
        key[0] = 0;
        option[0] = 0;
    }
    return 0;
}

int ExtensionModules::TranslateDeviceInfoSlot(const wchar_t* slot, const wchar_t* const** keys,
                                              const wchar_t* const** options, int32_t* count)
{
    // The outputs are not written on this path, so callers may read them only after an answer
    // other than 0.
    if (custom_.translateDeviceSlot == nullptr) {
        return 0;
    }
    return custom_.translateDeviceSlot(slot, keys, options, count);
}

int ExtensionModules::GetExtensionHelpReference(wchar_t* helpFile, size_t helpFileSize, void* data, int32_t count, int32_t* topic)
{
    if (custom_.getHelpReference == nullptr || !CHECK_ARG(helpFile != nullptr && helpFileSize > 0)) {
        return 0;
    }
    FixedTextBuffer answer(helpFile, helpFileSize, HelpFileTextSize);
    // Without a buffer to write into, the library is not called at all.
    if (answer.Data() == nullptr) {
        return 0;
    }
    // The topic goes straight to the caller's variable. It may therefore have changed even when a
    // file name that is too long turns the answer into 0, and it counts only together with a
    // nonzero answer.
    int reference = custom_.getHelpReference(answer.Data(), data, count, topic);
    // A help file name too long for its buffer names no file.
    return Succeeded(answer.Finish(ResultOk)) ? reference : 0;
}
