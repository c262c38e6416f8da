// The extension API's exports on attributes, pages and elements, the context, the host settings
// and the device link: with them a page procedure of the customisation library runs inside one
// of this library's property pages. Pointers are checked first (ExtensionApiChecks); a context,
// element, host-settings or device-link pointer that no live context holds is refused.

#include <windows.h>
#include <prsht.h>

#include <cstdint>

#include "base/BoundaryGuard.h"
#include "base/ExtensionApiNames.h"
#include "core/ExtensionApiChecks.h"
#include "core/LiveContexts.h"
#include "core/PrinterUiContext.h"
#include "device/DeviceLink.h"
#include "device/HostSettings.h"
#include "model/EngineModule.h"
#include "model/FeatureModel.h"
#include "model/NameValueItem.h"
#include "view/PropertyPageElement.h"
#include "view/UiContainer.h"

namespace {

// Engine module behind a context, or null when the context has no model or the model no module.
// The context itself is read at once, so callers pass one that ApiLiveContext has accepted.
EngineModule* EngineOf(PrinterUiContext* context)
{
    FeatureModel* model = context->GetFeatureModel();
    return model != nullptr ? model->GetEngineModule() : nullptr;
}

// Guards the cast from a plain int to MeasureUnits in ApiSetMeasureUnits: only the two named
// values get through.
bool IsMeasureUnits(int units) { return units == MeasureUnitsInch || units == MeasureUnitsMillimetre; }

// The four notifications every page answers; the context is the page element's own.
INT_PTR NotifyPage(PropertyPageElement* element, HWND page, const NMHDR* header)
{
    // Only the notification code decides. Any other code, PSN_HELP for one, answers 0 without
    // reaching the element; a page procedure that returns this 0 reports the message as not
    // handled.
    switch (header->code) {
    case PSN_SETACTIVE:
    case PSN_KILLACTIVE:
    case PSN_APPLY:
    case PSN_RESET:
        return OnPageNotify(element, page, header);
    default:
        return 0;
    }
}

} // namespace

