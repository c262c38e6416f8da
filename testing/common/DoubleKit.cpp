/*
 * Keeps the call log and two maps, one for numbers and one for texts, both addressed by the string
 * that Key() builds. Setters and getters must therefore pass the same entry and names to meet. An
 * answer and a text under one key do not disturb each other.
 */
#include "DoubleKit.h"

#include <cstdarg>
#include <cwchar>

void DoubleKit::Reset()
{
    calls_.clear();
    answers_.clear();
    // keepCalls_ is left as it was: a reset does not turn logging back on.
    texts_.clear();
}

void DoubleKit::Record(const wchar_t* format, ...)
{
    if (!keepCalls_) return;
    wchar_t line[1024];
    va_list args;
    va_start(args, format);
    vswprintf(line, sizeof(line) / sizeof(line[0]), format, args);
    va_end(args);
    // Ends the line whatever vswprintf left in the last element, since push_back reads up to a
    // terminator.
    line[sizeof(line) / sizeof(line[0]) - 1] = 0;
    calls_.push_back(line);
}

std::wstring DoubleKit::Key(const char* entry, const wchar_t* name, const wchar_t* second)
{
    std::wstring key;
    for (const char* c = entry; c != nullptr && *c != 0; ++c) {
        key += static_cast<wchar_t>(*c);
    }
    // Entry "E" with name "Tray" and no second gives "E|Tray|"; null and empty names give the same
    // key.
    key += L'|';
    key += name != nullptr ? name : L"";
    key += L'|';
    key += second != nullptr ? second : L"";
    return key;
}

void DoubleKit::SetAnswer(const char* entry, const wchar_t* name, const wchar_t* second, int32_t answer)
{
    answers_[Key(entry, name, second)] = answer;
}

int32_t DoubleKit::Answer(const char* entry, const wchar_t* name, const wchar_t* second, int32_t fallback) const
{
    // Most runs script no answer: the key need not be built to find none.
    if (answers_.empty()) return fallback;
    auto found = answers_.find(Key(entry, name, second));
    return found != answers_.end() ? found->second : fallback;
}

bool DoubleKit::HasAnswer(const char* entry, const wchar_t* name, const wchar_t* second) const
{
    if (answers_.empty()) return false;
    return answers_.count(Key(entry, name, second)) != 0;
}

void DoubleKit::SetText(const char* entry, const wchar_t* name, const wchar_t* text)
{
    if (text == nullptr) {
        texts_.erase(Key(entry, name, nullptr));
        return;
    }
    texts_[Key(entry, name, nullptr)] = text;
}

const wchar_t* DoubleKit::Text(const char* entry, const wchar_t* name) const
{
    auto found = texts_.find(Key(entry, name, nullptr));
    return found != texts_.end() ? found->second.c_str() : nullptr;
}

void DoubleKit::FillBuffer(wchar_t* buffer, int size, const wchar_t* text)
{
    if (buffer == nullptr || size <= 0) {
        return;
    }
    size_t length = text != nullptr ? wcslen(text) : 0;
    // With size 4, "abc" fits with its terminator, while "abcd" fills all four characters and gets
    // none. A null text has length 0 and ends here.
    if (length < static_cast<size_t>(size)) {
        wmemcpy(buffer, text != nullptr ? text : L"", length);
        buffer[length] = 0;
        return;
    }
    wmemcpy(buffer, text, static_cast<size_t>(size));
}
