#include "core/HostExports.h"

#include <memory>

#include "core/ContextTexts.h"
#include "core/ExtensionModules.h"
#include "core/LiveContexts.h"
#include "core/PrinterUiContext.h"
#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/GlobalBuffers.h"
#include "base/TraceLog.h"
#include "model/ComponentFiles.h"

namespace {

PrinterUiContext* CreateContext(HMODULE hostModule, void* hostCookie, const wchar_t* printerName,
                                const wchar_t* portText, int settingA, int settingB, int settingC, int settingD)
{
    // A context without a printer could open nothing and would key its registry data on an
    // empty name: refuse it.
    if (!CHECK_ARG(printerName != nullptr)) {
        return nullptr;
    }
    // Held until it is handed out, so that a failure during initialisation frees it and the
    // libraries it has loaded so far.
    std::unique_ptr<PrinterUiContext> context(NewOrNull<PrinterUiContext>());
    if (context == nullptr) {
        return nullptr;
    }
    if (Failed(context->InitPrinterUiContext(hostModule, hostCookie, printerName, portText, settingA, settingB,
                                             settingC, settingD))) {
        return nullptr;
    }
    wchar_t descriptionPath[ComponentPathSize] = {};
    size_t size = ComponentPathSize;
    if (Succeeded(context->GetComponentFilePath(descriptionPath, &size, DescriptionFile))) {
        ExtensionModules* modules = context->GetExtensionModules();
        // The context remembers whether it counted itself a user of the log, so that only its
        // own destroy counts down.
        context->SetHoldsTraceLog(CreateTraceLog(modules != nullptr ? modules->GetResourceLibrary() : nullptr,
                                                 descriptionPath, ComponentPathSize, 0));
    }
    RegisterLiveContext(context.get());
    return context.release();
}

Result DestroyContext(PrinterUiContext* context)
{
    if (context == nullptr) {
        return ResultFailure;
    }
    // From here on the extension API refuses the context, also while it is taken apart. The
    // buffer that the description reads keep from query to query goes with the last context.
    bool lastContext = UnregisterLiveContext(context) == 0;
    // The log goes first; a context that opened none leaves another context's log alone.
    if (context->HoldsTraceLog()) {
        DestroyTraceLog();
        context->SetHoldsTraceLog(false);
    }
    // The context goes whatever the steps before it do: the host will not ask again.
    std::unique_ptr<PrinterUiContext> owned(context);
    int mode = owned->GetContextSettingA();
    if (mode >= 0 && mode < PageSetReducedMode) {
        (void)owned->WriteRunMarker(1);
    }
    (void)owned->ReleaseDeviceLink();
    owned.reset();
    if (lastContext) ReleaseKeptBuffer();
    return ResultOk;
}

} // namespace

extern "C" PrinterUiContext* WINAPI CreatePrinterUiContext(HMODULE hostModule, void* hostCookie, void*,
                                                           const wchar_t* printerName, const wchar_t* portText,
                                                           int settingA, int settingB, int settingC, int settingD)
{
    return GuardBoundary(CreatePrinterUiContextExportName, static_cast<PrinterUiContext*>(nullptr), [&] {
        return CreateContext(hostModule, hostCookie, printerName, portText, settingA, settingB, settingC, settingD);
    });
}

extern "C" Result WINAPI QueryPropertyPages(void*, PrinterUiContext* context, HostPageRecord* pages, int* count)
{
    return GuardBoundary(QueryPropertyPagesExportName, ResultFailure, [&] {
        CHECK_ARG(pages != nullptr);
        CHECK_ARG(count != nullptr);
        if (context == nullptr || pages == nullptr || count == nullptr) {
            return ResultFailure;
        }
        return context->BuildPropertyPages(pages, MaxPropertyPages, count);
    });
}

extern "C" Result WINAPI DestroyPrinterUiContext(void*, PrinterUiContext* context)
{
    return GuardBoundary(DestroyPrinterUiContextExportName, ResultFailure, [&] { return DestroyContext(context); });
}
