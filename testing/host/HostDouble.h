#pragma once
// The sample host: it keeps every setting's current and default value by name, the named
// texts, numbered and coded values and option lists in memory, records every call it receives
// and answers what a test scripts. A program that links it exports the host entries itself, so
// the library can bind them from the program's own module; the same code is also built as a
// DLL variant that lacks one entry.
//
//   HostDoubleReset();
//   HostDoubleSetValue(L"*Copies", 3, 1);
//   host.InitHostCallbacks(&model, GetModuleHandleW(nullptr), HostDoubleCookie());

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

extern "C" {

void* WINAPI HostDoubleCookie();
// Forgets all values, texts, answers and calls; the base name goes back to the sample driver's.
void WINAPI HostDoubleReset();
// Forgets the recorded calls only; values, texts and answers stay.
void WINAPI HostDoubleForgetCalls();
// FALSE: from now on no call is recorded (until the next reset), as a real host keeps no log.
void WINAPI HostDoubleKeepCalls(BOOL keep);
// Empty: the sample driver's description file, ..\driver\sample.ppd beside the program's folder.
void WINAPI HostDoubleSetBaseFileName(const wchar_t* path);
void WINAPI HostDoubleSetValue(const wchar_t* name, int32_t current, int32_t defaultValue);
// FALSE when the host holds no value of that name.
BOOL WINAPI HostDoubleGetValue(const wchar_t* name, int32_t* current, int32_t* defaultValue);
void WINAPI HostDoubleSetText(const wchar_t* name, const wchar_t* text);
// Copies the named text (empty when none) into buffer of size characters.
void WINAPI HostDoubleGetText(const wchar_t* name, wchar_t* buffer, int size);
void WINAPI HostDoubleSetNumber(int id, int32_t value);
void WINAPI HostDoubleSetNumberedText(int id, const wchar_t* text);
void WINAPI HostDoubleSetCodedNumber(int code, int32_t value);
void WINAPI HostDoubleAddListOption(const wchar_t* listName, const wchar_t* name, const wchar_t* label);
void WINAPI HostDoubleSetSupported(const wchar_t* featureName, int supported);
// From now on the entry of that name answers this result (its effect still happens).
void WINAPI HostDoubleSetAnswer(const char* entryName, int32_t answer);
// The font-substitution table. A reset gives the sample host's table (three fonts, three device
// fonts, kept without allocating); a clear or an added font starts a scripted one. A name of HostFontNameSize characters or more is kept without a terminator, as a host
// may keep it. The counts, once set, are what the table entry reports instead of the real ones.
void WINAPI HostDoubleClearFontTable();
void WINAPI HostDoubleAddFont(const wchar_t* name, int32_t mapping);
void WINAPI HostDoubleAddDeviceFont(const wchar_t* name);
void WINAPI HostDoubleSetFontCounts(int32_t fontCount, int32_t deviceFontCount);
// The font's current substitute index (-1 none); -2 past the table.
int32_t WINAPI HostDoubleGetFontMapping(int index);
// The cookie the last font entry was called with (which context's table it was).
void* WINAPI HostDoubleLastFontCookie();
int WINAPI HostDoubleCallCount();
// The call as "Entry(arg,arg)"; 0 past the last.
int WINAPI HostDoubleGetCall(int index, wchar_t* buffer, int size);

} // extern "C"

// The calls so far (for tests that link the host).
std::vector<std::wstring> HostDoubleCalls();
// The sample driver's folder: ..\driver beside the running program's folder.
std::wstring HostDoubleDriverFolder();

inline constexpr char HostDoubleResetName[] = "HostDoubleReset";
inline constexpr char HostDoubleSetBaseFileNameName[] = "HostDoubleSetBaseFileName";
inline constexpr char HostDoubleCallCountName[] = "HostDoubleCallCount";
