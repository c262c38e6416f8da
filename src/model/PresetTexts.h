#pragma once
// Fixed texts of presets: the entry text of the registry form, the lines of the preset text
// file and the messages of refused names. The registry key and value names are in
// RegistryNames.h; the separator and the default word, which other record forms share, in
// ModelNames.h.

#include <cstddef>

// Entry text: the value field, FieldSeparatorText, then DefaultWord or NonDefaultWord.
inline constexpr wchar_t NonDefaultWord[] = L"Changed";
// Both begin with a double quote: that is how the reader tells a literal from an option.
inline constexpr wchar_t LiteralFormat[] = L"\"%ls\"";
inline constexpr wchar_t EmptyLiteralText[] = L"\"\"";
inline constexpr wchar_t LiteralQuoteChar = L'"';
// Option values that name no option.
inline constexpr wchar_t EntryNumberFormat[] = L"%d";
inline constexpr wchar_t EntryNumberScanFormat[] = L"%d";

// Entries are read back only for value names that begin with this character, which every
// feature name does and no other value of a preset key does.
inline constexpr wchar_t PresetEntryNameLead = L'*';

// The preset text file: ANSI lines ending in a single line feed.
inline constexpr char PresetFileHeader[] = "[PrinterUi Preset]";
inline constexpr char PresetFileVersionText[] = "V0200";
inline constexpr char PresetFileOldVersionText[] = "V0100";
inline constexpr char PresetFileLineEnd = '\n';
inline constexpr char PresetFileCarriageReturn = '\r';
inline constexpr char PresetFileSeparator = ' ';
inline constexpr char PresetFileNumberFormat[] = "%d";
inline constexpr char PresetCommentBegin[] = "[Comment]";
inline constexpr char PresetCommentEnd[] = "[End Comment]";
inline constexpr char PresetFileFooter[] = "[End Preset]";
// The version line is exactly these five characters and the line end: six bytes.
inline constexpr size_t PresetFileVersionLength = 5;
static_assert(sizeof(PresetFileVersionText) - 1 == PresetFileVersionLength);
static_assert(sizeof(PresetFileOldVersionText) - 1 == PresetFileVersionLength);

// Old-format files store this feature's value inverted.
inline constexpr char OldFormatDigitZero = '0';
inline constexpr char OldFormatDigitOne = '1';

// Names that cannot become a key of their own below the presets key.
inline constexpr wchar_t PresetNameEmptyText[] = L"A preset needs a name.";
inline constexpr wchar_t PresetNameBackslashText[] = L"A preset name cannot contain a backslash.";
inline constexpr wchar_t PresetNameControlText[] = L"A preset name cannot contain control characters.";
inline constexpr wchar_t PresetNameBlankText[] = L"A preset name cannot be made of blanks only.";
inline constexpr wchar_t PresetNameFirstPrintable = L' ';
inline constexpr wchar_t PresetNameDeleteChar = 0x7F;
inline constexpr wchar_t PresetNameClashText[] =
    L"Another preset has the same name, or one that differs from it only in letter case.";
// The refused name and one of the three texts above.
inline constexpr wchar_t PresetRefusedFormat[] = L"The presets were not stored: \"%ls\". %ls";
inline constexpr size_t PresetRefusalSize = 256;