extern "C" {

// ---- Attributes, pages and elements ---------------------------------------------------------

__declspec(dllexport) const wchar_t* WINAPI ApiGetAttributeText(PrinterUiContext* context, const wchar_t* name)
{
    return GuardBoundary(ApiGetAttributeTextExportName, static_cast<const wchar_t*>(nullptr), [&]() -> const wchar_t* {
        if (!ApiArgument(context != nullptr, ApiGetAttributeTextExportName) ||
            !ApiArgument(name != nullptr, ApiGetAttributeTextExportName))
            return nullptr;
        PrinterUiContext* live = ApiLiveContext(context, ApiGetAttributeTextExportName);
        // Each step passes a null on to the next, so a refused context, a context without a model
        // and an unknown name all end in null.
        FeatureModel* model = live != nullptr ? live->GetFeatureModel() : nullptr;
        NameValueItem* attribute = model != nullptr ? model->FindAttribute(name) : nullptr;
        // The pointer comes straight from the attribute, with no copy made here; the caller must
        // not free or change the text.
        return attribute != nullptr ? attribute->Value() : nullptr;
    });
}

// Meant for the WM_INITDIALOG message of a page procedure, whose lParam is the page record. It
// ties the window to its element and answers that element, which the procedure needs for the later
// calls such as ApiPageNotify.
__declspec(dllexport) UiElement* WINAPI ApiPageInitDialog(HWND page, const PROPSHEETPAGEW* record)
{
    return GuardBoundary(ApiPageInitDialogExportName, static_cast<UiElement*>(nullptr), [&]() -> UiElement* {
        if (!ApiArgument(record != nullptr, ApiPageInitDialogExportName)) return nullptr;
        // The record is the sheet's copy of one this library filled: its link block names the
        // element, which must still be a page of a live context.
        auto* link = reinterpret_cast<const PageSheetLink*>(record->lParam);
        // The link is tested first because its element field is read in the same condition. The
        // live check must come before OnPageInitDialog, which works with the element the record
        // names.
        if (link == nullptr || ApiLiveElement(link->element, ApiPageInitDialogExportName) == nullptr) return nullptr;
        UiElement* element = nullptr;
        // The element counts only when OnPageInitDialog succeeded; on failure the caller gets
        // null, even if something was already written to the variable.
        return Succeeded(OnPageInitDialog(page, record, &element)) ? element : nullptr;
    });
}

__declspec(dllexport) SettingNode* WINAPI ApiFindElementFeature(UiElement* element, const wchar_t* name)
{
    return GuardBoundary(ApiFindElementFeatureExportName, static_cast<SettingNode*>(nullptr), [&]() -> SettingNode* {
        if (!ApiArgument(element != nullptr, ApiFindElementFeatureExportName) ||
            !ApiArgument(name != nullptr, ApiFindElementFeatureExportName))
            return nullptr;
        UiElement* live = ApiLiveElement(element, ApiFindElementFeatureExportName);
        // The search starts from the element, not from the whole context as in ApiFindFeature, so
        // the element decides what the name refers to.
        return live != nullptr ? live->FindElementFeature(name) : nullptr;
    });
}

__declspec(dllexport) PrinterUiContext* WINAPI ApiGetElementContext(UiElement* element)
{
    // The lookup that proves the element live also yields the answer, so the context is found
    // without reading the element at all.
    return GuardBoundary(ApiGetElementContextExportName, static_cast<PrinterUiContext*>(nullptr),
                         [&]() -> PrinterUiContext* {
        if (!ApiArgument(element != nullptr, ApiGetElementContextExportName)) return nullptr;
        // The context whose pages hold the element is the element's own.
        PrinterUiContext* context = FindContextOfElement(element);
        // Called only for the trace line it writes. That the element is not live is already known,
        // which is why its result is thrown away.
        if (context == nullptr) (void)ApiLiveElement(element, ApiGetElementContextExportName);
        return context;
    });
}

__declspec(dllexport) Result WINAPI ApiValidateElement(UiElement* element)
{
    return GuardBoundary(ApiValidateElementExportName, ResultFailure, [&] {
        if (!ApiArgument(element != nullptr, ApiValidateElementExportName)) return ResultFailure;
        UiElement* live = ApiLiveElement(element, ApiValidateElementExportName);
        // The result of ValidateElementFeature is passed back unchanged; ResultFailure can
        // therefore come from the check here or from the validation itself.
        return live != nullptr ? live->ValidateElementFeature() : ResultFailure;
    });
}

__declspec(dllexport) intptr_t WINAPI ApiGetElementUserData(UiElement* element)
{
    return GuardBoundary(ApiGetElementUserDataExportName, static_cast<intptr_t>(0), [&]() -> intptr_t {
        if (!ApiArgument(element != nullptr, ApiGetElementUserDataExportName)) return 0;
        // A refused element arrives as null, and a dynamic_cast of null is null again, so the one
        // test below covers both an element that is not live and one that is not a container.
        auto* container = dynamic_cast<UiContainer*>(ApiLiveElement(element, ApiGetElementUserDataExportName));
        // User data exists on containers only. The 0 given for other elements is also what a
        // container with a stored 0 answers; ApiSetElementUserData, in contrast, reports the
        // difference.
        return container != nullptr ? container->GetContainerUserData() : 0;
    });
}

__declspec(dllexport) Result WINAPI ApiSetElementUserData(UiElement* element, intptr_t value)
{
    return GuardBoundary(ApiSetElementUserDataExportName, ResultFailure, [&] {
        if (!ApiArgument(element != nullptr, ApiSetElementUserDataExportName)) return ResultFailure;
        auto* container = dynamic_cast<UiContainer*>(ApiLiveElement(element, ApiSetElementUserDataExportName));
        // Nothing has been stored at this point: an element that is not a container has no place
        // for the value.
        if (container == nullptr) return ResultFailure;
        container->SetContainerUserData(value);
        return ResultOk;
    });
}

__declspec(dllexport) Result WINAPI ApiGetNotifyCode(const NMHDR* header, int* code)
{
    // Works on the header alone, so it needs no live context or element.
    return GuardBoundary(ApiGetNotifyCodeExportName, ResultFailure, [&] {
        if (!ApiArgument(header != nullptr, ApiGetNotifyCodeExportName) ||
            !ApiArgument(code != nullptr, ApiGetNotifyCodeExportName))
            return ResultFailure;
        *code = static_cast<int>(header->code);
        // The code field of NMHDR is unsigned while the property sheet codes are defined below
        // zero: PSN_SETACTIVE is held as 4294967096 and comes out as -200 after the cast.
        return ResultOk;
    });
}

// The message number and wParam are accepted but not used, so a page procedure can hand over its
// arguments in the order it got them. The header is the lParam of WM_NOTIFY.
__declspec(dllexport) INT_PTR WINAPI ApiPageNotify(UiElement* element, HWND page, UINT, WPARAM, const NMHDR* header)
{
    return GuardBoundary(ApiPageNotifyExportName, static_cast<INT_PTR>(0), [&]() -> INT_PTR {
        if (!ApiArgument(element != nullptr, ApiPageNotifyExportName) ||
            !ApiArgument(header != nullptr, ApiPageNotifyExportName))
            return 0;
        // Only property page elements take notifications. Other elements, even live ones, answer
        // 0, the same as a notification NotifyPage does not forward.
        auto* pageElement = dynamic_cast<PropertyPageElement*>(ApiLiveElement(element, ApiPageNotifyExportName));
        return pageElement != nullptr ? NotifyPage(pageElement, page, header) : 0;
    });
}

// ---- The context ----------------------------------------------------------------------------

__declspec(dllexport) const wchar_t* WINAPI ApiGetPrinterName(PrinterUiContext* context)
{
    return GuardBoundary(ApiGetPrinterNameExportName, static_cast<const wchar_t*>(nullptr), [&]() -> const wchar_t* {
        if (!ApiArgument(context != nullptr, ApiGetPrinterNameExportName)) return nullptr;
        PrinterUiContext* live = ApiLiveContext(context, ApiGetPrinterNameExportName);
        // No copy is made here: the caller reads the text through the context's pointer and must
        // not free it.
        return live != nullptr ? live->GetPrinterName() : nullptr;
    });
}

// size is both input and output: the caller puts the buffer's size in and finds the number left by
// the lookup afterwards.
__declspec(dllexport) Result WINAPI ApiGetComponentFilePath(PrinterUiContext* context, wchar_t* buffer, uint32_t* size, int type)
{
    return GuardBoundary(ApiGetComponentFilePathExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiGetComponentFilePathExportName) ||
            !ApiArgument(buffer != nullptr, ApiGetComponentFilePathExportName) ||
            !ApiArgument(size != nullptr, ApiGetComponentFilePathExportName))
            return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiGetComponentFilePathExportName);
        if (live == nullptr) return ResultFailure;
        // The lookup works with a size_t, which is 8 bytes in a 64-bit build, while the caller
        // supplies only 4. Passing the caller's pointer on directly would overwrite what lies
        // behind it, hence the local copy and the narrowing on the way back.
        size_t inOut = *size;
        Result result = live->GetComponentFilePath(buffer, &inOut, type);
        *size = static_cast<uint32_t>(inOut);
        // The size has been written back by now for failures too, so the caller can look at it
        // whatever the result. Only the refusals above leave it untouched.
        return result;
    });
}

