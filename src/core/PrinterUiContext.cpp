/*
 * Builds up and tears down the per-printer context and answers for its fonts, brushes, cursor,
 * measuring units and device connection. The constructor allocates the owned objects without
 * reporting trouble. InitPrinterUiContext then refuses an incomplete set, stores the host's
 * values, wires the model to its helpers, loads the extension modules, connects the device and
 * makes the fonts. Those steps share the settings and the registry store, so their order matters.
 * Unit getters go to the store first, then to the user's locale, then to a resource string.
 */
#include "core/PrinterUiContext.h"

#include "core/ContextTexts.h"
#include "core/ExtensionModules.h"
#include "core/PortText.h"
#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "base/PtrList.h"
#include "base/TraceLog.h"
#include "description/DescriptionLoader.h"
#include "device/DeviceLink.h"
#include "device/HostSettings.h"
#include "model/ComponentFiles.h"
#include "model/ConflictResolver.h"
#include "model/FeatureModel.h"
#include "model/HostCallbacks.h"
#include "model/ModelNames.h"
#include "model/PageExceptionHelper.h"
#include "model/RegistryStore.h"

namespace {

// Resource string 78 names the units build of the resource library; 94 is the second text the
// communication library is given.
constexpr UINT UnitsStringId = 78;
constexpr UINT QueryText2StringId = 94;
// The host named by the port text: at most 127 characters.
constexpr size_t DevicePortHostSize = 128;

// Positions of the fonts in the context, by kind.
constexpr int FontIndexDefault = 0;
// Indexed by font kind, the value is the slot in fonts_: kind 1 lives in slot 6, kind 4 in slot 0,
// which holds the stock font. The nine values use each slot once, so no two kinds overwrite each
// other.
constexpr int FontIndexOfKind[] = {1, 6, 2, 3, 0, 5, 4, 7, 8};
// Must match both the table above and the length of fonts_ in the class, since it bounds the loops
// and the range check on kinds.
constexpr int FontCount = 9;

constexpr int BoldWeight = 700;
constexpr LONG SmallFontHeight = 8;
constexpr LONG SmallFontWeight = 100;

} // namespace

PrinterUiContext::PrinterUiContext()
{
    // An allocation that fails leaves its owner pointer none: initialisation then refuses the
    // context and the destructor frees what was made.
    pages_ = NewOrNull<PtrList>(DefaultListBlockSize);
    releasedPageLinks_ = NewOrNull<PtrList>(DefaultListBlockSize);
    // This object and the device link receive the context while it is still being built. The model
    // and the registry store are still null at this point, so their constructors cannot rely on
    // them.
    extensionModules_ = NewOrNull<ExtensionModules>(this);
    featureModel_ = NewOrNull<FeatureModel>();
    descriptionLoader_ = NewOrNull<DescriptionLoader>();
    if (featureModel_ != nullptr) {
        // The loader may itself be null here; IsComplete catches that before the model is
        // initialised.
        featureModel_->SetDescriptionReader(descriptionLoader_);
    }
    deviceLink_ = NewOrNull<DeviceLink>(this);
    CreateBrushes();

    // No library is loaded yet, so this is the fallback's answer (inch); the getters read the
    // real choice later.
    wchar_t units[40];
    LoadResString(UnitsStringId, units, 40, ResourceFallbackText);
    pageUnits_ = TextEquals(units, ResourceFallbackText) ? MeasureUnitsInch : MeasureUnitsMillimetre;
    customSizeUnits_ = pageUnits_;

    registryStore_ = NewOrNull<RegistryStore>();
}

PrinterUiContext::~PrinterUiContext()
{
    // The order follows who points at whom: pages go before the model whose tree they point into,
    // and the model goes before the loader, conflict handler and page-exception check that were
    // set on it.
    CHECK_ARG(pages_ != nullptr);
    DeleteOwned(extensionModules_);
    if (pages_ != nullptr) {
        ReleasePages();
        DeleteOwned(pages_);
    }
    // ReleasePages has just moved the pages' link blocks into this list, so they are freed after
    // it and before the list itself is deleted.
    FreeReleasedPageLinks();
    DeleteOwned(releasedPageLinks_);
    DeleteOwned(featureModel_);
    DeleteOwned(descriptionLoader_);
    DeleteOwned(conflictResolver_);
    DeleteOwned(pageExceptions_);
    DeleteOwned(deviceLink_);
    DeleteOwned(hostSettings_);
    DeleteFonts();
    for (HBRUSH& brush : brushes_) {
        if (brush != nullptr) {
            DeleteObject(brush);
            brush = nullptr;
        }
    }
    // The cursor came from LoadCursorW: it is shared and its library is already gone, so it
    // is only forgotten, never destroyed.
    cursor_ = nullptr;
    DeleteOwned(registryStore_);
}

