#include "base/BoundaryGuard.h"

#include "base/TraceLog.h"

void TraceEscapedException(const char* boundary) noexcept
{
    // Tracing formats into fixed buffers only, but it must not throw from inside a handler
    // either: whatever it meets is dropped.
    try {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"failure at %hs: an exception was stopped", boundary != nullptr ? boundary : "");
    } catch (...) {
    }
}
