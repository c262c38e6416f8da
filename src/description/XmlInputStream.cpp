#include "description/XmlInputStream.h"

#include "base/Assert.h"

void XmlInputStream::Open(const wchar_t* text, size_t length)
{
    text_ = text;
    length_ = text != nullptr ? length : 0;
    position_ = 0;
}

int XmlInputStream::ReadNext()
{
    size_t at = position_;
    // Reads past the end are counted too, but never beyond what a step back can undo.
    if (position_ <= length_)
        ++position_;
    if (at >= length_)
        return XmlEndOfInput;
    return static_cast<int>(static_cast<unsigned short>(text_[at]));
}

void XmlInputStream::StepBack()
{
    if (!CHECK_ARG(position_ > 0))
        return;
    --position_;
}
