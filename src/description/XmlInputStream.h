#pragma once
// The characters of the XML description, read one at a time from the text in memory.

#include <cstddef>

constexpr int XmlEndOfInput = -1;

class XmlInputStream {
public:
    XmlInputStream() = default;
    virtual ~XmlInputStream() = default;
    XmlInputStream(const XmlInputStream&) = delete;
    XmlInputStream& operator=(const XmlInputStream&) = delete;

    // Starts over at the first of length characters of text (not owned).
    void Open(const wchar_t* text, size_t length);

    // The next character, or XmlEndOfInput at or past the end. Every read advances, also past
    // the end, so that a step back always undoes exactly one read.
    int ReadNext();
    void StepBack();

private:
    const wchar_t* text_ = nullptr;
    size_t position_ = 0;
    size_t length_ = 0;
};
