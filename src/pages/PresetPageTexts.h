#pragma once
// Fixed texts of the preset selector and its dialogs, each defined once.

#include <cstddef>

// Keys under which the driver's libraries and the built-in dialogs offer the two dialogs.
inline constexpr wchar_t PresetManagerKey[] = L"PresetManager";
inline constexpr wchar_t PresetNameDialogKey[] = L"PresetName";
// Replaces the extension of the description file's name: the seed file beside it.
inline constexpr wchar_t PresetSeedSuffix[] = L".pst";
// The file dialogs of import and export.
inline constexpr wchar_t PresetFilterFallback[] = L"Preset files";
inline constexpr wchar_t PresetFilePattern[] = L"*.pst";
inline constexpr wchar_t AllFilesFallback[] = L"All files";
inline constexpr wchar_t AllFilesPattern[] = L"*.*";
inline constexpr wchar_t PresetDefaultExtension[] = L"pst";
inline constexpr wchar_t ImportTitleFallback[] = L"Import presets";
inline constexpr wchar_t ExportTitleFallback[] = L"Export presets";
inline constexpr wchar_t ExportTitleJoinText[] = L": ";
inline constexpr wchar_t NameDialogTitleFallback[] = L"Preset name";
// Where a message string takes its one argument; "%%" stands for a percent sign.
inline constexpr wchar_t MessageArgumentText[] = L"%s";
inline constexpr wchar_t MessageWideArgumentText[] = L"%ls";
inline constexpr wchar_t MessagePercentText[] = L"%%";

// Lengths of the name dialog: the edit takes 32 characters, the shown name at most 31.
constexpr int PresetNameEditLimit = 32;
constexpr int PresetNameShownSize = 32;
constexpr int PresetNameReadSize = 66;
// File dialogs: the file name buffer, the filter buffer and each filter name.
constexpr size_t PresetPathSize = 260;
constexpr size_t PresetFilterSize = 128;
constexpr size_t PresetFilterNameSize = 64;
constexpr size_t PresetTitleSize = 128;
// Icons beside an item's text, and where the text starts.
constexpr int PresetItemTextIndent = 16;
constexpr int PresetItemTextGap = 2;
