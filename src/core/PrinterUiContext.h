#pragma once
// The per-printer object the host creates through the create export: it owns the settings
// model, the bindings of the driver's libraries, the device link and its settings, the registry
// store, the property-page elements and the shared drawing resources, and keeps the host's
// identity, the printer name, the port text and the four create settings.

#include <windows.h>
#include <prsht.h>

#include <cstddef>

#include "core/ExtensionOwner.h"
#include "base/ObjectBase.h"
#include "base/ResultCodes.h"
#include "device/DeviceContext.h"
#include "model/DialogResourceFinder.h"
#include "model/ModelContext.h"
#include "model/ModelExtensions.h"
#include "model/PageExceptionSource.h"
#include "preview/PreviewContext.h"
#include "pages/PresetHost.h"
#include "pages/SettingsDialogServices.h"
#include "view/PageServices.h"
#include "view/PanelServices.h"
#include "view/ViewContext.h"

class ConflictResolver;
class DescriptionLoader;
class DeviceLink;
class Feature;
class FeatureGroup;
class ExtensionModules;
class FeatureModel;
class HostSettings;
class PageExceptionHelper;
class PtrList;
class UiContainer;
class UiElement;
class RegistryStore;
class SettingNode;
struct HostPageRecord;
struct NamePairRecord;

enum MeasureUnits : int {
    MeasureUnitsInch = 260,       // U.S.
    MeasureUnitsMillimetre = 261, // metric
};

// Page states kept across page switches, by index.
enum PageStateIndex : int {
    PageStateModePanel = 0,
    PageStateFrontCover = 1,
    PageStateBackCover = 2,
    PageStateFrontCoverRows = 3,
    PageStateBackCoverRows = 4,
    PageStateCount = 5,
};

// Create setting A: the page sets, and the reduced mode that loads no engine.
constexpr int PageSetReducedMode = 3;

constexpr COLORREF UiLabelColor = RGB(42, 63, 170);
constexpr UINT ResourceCursorId = 115;

