#pragma once
// Checks of a caller's contract. A failed check never aborts the host's process: it is traced
// (level 2, with its location) and counted, and the operation goes on to answer its failure.
//
//   if (!CHECK_ARG(list != nullptr)) return ResultFailure;

// Records a failed check; answers false so that it can stand in a condition.
bool ReportFailedCheck(const char* file, int line, const char* expression);

// Number of failed checks since the process started (tests read it).
long FailedCheckCount();

#define CHECK_ARG(expression) \
    ((expression) ? true : ReportFailedCheck(__FILE_NAME__, __LINE__, #expression))
