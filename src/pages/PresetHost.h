#pragma once
// What the preset manager asks of the printer context beyond what every element asks: whether
// the host settings offer a device query, and that query. The context implements it; the pages
// never include the device layer.

class PresetHost {
public:
    // 1 when the host settings switch the device link on (the manager then offers its query).
    virtual int IsPresetDeviceQueryOffered() = 0;
    // Hands the stored host name to the device link and runs one query (1: the option lists,
    // 0: the pair table); the mask of the queries that succeeded, 0 without a link or settings.
    virtual int PushHostAndQuery(int optionListsOnly) = 0;

protected:
    ~PresetHost() = default;
};