// The value lives in the context, one for all its pages, and is an int. The user data of an
// element is an intptr_t, so in a 64-bit build a pointer fits there but not here.
__declspec(dllexport) Result WINAPI ApiGetUserValue(PrinterUiContext* context, int* value)
{
    return GuardBoundary(ApiGetUserValueExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiGetUserValueExportName) ||
            !ApiArgument(value != nullptr, ApiGetUserValueExportName))
            return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiGetUserValueExportName);
        // On a refusal *value keeps what the caller had in it, so it must not be read unless the
        // result is ResultOk.
        if (live == nullptr) return ResultFailure;
        *value = live->GetUserValue();
        return ResultOk;
    });
}

__declspec(dllexport) Result WINAPI ApiSetUserValue(PrinterUiContext* context, int value)
{
    return GuardBoundary(ApiSetUserValueExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiSetUserValueExportName)) return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiSetUserValueExportName);
        if (live == nullptr) return ResultFailure;
        // Replaces the value that ApiGetUserValue reads; any int is taken, as the number is not
        // looked at here.
        live->SetUserValue(value);
        return ResultOk;
    });
}

__declspec(dllexport) int WINAPI ApiGetContextSettingA(PrinterUiContext* context)
{
    // The setting and the failure share one return value, so a caller compares with ResultFailure
    // before using the number. The cast gives the lambda's paths the same type, int.
    return GuardBoundary(ApiGetContextSettingAExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(context != nullptr, ApiGetContextSettingAExportName)) return static_cast<int>(ResultFailure);
        PrinterUiContext* live = ApiLiveContext(context, ApiGetContextSettingAExportName);
        return live != nullptr ? live->GetContextSettingA() : static_cast<int>(ResultFailure);
    });
}

