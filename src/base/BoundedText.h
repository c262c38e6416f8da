#pragma once
// The only ways the library fills a fixed text buffer: each takes the buffer's size in
// characters (or bytes), never writes past it and always terminates, also when it cuts.

#include <cstdarg>
#include <cstddef>

// Copies src (none counts as empty) into dst of dstSize characters; answers the length kept.
size_t CopyText(wchar_t* dst, size_t dstSize, const wchar_t* src);
size_t CopyText(char* dst, size_t dstSize, const char* src);

// Appends src behind the text already in dst; answers the new length.
size_t AppendText(wchar_t* dst, size_t dstSize, const wchar_t* src);
size_t AppendText(char* dst, size_t dstSize, const char* src);

// Formats into dst; a result that does not fit is cut. Answers the length kept.
// Outside text goes in only as an argument (%ls, %hs), never as the format.
size_t FormatText(wchar_t* dst, size_t dstSize, const wchar_t* format, ...);
size_t FormatTextV(wchar_t* dst, size_t dstSize, const wchar_t* format, va_list args);
size_t FormatText(char* dst, size_t dstSize, const char* format, ...);
size_t FormatTextV(char* dst, size_t dstSize, const char* format, va_list args);

// Converts between wide text and the ANSI code page. The result is cut at a character
// boundary when it does not fit and is always terminated; answers the length kept.
size_t WideToAnsi(char* dst, size_t dstSize, const wchar_t* src);
size_t AnsiToWide(wchar_t* dst, size_t dstSize, const char* src);

// Length of a text that may be none.
size_t TextLength(const wchar_t* text);
size_t TextLength(const char* text);

// Case-insensitive and exact comparisons, none-safe: 0 when equal.
int CompareText(const wchar_t* a, const wchar_t* b);
int CompareTextNoCase(const wchar_t* a, const wchar_t* b);
inline bool TextEquals(const wchar_t* a, const wchar_t* b) { return CompareText(a, b) == 0; }
inline bool TextEqualsNoCase(const wchar_t* a, const wchar_t* b) { return CompareTextNoCase(a, b) == 0; }
