/*
 * Gives a test suite a printer of its own and, for each test, cleared device values and one
 * tracked context. The printer lives from SetUpTestSuite to TearDownTestSuite. The registry
 * helpers open a store on it per call, so a test can put values in place before Create builds the
 * context that reads them. Create keeps the context in context_, which Message uses and Destroy or
 * TearDown releases.
 */
#pragma once
// A printer of the device tests' own and contexts created for it as the host creates them.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "printer/SamplePrinter.h"

inline constexpr wchar_t DeviceTestPrinterName[] = L"Device Test Printer";

class ContextFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(DeviceTestPrinterName, description));
    }

    static void TearDownTestSuite() { RemovePrinter(DeviceTestPrinterName); }

    void SetUp() override
    {
        HostDoubleReset();
        ClearDeviceValues();
    }

    // After Destroy context_ is null, so a test that destroyed its context itself does not have it
    // destroyed twice.
    void TearDown() override
    {
        if (context_ != nullptr) {
            DestroyPrinterUiContext(nullptr, context_);
            context_ = nullptr;
        }
    }

    // The community the test agent answers, which scripts/with-snmpd.sh sets; empty without it.
    static std::wstring TestCommunity()
    {
        wchar_t text[64] = {};
        GetEnvironmentVariableW(L"PRINTERUI_TEST_COMMUNITY", text, 64);
        return text;
    }

    // A text of the context's resources, as its boxes show it.
    std::wstring Message(UINT id)
    {
        // Needs a context from Create, since the text comes from that context's resources.
        wchar_t text[256] = {};
        context_->LoadResString(static_cast<int>(id), text, 256, nullptr);
        return text;
    }

    // TearDown knows the last context created and no other, so a test that wants a second one
    // calls Destroy first.
    PrinterUiContext* Create(const wchar_t* portText, int settingB = 0, int settingC = 0)
    {
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, DeviceTestPrinterName,
                                          portText, 0, settingB, settingC, 0);
        return context_;
    }

    void Destroy()
    {
        DestroyPrinterUiContext(nullptr, context_);
        context_ = nullptr;
    }

    // The printer's own device values in the user printer key, as another process would write them.
    static void WriteDeviceValues(const wchar_t* hostName, DWORD enabled, DWORD option, int runMarker)
    {
        RegistryStore store;
        // A fatal assertion in a void helper ends the helper, not the test that called it.
        ASSERT_EQ(store.OpenRegistryStore(DeviceTestPrinterName, nullptr), ResultOk);
        // A null host name leaves the stored one alone; the flags and the marker are written on
        // every call.
        if (hostName != nullptr) {
            ASSERT_EQ(store.WriteHostNameValue(hostName), ResultOk);
        }
        ASSERT_EQ(store.WriteHostFlagA(enabled), ResultOk);
        ASSERT_EQ(store.WriteHostFlagB(option), ResultOk);
        ASSERT_EQ(store.WriteSavedNumber(runMarker), ResultOk);
    }

    static void WriteUserValue(const wchar_t* name, const wchar_t* text)
    {
        RegistryStore store;
        ASSERT_EQ(store.OpenRegistryStore(DeviceTestPrinterName, nullptr), ResultOk);
        HKEY key = nullptr;
        ASSERT_EQ(store.GetUserKey(&key, UserPrinterKeyKind), ResultOk);
        // Null text means delete. The result is not looked at, so clearing a value that does not
        // exist passes, as it must in SetUp.
        if (text != nullptr) {
            ASSERT_EQ(RegistryStore::SetStringValue(key, name, text), ResultOk);
        } else {
            RegDeleteValueW(key, name);
        }
    }

    static std::wstring ReadUserValue(const wchar_t* name)
    {
        RegistryStore store;
        wchar_t text[512] = {};
        HKEY key = nullptr;
        // A value that cannot be read gives "(none)", which a test can tell from a stored empty
        // text.
        if (Failed(store.OpenRegistryStore(DeviceTestPrinterName, nullptr)) ||
            Failed(store.GetUserKey(&key, UserPrinterKeyKind)) ||
            Failed(RegistryStore::QueryStringValue(key, name, text, 512))) {
            return L"(none)";
        }
        return text;
    }

    static void ClearDeviceValues()
    {
        for (const wchar_t* name : {HostNameValueName, HostSecondTextValueName, HostFlagAValueName, HostFlagBValueName,
                                    SavedNumberValueName, QueryAccessValueName}) {
            WriteUserValue(name, nullptr);
        }
    }

    PrinterUiContext* context_ = nullptr;
};
