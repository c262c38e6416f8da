#pragma once
// Fixed texts and numbers of the font page and the font substitution dialog, each defined once.

#include <cstddef>

// A description attribute of this name chooses what the defaults button gives the font choice:
// none gives choice 0, OnWord (any case) choice 1 and every other value keeps the choice.
inline constexpr wchar_t FontDefaultAttributeName[] = L"FontDefault";
// The nine characters drawn as a font's sample.
inline constexpr wchar_t FontSampleText[] = L"AaBbYyZz1";
constexpr int FontSampleLength = 9;
static_assert(sizeof FontSampleText / sizeof FontSampleText[0] == FontSampleLength + 1);
constexpr int FontSampleHeight = 20; // pixels
constexpr int FontListTabStop = 98;  // dialog units

// Fallbacks when the page's module lacks the strings.
inline constexpr wchar_t NoSubstituteFallbackText[] = L"(none)";
inline constexpr wchar_t ResetTableFallbackText[] = L"Reset every font to its default substitute?";
inline constexpr wchar_t ResetTableCaptionFallbackText[] = L"Font substitution";

constexpr int FontPageHelpTopic = 104;
constexpr int FontSubstitutionHelpTopic = 384;
// The most fonts and device fonts a table may hold for the dialog to show it.
constexpr int MaxFontTableEntries = 1000;
constexpr size_t FontRowTextSize = 800;
