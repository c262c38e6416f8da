// The one device query that pages and dialogs start: the stored host name goes to the device
// link, then the link asks the device.

#include "core/PrinterUiContext.h"

#include "device/DeviceLink.h"
#include "device/DeviceRecords.h"
#include "device/HostSettings.h"

namespace {

constexpr uint16_t HostNameSize = 257; // at most 256 characters

} // namespace

int PrinterUiContext::IsPresetDeviceQueryOffered()
{
    return hostSettings_ != nullptr && hostSettings_->GetHostEnabledFlag() != 0 ? 1 : 0;
}

int PrinterUiContext::PushHostAndQuery(int optionListsOnly)
{
    if (deviceLink_ == nullptr || hostSettings_ == nullptr)
        return 0;
    wchar_t host[HostNameSize] = {};
    hostSettings_->GetHostName(host, HostNameSize);
    deviceLink_->SetLinkHost(host);
    uint16_t done = 0;
    deviceLink_->RunDeviceQuery(optionListsOnly == 1 ? QueryOptionLists : QueryPairTable, &done);
    return done;
}
