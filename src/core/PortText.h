#pragma once
// The device's host as the printer's port text names it: "\\server\queue" or "host:port".

#include <cstddef>

// Copies the host named by the port text into host (hostSize characters, always terminated);
// answers true when a host was found. Examples: "\\srv\q" gives "srv", "10.0.0.5:9100" gives
// "10.0.0.5"; "LPT1:" (nothing after the colon), "FILE" (no colon) and "a\b:c" (a backslash
// before the colon) give none.
bool ExtractHostFromPort(wchar_t* host, size_t hostSize, const wchar_t* portText);

// Removes leading and trailing blanks (code 32 only); a text of blanks only stays as it is.
void TrimBlanksInPlace(wchar_t* text);

// Where needle starts in the first length characters of haystack, compared without regard
// to case; none for empty texts or no match.
const wchar_t* FindSubstringNoCase(const wchar_t* needle, const wchar_t* haystack, size_t length);
