#pragma once
// What the registry tests share: the host's named texts in memory, the sample printer installed
// once per program, and the per-user keys a test leaves behind.

#include <windows.h>
#include <shlwapi.h>

#include <cwchar>
#include <map>
#include <string>

#include "SamplePrinter.h"
#include "model/HostLink.h"
#include "model/RegistryNames.h"
#include "support/TempDir.h"


// The host's named texts, kept in memory.
class FakeHost : public HostLink {
public:
    Result ReadFeatureFromHost(SettingNode*, int) override { return ResultFailure; }
    Result ReadAllFeatures(PtrList*, int) override { return ResultFailure; }
    Result WriteFeatureToHost(SettingNode*) override { return ResultFailure; }
    Result HostGetNumber(int, int32_t*, int) override { return ResultFailure; }
    Result HostSetNumber(int, int32_t) override { return ResultFailure; }
    Result HostGetCodedNumber(wchar_t, int32_t*, int) override { return ResultFailure; }
    Result HostReadText(const wchar_t* name, wchar_t* buffer, size_t bufferSize, int) override
    {
        auto found = texts.find(name);
        if (found == texts.end())
            return ResultFailure;
        wcsncpy(buffer, found->second.c_str(), bufferSize - 1);
        buffer[bufferSize - 1] = L'\0';
        return ResultOk;
    }
    Result HostWriteText(const wchar_t* name, const wchar_t* text, int) override
    {
        texts[name] = text;
        return ResultOk;
    }
    std::map<std::wstring, std::wstring> texts;
};

inline std::wstring UserPrinterPath(const std::wstring& printerName)
{
    std::wstring name = printerName;
    for (wchar_t& c : name)
        if (c == L'\\')
            c = L',';
    return std::wstring(UserPrintersKeyPath) + L"\\" + name;
}

inline void RemoveUserKeys(const std::wstring& printerName)
{
    SHDeleteKeyW(HKEY_CURRENT_USER, UserPrinterPath(printerName).c_str());
    SHDeleteKeyW(HKEY_CURRENT_USER, (std::wstring(UserDriversKeyPath) + L"\\" + SampleDriverName).c_str());
}

inline bool KeyExists(HKEY root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyW(root, path.c_str(), &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The sample printer, installed once for the program with the build's description file or,
// before the driver's files exist, a placeholder.
class SamplePrinterEnvironment {
public:
    static void Install()
    {
        static SamplePrinterEnvironment environment;
        ASSERT_TRUE(environment.installed_);
    }

private:
    SamplePrinterEnvironment()
    {
        wchar_t path[MAX_PATH];
        if (!DefaultDescriptionPath(path, MAX_PATH) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
            placeholder_.WriteFile(L"sample.ppd", "*PPD-Adobe: \"4.3\"\r\n");
            wcscpy(path, placeholder_.File(L"sample.ppd").c_str());
        }
        installed_ = InstallSamplePrinter(path);
    }
    TempDir placeholder_;
    bool installed_ = false;
};
