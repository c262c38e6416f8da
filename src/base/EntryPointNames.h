#pragma once
// The names under which the host and the driver's libraries export their entries, and under
// which this library looks them up (GetProcAddress takes narrow names). The host and the
// driver's libraries must export exactly these, undecorated, with the Windows API calling
// convention; the test doubles include this header so that neither side can drift.

#include <cstddef>

// Out texts of the entries whose argument lists carry no buffer size. The caller's buffer holds
// exactly this many wide characters, terminator included, and is zero-filled before the call;
// the entry writes at most one character less and the terminator. An answer that fills the
// buffer without a terminator is refused as too long.
inline constexpr size_t HostReadTextSize = 257;             // HostReadText
inline constexpr size_t HostNumberedTextSize = 64;          // HostGetNumberedText
inline constexpr size_t EngineNameTextSize = 65;            // EngineNextNameValue: the name
inline constexpr size_t EngineValueTextSize = 513;          // EngineNextNameValue: the value
inline constexpr size_t EngineListTextSize = 256;           // EngineGetList
inline constexpr size_t EnginePageExceptionTextSize = 65536; // EngineReadPageExceptions: the whole text
inline constexpr size_t EngineKeyTextSize = 64;             // EngineGetStatusText, EngineGetDateText
inline constexpr size_t DeviceValueTextSize = 64;           // the device-value entries: key and option each
inline constexpr size_t HelpFileTextSize = 260;             // CustomGetHelpReference: the help file

// Host callbacks, in the order in which they are looked up.
inline constexpr char HostGetValueEntryName[] = "HostGetValue";
inline constexpr char HostSetValueEntryName[] = "HostSetValue";
inline constexpr char HostCommitEntryName[] = "HostCommit";
inline constexpr char HostGetBaseFileNameEntryName[] = "HostGetBaseFileName";
inline constexpr char HostWriteTextEntryName[] = "HostWriteText";
inline constexpr char HostReadTextEntryName[] = "HostReadText";
inline constexpr char HostGetNumberEntryName[] = "HostGetNumber";
inline constexpr char HostSetNumberEntryName[] = "HostSetNumber";
inline constexpr char HostGetNumberedTextEntryName[] = "HostGetNumberedText";
inline constexpr char HostCallNumberEntry4EntryName[] = "HostCallNumberEntry4";
inline constexpr char HostGetCodedNumberEntryName[] = "HostGetCodedNumber";
inline constexpr char HostSetCodedNumberEntryName[] = "HostSetCodedNumber";
inline constexpr char HostCallCodedEntry3EntryName[] = "HostCallCodedEntry3";
inline constexpr char HostCallCodedEntry4EntryName[] = "HostCallCodedEntry4";
inline constexpr char HostSupportsFeatureEntryName[] = "HostSupportsFeature";
inline constexpr char HostGetListOptionCountEntryName[] = "HostGetListOptionCount";
inline constexpr char HostGetListOptionNameEntryName[] = "HostGetListOptionName";
inline constexpr char HostGetListOptionLabelEntryName[] = "HostGetListOptionLabel";
inline constexpr int HostEntryCount = 18;

// The host's font-substitution entries.
inline constexpr char HostFontTableEntryName[] = "HostGetFontTable";
inline constexpr char HostFontMappingEntryName[] = "HostSetFontMapping";
inline constexpr char HostEndFontDialogEntryName[] = "HostEndFontDialog";
inline constexpr char HostResetFontTableEntryName[] = "HostResetFontTable";
// Each name of the host's font tables, and each name handed to the mapping entry, is an array of
// this many wide characters; the host may fill one without a terminator.
inline constexpr size_t HostFontNameSize = 64;

// Resource library, in lookup order.
inline constexpr char ResourceGetResourceIdEntryName[] = "ResourceGetResourceId";
inline constexpr char ResourceGetValue16EntryName[] = "ResourceGetValue16";
inline constexpr char ResourceGetFlagsEntryName[] = "ResourceGetFlags";
inline constexpr char ResourceGetNameListEntryName[] = "ResourceGetNameList";
inline constexpr char ResourcePairEntryEntryName[] = "ResourcePairEntry";
inline constexpr char ResourceGetIconTableEntryName[] = "ResourceGetIconTable";
inline constexpr char ResourceTranslateDeviceValueEntryName[] = "ResourceTranslateDeviceValue";
inline constexpr char ResourceGetIconIdEntryName[] = "ResourceGetIconId";
inline constexpr int ResourceEntryCount = 8;