__declspec(dllexport) int WINAPI ApiGetContextSettingB(PrinterUiContext* context)
{
    return GuardBoundary(ApiGetContextSettingBExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(context != nullptr, ApiGetContextSettingBExportName)) return static_cast<int>(ResultFailure);
        PrinterUiContext* live = ApiLiveContext(context, ApiGetContextSettingBExportName);
        // A refused context answers ResultFailure, not 0, so that it is not read as a setting of
        // 0.
        return live != nullptr ? live->GetContextSettingB() : static_cast<int>(ResultFailure);
    });
}

__declspec(dllexport) int WINAPI ApiGetContextSettingC(PrinterUiContext* context)
{
    return GuardBoundary(ApiGetContextSettingCExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(context != nullptr, ApiGetContextSettingCExportName)) return static_cast<int>(ResultFailure);
        PrinterUiContext* live = ApiLiveContext(context, ApiGetContextSettingCExportName);
        // Follows the same pattern as the two exports above; a change to how refusals are answered
        // belongs in all three.
        return live != nullptr ? live->GetContextSettingC() : static_cast<int>(ResultFailure);
    });
}

// Kind 1 is the change notice without a feature; every other kind applies the settings.
__declspec(dllexport) Result WINAPI ApiSettingsEvent(PrinterUiContext* context, int kind, const wchar_t*)
{
    // The two refusals answer differently: a null context gives 0, a context that is not live
    // gives ResultFailure. The text argument is accepted but not used.
    return GuardBoundary(ApiSettingsEventExportName, static_cast<Result>(0), [&] {
        if (!ApiArgument(context != nullptr, ApiSettingsEventExportName)) return static_cast<Result>(0);
        PrinterUiContext* live = ApiLiveContext(context, ApiSettingsEventExportName);
        if (live == nullptr) return ResultFailure;
        if (kind == ApiSettingsEventChanged) {
            // A null feature tells the context that something changed without saying what. This
            // path does not commit anything, and it answers ResultOk without a result from the
            // notice.
            live->NotifyFeatureChanged(nullptr, 0);
            return ResultOk;
        }
        // No kind is refused: 0, 2 or a negative number all commit, and the caller gets the
        // commit's own result.
        return live->CommitSettings(0);
    });
}

__declspec(dllexport) Result WINAPI ApiGetMeasureUnits(PrinterUiContext* context, int* units)
{
    return GuardBoundary(ApiGetMeasureUnitsExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiGetMeasureUnitsExportName) ||
            !ApiArgument(units != nullptr, ApiGetMeasureUnitsExportName))
            return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiGetMeasureUnitsExportName);
        // Nothing is written for a context that is not live, so the caller's variable keeps its
        // old content.
        if (live == nullptr) return ResultFailure;
        *units = live->GetMeasureUnits();
        return ResultOk;
    });
}

// Only the two systems the pages know are taken; any other number would reach the stored setting.
__declspec(dllexport) Result WINAPI ApiSetMeasureUnits(PrinterUiContext* context, int units)
{
    return GuardBoundary(ApiSetMeasureUnitsExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiSetMeasureUnitsExportName)) return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiSetMeasureUnitsExportName);
        // The number is tested before the cast below, since a cast to an enumeration does not
        // check its value.
        if (live == nullptr || !IsMeasureUnits(units)) return ResultFailure;
        live->SetMeasureUnits(static_cast<MeasureUnits>(units));
        return ResultOk;
    });
}

