#pragma once
// Points the device link at the host the printer's host settings name and runs one device
// query: the option lists, or the pair table.

#include <cstdint>

class DeviceLink;
class HostSettings;

// The mask of the queries that succeeded (DeviceQueryFlags); 0 without a link or settings.
int32_t PushHostAndQuery(DeviceLink* link, HostSettings* settings, int optionListsOnly);
