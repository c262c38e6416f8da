#include "device/PushHostAndQuery.h"

#include "device/DeviceLink.h"
#include "device/DeviceRecords.h"
#include "device/HostSettings.h"

int32_t PushHostAndQuery(DeviceLink* link, HostSettings* settings, int optionListsOnly)
{
    if (link == nullptr || settings == nullptr) return 0;
    wchar_t host[HostSettings::HostNameSize] = {};
    settings->GetHostName(host, static_cast<uint16_t>(HostSettings::HostNameSize));
    if (Failed(link->SetLinkHost(host))) return 0;
    uint16_t done = 0;
    (void)link->RunDeviceQuery(optionListsOnly == 1 ? QueryOptionLists : QueryPairTable, &done);
    return done;
}