// Reports the measure system of the locale, separate from the unit ApiGetMeasureUnits answers;
// this API has no export to set it.
__declspec(dllexport) Result WINAPI ApiGetLocaleMeasureSystem(PrinterUiContext* context, int* value)
{
    return GuardBoundary(ApiGetLocaleMeasureSystemExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiGetLocaleMeasureSystemExportName) ||
            !ApiArgument(value != nullptr, ApiGetLocaleMeasureSystemExportName))
            return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiGetLocaleMeasureSystemExportName);
        if (live == nullptr) return ResultFailure;
        *value = live->GetLocaleMeasureSystem();
        return ResultOk;
    });
}

__declspec(dllexport) int WINAPI ApiHasHelpFile(PrinterUiContext* context)
{
    return GuardBoundary(ApiHasHelpFileExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(context != nullptr, ApiHasHelpFileExportName)) return static_cast<int>(ResultFailure);
        PrinterUiContext* live = ApiLiveContext(context, ApiHasHelpFileExportName);
        // The answer has three cases, not two: what HasHelpFile says, or ResultFailure for a
        // refused context. Test for the failure first before using it as yes or no.
        return live != nullptr ? live->HasHelpFile() : static_cast<int>(ResultFailure);
    });
}

__declspec(dllexport) Result WINAPI ApiShowHelpTopic(PrinterUiContext* context, int topic)
{
    return GuardBoundary(ApiShowHelpTopicExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiShowHelpTopicExportName)) return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiShowHelpTopicExportName);
        // The topic number is passed on as it came, and the result is that of ShowHelpTopic.
        return live != nullptr ? live->ShowHelpTopic(topic) : ResultFailure;
    });
}

__declspec(dllexport) Result WINAPI ApiCallEngineEntry22(PrinterUiContext* context, int32_t a, int32_t b, int32_t c)
{
    return GuardBoundary(ApiCallEngineEntry22ExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiCallEngineEntry22ExportName)) return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiCallEngineEntry22ExportName);
        // A refused context, a missing model and a missing engine module all become a null engine
        // here, so one test before the call is enough.
        EngineModule* engine = live != nullptr ? EngineOf(live) : nullptr;
        // The three numbers go to the engine entry in the same order and without a check of their
        // values.
        return engine != nullptr ? engine->CallEngineEntry22(a, b, c) : ResultFailure;
    });
}

__declspec(dllexport) Result WINAPI ApiCallEngineEntry23(PrinterUiContext* context, int32_t a, int32_t b)
{
    return GuardBoundary(ApiCallEngineEntry23ExportName, ResultFailure, [&] {
        if (!ApiArgument(context != nullptr, ApiCallEngineEntry23ExportName)) return ResultFailure;
        PrinterUiContext* live = ApiLiveContext(context, ApiCallEngineEntry23ExportName);
        EngineModule* engine = live != nullptr ? EngineOf(live) : nullptr;
        // Same route as ApiCallEngineEntry22, with two numbers.
        return engine != nullptr ? engine->CallEngineEntry23(a, b) : ResultFailure;
    });
}

// Testing a pointer is this export's job: a null one is its answer, not a fault to report.
__declspec(dllexport) Result WINAPI ApiCheckPointer(const void* pointer)
{
    // Only null is tested; an address that is not null answers ResultOk whether or not it belongs
    // to a live object. With no call made, this export needs neither the guard nor the argument
    // box.
    return pointer != nullptr ? ResultOk : ResultFailure;
}

// ---- Host settings and the device link ------------------------------------------------------

__declspec(dllexport) HostSettings* WINAPI ApiGetHostSettings(PrinterUiContext* context)
{
    // A refusal gives the failure pointer, not null, so a caller that tests only for null would go
    // on with an address that is no object. Both helpers return the same pointer type, so this
    // lambda needs no spelled-out return type.
    return GuardBoundary(ApiGetHostSettingsExportName, ApiFailurePointer<HostSettings>(), [&] {
        if (!ApiArgument(context != nullptr, ApiGetHostSettingsExportName)) return ApiFailurePointer<HostSettings>();
        PrinterUiContext* live = ApiLiveContext(context, ApiGetHostSettingsExportName);
        // What is handed out here is what ApiLiveHostSettings accepts later, for as long as the
        // context is live and still answers the same pointer.
        return live != nullptr ? live->GetHostSettings() : ApiFailurePointer<HostSettings>();
    });
}

