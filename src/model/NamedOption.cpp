/*
 * Stores an option's name and label in fixed buffers, cutting longer text to fit; compares and
 * setters refuse null.
 */
#include "model/NamedOption.h"

#include <cwchar>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/ModelTexts.h"

NamedOption::NamedOption(const wchar_t* name, const wchar_t* label, int32_t value, void* userData)
    : OptionItem(value, userData)
{
    CopyText(name_, NameSize, name);
    CopyText(label_, NameSize, label);
}

// Only the value goes to the base constructor, so the user data falls back to its null default.
NamedOption::NamedOption(const NamedOption& other) : OptionItem(other.GetOptionItemValue())
{
    CopyText(name_, NameSize, other.name_);
    CopyText(label_, NameSize, other.label_);
}

bool NamedOption::OptionNameEquals(const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr)) return false;
    return TextEquals(name_, text);
}

bool NamedOption::OptionLabelEquals(const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr)) return false;
    return TextEquals(label_, text);
}

Result NamedOption::SetOptionName(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr)) return ResultFailure;
    CopyText(name_, NameSize, name);
    return ResultOk;
}

Result NamedOption::SetOptionLabel(const wchar_t* label)
{
    if (!CHECK_ARG(label != nullptr)) return ResultFailure;
    CopyText(label_, NameSize, label);
    return ResultOk;
}

// The scan skips leading blanks and stops at the first character that is no digit: "600 dpi" gives
// 600, "Auto" gives -1. A label of "-1" reads the same as no number.
int NamedOption::ParseOptionLabelNumber() const
{
    int number = -1;
    if (swscanf(label_, NumberFormat, &number) != 1) return -1;
    return number;
}
