#pragma once
// What every double of the host and of the driver's libraries shares: a log of the calls it
// received (entry name and arguments as text) and a table of scripted answers, keyed by entry
// and by up to two name arguments.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class DoubleKit {
public:
    void Reset();
    // Drops the call log only: the scripted answers and texts stay. A long run in one process
    // (a soak) calls it between rounds, so that the log does not grow without end.
    void ForgetCalls() { calls_.clear(); }

    // Records "Entry(arg,arg,...)"; the format takes %ls for wide texts. A kit told to keep no
    // calls records nothing (a benchmark times the library, not the double's log).
    void Record(const wchar_t* format, ...);
    void KeepCalls(bool keep) { keepCalls_ = keep; }
    const std::vector<std::wstring>& Calls() const { return calls_; }

    void SetAnswer(const char* entry, const wchar_t* name, const wchar_t* second, int32_t answer);
    int32_t Answer(const char* entry, const wchar_t* name, const wchar_t* second, int32_t fallback) const;
    bool HasAnswer(const char* entry, const wchar_t* name, const wchar_t* second) const;

    void SetText(const char* entry, const wchar_t* name, const wchar_t* text);
    // None when no text was set.
    const wchar_t* Text(const char* entry, const wchar_t* name) const;

    // Copies text into buffer of size characters. A text that does not fit fills the whole
    // buffer without a terminator, as a careless module would: the caller must terminate.
    static void FillBuffer(wchar_t* buffer, int size, const wchar_t* text);

private:
    static std::wstring Key(const char* entry, const wchar_t* name, const wchar_t* second);

    std::vector<std::wstring> calls_;
    bool keepCalls_ = true;
    std::map<std::wstring, int32_t> answers_;
    std::map<std::wstring, std::wstring> texts_;
};

// Names under which the driver-library doubles export their control functions, for tests that
// load them.
inline constexpr char DoubleResetName[] = "DoubleReset";
inline constexpr char DoubleForgetCallsName[] = "DoubleForgetCalls";
inline constexpr char DoubleSetAnswerName[] = "DoubleSetAnswer";
inline constexpr char DoubleSetTextName[] = "DoubleSetText";
inline constexpr char DoubleCallCountName[] = "DoubleCallCount";
inline constexpr char DoubleGetCallName[] = "DoubleGetCall";
inline constexpr char DoubleSetIconRowsName[] = "DoubleSetIconRows";

struct ExtensionIconEntry;
using DoubleResetFunction = void(__stdcall*)();
using DoubleForgetCallsFunction = void(__stdcall*)();
using DoubleSetAnswerFunction = void(__stdcall*)(const char* entry, const wchar_t* name, const wchar_t* second, int32_t answer);
using DoubleSetTextFunction = void(__stdcall*)(const char* entry, const wchar_t* name, const wchar_t* text);
using DoubleCallCountFunction = int(__stdcall*)();
using DoubleGetCallFunction = int(__stdcall*)(int index, wchar_t* buffer, int size);
using DoubleSetIconRowsFunction = void(__stdcall*)(const ExtensionIconEntry* rows, int count);
