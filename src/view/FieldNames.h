#pragma once
// Fixed texts and window ids of the text and number fields, each defined once. The tag words
// come from the description file; no tag word may occur inside another, since tags are found
// by substring.

#include "model/ModelNames.h"

// Tags of text features that choose the edit's style and input filter.
inline constexpr wchar_t DigitsTag[] = L"digits";
inline constexpr wchar_t LettersTag[] = L"letters";
inline constexpr wchar_t FreeTextTag[] = L"freetext";
// Tag of number features whose value is shown with leading zeros up to the maximum's length.
inline constexpr wchar_t ZeroPadTag[] = L"zeropad";

// The text feature whose commas are removed as they are typed: its text is stored as one
// field of a comma-separated engine text.
inline constexpr wchar_t NoCommaFeatureName[] = L"*JobAccount";

// How number fields write values and their range. The padding is written in front of the
// value: PaddedNumberFormat takes the padding and the value, PaddedRangeLabelFormat the prefix
// with the padding behind it, then the minimum and the maximum.
inline constexpr wchar_t NumberFieldFormat[] = L"%d";
inline constexpr wchar_t PaddedNumberFormat[] = L"%ls%d";
inline constexpr wchar_t RangeLabelFormat[] = L"(%d - %d)";
inline constexpr wchar_t RangeLabelPrefixText[] = L"(";
inline constexpr wchar_t PaddedRangeLabelFormat[] = L"%ls%d - %d)";

// Window ids of the fields' controls.
inline constexpr int FieldEditWindowId = 10008;
inline constexpr int FieldLabelWindowId = 10009;
inline constexpr int FieldUpDownWindowId = 10010;
inline constexpr int FieldRangeLabelWindowId = 10011;
