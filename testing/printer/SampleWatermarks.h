#pragma once
// The watermarks the sample driver's installer stores: two of the user's own and one that an
// administrator provides for every user. Records already there are kept.

#include <cstdint>

inline constexpr int32_t SampleDraftWatermarkId = 101;
inline constexpr int32_t SampleConfidentialWatermarkId = 102;
inline constexpr int32_t SampleMachineWatermarkId = 201;

// True when every record is there afterwards.
bool InstallSampleWatermarks();
