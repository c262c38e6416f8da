// The sample driver's tool library: its one entry appends how it was called (the window it was
// given, the key path with its length, and the session number) as one line to the file that
// the environment variable names; without the variable it does nothing.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ToolDouble.h"

extern "C" __declspec(dllexport) void WINAPI RunPrinterTool(HWND panel, const char* keyPath, int32_t session)
{
    char recordPath[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA(ToolRecordVariableName, recordPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    FILE* record = fopen(recordPath, "a");
    if (record == nullptr) return;
    size_t keyLength = keyPath != nullptr ? strnlen(keyPath, 260) : 0;
    fprintf(record, "window=%p window_is_dialog=%d key=%.*s key_length=%u session=%ld\n", static_cast<void*>(panel),
            IsWindow(panel) ? 1 : 0, static_cast<int>(keyLength), keyPath != nullptr ? keyPath : "",
            static_cast<unsigned>(keyLength), static_cast<long>(session));
    fclose(record);
}
