#pragma once
// Fixed texts of the layout panels.

// Between a caption string and the value it introduces ("Paper: A4").
inline constexpr wchar_t CaptionJoinText[] = L": ";
// Between the parts of the picture panel's last description line.
inline constexpr wchar_t DescriptionPartJoinText[] = L", ";
// An option label's first word ends here: "A5 (148 x 210 mm)" is described as "A5".
inline constexpr wchar_t LabelWordDelimiterText[] = L" (";

// The orientation combo box's entries when the driver has no strings for them.
inline constexpr wchar_t PortraitFallbackText[] = L"Portrait";
inline constexpr wchar_t LandscapeFallbackText[] = L"Landscape";
