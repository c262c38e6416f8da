/*
 * Surrounds the device layer on both sides for its tests. RecordingDeviceContext answers the calls
 * it makes to its owner and records the messages, while CommScript sets what the communication
 * double will report. After a query, CallsNamed and EntryNames cut the double's call log down to
 * what a test compares.
 */
#pragma once
// What the device tests share: the sample driver's paths, a context double that records the
// messages the device layer shows, and the communication double's script entries.

#include <windows.h>

#include <string>
#include <vector>

#include "comm/CommDouble.h"
#include "common/DoubleClient.h"
#include "device/DeviceContext.h"
#include "host/HostDouble.h"

inline std::wstring DriverFile(const wchar_t* name) { return HostDoubleDriverFolder() + L"\\" + name; }

// Answers like a context without driver libraries and keeps the id of every message shown.
class RecordingDeviceContext : public DeviceContext {
public:
    PrinterUiContext* ContextForDevice() override { return nullptr; }
    RegistryStore* GetRegistryStore() const override { return nullptr; }
    int GetContextSettingC() const override { return 0; }
    Result GetComponentFilePath(wchar_t*, size_t*, int) override { return ResultFailure; }
    void LoadResString(int, wchar_t* buffer, size_t size, const wchar_t*) override
    {
        // An empty text is still terminated, and a buffer of size 0 is not touched.
        if (size > 0) buffer[0] = 0;
    }
    // Returns at once as if OK had been pressed, so no test waits for a user. The two ids are
    // added together and share an index, as long as a test clears both lists or neither.
    int ShowResMessageBox(HWND, UINT textId, UINT captionId, UINT) override
    {
        messages.push_back(textId);
        captions.push_back(captionId);
        return IDOK;
    }
    Result FindDialogResource(const wchar_t*, HMODULE*, uint16_t*, DLGPROC*, HWND*) override { return ResultFailure; }

    std::vector<UINT> messages;
    std::vector<UINT> captions;
};

// The communication double's own script entries, bound from its module.
class CommScript {
public:
    // The module is not owned: whoever loaded it must keep it loaded while the script is in use.
    explicit CommScript(HMODULE module) : module_(module) {}
    template <class F>
    F Get(const char* name) const
    {
        // The cast checks nothing, so F must match the signature of the named entry. The name must
        // be one the module exports, because the methods below call the result directly.
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
    // The reported count is passed apart from the ids, so a test can make the library claim more
    // or fewer than it has. Status and Levels work the same way, and a negative count is possible
    // too.
    void OptionIds(int16_t reported, const std::vector<int32_t>& ids) const
    {
        Get<CommDoubleSetOptionIdsFunction>(CommDoubleSetOptionIdsName)(reported, ids.data(), static_cast<int>(ids.size()));
    }
    void OptionList(int32_t id, const DeviceOptionList& record, const std::vector<DeviceOptionValue>& values) const
    {
        Get<CommDoubleAddOptionListFunction>(CommDoubleAddOptionListName)(id, &record, values.data(),
                                                                          static_cast<int>(values.size()));
    }
    void PairTable(const DevicePairEntry* entries, int32_t count) const
    {
        Get<CommDoubleSetPairTableFunction>(CommDoubleSetPairTableName)(entries, count);
    }
    // bufferSize is the size of the library's block and reported the size it claims, so 1200 and
    // 5000 describe a claim beyond the block.
    void InfoBlock(const void* bytes, int32_t bufferSize, int32_t reported) const
    {
        Get<CommDoubleSetInfoBlockFunction>(CommDoubleSetInfoBlockName)(bytes, bufferSize, reported);
    }
    void Status(const std::vector<DeviceStatusRecord>& records, int32_t reported) const
    {
        Get<CommDoubleSetStatusFunction>(CommDoubleSetStatusName)(records.data(), static_cast<int32_t>(records.size()),
                                                                  reported);
    }
    void Levels(const std::vector<DeviceLevelRecord>& records, int32_t reported) const
    {
        Get<CommDoubleSetLevelsFunction>(CommDoubleSetLevelsName)(records.data(), static_cast<int32_t>(records.size()),
                                                                  reported);
    }
    void DeviceValue(int32_t value) const { Get<CommDoubleSetDeviceValueFunction>(CommDoubleSetDeviceValueName)(value); }
    void ConnectHook(CommDoubleHook hook, void* data) const
    {
        Get<CommDoubleSetConnectHookFunction>(CommDoubleSetConnectHookName)(hook, data);
    }

private:
    HMODULE module_;
};

// Calls of the double whose entry name begins with prefix, in order.
inline std::vector<std::wstring> CallsNamed(const std::vector<std::wstring>& calls, const std::wstring& prefix)
{
    std::vector<std::wstring> named;
    for (const std::wstring& call : calls) {
        // Matches the beginning only, so a prefix that also begins a longer entry name finds the
        // calls of both.
        if (call.compare(0, prefix.size(), prefix) == 0) named.push_back(call);
    }
    return named;
}

// Only the entry names of the calls, in order.
inline std::vector<std::wstring> EntryNames(const std::vector<std::wstring>& calls)
{
    std::vector<std::wstring> names;
    // "CommOpen(...)" becomes "CommOpen". A call without a parenthesis is kept whole, since substr
    // then takes everything.
    for (const std::wstring& call : calls) names.push_back(call.substr(0, call.find(L'(')));
    return names;
}