// Customisation library, in lookup order.
inline constexpr char CustomGetResourceIdEntryName[] = "CustomGetResourceId";
inline constexpr char CustomGetFlagsEntryName[] = "CustomGetFlags";
inline constexpr char CustomGetValue16EntryName[] = "CustomGetValue16";
inline constexpr char CustomGetNameListEntryName[] = "CustomGetNameList";
inline constexpr char CustomGetPanelLayoutEntryName[] = "CustomGetPanelLayout";
inline constexpr char CustomGetIconTableEntryName[] = "CustomGetIconTable";
inline constexpr char CustomTranslateDeviceValueEntryName[] = "CustomTranslateDeviceValue";
inline constexpr char CustomGetIconIdEntryName[] = "CustomGetIconId";
inline constexpr char CustomGetAttributeTableEntryName[] = "CustomGetAttributeTable";
inline constexpr char CustomGetDialogProcEntryName[] = "CustomGetDialogProc";
inline constexpr char CustomInitEntryName[] = "CustomInit";
inline constexpr char CustomAttachEntryName[] = "CustomAttach";
inline constexpr char CustomDetachEntryName[] = "CustomDetach";
inline constexpr char CustomExtendGroupEntryName[] = "CustomExtendGroup";
inline constexpr char CustomPagesBuiltEntryName[] = "CustomPagesBuilt";
inline constexpr char CustomTranslateDeviceSlotEntryName[] = "CustomTranslateDeviceSlot";
inline constexpr char CustomHasDeviceTranslationEntryName[] = "CustomHasDeviceTranslation";
inline constexpr char CustomGetHelpReferenceEntryName[] = "CustomGetHelpReference";
inline constexpr int CustomEntryCount = 18;

// Engine library, in lookup order.
inline constexpr char EngineOpenEntryName[] = "EngineOpen";
inline constexpr char EngineCloseEntryName[] = "EngineClose";
inline constexpr char EngineSetNumberEntryName[] = "EngineSetNumber";
inline constexpr char EngineGetNumberEntryName[] = "EngineGetNumber";
inline constexpr char EngineCommitEntryName[] = "EngineCommit";
inline constexpr char EngineNextNameValueEntryName[] = "EngineNextNameValue";
inline constexpr char EngineSetNamedTextEntryName[] = "EngineSetNamedText";
inline constexpr char EngineSetIdTextEntryName[] = "EngineSetIdText";
inline constexpr char EngineGetListEntryName[] = "EngineGetList";
inline constexpr char EngineWritePageExceptionsEntryName[] = "EngineWritePageExceptions";
inline constexpr char EngineReadPageExceptionsEntryName[] = "EngineReadPageExceptions";
inline constexpr char EngineSavePresetEntryName[] = "EngineSavePreset";
inline constexpr char EngineLoadPresetEntryName[] = "EngineLoadPreset";
inline constexpr char EngineSetStatusTextEntryName[] = "EngineSetStatusText";
inline constexpr char EngineGetStatusTextEntryName[] = "EngineGetStatusText";
inline constexpr char EngineSetDateTextEntryName[] = "EngineSetDateText";
inline constexpr char EngineGetDateTextEntryName[] = "EngineGetDateText";
inline constexpr char EngineGetValueByNameEntryName[] = "EngineGetValueByName";
inline constexpr char EngineSetValueByNameEntryName[] = "EngineSetValueByName";
inline constexpr char EngineCallEntry20EntryName[] = "EngineCallEntry20";
inline constexpr char EngineSetFeatureOptionEntryName[] = "EngineSetFeatureOption";
inline constexpr char EngineCallEntry22EntryName[] = "EngineCallEntry22";
inline constexpr char EngineCallEntry23EntryName[] = "EngineCallEntry23";
inline constexpr int EngineEntryCount = 23;

// Communication library, in lookup order (the pair-table entries are optional).
inline constexpr char CommEntryOpen[] = "CommOpen";
inline constexpr char CommEntryClose[] = "CommClose";
inline constexpr char CommEntryConnect[] = "CommConnect";
inline constexpr char CommEntryDisconnect[] = "CommDisconnect";
inline constexpr char CommEntryBeginOptions[] = "CommBeginOptions";
inline constexpr char CommEntryEndOptions[] = "CommEndOptions";
inline constexpr char CommEntryGetOptionIds[] = "CommGetOptionIds";
inline constexpr char CommEntryFreeOptionIds[] = "CommFreeOptionIds";
inline constexpr char CommEntryGetOptionList[] = "CommGetOptionList";
inline constexpr char CommEntryFreeOptionList[] = "CommFreeOptionList";
inline constexpr char CommEntryGetPairTable[] = "CommGetPairTable";
inline constexpr char CommEntryFreePairTable[] = "CommFreePairTable";
inline constexpr char CommEntryGetDeviceValue[] = "CommGetDeviceValue";
inline constexpr char CommEntryBeginQuery[] = "CommBeginQuery";
inline constexpr char CommEntryEndQuery[] = "CommEndQuery";
inline constexpr char CommEntryGetStatus[] = "CommGetStatus";
inline constexpr char CommEntryFreeStatus[] = "CommFreeStatus";
inline constexpr char CommEntryGetLevels[] = "CommGetLevels";
inline constexpr char CommEntryFreeLevels[] = "CommFreeLevels";
inline constexpr char CommEntryGetInfoBlock[] = "CommGetInfoBlock";
inline constexpr char CommEntryFreeInfoBlock[] = "CommFreeInfoBlock";

// One-shot query library, in lookup order.
inline constexpr char QueryEntryOpen[] = "QueryOpen";
inline constexpr char QueryEntryRequest[] = "QueryRequest";
inline constexpr char QueryEntryClose[] = "QueryClose";
