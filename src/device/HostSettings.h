#pragma once
// The device host the user has set for a network printer, its second text and the two host
// flags, kept per printer in the registry store; name resolution of the host, and the
// host-address dialog.
//
// A host text is outside input (the port text, the user's entry): it is resolved only when it
// could name a host at all (no blanks or control characters, at most MaxHostNameBytes bytes),
// and the address handed on is always formatted by the system, never a copy of the text.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "device/DeviceTexts.h"

class DeviceContext;
class RegistryStore;

class HostSettings : public ObjectBase {
public:
    static constexpr size_t HostNameSize = 257;   // at most 256 characters
    // The field has room for 32 characters; the setting holds what the device link can pass on.
    static constexpr size_t SecondTextSize = 33;
    static constexpr size_t MaxSecondTextLength = QueryTextMaxLength;
    static constexpr size_t MaxHostNameBytes = 255;
    // A dotted IPv4 address and its terminator.
    static constexpr size_t DottedAddressSize = 16;

    HostSettings(DeviceContext* context, HWND ownerWindow);

    int LoadHostSettings();
    int SaveHostSettings();
    int HasHostName() const { return hostName_[0] != 0 ? 1 : 0; }
    // Re-read from the store, then copied: at most size - 1 characters and a terminator.
    int GetHostName(wchar_t* buffer, uint16_t size);
    int GetHostSecondText(wchar_t* buffer, uint16_t size);
    // A text that does not fit is refused (0) and nothing is stored.
    int SetHostName(const wchar_t* text);
    int SetHostSecondText(const wchar_t* text);

    int GetHostEnabledFlag();
    int SetHostEnabledFlag(int value);
    int GetHostOptionFlag();
    int SetHostOptionFlag(int value);

    // 1 when the text is a dotted address or a name the resolver finds.
    int IsHostNameResolvable(const wchar_t* text);
    // The stored host's address as dotted text into out (outSize bytes, at least
    // DottedAddressSize); 1 when out was filled.
    int ResolveHostToDottedText(char* out, size_t outSize);
    // The printer's access text of the query protocol (narrow, at most 7 characters): its own
    // setting, else the driver's default; 0 when there is none that fits. Never traced.
    int QueryAccessText(char* out, size_t outSize);

    DeviceContext* GetHostContext() const { return context_; }
    // Shows the host-address dialog; its result, or 0 when the driver has no such dialog.
    INT_PTR ShowHostDialog();

private:
    void ReloadHostName();
    void ReloadSecondText();

    DeviceContext* context_;
    HWND ownerWindow_;
    RegistryStore* store_;
    wchar_t hostName_[HostNameSize] = {};
    wchar_t secondText_[SecondTextSize] = {};
};

// The procedure of the host-address dialog (edit 1524, IDOK, IDCANCEL); its parameter is the
// HostSettings.
INT_PTR CALLBACK HostDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