Result PrinterUiContext::InitPrinterUiContext(HMODULE hostModule, void* hostCookie, const wchar_t* printerName,
                                              const wchar_t* portText, int settingA, int settingB, int settingC,
                                              int settingD)
{
    TRACE_HERE();
    if (!CHECK_ARG(printerName != nullptr) || !IsComplete()) {
        return ResultFailure;
    }
    // Stored before any step runs, because the device connection below reads setting A and the
    // port text from these fields instead of taking parameters.
    hostModule_ = hostModule;
    hostCookie_ = hostCookie;
    CopyText(printerName_, PrinterNameSize, printerName);
    CopyText(portText_, PortTextSize, portText);
    settingA_ = settingA;
    settingB_ = settingB;
    settingC_ = settingC;
    settingD_ = settingD;

    // Stays null without a host module or when the module does not export the entry; neither case
    // fails the initialisation.
    hostFontTableEntry_ = hostModule_ != nullptr ? GetProcAddress(hostModule_, HostFontTableEntryName) : nullptr;

    // Each step reports its own trouble; a failing one leaves the others working.
    // The store gets the host's name whole: a name too long for it must stay unopenable, not
    // open whatever printer its cut form names.
    (void)registryStore_->OpenRegistryStore(printerName, featureModel_->GetHostCallbacks());
    (void)featureModel_->InitFeatureModel(hostModule_, hostCookie_, settingC_, settingB_, this, settingA_,
                                          registryStore_);
    featureModel_->SetModelExtensions(this);
    conflictResolver_ = NewOrNull<ConflictResolver>(this);
    if (conflictResolver_ == nullptr) {
        return ResultFailure;
    }
    featureModel_->SetConflictHandler(conflictResolver_);
    // A choice that clashes with a stored per-page value goes to the conflict dialog too.
    pageExceptions_ = NewOrNull<PageExceptionHelper>(this);
    if (pageExceptions_ == nullptr) {
        return ResultFailure;
    }
    featureModel_->SetPageExceptionCheck(pageExceptions_);
    (void)extensionModules_->LoadExtensionModules();
    (void)SetUpDeviceConnection();
    // Font trouble does not fail the context either: GetUiFont falls back to the stock font for a
    // slot left empty.
    CreateFonts();
    return ResultOk;
}

// Covers what the constructor makes. The conflict handler, the page-exception check and the host
// settings are created during initialisation and are tested there.
bool PrinterUiContext::IsComplete() const
{
    return pages_ != nullptr && releasedPageLinks_ != nullptr && extensionModules_ != nullptr && featureModel_ != nullptr
           && descriptionLoader_ != nullptr && deviceLink_ != nullptr && registryStore_ != nullptr;
}

Result PrinterUiContext::CopyPortText(wchar_t* buffer, size_t bufferSize) const
{
    if (buffer == nullptr || bufferSize == 0) {
        return ResultFailure;
    }
    // The size passed on is the smaller of the two: a buffer of 40 characters is filled up to 40,
    // one of 300 up to PortTextSize, 125.
    CopyText(buffer, bufferSize < PortTextSize ? bufferSize : PortTextSize, portText_);
    return ResultOk;
}

// ---- Drawing resources ----------------------------------------------------------------------

void PrinterUiContext::CreateBrushes()
{
    // The UiBrush values index the array directly, and GetUiBrush accepts the range from button
    // face to label, so a new brush needs a larger array and a new upper bound there.
    brushes_[UiBrushButtonFace] = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    brushes_[UiBrushButtonShadow] = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    brushes_[UiBrushLabel] = CreateSolidBrush(UiLabelColor);
}

