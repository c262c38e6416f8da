#pragma once
// Fixed texts of the foundation, each defined once and used under its one name everywhere.

// General words.
inline constexpr wchar_t EmptyText[] = L"";
inline constexpr wchar_t OnLabelText[] = L"On";

// Text files.
