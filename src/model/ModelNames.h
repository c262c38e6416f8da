#pragma once
// Fixed names by which the settings model finds features, options, groups and tags. The
// description files, the pages and the driver's libraries use the same texts. Every feature
// name begins with '*' (presets read back only entries whose names do).

// Tags.
inline constexpr wchar_t TagSeparatorText[] = L",";
inline constexpr wchar_t TextLengthTag[] = L"minlen";

// Key texts that decide the kind of a top-level group.
inline constexpr wchar_t GroupKindTextA[] = L"kindA";
inline constexpr wchar_t GroupKindTextB[] = L"kindB";

// Option words of the on/off features.
inline constexpr wchar_t OnWord[] = L"True";
inline constexpr wchar_t OffWord[] = L"False";

// Features.
inline constexpr wchar_t PaperSizeFeatureName[] = L"*PageSize";
inline constexpr wchar_t CountFeatureName[] = L"*Copies";
inline constexpr wchar_t OrientationFeatureName[] = L"*Orientation";
inline constexpr wchar_t PageExceptionFeatureName[] = L"*PageExceptions";
inline constexpr wchar_t ValueMapSourceFeatureName[] = L"*BindingEdge";
inline constexpr wchar_t ValueMapTargetFeatureName[] = L"*Duplex";
inline constexpr wchar_t OptionNameTargetFeatureName[] = L"*OrientationRotate";

// Custom paper sizes: three indexed options and one plain one, named from the stem.
inline constexpr wchar_t CustomSizeStemText[] = L"Custom";
inline constexpr wchar_t IndexedSizeNameFormat[] = L"%ls%d";
inline constexpr wchar_t PlainSizeNameFormat[] = L"%ls";

// Separators of the library's one-line records (page exceptions, presets, conflict lists,
// watermarks); each is one character.
inline constexpr wchar_t ListSeparatorText[] = L"\t";
inline constexpr wchar_t FieldSeparatorText[] = L",";

// Option names of the two-way switch features; the first character is the switch's digit.
inline constexpr wchar_t SwitchOption0Name[] = L"0";
inline constexpr wchar_t SwitchOption1Name[] = L"1";
