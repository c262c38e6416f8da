#pragma once
// An option with a name (by which it is found, stored in presets and sent to the engine) and a
// label shown to the user.

#include <cstddef>
#include <new>

#include "model/OptionItem.h"

class NamedOption : public OptionItem {
public:
    static constexpr size_t NameSize = 64; // at most 63 characters are kept

    NamedOption(const wchar_t* name, const wchar_t* label, int32_t value, void* userData = nullptr);
    // Value, name and label; no user data, no flags, no constraints.
    explicit NamedOption(const NamedOption& other);
    // Options come from slabs shared by every model of the process (see BlockPool): a
    // description has thousands and the release of its model frees them all.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;

    const wchar_t* GetOptionName() override { return name_; }
    const wchar_t* GetOptionLabel() override { return label_; }
    bool OptionNameEquals(const wchar_t* text) override;
    bool OptionLabelEquals(const wchar_t* text) override;

    Result SetOptionName(const wchar_t* name);
    Result SetOptionLabel(const wchar_t* label);
    // The label read as a decimal number; -1 when it does not start with one.
    int ParseOptionLabelNumber() const;

private:
    wchar_t name_[NameSize] = {};
    wchar_t label_[NameSize] = {};
};
