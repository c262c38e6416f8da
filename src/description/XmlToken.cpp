/*
 * Collects a token's text in one buffer that is reused from token to token. A Begin call comes
 * first and decides whether there is a text; without one, AppendChar drops what it is given. Lack
 * of memory shortens the text instead of failing the token.
 */
#include "description/XmlToken.h"

#include <cstdint>
#include <cstdlib>

#include "base/TraceLog.h"

namespace {

constexpr size_t FirstTextCapacity = 32;

} // namespace

XmlToken::~XmlToken()
{
    std::free(text_);
}

void XmlToken::Begin(XmlTokenKind kind)
{
    kind_ = kind;
    hasText_ = Reserve(FirstTextCapacity);
    length_ = 0;
    if (hasText_)
        text_[0] = L'\0';
}

void XmlToken::BeginWithoutText(XmlTokenKind kind)
{
    Begin(kind);
    hasText_ = false;
}

void XmlToken::BeginFixed(XmlTokenKind kind, const wchar_t* text)
{
    Begin(kind);
    for (const wchar_t* p = text; *p != L'\0'; ++p)
        AppendChar(*p);
}

void XmlToken::SetKind(XmlTokenKind kind)
{
    kind_ = kind;
    // A token without a text gets an empty one here, so that characters can be appended after the
    // change.
    if (!hasText_)
        Begin(kind);
}

void XmlToken::ClearText()
{
    length_ = 0;
    if (hasText_)
        text_[0] = L'\0';
}

void XmlToken::AppendChar(int character)
{
    if (!hasText_)
        return;
    // Leaves room for the terminator: a capacity of 32 holds 31 characters, and the 32nd doubles
    // it to 64.
    if (length_ + 1 >= capacity_ && !Reserve(capacity_ * 2))
        return;
    text_[length_++] = static_cast<wchar_t>(character);
    text_[length_] = L'\0';
}

bool XmlToken::Reserve(size_t capacity)
{
    if (capacity <= capacity_)
        return true;
    // Keeps the byte count passed to realloc from overflowing.
    if (capacity >= SIZE_MAX / sizeof(wchar_t))
        return false;
    auto* grown = static_cast<wchar_t*>(std::realloc(text_, capacity * sizeof(wchar_t)));
    if (grown == nullptr) {
        // The text stays cut where memory ran out; the description is read on.
        TRACE_HERE();
        Trace(TraceLevelWarning, L"XML token text cut at %u characters", static_cast<unsigned>(length_));
        return false;
    }
    text_ = grown;
    capacity_ = capacity;
    return true;
}
