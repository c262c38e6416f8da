#pragma once
// A named range of the table section, within the section heading that came before it.

#include "base/ObjectBase.h"

class RangeEntry : public ObjectBase {
public:
    static constexpr int NameSize = 65; // at most 63 characters are kept

    RangeEntry(const wchar_t* section, const wchar_t* name, int first, int second);

    const wchar_t* GetRangeSection() const { return section_; }
    const wchar_t* GetRangeName() const { return name_; }
    int GetRangeFirst() const { return first_; }
    int GetRangeSecond() const { return second_; }

private:
    wchar_t section_[NameSize] = {};
    wchar_t name_[NameSize] = {};
    int first_ = -1;
    int second_ = 0;
};
