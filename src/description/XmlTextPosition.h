#pragma once
// Where the reader stands in the XML description: both count from 1.

#include <cstdint>

struct XmlTextPosition {
    int32_t line = 1;
    int32_t column = 1;
};
