#pragma once
#include <windows.h>

// Dispatches this thread's messages for the given time (milliseconds), so that posted
// messages, timers and window creation run their course.
void PumpMessages(DWORD milliseconds);
