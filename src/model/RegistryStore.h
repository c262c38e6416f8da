#pragma once
// Everything the library stores per printer, per driver and per user outside the host.
//
// The printer form opens the printer through the spooler, keeps its printer and driver
// information, and opens five keys built from them:
//
//   P0  HKLM  LocalPrintersKeyPath + printer name (backslashes as commas)      opened
//   P1  HKLM  DriversKeyPath + driver name                                     opened
//   P2  HKCU  UserDriversKeyPath \ driver name                                 created
//   P3  HKCU  UserPrintersKeyPath \ printer name (backslashes as commas)       created
//   P4  HKCU  P3 \ PrinterSubkeyName                                           created
//
// The one-key and key-and-subkey forms (RegistryStoreForKey, RegistryStoreForSubkey) open one
// arbitrary key for numbered records, two flags and lettered texts.
//
// Whatever could not be opened stays none, and every operation that needs it answers
// ResultFailure: a store is always safe to call. Values read from the registry are outside
// input: their type and real size are checked and texts are always terminated.

#include <windows.h>
#include <winspool.h>

#include <cstddef>

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"

class HostLink;
class Preset;
class PresetEngine;
class PresetSelector;
class PtrList;
class SettingNode;

enum RegistryKeyPathKind : int {
    PrinterKeyPath = 0,     // P0
    DriverKeyPath = 1,      // P1
    UserDriverKeyPath = 2,  // P2
    UserPrinterKeyPath = 3, // P3
    PrinterSubkeyPath = 4,  // P4
    KeyPathCount = 5,
};

// GetUserKey kinds.
enum RegistryUserKeyKind : int {
    UserDriverKeyKind = 0,
    UserPrinterKeyKind = 1,
    PrinterSubkeyKind = 2,
};

class RegistryStore : public ObjectBase {
public:
    // Registry paths go up to 255 characters a key name; a path that does not fit is refused.
    static constexpr size_t KeyPathSize = 512;
    // Printer names keep their full length: a shortened name would open another printer.
    static constexpr size_t PrinterNameSize = 260;
    // Numbers as text: at most 9 characters.
    static constexpr size_t NumberTextSize = 10;
    // A numbered record holds at most 912 bytes, a lettered text 64 bytes (terminator included).
    static constexpr size_t NumberedRecordSize = 456;
    static constexpr size_t RecordNameSize = 64;
    static constexpr size_t LetteredTextSize = 32;
    static constexpr int RingSlotCount = 21;

    RegistryStore();
    ~RegistryStore() override;

    // Printer form.
    Result OpenRegistryStore(const wchar_t* printerName, HostLink* host);
    Result BuildKeyPaths();
    Result OpenSettingsKeys();
    // The five paths from a printer's level-2 information and a driver name; answers
    // ResultFailure (and empty paths) when one does not fit.
    static Result BuildKeyPathsFrom(const PRINTER_INFO_2W& printer, wchar_t (*paths)[KeyPathSize]);

    // One-key forms (short-lived; the caller deletes them).
    static RegistryStore* RegistryStoreForKey(const wchar_t* keyPath);
    static RegistryStore* RegistryStoreForSubkey(const wchar_t* keyPath, const wchar_t* subpath);
    // A one-key store of HKEY_LOCAL_MACHINE opened for reading only, and never created: what an
    // administrator provides for every user is read, not written, from the user's side.
    static RegistryStore* RegistryStoreForMachineKey(const wchar_t* keyPath);

    // Information.
    const PRINTER_INFO_2W* GetPrinterInfo() const { return printerInfo_; }
    const DRIVER_INFO_3W* GetDriverInfo() const { return driverInfo_; }
    const wchar_t* GetKeyPath(RegistryKeyPathKind kind) const;
    const wchar_t* GetPrinterName() const { return printerName_; }
    Result GetDataFileName(wchar_t* buffer, size_t bufferSize) const;
    Result GetConfigFileName(wchar_t* buffer, size_t bufferSize) const;
    // The driver's configuration file with its whole path, as the spooler keeps it; a failure
    // (and an empty buffer) without one or when it does not fit.
    Result GetConfigFilePath(wchar_t* buffer, size_t bufferSize) const;
    Result GetDriverNamePart(wchar_t* buffer, size_t bufferSize) const;
    Result GetUserKey(HKEY* key, int kind) const;

    // Host values: the host's named texts and their copies in the user printer key.
    Result LoadHostName(wchar_t* buffer, size_t bufferSize);
    Result ReadHostNameValue(wchar_t* buffer, size_t bufferSize);
    Result LoadHostSecondText(wchar_t* buffer, size_t bufferSize);
    Result ReadHostSecondTextValue(wchar_t* buffer, size_t bufferSize);
    Result StoreHostName(const wchar_t* text);
    Result WriteHostNameValue(const wchar_t* text);
    Result StoreHostSecondText(const wchar_t* text);
    Result WriteHostSecondTextValue(const wchar_t* text);
    Result ReadHostFlagA(DWORD* value);
    Result WriteHostFlagA(DWORD value);
    Result ReadHostFlagB(DWORD* value);
    Result WriteHostFlagB(DWORD value);

