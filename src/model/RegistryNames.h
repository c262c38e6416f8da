#pragma once
// Names of the registry keys and values the library keeps, each defined once. The spooler's own
// keys use the platform's paths; everything else lives below the library's own key.

// Numbers kept as text (value names of numbered records, slots and session subkeys too).
inline constexpr wchar_t DecimalNumberFormat[] = L"%d";
inline constexpr wchar_t BackslashText[] = L"\\";

// The spooler's keys under HKEY_LOCAL_MACHINE.
inline constexpr wchar_t LocalPrintersKeyPath[] = L"System\\CurrentControlSet\\Control\\Print\\Printers\\";
// A connected printer: the server (without its leading backslashes), the join text, the name.
inline constexpr wchar_t RemotePrintersKeyPath[] =
    L"System\\CurrentControlSet\\Control\\Print\\Providers\\LanMan Print Services\\Servers\\";
inline constexpr wchar_t RemotePrinterJoinText[] = L"\\Printers\\";
// Drivers of the 32-bit environment, driver version 3.
inline constexpr wchar_t DriversKeyPath[] =
    L"System\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\Version-3\\";

// The library's own keys under HKEY_CURRENT_USER.
inline constexpr wchar_t UserDriversKeyPath[] = L"Software\\PrinterUi\\Drivers";
inline constexpr wchar_t UserPrintersKeyPath[] = L"Software\\PrinterUi\\Printers";
inline constexpr wchar_t PrinterSubkeyName[] = L"Sessions";
// The one key path of a one-key store that lives under HKEY_CURRENT_USER (compared exactly).
inline constexpr wchar_t UserKeyPathText[] = L"Software\\PrinterUi\\User";

// The printer that cannot be opened.
inline constexpr wchar_t PrinterOpenFailedText[] =
    L"The printer could not be opened. Its settings cannot be read or stored.";
inline constexpr wchar_t PrinterOpenFailedCaption[] = L"Printer settings";

// The host's named texts and their copies in the user printer key.
inline constexpr wchar_t HostNameTextName[] = L"DeviceHostName";
inline constexpr wchar_t HostSecondTextName[] = L"DeviceCommunity";
inline constexpr int HostTextFlag = 0;
// Also read from every printer's key under LocalPrintersKeyPath for the printer list.
inline constexpr wchar_t HostNameValueName[] = L"DeviceHostName";
inline constexpr wchar_t HostSecondTextValueName[] = L"DeviceCommunity";
inline constexpr wchar_t HostFlagAValueName[] = L"DeviceLinkEnabled";
inline constexpr wchar_t HostFlagBValueName[] = L"DeviceLinkOption";
// The printer's access text of the one-shot query (REG_SZ in the user printer key); without
// it the driver's default applies.
inline constexpr wchar_t QueryAccessValueName[] = L"DeviceQueryAccess";

// Numbers and lists of the user printer key.
inline constexpr wchar_t SavedNumberValueName[] = L"RunMarker";
inline constexpr wchar_t RowFeatureListValueName[] = L"SummaryRows";
inline constexpr wchar_t RowFeatureListLengthName[] = L"SummaryRowsLength";
inline constexpr wchar_t ItemOrderListValueName[] = L"ItemOrder";
inline constexpr wchar_t ItemOrderListLengthName[] = L"ItemOrderLength";
inline constexpr wchar_t SummaryRowItemName[] = L"SummaryRow";
inline constexpr wchar_t ValueItemName[] = L"Value";

// Records of the one-key and key-and-subkey stores.
inline constexpr wchar_t KeyFlagAValueName[] = L"FlagA";
inline constexpr wchar_t KeyFlagBValueName[] = L"FlagB";
// Applied to one letter, 'A' + n.
inline constexpr wchar_t LetteredValueFormat[] = L"Colour%lc";

// The ring of session slots in the printer subkey.
inline constexpr wchar_t RingCounterValueName[] = L"NextSlot";

// Presets below the user printer key. No name here begins with an asterisk: values of a preset
// key whose names do, are the preset's entries.
inline constexpr wchar_t PresetsKeyName[] = L"Presets";
inline constexpr wchar_t PresetStoreMarkName[] = L"PresetsStored";
inline constexpr wchar_t PresetNumberAName[] = L"NumberA";
inline constexpr wchar_t PresetNumberBName[] = L"NumberB";
inline constexpr wchar_t PresetNumberCName[] = L"NumberC";
inline constexpr wchar_t PresetNumberDName[] = L"NumberD";

// The printer-list export: the file's path is a value of this key under HKEY_LOCAL_MACHINE.
inline constexpr wchar_t PrinterListKeyPath[] = L"Software\\PrinterUi";
inline constexpr wchar_t PrinterListFileValueName[] = L"PrinterListFile";
inline constexpr wchar_t PrinterListJoinText[] = L"\r\n";
inline constexpr wchar_t PrinterListItemName[] = L"PrinterListHost";