// Can be run again, since it deletes the earlier fonts first. When the stock font's record cannot
// be read, just the default slot is filled and every kind resolves to it.
void PrinterUiContext::CreateFonts()
{
    DeleteFonts();
    HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_[FontIndexDefault] = stock;
    LOGFONTW base = {};
    static_assert(sizeof(LOGFONTW) == 92, "the font record the platform hands out");
    if (stock == nullptr || GetObjectW(stock, sizeof base, &base) != sizeof base) {
        return;
    }
    // Every derived font starts again from the stock font's record.
    struct Variant { int kind; LONG weight; BYTE italic; BYTE underline; bool zeroWidth; };
    const Variant variants[] = {
        {UiFontUnderline, base.lfWeight, base.lfItalic, TRUE, false},
        {UiFontBold, BoldWeight, base.lfItalic, base.lfUnderline, false},
        {UiFontBoldUnderline, BoldWeight, base.lfItalic, TRUE, false},
        {UiFontItalic, base.lfWeight, TRUE, base.lfUnderline, false},
        {UiFontBoldItalic, BoldWeight, TRUE, base.lfUnderline, false},
        {UiFontPlain, base.lfWeight, base.lfItalic, base.lfUnderline, true},
        {UiFontPlainUnderline, base.lfWeight, base.lfItalic, TRUE, true},
    };
    for (const Variant& v : variants) {
        LOGFONTW font = base;
        font.lfWeight = v.weight;
        font.lfItalic = v.italic;
        font.lfUnderline = v.underline;
        // A width of 0 lets the font mapper pick the width that suits the height, instead of
        // keeping the stock font's width.
        if (v.zeroWidth) {
            font.lfWidth = 0;
        }
        fonts_[FontIndexOfKind[v.kind]] = CreateFontIndirectW(&font);
    }
    LOGFONTW small = {};
    // A positive height asks for a character cell of that height; a negative one would ask for the
    // character height without internal leading.
    small.lfHeight = SmallFontHeight;
    small.lfWeight = SmallFontWeight;
    small.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    CopyText(small.lfFaceName, LF_FACESIZE, SmallFontFaceName);
    fonts_[FontIndexOfKind[UiFontSmall]] = CreateFontIndirectW(&small);
}

void PrinterUiContext::DeleteFonts()
{
    // The stock font is not ours to delete.
    for (int i = 0; i < FontCount; ++i) {
        if (fonts_[i] != nullptr && i != FontIndexDefault) {
            DeleteObject(fonts_[i]);
        }
        // Cleared so that a second call, or CreateFonts running again, does not delete the same
        // handle twice.
        fonts_[i] = nullptr;
    }
}

// Never hands out an index outside the table: a kind such as 9 or -1 becomes the default kind. The
// answer is null only while the stock font itself is absent, as before CreateFonts has run.
HFONT PrinterUiContext::GetUiFont(int kind) const
{
    if (kind < 0 || kind >= FontCount) {
        kind = UiFontDefault;
    }
    HFONT font = fonts_[FontIndexOfKind[kind]];
    return font != nullptr ? font : fonts_[FontIndexDefault];
}

Result PrinterUiContext::SetControlFont(HWND window, int kind) const
{
    if (window == nullptr) {
        return ResultFailure;
    }
    // The control keeps the handle without owning it, so the context must outlive the windows that
    // use its fonts. FALSE means no immediate redraw.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetUiFont(kind)), FALSE);
    return ResultOk;
}

HBRUSH PrinterUiContext::GetUiBrush(int kind) const
{
    if (kind < UiBrushButtonFace || kind > UiBrushLabel) {
        return nullptr;
    }
    return brushes_[kind];
}

// Serves a single cursor id, loaded on first use and then kept. A load that answers null is tried
// again on the next call.
HCURSOR PrinterUiContext::GetUiCursor(UINT id)
{
    if (id != ResourceCursorId) {
        return nullptr;
    }
    if (cursor_ == nullptr && extensionModules_ != nullptr) {
        cursor_ = extensionModules_->LoadResCursor(static_cast<uint16_t>(id));
    }
    return cursor_;
}

// ---- Units and stored settings --------------------------------------------------------------

int PrinterUiContext::GetLocaleMeasureSystem()
{
    wchar_t measure[2] = {};
    // Any value other than 0 or 1 means the locale gave no usable answer and sends the choice on
    // to the units string. The two-character buffer holds one digit and its terminator: "1" gives
    // 1, the U.S. system.
    int system = 2;
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, 2) > 0) {
        system = measure[0] - L'0';
    }
    // LOCALE_IMEASURE: 0 metric, 1 U.S.
    if (system == 0 || system == 1) {
        return system;
    }
    wchar_t units[120];
    LoadResString(UnitsStringId, units, 120, ResourceFallbackText);
    // A units string equal to the fallback text, which includes a string that could not be loaded
    // if the fallback is then used, counts as U.S.
    return TextEquals(units, ResourceFallbackText) ? 1 : 0;
}

int PrinterUiContext::GetMeasurementSystem(const wchar_t* valueName)
{
    int number = 0;
    if (registryStore_ != nullptr && Succeeded(registryStore_->ReadNumberText(valueName, &number))) {
        // A stored number is passed on unchecked, so callers can see values besides 0 and 1;
        // UnitsFromSystem takes anything but 0 as inch, so a stored 2 means inch.
        return number;
    }
    return GetLocaleMeasureSystem();
}

MeasureUnits PrinterUiContext::UnitsFromSystem(const wchar_t* valueName)
{
    return GetMeasurementSystem(valueName) != 0 ? MeasureUnitsInch : MeasureUnitsMillimetre;
}

MeasureUnits PrinterUiContext::GetMeasureUnits()
{
    // Read anew on each call, so a change in the store takes effect at once and the field just
    // holds the latest answer.
    pageUnits_ = UnitsFromSystem(PageUnitsValueName);
    return pageUnits_;
}

