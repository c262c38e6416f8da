#pragma once
// Fixed texts and resource ids of the device link, the host settings and the one-shot query,
// each defined once.

#include <windows.h>

// The communication library: the description file's path with this extension.
inline constexpr wchar_t CommLibraryExtension[] = L"cmm";
// The profile switch that points the link at the fixed library in the system folder instead.
inline constexpr wchar_t CommProfileFile[] = L"printerui.ini";
inline constexpr wchar_t CommProfileSection[] = L"DeviceLink";
inline constexpr wchar_t CommProfileKey[] = L"UseSystemLibrary";
inline constexpr wchar_t CommProfileDefault[] = L"no";
inline constexpr wchar_t CommProfileSwitchValue[] = L"yes";
inline constexpr wchar_t CommFixedLibraryName[] = L"PrinterUiComm.dll";
inline constexpr wchar_t CommSwitchNoticeText[] =
    L"The printer's device link uses the communication library of the system folder.";
inline constexpr wchar_t CommSwitchNoticeCaption[] = L"Printer device link";

// The two texts handed to the communication library when the caller gives none. The link holds
// at most QueryTextMaxLength characters of each, and the printer's second text is held to the
// same length.
inline constexpr wchar_t QueryText1Default[] = L"Letter";
inline constexpr wchar_t QueryText2Default[] = L"public";
constexpr size_t QueryTextMaxLength = 31;

// The one-shot query library: this file in the driver's own folder.
inline constexpr wchar_t QueryLibraryName[] = L"PrinterUiQuery.dll";
// The one item asked for, in the query library's form (dotted identifier of the system's
// description).
inline constexpr char QueryItemId[] = "1.3.6.1.2.1.1.1.0";
// The access text of the query protocol: at most this many characters; a longer one is refused.
constexpr size_t QueryAccessTextMaxLength = 7;

// Dialog names of the host-address dialog (setting C 1 or 2, else the second).
inline constexpr wchar_t HostDialogKey1[] = L"HostAddressDialog";
inline constexpr wchar_t HostDialogKey2[] = L"HostAddressDialogPlain";

// Resource strings of the driver's libraries.
constexpr UINT QueryCaptionStringId = 12;
constexpr UINT LinkCaptionStringId = 16;
constexpr UINT QueryLibraryMissingStringId = 12102;
constexpr UINT QueryEntryMissingStringId = 12103;
constexpr UINT DeviceRequestFailedStringId = 12104;
constexpr UINT DeviceOpenFailedStringId = 12105;
// The default of the printer's access text when the printer has none of its own.
constexpr UINT QueryAccessDefaultStringId = 12106;
constexpr UINT HostUnresolvedStringId = 9511;
constexpr UINT HostUnresolvedCaptionStringId = 9512;

// Controls of the host-address dialog.
constexpr int HostNameEditId = 1524;

// The once notice: its dialog name, and the one notice of the table (after a successful test of
// the network host) with the value under which the user's "do not show again" is kept.
inline constexpr wchar_t OnceNoticeDialogName[] = L"OnceNotice";
constexpr int NetworkTestNoticeId = 0;
inline constexpr wchar_t NetworkTestNoticeValueName[] = L"HideNetworkTestNotice";

// The description's attribute that, with this value (letter case ignored), keeps the network
// panel's test button disabled.
inline constexpr wchar_t TestButtonAttributeName[] = L"NetworkTestButton";
inline constexpr wchar_t TestButtonOffValue[] = L"False";

// The status page: how levels are shown as numbers, and the description's attributes that,
// with the value OnWord (letter case kept), hide the level list or show levels as words.
inline constexpr wchar_t LevelNumberFormat[] = L"%d";
inline constexpr wchar_t LevelListHiddenAttributeName[] = L"StatusLevelListHidden";
inline constexpr wchar_t LevelWordsAttributeName[] = L"StatusLevelWords";

// The device page: the dialog name of its device panel, the name and label of the anchor node
// of its extra panel (the extra panel's dialog name too: the network panel), the attribute that
// with the value OnWord (letter case kept) hides its defaults button, and its help topic.
inline constexpr wchar_t DevicePanelKey[] = L"DeviceOptionsPanel";
inline constexpr wchar_t DeviceExtraNodeName[] = L"NetworkPanel";
inline constexpr wchar_t DeviceResetHiddenAttributeName[] = L"DeviceDefaultsHidden";
constexpr int DevicePageHelpTopic = 5009;
// The component file whose presence gives the device page its extra panel.
constexpr int DeviceExtraComponentType = 17;

// The status page's key in the library's dialog tables (its group's name). The device page is
// found under the device group's name, PageSetTwoGroupName.
inline constexpr wchar_t StatusPageKey[] = L"Status";
