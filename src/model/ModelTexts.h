#pragma once
// Messages and formats of the settings model. Message texts are fallbacks for the string
// resources of the driver's libraries.

inline constexpr wchar_t NumberFormat[] = L"%d";
inline constexpr wchar_t NumberScanFormat[] = L"%d";

inline constexpr wchar_t UnresolvableConflictText[] = L"This setting conflicts with other settings and cannot be chosen.";
inline constexpr wchar_t UnresolvableConflictCaption[] = L"Conflict";

// Out-of-range message: string 55, the feature's label, string 57, the minimum, string 56, the
// maximum.
inline constexpr int RangeLeadStringId = 55;
inline constexpr int RangeAndStringId = 56;
inline constexpr int RangeBetweenStringId = 57;
inline constexpr int RangeCaptionStringId = 54;
inline constexpr wchar_t RangeMessageFormat[] = L"%ls %ls %ls %d %ls %d.";
inline constexpr wchar_t RangeFallbackText1[] = L"must lie between";
inline constexpr wchar_t RangeFallbackText2[] = L"and";
inline constexpr wchar_t RangeFallbackText3[] = L"The value of";
inline constexpr wchar_t ErrorCaptionText[] = L"Error";
