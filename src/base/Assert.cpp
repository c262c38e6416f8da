/*
 * Adds each failed check to a process-wide count, then sets the trace location before tracing the
 * expression's text.
 */
#include "base/Assert.h"

#include "base/TraceLog.h"

namespace {
long failedChecks = 0;
}

bool ReportFailedCheck(const char* file, int line, const char* expression)
{
    ++failedChecks;
    SetTraceLocation(file, line);
    Trace(TraceLevelWarning, L"check failed: %hs", expression != nullptr ? expression : "");
    return false;
}

long FailedCheckCount() { return failedChecks; }
