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
