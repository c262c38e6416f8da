#pragma once
// What every benchmark program measures with: its own folder, elapsed time and the median.
#include <windows.h>

#include <string>
#include <vector>

// The folder of the running program, without a trailing separator ("." when it has none).
std::wstring ProgramFolder();
// Milliseconds between two performance-counter readings.
double Milliseconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end);
// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);
