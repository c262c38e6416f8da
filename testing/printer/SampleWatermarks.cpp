#include "SampleWatermarks.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "model/RegistryNames.h"
#include "preview/WatermarkTexts.h"

namespace {

struct SampleRecord {
    HKEY root;
    const wchar_t* keyPath;
    int32_t id;
    const wchar_t* record;
};

// x, y, red, green, blue, three fixed fields, angle (tenths), weight, italic, height, face, text.
const SampleRecord SampleRecords[] = {
    {HKEY_CURRENT_USER, UserKeyPathText, SampleDraftWatermarkId,
     L"0,0,200,40,40,TEXT,1,0,450,700,0,96,DejaVu Sans,DRAFT"},
    {HKEY_CURRENT_USER, UserKeyPathText, SampleConfidentialWatermarkId,
     L"0,-250,60,60,150,TEXT,1,0,0,700,1,40,DejaVu Serif,Confidential\\, do not copy"},
    {HKEY_LOCAL_MACHINE, WatermarkKeyPath, SampleMachineWatermarkId,
     L"0,300,150,150,150,TEXT,1,0,0,400,0,48,DejaVu Sans,Sample Company"},
};

} // namespace

bool InstallSampleWatermarks()
{
    bool all = true;
    for (const SampleRecord& sample : SampleRecords) {
        HKEY key = nullptr;
        if (RegCreateKeyW(sample.root, sample.keyPath, &key) != ERROR_SUCCESS) {
            all = false;
            continue;
        }
        std::wstring name = std::to_wstring(sample.id);
        if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            DWORD bytes = static_cast<DWORD>((wcslen(sample.record) + 1) * sizeof(wchar_t));
            all = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(sample.record), bytes) ==
                      ERROR_SUCCESS &&
                  all;
        }
        RegCloseKey(key);
    }
    return all;
}
