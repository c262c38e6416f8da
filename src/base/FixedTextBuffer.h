#pragma once
// The buffer handed to an entry of the host or of a driver library that answers a text without
// being told the buffer's size: both sides know a fixed size instead (EntryPointNames.h names
// each). The buffer is zero-filled before the call; after it, an answer that filled the buffer
// without a terminator is too long and refused, and any other answer is copied to the caller,
// cut to the caller's size when that is smaller.
//
//   FixedTextBuffer answer(text, textSize, HostReadTextSize);
//   if (answer.Data() == nullptr) return ResultFailure;
//   return answer.Finish(entry(cookie, name, answer.Data(), flag));

#include <cstddef>

#include "base/ResultCodes.h"

class FixedTextBuffer {
public:
    // text (textSize characters) receives the answer; it is emptied at once. A caller's buffer
    // of at least fixedSize characters is used as it stands, otherwise one of fixedSize.
    FixedTextBuffer(wchar_t* text, size_t textSize, size_t fixedSize);
    ~FixedTextBuffer();
    FixedTextBuffer(const FixedTextBuffer&) = delete;
    FixedTextBuffer& operator=(const FixedTextBuffer&) = delete;

    // The zero-filled buffer of the fixed size for the entry; none when the caller gave no
    // buffer or no memory was to be had.
    wchar_t* Data() const { return buffer_; }

    // The entry's answer, or ResultFailure (and an empty text) when its text was too long.
    Result Finish(Result answer);

private:
    wchar_t* text_;
    size_t textSize_;
    size_t fixedSize_;
    wchar_t* buffer_ = nullptr;
    bool own_ = false;
};
