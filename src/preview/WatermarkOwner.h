#pragma once
// What a watermark asks of the store that made it: the mode its defaults follow, whether the
// description lets watermarks have colours, and the page strings. The page controller
// implements it; the codec's tests give a small fake.

#include <cstddef>

#include "base/ResultCodes.h"

class WatermarkOwner {
public:
    // Create setting C: 0, 1 or 2.
    virtual int GetWatermarkMode() const = 0;
    // 1 when watermarks are drawn in colour, 0 when only in grey.
    virtual int IsWatermarkSwitchOn() const = 0;
    // A string of the driver's libraries, empty when it cannot be loaded.
    virtual Result LoadPageString(int id, wchar_t* buffer, size_t size) = 0;

protected:
    ~WatermarkOwner() = default;
};
