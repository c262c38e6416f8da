/*
 * Sets the demo printer up in two places before a context exists: the host name and two flags go
 * into the printer's registry store, and the communication library beside the description file is
 * loaded and scripted with the installed options. Status and supply levels are scripted only when
 * no test agent is configured. Each step that fails is passed over silently.
 */
#include "SampleNetworkPrinter.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "DoubleClient.h"
#include "SampleDevice.h"
#include "comm/CommDouble.h"
#include "comm/ScriptedDeviceRecords.h"
#include "model/RegistryStore.h"

namespace {

constexpr wchar_t SampleHostAddress[] = L"127.0.0.1";
constexpr wchar_t CommExtension[] = L"cmm";

// What testing/comm/agent.conf serves, for a demo without an agent.
void ScriptAgentValues(HMODULE comm)
{
    auto setStatus = reinterpret_cast<CommDoubleSetStatusFunction>(GetProcAddress(comm, CommDoubleSetStatusName));
    auto setLevels = reinterpret_cast<CommDoubleSetLevelsFunction>(GetProcAddress(comm, CommDoubleSetLevelsName));
    // Both entries must be found before either is called, so status and levels are scripted
    // together or not at all.
    if (setStatus == nullptr || setLevels == nullptr) return;
    const DeviceStatusRecord status[] = {
        StatusRecord(L"Printer", -1, 0, L"Ready", L"SL100-0042", L"Sample Laser 100"),
        StatusRecord(L"Black toner", 30, 200, L"black", L"", L""),
        StatusRecord(L"Cyan toner", 820, 1000, L"cyan", L"", L""),
        StatusRecord(L"Magenta toner", 450, 1000, L"magenta", L"", L""),
        StatusRecord(L"Yellow toner", -3, 1000, L"yellow", L"", L""),
        StatusRecord(L"Waste toner box", 0, 100, L"", L"", L""),
    };
    const DeviceLevelRecord levels[] = {LevelRecord(L"black", 30, 200), LevelRecord(L"cyan", 820, 1000),
                                        LevelRecord(L"magenta", 450, 1000), LevelRecord(L"yellow", -3, 1000)};
    // The counts are literals matching the arrays above, six and four; a row added or removed must
    // change them too.
    setStatus(status, 6, 6);
    setLevels(levels, 4, 4);
}

} // namespace

void PrepareSampleNetworkPrinter(const wchar_t* printerName, const wchar_t* descriptionPath)
{
    RegistryStore store;
    if (Succeeded(store.OpenRegistryStore(printerName, nullptr))) {
        store.WriteHostNameValue(SampleHostAddress);
        store.WriteHostFlagA(1);
        store.WriteHostFlagB(1);
    }
    std::wstring path = descriptionPath;
    // A shorter path would make size() - 3 wrap around.
    if (path.size() < 3) return;
    // Swaps the last three characters: sample.ppd becomes sample.cmm in the same folder.
    path.replace(path.size() - 3, 3, CommExtension);
    // The library stays loaded, so that the context finds it scripted.
    HMODULE comm = LoadLibraryW(path.c_str());
    if (comm == nullptr) return;
    DeviceInfoBlock block = {};
    PutRecordText(block.slots[0], SampleTrayWord);
    PutRecordText(block.slots[1], SampleFinisherWord);
    PutRecordText(block.slots[2], SampleMemoryWord);
    if (auto setBlock = reinterpret_cast<CommDoubleSetInfoBlockFunction>(GetProcAddress(comm, CommDoubleSetInfoBlockName)))
        setBlock(&block, sizeof block, sizeof block);
    // Without a buffer the call returns the size needed, so 0 means the variable is unset.
    if (GetEnvironmentVariableW(L"PRINTERUI_TEST_COMMUNITY", nullptr, 0) == 0) ScriptAgentValues(comm);
}
