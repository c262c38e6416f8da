#include "SampleNetworkPrinter.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "DoubleClient.h"
#include "SampleDevice.h"
#include "comm/CommDouble.h"
#include "model/RegistryStore.h"

namespace {

constexpr wchar_t SampleHostAddress[] = L"127.0.0.1";
constexpr wchar_t CommExtension[] = L"cmm";

template <size_t N>
void Put(wchar_t (&field)[N], const wchar_t* text)
{
    wcsncpy(field, text, N - 1);
    field[N - 1] = 0;
}

DeviceStatusRecord Status(const wchar_t* name, int32_t value, int32_t maximum, const wchar_t* first,
                          const wchar_t* second, const wchar_t* third)
{
    DeviceStatusRecord record = {};
    Put(record.name, name);
    record.value = value;
    record.maximum = maximum;
    Put(record.firstText, first);
    Put(record.secondText, second);
    Put(record.thirdText, third);
    return record;
}

DeviceLevelRecord Level(const wchar_t* colour, int32_t value, int32_t maximum)
{
    DeviceLevelRecord record = {};
    Put(record.name, colour);
    record.value = value;
    record.maximum = maximum;
    return record;
}

// What testing/comm/agent.conf serves, for a demo without an agent.
void ScriptAgentValues(HMODULE comm)
{
    auto setStatus = reinterpret_cast<CommDoubleSetStatusFunction>(GetProcAddress(comm, CommDoubleSetStatusName));
    auto setLevels = reinterpret_cast<CommDoubleSetLevelsFunction>(GetProcAddress(comm, CommDoubleSetLevelsName));
    if (setStatus == nullptr || setLevels == nullptr) return;
    const DeviceStatusRecord status[] = {
        Status(L"Printer", -1, 0, L"Ready", L"SL100-0042", L"Sample Laser 100"),
        Status(L"Black toner", 30, 200, L"black", L"", L""),
        Status(L"Cyan toner", 820, 1000, L"cyan", L"", L""),
        Status(L"Magenta toner", 450, 1000, L"magenta", L"", L""),
        Status(L"Yellow toner", -3, 1000, L"yellow", L"", L""),
        Status(L"Waste toner box", 0, 100, L"", L"", L""),
    };
    const DeviceLevelRecord levels[] = {Level(L"black", 30, 200), Level(L"cyan", 820, 1000),
                                        Level(L"magenta", 450, 1000), Level(L"yellow", -3, 1000)};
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
    if (path.size() < 3) return;
    path.replace(path.size() - 3, 3, CommExtension);
    // The library stays loaded, so that the context finds it scripted.
    HMODULE comm = LoadLibraryW(path.c_str());
    if (comm == nullptr) return;
    DeviceInfoBlock block = {};
    Put(block.slots[0], SampleTrayWord);
    Put(block.slots[1], SampleFinisherWord);
    Put(block.slots[2], SampleMemoryWord);
    if (auto setBlock = reinterpret_cast<CommDoubleSetInfoBlockFunction>(GetProcAddress(comm, CommDoubleSetInfoBlockName)))
        setBlock(&block, sizeof block, sizeof block);
    if (GetEnvironmentVariableW(L"PRINTERUI_TEST_COMMUNITY", nullptr, 0) == 0) ScriptAgentValues(comm);
}