MeasureUnits PrinterUiContext::GetCustomSizeUnits()
{
    customSizeUnits_ = UnitsFromSystem(CustomSizeUnitsValueName);
    return customSizeUnits_;
}

void PrinterUiContext::SetMeasureUnits(MeasureUnits units)
{
    pageUnits_ = units;
    // Written in the same coding that UnitsFromSystem reads back: 1 for inch, 0 for millimetre,
    // not the enum values 260 and 261.
    StoreContextSetting(PageUnitsValueName, units == MeasureUnitsInch ? 1 : 0);
}

void PrinterUiContext::SetCustomSizeUnits(MeasureUnits units)
{
    customSizeUnits_ = units;
    StoreContextSetting(CustomSizeUnitsValueName, units == MeasureUnitsInch ? 1 : 0);
}

void PrinterUiContext::StoreContextSetting(const wchar_t* valueName, int number)
{
    if (registryStore_ != nullptr) {
        (void)registryStore_->WriteNumberText(valueName, number);
    }
}

int PrinterUiContext::ReadRunMarker()
{
    // Without a store the answer is 0, the same value that lets SetUpDeviceConnection derive a
    // host from the port text.
    return registryStore_ != nullptr ? registryStore_->ReadSavedNumber() : 0;
}

Result PrinterUiContext::WriteRunMarker(int value)
{
    return registryStore_ != nullptr ? registryStore_->WriteSavedNumber(value) : ResultFailure;
}

// ---- Device connection ----------------------------------------------------------------------

Result PrinterUiContext::SetUpDeviceConnection()
{
    TRACE_HERE();
    wchar_t descriptionPath[ComponentPathSize] = {};
    size_t size = ComponentPathSize;
    if (Failed(GetComponentFilePath(descriptionPath, &size, DescriptionFile))) {
        // An empty path is the mark for "no description file" and reaches the device link as null
        // further down.
        descriptionPath[0] = 0;
    }
    wchar_t queryText1[20];
    wchar_t queryText2[40];
    LoadResString(UnitsStringId, queryText1, 20, ResourceFallbackText);
    LoadResString(QueryText2StringId, queryText2, 40, QueryText2Default);

    // Each call replaces the host settings object, so a pointer obtained earlier through
    // GetHostSettings is no longer valid afterwards.
    DeleteOwned(hostSettings_);
    hostSettings_ = NewOrNull<HostSettings>(this, nullptr);

    if (deviceLink_ == nullptr || hostSettings_ == nullptr) {
        return ResultFailure;
    }
    Result result = deviceLink_->InitDeviceLink(descriptionPath[0] != 0 ? descriptionPath : nullptr, settingA_,
                                                portText_, queryText1, queryText2);
    if (Failed(result)) {
        return result;
    }
    // The attribute comes from the extension side, which is why initialisation loads the modules
    // before connecting.
    if (ReadRunMarker() == 0 && !TextEqualsNoCase(GetExtensionAttribute(DeviceLookupAttributeName), OffWord)) {
        wchar_t host[DevicePortHostSize] = {};
        // The tests run from left to right, and the host is enabled after it was extracted,
        // resolved and accepted. For a port text "\\srv\q" the name tried is "srv". The port text
        // has at most 124 characters, so the host always fits its 128.
        if (ExtractHostFromPort(host, DevicePortHostSize, portText_) && hostSettings_->IsHostNameResolvable(host) != 0 &&
            hostSettings_->SetHostName(host) != 0) {
            hostSettings_->SetHostEnabledFlag(1);
        }
    }
    // Checked apart from the block above, so a host already held by the settings is used even when
    // none was taken from the port text.
    if (hostSettings_->GetHostOptionFlag() != 0 && hostSettings_->GetHostEnabledFlag() != 0 &&
        hostSettings_->HasHostName() != 0) {
        wchar_t host[HostSettings::HostNameSize] = {};
        hostSettings_->GetHostName(host, static_cast<uint16_t>(HostSettings::HostNameSize));
        // The query runs once the link has accepted the host. Its outcome is ignored, so an
        // unreachable device still leaves the connection set up and the answer ResultOk.
        if (Succeeded(deviceLink_->SetLinkHost(host))) {
            uint16_t done = 0;
            (void)deviceLink_->RunDeviceQuery(QueryEverything, &done);
        }
    }
    return ResultOk;
}

// The device link's own answer, so that a failure to free the library is not hidden.
Result PrinterUiContext::ReleaseDeviceLink()
{
    // Frees the link's library while the link object stays with the context until the destructor.
    return deviceLink_ != nullptr ? deviceLink_->FreeLinkLibrary() : ResultFailure;
}
