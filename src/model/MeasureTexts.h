#pragma once
// Texts of the length fields. The decimal separator is fixed, not the locale's: a stored or
// typed length reads the same on every machine.

inline constexpr wchar_t DecimalSeparatorText[] = L".";
// Built with the number of decimals: "%u", the separator, "%0<n>u".
inline constexpr wchar_t DecimalFormatTemplate[] = L"%%u%%ls%%0%du";
inline constexpr wchar_t WholeNumberFormat[] = L"%d";
