#pragma once
// The driver's resource library (required) and customisation library (optional), found beside
// the description file and bound by entry names. They say which template, flags, icons and
// dialog procedures the pages use and hold every string, icon, bitmap and cursor resource.
// Wherever both can answer, the customisation library is asked first.

#include <windows.h>

#include <cstdint>

#include "core/ExtensionRecords.h"
#include "base/EntryPointNames.h"
#include "base/ObjectBase.h"
#include "base/ResultCodes.h"
#include "device/DeviceExtensions.h"

class ExtensionOwner;
class PrinterUiContext;
class SettingNode;

// Entries of both libraries. Lookups take setting C and then setting B first.
using ExtGetResourceIdEntry = uint16_t(WINAPI*)(int settingC, int settingB, const wchar_t* name, const wchar_t* secondName);
using ExtGetValue16Entry = uint16_t(WINAPI*)(int settingC, int settingB, const wchar_t* name, const wchar_t* secondName);
using ExtGetFlagsEntry = int32_t(WINAPI*)(int settingC, int settingB, const wchar_t* name, const wchar_t* secondName);
// Names of ExtensionNameSize characters each, ended by an empty name.
using ExtGetNameListEntry = const wchar_t*(WINAPI*)(int settingC, int settingB, const wchar_t* containerName);
using ExtPairEntry = Result(WINAPI*)(int settingC, int settingB, int32_t a, int32_t b);
using ExtGetIconTableEntry = Result(WINAPI*)(int settingC, int settingB, ExtensionIconEntry** table, uint16_t* count);
// key and option hold DeviceValueTextSize characters each.
using ExtTranslateDeviceValueEntry = int(WINAPI*)(const wchar_t* slot, wchar_t* key, wchar_t* option);
using ExtGetIconIdEntry = uint16_t(WINAPI*)(const wchar_t* pageName);
using ExtGetPanelLayoutEntry = Result(WINAPI*)(void** a, void** b, void** c, void** d, void** e, void** f);
using ExtGetAttributeTableEntry = Result(WINAPI*)(NamePairRecord** table, int32_t* count);
using ExtGetDialogProcEntry = DLGPROC(WINAPI*)(int settingC, int settingB, const wchar_t* name, const wchar_t* secondName);
using ExtInitEntry = Result(WINAPI*)(HMODULE libraryModule, int32_t reserved);
using ExtContextEntry = Result(WINAPI*)(PrinterUiContext* context);
using ExtExtendGroupEntry = Result(WINAPI*)(PrinterUiContext* context, int settingC, int settingB, const wchar_t* groupName, void* group);
using ExtTranslateDeviceSlotEntry = int(WINAPI*)(const wchar_t* slot, const wchar_t* const** keys, const wchar_t* const** options, int32_t* count);
using ExtHasDeviceTranslationEntry = int(WINAPI*)();
// helpFile holds HelpFileTextSize characters.
using ExtGetHelpReferenceEntry = int(WINAPI*)(wchar_t* helpFile, void* data, int32_t count, int32_t* topic);

constexpr size_t ExtensionPathSize = 260;

class ExtensionModules : public ObjectBase, public DeviceExtensions {
public:
    explicit ExtensionModules(ExtensionOwner* owner);
    ~ExtensionModules() override;

    Result LoadExtensionModules();

    Result LookUpResourceId(const wchar_t* name, const wchar_t* secondName, uint16_t* id, HMODULE* module);
    Result GetFeatureFlags(const wchar_t* name, const wchar_t* secondName, int32_t* flags);
    Result GetFeatureValue16(const wchar_t* name, const wchar_t* secondName, uint16_t* value);
    Result LookUpDialogProc(const wchar_t* name, const wchar_t* secondName, DLGPROC* procedure, HMODULE* module);
    HICON LoadOptionIcon(const wchar_t* featureName, const wchar_t* optionName, int* kind);
    uint16_t LookUpIconId(const wchar_t* pageName);

