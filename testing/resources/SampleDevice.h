#pragma once
// What the sample printer reports in its information block, and how the sample driver's
// resource library translates each word into an installed option ("feature|option").

inline constexpr wchar_t SampleTrayWord[] = L"TRAY2";
inline constexpr wchar_t SampleFinisherWord[] = L"FINISHER";
inline constexpr wchar_t SampleMemoryWord[] = L"MEM256";
inline constexpr wchar_t SampleTrayTranslation[] = L"*InstalledTray|Installed";
inline constexpr wchar_t SampleFinisherTranslation[] = L"*InstalledFinisher|True";
inline constexpr wchar_t SampleMemoryTranslation[] = L"*InstalledMemory|256MB";
