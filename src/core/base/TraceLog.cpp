#include "core/base/TraceLog.h"

// Placeholder until the log is written: every call is dropped, as with no log.
void CreateTraceLog(HMODULE, wchar_t*, size_t, int) {}
void DestroyTraceLog() {}
TraceLog* GetTraceLog() { return nullptr; }
void SetTraceLocation(const char*, int) {}
void SetTraceLine(int) {}
void Trace(int, const wchar_t*, ...) {}
void ReportError(Result, const wchar_t*, ...) {}
int ErrorMessageId(Result) { return 5000; }
int ShowResourceMessage(UINT, UINT, UINT) { return 0; }
