#pragma once
// Names that a description file may use (features, options, groups, tags and keywords) are
// ASCII. They compare ignoring the case of the letters A to Z and nothing else: every other
// character compares by its code. The answer is the same under every locale and costs a few
// instructions a character, where the locale's comparison builds sort keys; a load compares
// names hundreds of thousands of times. Texts a user types (preset names, labels) keep the
// locale's comparison of BoundedText.h.

#include <cstddef>

// The character as it compares: A to Z as a to z.
constexpr wchar_t FoldNameChar(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Negative, 0 or positive as a sorts before, with or after b; none counts as empty.
int CompareNameNoCase(const wchar_t* a, const wchar_t* b);
inline bool NameEqualsNoCase(const wchar_t* a, const wchar_t* b) { return CompareNameNoCase(a, b) == 0; }
// Whether the text holds the word anywhere; an empty word is in no text.
bool NameContainsNoCase(const wchar_t* text, const wchar_t* word);