class PrinterUiContext : public ObjectBase,
                         public ExtensionOwner,
                         public ModelContext,
                         public DialogResourceFinder,
                         public ModelExtensions,
                         public ViewContext,
                         public DeviceContext,
                         public PageServices,
                         public PanelServices,
                         public PageExceptionSource,
                         public PreviewContext,

                         public PresetHost,
                         public SettingsDialogServices {
public:
    // Printer names keep their full length: a cut name would open another printer and share
    // its registry keys.
    static constexpr size_t PrinterNameSize = 260;
    static constexpr size_t PortTextSize = 125; // at most 124 characters

    PrinterUiContext();
    ~PrinterUiContext() override;

    // 0; ResultFailure only when the context could not be made whole (an allocation failed).
    Result InitPrinterUiContext(HMODULE hostModule, void* hostCookie, const wchar_t* printerName,
                                const wchar_t* portText, int settingA, int settingB, int settingC, int settingD);
    // Whether this context counted itself a user of the library's trace log.
    bool HoldsTraceLog() const { return holdsTraceLog_; }
    void SetHoldsTraceLog(bool holds) { holdsTraceLog_ = holds; }

    // Owned objects (may be none).
    FeatureModel* GetFeatureModel() const { return featureModel_; }
    ExtensionModules* GetExtensionModules() const { return extensionModules_; }
    DeviceLink* GetDeviceLink() const override { return deviceLink_; }
    HostSettings* GetHostSettings() const override { return hostSettings_; }
    RegistryStore* GetRegistryStore() const override { return registryStore_; }
    PtrList* GetPageList() const { return pages_; }

    int GetContextSettingA() const { return settingA_; }
    int GetContextSettingB() const override { return settingB_; }
    int GetContextSettingC() const override { return settingC_; }
    const wchar_t* GetPrinterName() const { return printerName_; }
    Result CopyPortText(wchar_t* buffer, size_t bufferSize) const;
    HMODULE GetHostModule() const { return hostModule_; }
    void* GetHostCookie() const { return hostCookie_; }
    int GetUserValue() const { return userValue_; }
    void SetUserValue(int value) { userValue_ = value; }

    // Drawing resources.
    HFONT GetUiFont(int kind) const override;
    Result SetControlFont(HWND window, int kind) const override;
    HBRUSH GetUiBrush(int kind) const override;
    HCURSOR GetUiCursor(UINT id) override;

    // Units and settings kept in the registry.
    MeasureUnits GetMeasureUnits();
    MeasureUnits GetCustomSizeUnits();
    void SetMeasureUnits(MeasureUnits units);
    void SetCustomSizeUnits(MeasureUnits units);
    int GetMeasurementSystem(const wchar_t* valueName);
    int GetLocaleMeasureSystem();
    void StoreContextSetting(const wchar_t* valueName, int number);
    int ReadRunMarker();
    Result WriteRunMarker(int value);

    // Rebuilds the settings model and fills the host's page records; answers the number of
    // records written. pageCapacity is the number of records the host's array holds.
    Result BuildPropertyPages(HostPageRecord* pages, int pageCapacity, int* count);
    // Deletes the pages of the last query; their link blocks stay for the context's life.
    void ReleasePages();
    void FreeReleasedPageLinks();

    // The active page and the elements of the pages' windows.
    Result SetActivePage(UiElement* page) override;
    UiElement* GetActivePage();
    UiElement* FindActivePageElementById(HWND control);
    UiElement* FindElementByControlId(HWND control);

    // PageServices: the libraries' answers for pages and panels, help, the stored item order.
    Result LookUpResourceId(const wchar_t* name, const wchar_t* secondName, uint16_t* id, HMODULE* module) override;
    DLGPROC LookUpPanelProcedure(const wchar_t* name, const wchar_t* secondName) override;
    Result GetFeatureValue16(const wchar_t* name, const wchar_t* secondName, uint16_t* value) override;
    Result GetFeatureFlags(const wchar_t* name, const wchar_t* secondName, int32_t* flags) override;
    uint16_t LookUpIconId(const wchar_t* pageName) override;
    Result ShowHelpTopic(int topic) override;
    Result ReadItemOrderList(PtrList* list) override;
    Result WriteItemOrderList(const PtrList* list) override;
    Result WriteUserNumber(const wchar_t* valueName, int number) override;
    Result ReadFeatureFromHost(SettingNode* node, int flags) override;
    Result ReadFeaturesWithoutWriting(PtrList* nodes, int flags) override;
    Result OrderElementsByExtension(PtrList* elements, UiContainer* container) override;
    HMODULE GetResourceLibrary() override;
    HMODULE GetCustomLibrary() override;
    PageServices* GetPageServices() override { return this; }
    // The host's font substitution entries and the engine's date text (ContextFonts.cpp).
    Result HostGetFontTable(HostFontTableView* table) override;
    Result HostSetFontMapping(const wchar_t* fontName, const wchar_t* substitute) override;
    Result HostResetFontTable() override;
    Result HostEndFontDialog(int cancelled) override;
    Result SetEngineDateText(int key, const wchar_t* text) override;
    Result GetEngineDateText(int key, wchar_t* text, size_t textSize) override;
    DialogResourceFinder* GetDialogResourceFinder() override { return this; }

    // DialogResourceFinder: the driver's libraries first, then the built-in dialogs.
    Result FindDialogResource(const wchar_t* name, HMODULE* module, uint16_t* templateId, DLGPROC* procedure,
                              HWND* owner) override;

    // ModelExtensions: the customisation library's group hook and attributes.
    Result ExtendFeatureGroup(FeatureGroup* group) override;
    int GetExtensionAttributeCount() override;
    Result GetExtensionAttributeAt(int index, const wchar_t** name, const wchar_t** value) override;

    // Device connection.
    Result SetUpDeviceConnection();
    Result ReleaseDeviceLink();

    // Services of pages, panels and dialogs.
    void NotifyFeatureChanged(SettingNode* node, int flag) override;
    void SuspendChangeNotices(int flag) { noticesSuspended_ = flag; }
    HWND GetActivePageWindow() override;
    int GetPageStateFlag(int index) const override;
    Result SetPageStateFlag(int index, int value) override;
    // PanelServices.
    FeatureModel* GetPanelModel() override { return featureModel_; }
    PanelServices* GetPanelServices() override { return this; }
    int GetCommandGate() const override { return commandGate_; }
    void SetCommandGate(int open) override { commandGate_ = open; }

    SettingNode* ContextFindFeature(const wchar_t* name) override;
    // Up to count features carrying the tag, into features (none: only counted); answers how many.
    int ContextFindFeaturesByTag(const wchar_t* tag, SettingNode** features, int count);
    int GetContextSwitchFlag() const;
    Result SelectFeatureValue(const wchar_t* name, int value);
    Result GetFeatureValueByName(const wchar_t* name, int* value);
    Result CommitSettings(int flag) override;
    int IsExtraOptionAvailable() override;

    // Selections behind controls, each as a user change.
    Result SelectNextOptionCyclic(int optionCount, Feature* feature) override;
    Result StepSpinValue(HWND upDown, Feature* feature, int step) override;
    Result ToggleCheckOption(HWND checkBox, Feature* feature) override;
    Result SelectNextComboOption(HWND comboBox, Feature* feature) override;

    // Component files and help.
    Result GetComponentFilePath(wchar_t* buffer, size_t* size, int type) override;
    int ComponentFileExists(int type) override;
    int HasHelpFile() override;

    // Messages from the driver's resource strings.
    void LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback) override;
    int ShowResMessageBox(HWND owner, UINT textId, UINT captionId, UINT flags) override;
    HICON LoadResIcon(uint16_t id) override;
    HICON LoadOptionIcon(const wchar_t* featureName, const wchar_t* optionName, int* kind) override;

    // Text measuring and frames for the view.
    Result MeasureScaledTextWidth(HWND window, const wchar_t* text, SIZE* size) override;
    int GetFontHeight(HWND window) override;
    int GetAverageCharWidth(HWND window);
    void DrawRectFrame(HDC dc, const RECT* rect, int kind) override;

    // Conditions and attributes of the customisation library.
    const wchar_t* GetExtensionAttribute(const wchar_t* name);
    int TestConditionPairs(const NamePairRecord* pairs, int count) override;
    int TestFeatureCondition(const wchar_t* featureName, const wchar_t* optionName);
    int FeatureHasOption(const wchar_t* featureName, const wchar_t* optionName);

    // PageExceptionSource: the loaded model's tree and attributes, and the open engine session.
    const DescriptionTreeQuery* GetPageExceptionTree() override;
    const PtrList* GetPageExceptionAttributes() override;
    FeatureModel* GetPageExceptionModel() override { return featureModel_; }
    Result WriteEnginePageExceptions(int key, const wchar_t* piece, int index) override;
    Result ReadEnginePageExceptions(int key, wchar_t* text, size_t textSize) override;

    // ExtensionOwner.
    int GetSettingC() const override { return settingC_; }
    int GetSettingB() const override { return settingB_; }
    PrinterUiContext* ContextForExtensions() override { return this; }

    // DeviceContext.
    PrinterUiContext* ContextForDevice() override { return this; }
    DeviceExtensions* GetDeviceExtensions() override;
    const wchar_t* FindModelAttribute(const wchar_t* name) override;
    int IsModelAttributeSwitchOn() override;
    DeviceContext* GetDeviceContext() override { return this; }

    // PreviewContext: the renderer library and the printer picture's tables.
    PreviewContext* GetPreviewContext() override { return this; }
    HINSTANCE GetRendererLibraryInstance() override;
    PrinterUiContext* ContextForRenderer() override { return this; }
    Result GetPictureLayout(PictureLayout* layout) override;
    HCURSOR LoadPictureCursor(UINT id) override;
    // PresetHost: the preset manager's device query.
    int IsPresetDeviceQueryOffered() override;
    int PushHostAndQuery(int optionListsOnly) override;

    // SettingsDialogServices: the paper panel and the settings dialogs (the model, page states,
    // dialogs by key, the device link and the extra option are the members above).
    int GetCustomSizeUnitCode() override { return GetCustomSizeUnits(); }
    void SetCustomSizeUnitCode(int code) override
    {
        SetCustomSizeUnits(code == MeasureUnitsMillimetre ? MeasureUnitsMillimetre : MeasureUnitsInch);
    }
    PageExceptionSource* GetPageExceptionStore() override { return this; }

