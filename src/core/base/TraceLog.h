#pragma once
// The library's one trace log: a text file and/or a list window beside the printer's
// description file, and a message box for errors the user must see.
//
//   TRACE_HERE();
//   Trace(TraceLevelInfo, L"loaded %d features from %ls", count, path);

#include <windows.h>

#include "core/base/ResultCodes.h"

enum TraceLevel : int {
    TraceLevelDetail = 0,
    TraceLevelInfo = 1,
    TraceLevelWarning = 2,
    TraceLevelError = 3, // also shown to the user in a message box
};

class TraceLog;

// Makes the library's log beside the description file. descriptionPath (pathSize characters)
// receives the settings file's path. Logs are counted: every create is matched by one destroy,
// and the last destroy deletes the log.
void CreateTraceLog(HMODULE module, wchar_t* descriptionPath, size_t pathSize, int variant);
void DestroyTraceLog();
TraceLog* GetTraceLog();

void SetTraceLocation(const char* sourceFile, int line);
void SetTraceLine(int line);
void Trace(int level, const wchar_t* format, ...);
void ReportError(Result code, const wchar_t* format, ...);

// String id of the message that explains a result code.
int ErrorMessageId(Result code);

// Message box with texts from the log's module; answers MessageBoxW's result.
int ShowResourceMessage(UINT textId, UINT captionId, UINT flags);

#define TRACE_HERE() SetTraceLocation(__FILE_NAME__, __LINE__)