__declspec(dllexport) DeviceLink* WINAPI ApiGetDeviceLink(PrinterUiContext* context)
{
    // Answers refusals with the failure pointer in the same way as ApiGetHostSettings.
    return GuardBoundary(ApiGetDeviceLinkExportName, ApiFailurePointer<DeviceLink>(), [&] {
        if (!ApiArgument(context != nullptr, ApiGetDeviceLinkExportName)) return ApiFailurePointer<DeviceLink>();
        PrinterUiContext* live = ApiLiveContext(context, ApiGetDeviceLinkExportName);
        // The exports that take a link compare it with this same GetDeviceLink() answer, so a link
        // kept after its context has gone is refused there.
        return live != nullptr ? live->GetDeviceLink() : ApiFailurePointer<DeviceLink>();
    });
}

__declspec(dllexport) int WINAPI ApiSetHostOptionFlag(HostSettings* settings, int flag)
{
    return GuardBoundary(ApiSetHostOptionFlagExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(settings != nullptr, ApiSetHostOptionFlagExportName)) return static_cast<int>(ResultFailure);
        HostSettings* live = ApiLiveHostSettings(settings, ApiSetHostOptionFlagExportName);
        // The flag is passed on unchanged and the answer of SetHostOptionFlag is returned as an
        // int beside the failure value.
        return live != nullptr ? live->SetHostOptionFlag(flag) : static_cast<int>(ResultFailure);
    });
}

__declspec(dllexport) int WINAPI ApiGetHostOptionFlag(HostSettings* settings)
{
    return GuardBoundary(ApiGetHostOptionFlagExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(settings != nullptr, ApiGetHostOptionFlagExportName)) return static_cast<int>(ResultFailure);
        HostSettings* live = ApiLiveHostSettings(settings, ApiGetHostOptionFlagExportName);
        // ResultFailure means that the settings pointer was refused; other numbers come from the
        // settings themselves.
        return live != nullptr ? live->GetHostOptionFlag() : static_cast<int>(ResultFailure);
    });
}

__declspec(dllexport) int WINAPI ApiIsHostNameResolvable(HostSettings* settings, const wchar_t* name)
{
    return GuardBoundary(ApiIsHostNameResolvableExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(settings != nullptr, ApiIsHostNameResolvableExportName) ||
            !ApiArgument(name != nullptr, ApiIsHostNameResolvableExportName))
            return static_cast<int>(ResultFailure);
        HostSettings* live = ApiLiveHostSettings(settings, ApiIsHostNameResolvableExportName);
        // Only asks about the name and gives back the settings' answer; ApiSetHostName is the call
        // that stores one.
        return live != nullptr ? live->IsHostNameResolvable(name) : static_cast<int>(ResultFailure);
    });
}

__declspec(dllexport) int WINAPI ApiSetHostName(HostSettings* settings, const wchar_t* name)
{
    return GuardBoundary(ApiSetHostNameExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(settings != nullptr, ApiSetHostNameExportName) ||
            !ApiArgument(name != nullptr, ApiSetHostNameExportName))
            return static_cast<int>(ResultFailure);
        HostSettings* live = ApiLiveHostSettings(settings, ApiSetHostNameExportName);
        // Resolving is not tried here first: the name goes straight to SetHostName, and its answer
        // is returned.
        return live != nullptr ? live->SetHostName(name) : static_cast<int>(ResultFailure);
    });
}

// size is the caller's buffer in characters; a buffer larger than a host name needs is taken
// at the size the settings copy into.
__declspec(dllexport) int WINAPI ApiGetHostName(HostSettings* settings, wchar_t* buffer, int size)
{
    return GuardBoundary(ApiGetHostNameExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(settings != nullptr, ApiGetHostNameExportName) ||
            !ApiArgument(buffer != nullptr, ApiGetHostNameExportName))
            return static_cast<int>(ResultFailure);
        HostSettings* live = ApiLiveHostSettings(settings, ApiGetHostNameExportName);
        // A size of 0 or less is refused here, because a negative number would turn into a large
        // positive one in the unsigned cast below.
        if (live == nullptr || size <= 0) return static_cast<int>(ResultFailure);
        // The settings take a 16-bit size, so larger sizes are held at 65535. Without this a
        // buffer of 70000 would be announced as 4464 characters, and one of 65536 as 0. A size of
        // 256 passes unchanged.
        int bounded = size < 0xFFFF ? size : 0xFFFF;
        return live->GetHostName(buffer, static_cast<uint16_t>(bounded));
    });
}

