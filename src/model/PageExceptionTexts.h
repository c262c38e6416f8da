#pragma once
// Fixed texts of the page-exception list: the description entries that choose its form and the
// separators of the text the engine keeps. The reader splits what the writer joins, so every
// separator is one character and none of them can occur in a page range.

// Description-tree elements and their entries.
inline constexpr wchar_t ListModeElementName[] = L"PageExceptions";
inline constexpr wchar_t ConflictCheckElementName[] = L"PageExceptionCheck";
inline constexpr wchar_t ListHeaderElementName[] = L"PageExceptionHeader";
inline constexpr wchar_t HeaderSwitchElementName[] = L"PageExceptionHeaderSwitch";
inline constexpr wchar_t EnabledPropertyText[] = L"enabled";
inline constexpr wchar_t ListModePairKey[] = L"mode";
inline constexpr wchar_t ListModePairValue[] = L"list";

// Description attributes.
inline constexpr wchar_t PageExceptionStyleAttributeName[] = L"PageExceptionStyle";
inline constexpr wchar_t StyleNoOnOffValue[] = L"noonoff";
inline constexpr wchar_t StylePaperFieldsValue[] = L"paper";
inline constexpr wchar_t StyleHeaderValue[] = L"header";
inline constexpr wchar_t PageValueFeatureAttributeName[] = L"PageValueFeature";
// Attribute whose value names the first value feature outside list mode (feature B).
inline constexpr wchar_t PaperPageFeatureBName[] = L"PaperPageFeature";
// The second value feature of the paper form (feature A).
inline constexpr wchar_t PaperPageFeatureAName[] = L"*InputSlot";

// Features whose values each range of the list carries in list mode.
inline constexpr wchar_t PageExceptionFeatureTag[] = L"pagevalue";

// The engine's text: records of a range part and a value part.
inline constexpr wchar_t DefaultPagesMarker[] = L"*";
inline constexpr wchar_t PageRangeEndText[] = L":";
inline constexpr wchar_t PageRecordEndText[] = L";";
inline constexpr wchar_t ListHeaderPrefixText[] = L"#";
inline constexpr wchar_t ListHeaderSwitchPrefixText[] = L"!";
inline constexpr wchar_t FeatureOptionPairFormat[] = L"%ls%ls%ls"; // feature, BackslashText, option
inline constexpr wchar_t HeaderFlagFormat[] = L"%ls%lc";           // FieldSeparatorText, flag
inline constexpr wchar_t PageModeWordA[] = L"single";
inline constexpr wchar_t PageModeWordB[] = L"double";
inline constexpr wchar_t PageModeWordC[] = L"none";

// How the editor writes a normalised range item.
inline constexpr wchar_t FormatSingle[] = L"%d";
inline constexpr wchar_t FormatSingleMarkA[] = L"^%d";
inline constexpr wchar_t FormatSingleMarkB[] = L"%d^";
inline constexpr wchar_t FormatPageSpan[] = L"%d-%d";