private:
    Result AdmitPages(int pageCapacity);
    int FillPageRecords(HostPageRecord* pages, int pageCapacity);
    void CreateBrushes();
    void CreateFonts();
    void DeleteFonts();
    MeasureUnits UnitsFromSystem(const wchar_t* valueName);
    // Every object the constructor makes exists.
    bool IsComplete() const;

    int userValue_ = 0;
    HCURSOR cursor_ = nullptr;
    int pageStates_[PageStateCount] = {};
    int commandGate_ = 1;
    MeasureUnits pageUnits_ = MeasureUnitsInch;
    MeasureUnits customSizeUnits_ = MeasureUnitsInch;
    HBRUSH brushes_[3] = {};
    int noticesSuspended_ = 0;
    HMODULE hostModule_ = nullptr;
    void* hostCookie_ = nullptr;
    wchar_t printerName_[PrinterNameSize] = {};
    wchar_t portText_[PortTextSize] = {};
    int settingA_ = 0;
    int settingB_ = 1;
    int settingC_ = 1;
    int settingD_ = 0;
    FeatureModel* featureModel_ = nullptr;
    DescriptionLoader* descriptionLoader_ = nullptr; // set on the model; outlives it
    ConflictResolver* conflictResolver_ = nullptr; // the model's conflict handler
    PageExceptionHelper* pageExceptions_ = nullptr; // the model's page-exception check
    PtrList* pages_ = nullptr;
    // The link blocks of released pages, their element cleared: a sheet of an earlier query
    // may still create a page from its record, which points at the block. Freed with the
    // context, after which no sheet of it may live.
    PtrList* releasedPageLinks_ = nullptr;
    // default, bold, italic, bold italic, plain, underline, bold underline, plain underline, small
    HFONT fonts_[9] = {};
    ExtensionModules* extensionModules_ = nullptr;
    DeviceLink* deviceLink_ = nullptr;
    HostSettings* hostSettings_ = nullptr;
    RegistryStore* registryStore_ = nullptr;
    FARPROC hostFontTableEntry_ = nullptr;
    bool holdsTraceLog_ = false;
};
