#pragma once
// Fixed texts of the foundation, each defined once and used under its one name everywhere.

// General words.
inline constexpr wchar_t EmptyText[] = L"";
inline constexpr wchar_t OnLabelText[] = L"On";
inline constexpr wchar_t OffLabelText[] = L"Off";

// Trace log. Formats, labels and extensions are narrow: the log's lines and paths are
// built in the ANSI code page.
inline constexpr char TraceLocationFormat[] = "%s(%d)";            // source file, line
inline constexpr char TraceErrorFormat[] = "error 0x%08X at %s(%d): "; // code, source file, line
inline constexpr char TraceLevelLabel0[] = " detail";
inline constexpr char TraceLevelLabel1[] = " info";
inline constexpr char TraceLevelLabel2[] = " warning";
inline constexpr char TraceLevelLabel3[] = " error";
inline constexpr char TraceSeparatorText[] = ": ";
inline constexpr char TraceSettingsExtension[] = ".ini";
inline constexpr char TraceLogExtension[] = ".log";
inline constexpr char TraceLogExtension1[] = "_1.log";
inline constexpr char TraceLogExtension2[] = "_2.log";
inline constexpr wchar_t TraceSettingsSection[] = L"Trace";
inline constexpr wchar_t TraceWindowKey[] = L"Window";
inline constexpr wchar_t TraceFileKey[] = L"File";
inline constexpr wchar_t TraceLevelKey[] = L"Level";
inline constexpr wchar_t TraceLevelDefaultText[] = L"Error";
inline constexpr wchar_t TraceLevelName0[] = L"Detail";
inline constexpr wchar_t TraceLevelName1[] = L"Info";
inline constexpr wchar_t TraceLevelName2[] = L"Warning";
inline constexpr wchar_t TraceWindowClassName[] = L"LISTBOX";
inline constexpr wchar_t TraceWindowTitle[] = L"Printer UI trace";
inline constexpr wchar_t MessageFallbackText[] = L"The operation could not be completed.";
inline constexpr wchar_t CaptionFallbackText[] = L"Printer settings";

// Text files.
inline constexpr wchar_t QuoteCharText[] = L"\"";

// Driver libraries.
inline constexpr wchar_t ResourceLibraryMissingText[] =
    L"The printer driver's resource library could not be loaded. Reinstall the printer driver.";
