#pragma once
// What the settings model asks of its host: values read and written per node, the host's
// named texts and its numbered and coded values. The host bindings (`HostCallbacks`) implement
// it; the settings tree only sees this interface, so its tests give it a recording fake.

#include <cstddef>
#include <cstdint>

#include "base/ResultCodes.h"

class PtrList;
class SettingNode;

class HostLink {
public:
    virtual ~HostLink() = default;

    // Reads the node's current and default value from the host (or the engine) and selects
    // them with the given selection flags.
    virtual Result ReadFeatureFromHost(SettingNode* node, int selectionFlags) = 0;
    // Reads every node of the list, descending into groups.
    virtual Result ReadAllFeatures(PtrList* nodes, int selectionFlags) = 0;
    // Writes the node's value to the host (or the engine); nothing while writes are suspended.
    virtual Result WriteFeatureToHost(SettingNode* node) = 0;

    // The host's named texts (registry-key texts). bufferSize is in characters; the result is
    // always terminated.
    virtual Result HostReadText(const wchar_t* name, wchar_t* buffer, size_t bufferSize, int flag) = 0;
    virtual Result HostWriteText(const wchar_t* name, const wchar_t* text, int flag) = 0;

    // The host's numbered values (settings B and C 0) and coded values (setting C 1 or 2); a
    // request outside its settings fails without reaching the host.
    virtual Result HostGetNumber(int id, int32_t* value, int flag) = 0;
    virtual Result HostSetNumber(int id, int32_t value) = 0;
    virtual Result HostGetCodedNumber(wchar_t code, int32_t* value, int flag) = 0;
};
