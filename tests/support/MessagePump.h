#pragma once
#include <windows.h>

// Dispatches this thread's messages for the given time (milliseconds), so that posted
// messages, timers and window creation run their course.
void PumpMessages(DWORD milliseconds);

// The longest a test waits for a window to come to the state it checks (milliseconds).
constexpr DWORD UiWaitMs = 2000;

// Dispatches this thread's messages until the condition holds, for at most the given time;
// answers whether it held. A check waits for what it checks, not for a time.
template <class Condition>
bool PumpUntil(Condition condition, DWORD timeoutMilliseconds)
{
    constexpr DWORD Step = 5;
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMilliseconds) {
            return condition();
        }
        PumpMessages(Step);
    }
    return true;
}
