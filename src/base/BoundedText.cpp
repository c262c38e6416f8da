/*
 * Copies, appends, formats and converts text into buffers of a fixed size, cutting what doesn't
 * fit. Sizes count elements of the destination, terminator included, and the writing functions
 * return the length now in the buffer without it. A null or zero-sized destination is left
 * untouched and answers 0; otherwise the result ends in a terminator. Copy and append share one
 * template for both character types, while the variadic formatters hand their arguments to the
 * va_list forms.
 */
#include "base/BoundedText.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cstring>

namespace {

// Writes from index start, which must be below dstSize because the terminator is stored even when
// nothing is copied. The result counts the text before start too. With dstSize 4, start 0 and
// "abcdef", three characters are copied, dst[3] becomes 0 and 3 is returned.
template <class Char>
size_t CopyBounded(Char* dst, size_t dstSize, const Char* src, size_t start)
{
    if (dst == nullptr || dstSize == 0) {
        return 0;
    }
    size_t n = start;
    if (src != nullptr) {
        while (n + 1 < dstSize && *src != 0) {
            dst[n++] = *src++;
        }
    }
    dst[n] = 0;
    return n;
}

template <class Char>
size_t LengthBounded(const Char* text, size_t limit)
{
    // The limit is tested before the read, so text[limit] is never touched.
    size_t n = 0;
    while (n < limit && text[n] != 0) {
        ++n;
    }
    return n;
}

} // namespace

size_t CopyText(wchar_t* dst, size_t dstSize, const wchar_t* src) { return CopyBounded(dst, dstSize, src, 0); }
size_t CopyText(char* dst, size_t dstSize, const char* src) { return CopyBounded(dst, dstSize, src, 0); }

size_t AppendText(wchar_t* dst, size_t dstSize, const wchar_t* src)
{
    if (dst == nullptr || dstSize == 0) {
        return 0;
    }
    // Searching one short of the size keeps start at dstSize - 1 at most, so a buffer without a
    // terminator still gets one in its last element.
    size_t start = LengthBounded(dst, dstSize - 1);
    return CopyBounded(dst, dstSize, src, start);
}

size_t AppendText(char* dst, size_t dstSize, const char* src)
{
    if (dst == nullptr || dstSize == 0) {
        return 0;
    }
    size_t start = LengthBounded(dst, dstSize - 1);
    return CopyBounded(dst, dstSize, src, start);
}

size_t FormatTextV(wchar_t* dst, size_t dstSize, const wchar_t* format, va_list args)
{
    if (dst == nullptr || dstSize == 0) {
        return 0;
    }
    dst[0] = 0;
    if (format == nullptr) {
        return 0;
    }
    // The runtime's counted form writes at most dstSize - 1 characters and may leave the
    // buffer unterminated when it cuts: terminate in every case.
    _vsnwprintf(dst, dstSize - 1, format, args);
    dst[dstSize - 1] = 0;
    // Measured from the buffer, since the runtime's own result is negative for cut text; a cut
    // here gives dstSize - 1.
    return LengthBounded(dst, dstSize);
}

size_t FormatText(wchar_t* dst, size_t dstSize, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    size_t n = FormatTextV(dst, dstSize, format, args);
    va_end(args);
    return n;
}

size_t FormatTextV(char* dst, size_t dstSize, const char* format, va_list args)
{
    if (dst == nullptr || dstSize == 0) {
        return 0;
    }
    dst[0] = 0;
    if (format == nullptr) {
        return 0;
    }
    _vsnprintf(dst, dstSize - 1, format, args);
    dst[dstSize - 1] = 0;
    return LengthBounded(dst, dstSize);
}

size_t FormatText(char* dst, size_t dstSize, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    size_t n = FormatTextV(dst, dstSize, format, args);
    va_end(args);
    return n;
}

size_t WideToAnsi(char* dst, size_t dstSize, const wchar_t* src)
{
    if (dst == nullptr || dstSize == 0) {
        return 0;
    }
    dst[0] = 0;
    if (src == nullptr || *src == 0) {
        return 0;
    }
    // Convert whole characters only: drop source characters from the end until the
    // converted text fits, so a multi-byte character is never split.
    int count = static_cast<int>(wcslen(src));
    // For ten ASCII characters and dstSize 5, the first pass needs 10 bytes, count drops to 4, and
    // the second pass writes 4 bytes and the terminator.
    while (count > 0) {
        int needed = WideCharToMultiByte(CP_ACP, 0, src, count, nullptr, 0, nullptr, nullptr);
        // The explicit count means the conversion adds no terminator, so needed must stay strictly
        // below dstSize.
        if (needed > 0 && static_cast<size_t>(needed) < dstSize) {
            int written = WideCharToMultiByte(CP_ACP, 0, src, count, dst, needed, nullptr, nullptr);
            dst[written > 0 ? written : 0] = 0;
            return written > 0 ? static_cast<size_t>(written) : 0;
        }
        // Each wide character needs at least one byte: start near the limit at once.
        int limit = static_cast<int>(dstSize - 1);
        // Count shrinks on every pass, so the loop ends.
        count = (count > limit) ? limit : count - 1;
        // Never end on the high half of a surrogate pair.
        if (count > 0 && IS_HIGH_SURROGATE(src[count - 1])) {
            --count;
        }
    }
    // Not even the first character fitted or converted; dst stays empty.
    return 0;
}

size_t AnsiToWide(wchar_t* dst, size_t dstSize, const char* src)
{
    if (dst == nullptr || dstSize == 0) {
        return 0;
    }
    dst[0] = 0;
    if (src == nullptr || *src == 0) {
        return 0;
    }
    int count = static_cast<int>(strlen(src));
    while (count > 0) {
        // Here needed counts wide characters, the unit of dstSize, while count is in source bytes.
        int needed = MultiByteToWideChar(CP_ACP, 0, src, count, nullptr, 0);
        if (needed > 0 && static_cast<size_t>(needed) < dstSize) {
            int written = MultiByteToWideChar(CP_ACP, 0, src, count, dst, needed);
            dst[written > 0 ? written : 0] = 0;
            return written > 0 ? static_cast<size_t>(written) : 0;
        }
        int limit = static_cast<int>(dstSize - 1);
        count = (count > limit) ? limit : count - 1;
        // Never end on a lead byte of a double-byte character.
        if (count > 0 && IsDBCSLeadByte(static_cast<BYTE>(src[count - 1]))) {
            --count;
        }
    }
    return 0;
}

size_t TextLength(const wchar_t* text) { return text == nullptr ? 0 : wcslen(text); }
size_t TextLength(const char* text) { return text == nullptr ? 0 : strlen(text); }

int CompareText(const wchar_t* a, const wchar_t* b)
{
    return wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"");
}

int CompareTextNoCase(const wchar_t* a, const wchar_t* b)
{
    // Compares by the user's locale, so its order can differ from the code-unit order of
    // CompareText.
    return lstrcmpiW(a != nullptr ? a : L"", b != nullptr ? b : L"");
}
