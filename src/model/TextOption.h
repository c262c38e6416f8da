#pragma once
// An option that holds a free text; its value is 0.

#include <cstddef>

#include "model/OptionItem.h"

class TextOption : public OptionItem {
public:
    static constexpr size_t TextSize = 256; // at most 255 characters are kept

    explicit TextOption(const wchar_t* text);

    const wchar_t* GetOptionName() override;
    const wchar_t* GetOptionLabel() override;
    bool OptionNameEquals(const wchar_t* text) override;
    bool OptionLabelEquals(const wchar_t*) override { return true; }
    int32_t GetOptionValue() override { return 0; }

    void SetOptionText(const wchar_t* text);
    void CopyOptionText(wchar_t* buffer, size_t size) const;

private:
    wchar_t text_[TextSize] = {};
};
