#include "model/NamedOption.h"

#include <cwchar>

#include "base/Assert.h"
#include "base/BlockPool.h"
#include "base/BoundedText.h"
#include "model/ModelTexts.h"

namespace {
// One slab of options with its bookkeeping is about a 4 KB page.
constexpr int OptionsPerSlab = 10;

BlockPool& OptionPool() { return ProcessPoolOf<NamedOption, OptionsPerSlab>(); }
} // namespace

void* NamedOption::operator new(size_t size)
{
    void* block = OptionPool().Allocate(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* NamedOption::operator new(size_t size, const std::nothrow_t&) noexcept { return OptionPool().Allocate(size); }

void NamedOption::operator delete(void* block) noexcept { OptionPool().Free(block); }

void NamedOption::operator delete(void* block, const std::nothrow_t&) noexcept { OptionPool().Free(block); }

NamedOption::NamedOption(const wchar_t* name, const wchar_t* label, int32_t value, void* userData)
    : OptionItem(value, userData)
{
    CopyText(name_, NameSize, name);
    CopyText(label_, NameSize, label);
}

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

int NamedOption::ParseOptionLabelNumber() const
{
    int number = -1;
    if (swscanf(label_, NumberFormat, &number) != 1) return -1;
    return number;
}
