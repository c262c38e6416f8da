#include "core/HostExports.h"

#include <memory>
#include <new>

#include "core/ContextTexts.h"
#include "core/ExtensionModules.h"
#include "core/PrinterUiContext.h"
#include "base/Assert.h"
#include "base/TraceLog.h"
#include "model/ComponentFiles.h"

extern "C" PrinterUiContext* WINAPI CreatePrinterUiContext(HMODULE hostModule, void* hostCookie, void*,
                                                           const wchar_t* printerName, const wchar_t* portText,
                                                           int settingA, int settingB, int settingC, int settingD)
{
    // A context without a printer could open nothing and would key its registry data on an
    // empty name: refuse it.
    if (!CHECK_ARG(printerName != nullptr)) {
        return nullptr;
    }
    // Held until it is handed out, so that a throw during initialisation frees it and the
    // libraries it has loaded so far.
    std::unique_ptr<PrinterUiContext> context;
    try {
        context.reset(new (std::nothrow) PrinterUiContext());
        if (context == nullptr) {
            return nullptr;
        }
        (void)context->InitPrinterUiContext(hostModule, hostCookie, printerName, portText, settingA, settingB,
                                            settingC, settingD);

        wchar_t descriptionPath[ComponentPathSize] = {};
        size_t size = ComponentPathSize;
        if (Succeeded(context->GetComponentFilePath(descriptionPath, &size, DescriptionFile))) {
            ExtensionModules* modules = context->GetExtensionModules();
            CreateTraceLog(modules != nullptr ? modules->GetResourceLibrary() : nullptr, descriptionPath,
                           ComponentPathSize, 0);
        }
        return context.release();
    } catch (...) {
        return nullptr;
    }
}

extern "C" Result WINAPI QueryPropertyPages(void*, PrinterUiContext* context, HostPageRecord* pages, int* count)
{
    CHECK_ARG(pages != nullptr);
    CHECK_ARG(count != nullptr);
    if (context == nullptr || pages == nullptr || count == nullptr) {
        return ResultFailure;
    }
    try {
        return context->BuildPropertyPages(pages, MaxPropertyPages, count);
    } catch (...) {
        return ResultFailure;
    }
}

extern "C" Result WINAPI DestroyPrinterUiContext(void*, PrinterUiContext* context)
{
    // The log goes first, whatever follows.
    DestroyTraceLog();
    if (context == nullptr) {
        return ResultFailure;
    }
    // The context goes whatever the steps before it do: the host will not ask again.
    Result result = ResultOk;
    try {
        int mode = context->GetContextSettingA();
        if (mode >= 0 && mode < PageSetReducedMode) {
            (void)context->WriteRunMarker(1);
        }
        (void)context->ReleaseDeviceLink();
    } catch (...) {
        result = ResultFailure;
    }
    delete context;
    return result;
}
