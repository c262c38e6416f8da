#pragma once
// What the device's pages ask of the driver's extension libraries: the translation of the
// device's information block into feature selections, and the help of the status page. The
// extension modules implement it; the device layer never includes them.

#include <cstddef>
#include <cstdint>

class DeviceExtensions {
public:
    // Non-zero when the customisation library translates the information block itself.
    virtual int HasDeviceTranslation() = 0;
    // One slot's text into a feature key and an option name (DeviceValueTextSize characters
    // each); 1 when the libraries answered.
    virtual int TranslateDeviceValue(const wchar_t* slot, wchar_t* key, wchar_t* option) = 0;
    // One slot's text into arrays of feature keys and option names that the library keeps;
    // non-zero when it answered.
    virtual int TranslateDeviceInfoSlot(const wchar_t* slot, const wchar_t* const** keys,
                                        const wchar_t* const** options, int32_t* count) = 0;
    // The help file and topics of the customisation library; non-zero when it answered.
    virtual int GetExtensionHelpReference(wchar_t* helpFile, size_t helpFileSize, void* data, int32_t count,
                                          int32_t* topic) = 0;

protected:
    ~DeviceExtensions() = default;
};
