#include "device/HostSettings.h"

#include <windows.h>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/RegistryStore.h"

HostSettings::HostSettings(PrinterUiContext* context, RegistryStore* store, void* ownerWindow)
    : context_(context), store_(store), ownerWindow_(ownerWindow)
{
    CHECK_ARG(context != nullptr);
    CHECK_ARG(store != nullptr);
    LoadHostSettings();
}

int HostSettings::LoadHostSettings()
{
    if (store_ != nullptr) {
        store_->LoadHostName(hostName_, HostNameSize);
        store_->LoadHostSecondText(secondText_, SecondTextSize);
    }
    return 1;
}

int HostSettings::GetHostName(wchar_t* buffer, size_t size)
{
    if (!CHECK_ARG(buffer != nullptr) || size == 0) {
        return 0;
    }
    if (store_ != nullptr) {
        store_->LoadHostName(hostName_, HostNameSize);
    }
    CopyText(buffer, size, hostName_);
    return 1;
}