    Result LoadResString(UINT id, wchar_t* buffer, int bufferSize);
    HICON LoadResIcon(uint16_t id);
    HBITMAP LoadResBitmap(uint16_t id);
    HCURSOR LoadResCursor(uint16_t id);

    // The resource library's order of the elements of a container: the names, each
    // ExtensionNameSize characters, ended by an empty one; none without an answer.
    const wchar_t* GetElementOrderNames(const wchar_t* containerName);

    Result GetPanelLayout(void** a, void** b, void** c, void** d, void** e, void** f, HMODULE* module);
    Result GetExtensionAttributes(NamePairRecord** table, int32_t* count);
    // Lets the customisation library add to a group while its built-in features are made.
    Result ExtendFeatureGroup(PrinterUiContext* context, int settingC, int settingB, SettingNode* group);
    Result NotifyPagesBuilt(PrinterUiContext* context);
    int HasDeviceTranslation() override;
    // key and option hold DeviceValueTextSize characters each.
    int TranslateDeviceValue(const wchar_t* slot, wchar_t* key, wchar_t* option) override;
    int TranslateDeviceInfoSlot(const wchar_t* slot, const wchar_t* const** keys, const wchar_t* const** options, int32_t* count) override;
    // helpFile of helpFileSize characters; a name longer than the entry's fixed size is refused.
    int GetExtensionHelpReference(wchar_t* helpFile, size_t helpFileSize, void* data, int32_t count, int32_t* topic) override;

    // 1 when the feature's current option answers to the option name; 0 without the feature or
    // its current option.
    int ExtensionFeatureHasOption(const wchar_t* featureName, const wchar_t* optionName);

    HMODULE GetResourceLibrary() const { return resourceModule_; }
    HMODULE GetCustomLibrary() const { return customModule_; }
    // Entries bound in each library (tests and the trace read them).
    int BoundResourceEntryCount() const;
    int BoundCustomEntryCount() const;

private:
    struct ResourceEntries {
        ExtGetResourceIdEntry getResourceId;
        ExtGetValue16Entry getValue16;
        ExtGetFlagsEntry getFlags;
        ExtGetNameListEntry getNameList;
        ExtPairEntry pairEntry;
        ExtGetIconTableEntry getIconTable;
        ExtTranslateDeviceValueEntry translateDeviceValue;
        ExtGetIconIdEntry getIconId;
    };
    struct CustomEntries {
        ExtGetResourceIdEntry getResourceId;
        ExtGetFlagsEntry getFlags;
        ExtGetValue16Entry getValue16;
        ExtGetNameListEntry getNameList;
        ExtGetPanelLayoutEntry getPanelLayout;
        ExtGetIconTableEntry getIconTable;
        ExtTranslateDeviceValueEntry translateDeviceValue;
        ExtGetIconIdEntry getIconId;
        ExtGetAttributeTableEntry getAttributeTable;
        ExtGetDialogProcEntry getDialogProc;
        ExtInitEntry init;
        ExtContextEntry attach;
        ExtContextEntry detach;
        ExtExtendGroupEntry extendGroup;
        ExtContextEntry pagesBuilt;
        ExtTranslateDeviceSlotEntry translateDeviceSlot;
        ExtHasDeviceTranslationEntry hasDeviceTranslation;
        ExtGetHelpReferenceEntry getHelpReference;
    };

    HMODULE LoadComponentLibrary(int type, Result* result);
    void BindResourceEntries();
    void BindCustomEntries();
    int SettingC() const;
    int SettingB() const;
    const ExtensionIconEntry* ChooseIconRow(const ExtensionIconEntry* table, int count,
                                            const wchar_t* featureName, const wchar_t* optionName, int* kind);

    ResourceEntries resource_ = {};
    HMODULE resourceModule_ = nullptr;
    CustomEntries custom_ = {};
    HMODULE customModule_ = nullptr;
    ExtensionOwner* owner_ = nullptr;
};
