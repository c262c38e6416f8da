#pragma once
// An option with a name (by which it is found, stored in presets and sent to the engine) and a
// label shown to the user.

#include <cstddef>
#include <new>

#include "base/BlockPool.h"
#include "model/OptionItem.h"

// One slab of options with its bookkeeping is about a 4 KB page.
inline constexpr int NamedOptionsPerSlab = 10;

// Options come from slabs shared by every model of the process (see BlockPool): a description
// has thousands and the release of its model frees them all.
class NamedOption : public OptionItem, public PooledInProcess<NamedOption, NamedOptionsPerSlab> {
public:
    static constexpr size_t NameSize = 64; // at most 63 characters are kept

    NamedOption(const wchar_t* name, const wchar_t* label, int32_t value, void* userData = nullptr);
    // Value, name and label; no user data, no flags, no constraints.
    explicit NamedOption(const NamedOption& other);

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
