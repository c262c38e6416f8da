#pragma once
// What every benchmark program measures with: its own folder, elapsed time and the median, the
// timed loop, and a driver written for one run.
#include <windows.h>

#include <string>
#include <vector>

// The folder of the running program, without a trailing separator ("." when it has none).
std::wstring ProgramFolder();
// Milliseconds between two performance-counter readings.
double Milliseconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end);
// Microseconds between two performance-counter readings.
double Microseconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end);
// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);

// The median microseconds of runs calls of action(run); after each timed call, between(run)
// runs outside the timing (the paints and posts the calls left, say).
template <class Action, class Between>
double MedianMicroseconds(int runs, Action action, Between between)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        action(run);
        QueryPerformanceCounter(&end);
        times.push_back(Microseconds(start, end));
        between(run);
    }
    return Median(times);
}

template <class Action>
double MedianMicroseconds(int runs, Action action)
{
    return MedianMicroseconds(runs, action, [](int) {});
}

// The description text written as <program folder>\<folder>\<name>.ppd beside copies of the
// sample driver's libraries, so that the library loads it as it loads the sample's; answers
// the description's path.
std::wstring WriteBenchDriver(const wchar_t* folder, const wchar_t* name, const std::string& text);
