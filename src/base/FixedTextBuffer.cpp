/*
 * Lends an entry a zeroed buffer of a fixed size and passes its text on. The constructor picks the
 * caller's own buffer or a global one, Finish checks the answer and copies it if needed, and the
 * destructor frees only what was allocated here.
 */
#include "base/FixedTextBuffer.h"

#include <cwchar>

#include "base/BoundedText.h"
#include "base/GlobalBuffers.h"
#include "base/TraceLog.h"

FixedTextBuffer::FixedTextBuffer(wchar_t* text, size_t textSize, size_t fixedSize)
    : text_(text), textSize_(textSize), fixedSize_(fixedSize)
{
    if (text == nullptr || textSize == 0 || fixedSize == 0) {
        return;
    }
    text[0] = 0;
    if (textSize >= fixedSize) {
        buffer_ = text;
        wmemset(buffer_, 0, fixedSize);
        return;
    }
    buffer_ = AllocWideBuffer(fixedSize); // zeroed
    own_ = buffer_ != nullptr;
}

FixedTextBuffer::~FixedTextBuffer()
{
    if (own_) {
        FreeGlobalBuffer(buffer_);
    }
}

Result FixedTextBuffer::Finish(Result answer)
{
    if (buffer_ == nullptr) {
        return ResultFailure;
    }
    // The zero fill makes the last character a reliable sign: with a size of 257, a text of 256
    // characters still leaves index 256 zero.
    if (buffer_[fixedSize_ - 1] != 0) {
        text_[0] = 0;
        TRACE_HERE();
        Trace(TraceLevelWarning, L"an answer of more than %u characters was refused",
              static_cast<unsigned>(fixedSize_ - 1));
        return ResultFailure;
    }
    if (own_) {
        CopyText(text_, textSize_, buffer_);
    }
    return answer;
}
