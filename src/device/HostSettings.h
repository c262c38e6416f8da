#pragma once
// The device host the user has set for a network printer, and the two host flags, kept in the
// printer's registry store. What the context's device set-up needs of it is here so far.

#include <cstddef>

#include "base/ObjectBase.h"

class PrinterUiContext;
class RegistryStore;

class HostSettings : public ObjectBase {
public:
    static constexpr size_t HostNameSize = 257;  // at most 256 characters
    static constexpr size_t SecondTextSize = 33; // at most 32 characters

    HostSettings(PrinterUiContext* context, RegistryStore* store, void* ownerWindow);

    int LoadHostSettings();
    int HasHostName() const { return hostName_[0] != 0 ? 1 : 0; }
    int GetHostName(wchar_t* buffer, size_t size);

private:
    PrinterUiContext* context_;
    RegistryStore* store_;
    void* ownerWindow_;
    wchar_t hostName_[HostNameSize] = {};
    wchar_t secondText_[SecondTextSize] = {};
};
