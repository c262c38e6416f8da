/*
 * Each control function is looked up by name at the moment it is called, so a module that failed
 * to load or lacks the export turns the call into a no-op. Construction resets the double, since a
 * module that is already loaded keeps its state when loaded again. A test then scripts answers,
 * texts or icon rows, runs the library and reads the log through Calls().
 */
#pragma once
// A test's hold on one of the driver-library doubles: loads it (the library under test then
// gets the same module) and scripts it through its exported control functions.

#include <windows.h>

#include <string>
#include <vector>

#include "DoubleKit.h"

class DoubleClient {
public:
    explicit DoubleClient(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) { Reset(); }
    ~DoubleClient()
    {
        // Gives back the one reference taken by the constructor; the module stays mapped while
        // another holder keeps its own.
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    DoubleClient(const DoubleClient&) = delete;
    DoubleClient& operator=(const DoubleClient&) = delete;

    HMODULE Module() const { return module_; }

    void Reset() const
    {
        if (auto reset = Function<DoubleResetFunction>(DoubleResetName)) {
            reset();
        }
    }
    void SetAnswer(const char* entry, const wchar_t* name, const wchar_t* second, int32_t answer) const
    {
        if (auto set = Function<DoubleSetAnswerFunction>(DoubleSetAnswerName)) {
            set(entry, name, second, answer);
        }
    }
    void SetText(const char* entry, const wchar_t* name, const wchar_t* text) const
    {
        if (auto set = Function<DoubleSetTextFunction>(DoubleSetTextName)) {
            set(entry, name, text);
        }
    }
    void SetIconRows(const ExtensionIconEntry* rows, int count) const
    {
        if (auto set = Function<DoubleSetIconRowsFunction>(DoubleSetIconRowsName)) {
            set(rows, count);
        }
    }
    // Empty also when either log export is missing, not just when nothing was recorded.
    std::vector<std::wstring> Calls() const
    {
        std::vector<std::wstring> calls;
        auto count = Function<DoubleCallCountFunction>(DoubleCallCountName);
        auto get = Function<DoubleGetCallFunction>(DoubleGetCallName);
        if (count == nullptr || get == nullptr) {
            return calls;
        }
        wchar_t line[1024];
        for (int i = 0; i < count(); ++i) {
            get(i, line, 1024);
            calls.push_back(line);
        }
        return calls;
    }

private:
    template <class F>
    F Function(const char* name) const
    {
        // F must match the export's signature and calling convention, as the cast checks neither.
        return module_ != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name))) : nullptr;
    }

    HMODULE module_;
};
