#pragma once
// What a process holds, as far as the platform under test answers: the bytes in use on every
// heap, the pagefile usage, and the windows still alive on the calling thread. A leaked GDI or
// USER object shows in the heap there.

#include <cstddef>

struct ProcessFootprint {
    size_t heapBytes = 0;
    size_t pagefileBytes = 0;
    int threadWindows = 0; // top-level windows of this thread and all their descendants
};

ProcessFootprint MeasureProcessFootprint();

// Keeps the sample driver's libraries loaded while alive. The platform under test keeps some
// memory for every load and unload of a library, so a soak that lets each context load them
// again would measure the loader rather than the library.
class SampleLibrariesPinned {
public:
    SampleLibrariesPinned();
    ~SampleLibrariesPinned();
    // The host double and the pinned libraries' doubles log every call they receive; a soak
    // drops those logs between rounds, so that it measures the library and not the test's
    // record of it. Answers, texts and the host's values stay.
    void ForgetRecordedCalls() const;
    SampleLibrariesPinned(const SampleLibrariesPinned&) = delete;
    SampleLibrariesPinned& operator=(const SampleLibrariesPinned&) = delete;

private:
    static constexpr int MaxLibraries = 8;
    void* modules_[MaxLibraries] = {};
};

// The sample printer's sheet once, as a host shows it: create a context, query its pages, show
// them in a modeless sheet and paint it, destroy the sheet and the context. False when a step
// fails.
bool RunSampleSheetRound(const wchar_t* printerName, int settingB);
