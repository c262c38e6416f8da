#pragma once
// The link to a network printer through the driver's communication library. Only the part the
// printer context needs at creation and destruction is here so far: the communication library
// itself is not bound yet, so the link cannot be initialised and every query would fail.

#include <cstddef>

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

class PrinterUiContext;

class DeviceLink : public ObjectBase {
public:
    explicit DeviceLink(PrinterUiContext* context) : context_(context) {}

    // Binds the communication library beside the description file. Not available yet: answers
    // ResultFailure, so the context stops its device set-up there.
    Result InitDeviceLink(const wchar_t* descriptionPath, int settingA, const wchar_t* portText,
                          const wchar_t* queryText1, const wchar_t* queryText2);
    // Frees the communication library when one is loaded; 0.
    Result FreeLinkLibrary();

    PrinterUiContext* GetLinkContext() const { return context_; }

private:
    PrinterUiContext* context_;
};