__declspec(dllexport) int WINAPI ApiHasHostName(HostSettings* settings)
{
    return GuardBoundary(ApiHasHostNameExportName, static_cast<int>(ResultFailure), [&] {
        if (!ApiArgument(settings != nullptr, ApiHasHostNameExportName)) return static_cast<int>(ResultFailure);
        HostSettings* live = ApiLiveHostSettings(settings, ApiHasHostNameExportName);
        // A refused pointer answers ResultFailure, which keeps it apart from the settings' own yes
        // or no.
        return live != nullptr ? live->HasHostName() : static_cast<int>(ResultFailure);
    });
}

__declspec(dllexport) Result WINAPI ApiSetLinkHost(DeviceLink* link, const wchar_t* host)
{
    return GuardBoundary(ApiSetLinkHostExportName, ResultFailure, [&] {
        if (!ApiArgument(link != nullptr, ApiSetLinkHostExportName) || !ApiArgument(host != nullptr, ApiSetLinkHostExportName))
            return ResultFailure;
        DeviceLink* live = ApiLiveDeviceLink(link, ApiSetLinkHostExportName);
        // The host is set on the link alone; this export does not touch the name kept in the host
        // settings.
        return live != nullptr ? live->SetLinkHost(host) : ResultFailure;
    });
}

// Runs the query on a link obtained from ApiGetDeviceLink. doneMask is required and is passed on
// directly, so it stays untouched when the link is refused.
__declspec(dllexport) Result WINAPI ApiRunDeviceQuery(DeviceLink* link, int flags, uint16_t* doneMask)
{
    return GuardBoundary(ApiRunDeviceQueryExportName, ResultFailure, [&] {
        if (!ApiArgument(link != nullptr, ApiRunDeviceQueryExportName) ||
            !ApiArgument(doneMask != nullptr, ApiRunDeviceQueryExportName))
            return ResultFailure;
        DeviceLink* live = ApiLiveDeviceLink(link, ApiRunDeviceQueryExportName);
        // Only the low 16 bits of the flags reach the query: 0x10003 is handed on as 0x0003.
        return live != nullptr ? live->RunDeviceQuery(static_cast<uint16_t>(flags), doneMask) : ResultFailure;
    });
}

// ---- Reserved: kept in the table for libraries that look them up; they do nothing -----------

__declspec(dllexport) Result WINAPI ApiReservedEntry1(intptr_t) { return ResultFailure; }
// The unused parameters still matter: under WINAPI a 32-bit x86 function removes its own arguments
// from the stack, so each entry must keep its parameter count or the caller's stack would be off
// after the call.
__declspec(dllexport) Result WINAPI ApiReservedEntry2(intptr_t) { return ResultFailure; }
__declspec(dllexport) Result WINAPI ApiReservedEntry3(intptr_t) { return ResultFailure; }
__declspec(dllexport) Result WINAPI ApiReservedEntry4(intptr_t) { return ResultFailure; }
// Two parameters from here, which is 8 bytes of arguments in a 32-bit build.
__declspec(dllexport) Result WINAPI ApiReservedEntry5(intptr_t, intptr_t) { return ResultFailure; }
__declspec(dllexport) Result WINAPI ApiReservedEntry6(intptr_t, intptr_t) { return ResultFailure; }
// Three parameters, or 12 bytes in a 32-bit build.
__declspec(dllexport) Result WINAPI ApiReservedEntry7(intptr_t, intptr_t, intptr_t) { return ResultFailure; }
__declspec(dllexport) Result WINAPI ApiReservedEntry8(intptr_t, intptr_t, intptr_t) { return ResultFailure; }
// Back to two parameters; the count does not simply grow with the entry's number.
__declspec(dllexport) Result WINAPI ApiReservedEntry9(intptr_t, intptr_t) { return ResultFailure; }

} // extern "C"