    // Numbers and lists of the user printer key.
    Result ReadNumberText(const wchar_t* valueName, int* number);
    Result WriteNumberText(const wchar_t* valueName, int number);
    int ReadSavedNumber();
    Result WriteSavedNumber(int number);
    Result ReadRowFeatureList(PtrList* list);
    Result WriteRowFeatureList(const PtrList* list);
    Result ReadItemOrderList(PtrList* list);
    Result WriteItemOrderList(const PtrList* list);

    // Numbered records and flags of the one-key form.
    Result WriteNumberedRecord(int number, const wchar_t* text);
    Result ReadNextNumberedRecord(int* number, wchar_t* data, size_t dataSize);
    Result DeleteNumberedRecord(int number);
    int ReadKeyFlagA();
    Result WriteKeyFlagA(int flag);
    int ReadKeyFlagB();
    Result WriteKeyFlagB(int flag);

    // Lettered texts of the key-and-subkey form; n counts from 0 ('A').
    Result WriteLetteredText(int n, const wchar_t* text);
    Result ReadLetteredText(int n, wchar_t* buffer, size_t bufferSize);

    // Presets of the printer form: one subkey per preset below PresetsKeyName of the user
    // printer key. Entries are formatted and parsed against root; engine (may be none) keeps
    // the comments.
    static constexpr size_t PresetSubkeyNameSize = 65;
    static constexpr DWORD PresetValueNameSize = 129;
    static constexpr DWORD PresetValueDataSize = 1050; // bytes
    Result OpenPresetKey(HKEY* key);
    int PresetStoreMarked();
    Result MarkPresetStore();
    static Result SavePresetToKey(SettingNode* root, Preset* preset, HKEY presetsKey, PresetEngine* engine);
    static Result LoadPresetFromKey(SettingNode* root, HKEY presetsKey, const wchar_t* subkeyName, Preset** out,
                                    PresetEngine* engine);
    Result DeleteAllSubkeys();
    Result SaveAllPresets(PresetSelector* selector);
    Result LoadAllPresets(PresetSelector* selector);

    // The ring of session slots and the numbered session subkeys of the printer subkey.
    Result StoreValueInRing(DWORD value, int* slot);
    Result CopyNumberedSubkey(int destinationNumber, int sourceNumber);
    static Result CopyRegistryTree(HKEY destination, HKEY source);
    static Result CopyRegistryValues(HKEY destination, HKEY source);

    // Writes the device host names of every local printer to the printer-list file.
    void ExportPrinterList();

    // Value primitives. Texts: REG_SZ only, at most bufferSize - 1 characters, always
    // terminated; a longer value fails. Lists: REG_MULTI_SZ, the items and the final zero
    // within bufferSize characters.
    static Result QueryStringValue(HKEY key, const wchar_t* name, wchar_t* buffer, size_t bufferSize);
    static Result QueryMultiStringValue(HKEY key, const wchar_t* name, wchar_t* buffer, size_t bufferSize);
    static Result QueryDwordValue(HKEY key, const wchar_t* name, DWORD* value);
    static Result SetStringValue(HKEY key, const wchar_t* name, const wchar_t* text);
    static Result SetDwordValue(HKEY key, const wchar_t* name, DWORD value);
    static void CloseRegistryKey(HKEY& key);
    static void BackslashesToCommas(wchar_t* text);

private:
    Result OpenPrinterInformation();
    Result ReadList(const wchar_t* valueName, const wchar_t* lengthName, const wchar_t* itemName, PtrList* list);
    Result WriteList(const wchar_t* valueName, const wchar_t* lengthName, const PtrList* list);
    Result OpenSingleKey(const wchar_t* keyPath);
    int ReadKeyFlag(const wchar_t* name, int noSubkeyAnswer);
    Result WriteKeyFlag(const wchar_t* name, int flag);

    DRIVER_INFO_3W* driverInfo_ = nullptr;
    PRINTER_INFO_2W* printerInfo_ = nullptr;
    HANDLE printer_ = nullptr;
    wchar_t keyPaths_[KeyPathCount][KeyPathSize] = {};
    HostLink* host_ = nullptr;
    wchar_t printerName_[PrinterNameSize] = {};
    HKEY printerKey_ = nullptr;
    HKEY driverKey_ = nullptr;
    HKEY userDriverKey_ = nullptr;
    HKEY userPrinterKey_ = nullptr;
    HKEY printerSubkey_ = nullptr;
    HKEY singleKey_ = nullptr;
    HKEY subkeyKey_ = nullptr;
    DWORD recordCursor_ = 0;
};
