#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextFixture.h"
#include "core/ContextTexts.h"
#include "core/ExtensionRecords.h"
#include "DeviceFixture.h"
#include "device/DeviceLink.h"
#include "device/HostSettings.h"

namespace {

class DeviceSetUpTest : public ContextFixture {};

// The buffer starts zeroed, so a context that has no host to give reads as empty text.
std::wstring StoredHost(PrinterUiContext* context)
{
    wchar_t host[HostSettings::HostNameSize] = {};
    context->GetHostSettings()->GetHostName(host, HostSettings::HostNameSize);
    return host;
}

} // namespace

TEST_F(DeviceSetUpTest, ThePortTextNamesTheHostAndTheFirstQueriesRunWhenTheSettingsAllow)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* portText;
        const wchar_t* storedHost; // before creation (none: no value)
        DWORD enabled;
        DWORD option;
        int runMarker;
        const wchar_t* hostAfter;
        DWORD enabledAfter;
        const wchar_t* connectedTo; // none: no queries
    };
    // In the first row the text before the colon becomes the host, the enabled flag goes from 0 to
    // 1 and one connection follows. Option 0 stops the queries but not the storing of the host.
    // Run marker 1 stops the lookup from the port text, yet the fifth row still connects with
    // marker 1, because its host was already stored and enabled.
    const Case cases[] = {
        {L"port names the host", L"127.0.0.1:9100", nullptr, 0, 1, 0, L"127.0.0.1", 1, L"127.0.0.1"},
        {L"queries not allowed", L"127.0.0.1:9100", nullptr, 0, 0, 0, L"127.0.0.1", 1, nullptr},
        {L"pages shown before", L"127.0.0.1:9100", nullptr, 0, 1, 1, L"", 0, nullptr},
        {L"port without a host", L"LPT1:", nullptr, 0, 1, 0, L"", 0, nullptr},
        {L"stored host, local port", L"FILE:", L"localhost", 1, 1, 1, L"localhost", 1, L"localhost"},
        {L"stored host not enabled", L"FILE:", L"localhost", 0, 1, 0, L"localhost", 0, nullptr},
    };
    DoubleClient comm(DriverFile(L"sample.cmm"));
    CommScript script(comm.Module());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Host, stored values and call log start afresh in each round; a call left over from an
        // earlier row would break the count of exactly one connection.
        HostDoubleReset();
        ClearDeviceValues();
        WriteDeviceValues(c.storedHost, c.enabled, c.option, c.runMarker);
        comm.Reset();
        DeviceStatusRecord status = {};
        wcscpy(status.name, L"Drum");
        script.Status({status}, 1);
        ASSERT_NE(Create(c.portText), nullptr);
        EXPECT_EQ(StoredHost(context_), c.hostAfter);
        EXPECT_EQ(static_cast<DWORD>(context_->GetHostSettings()->GetHostEnabledFlag()), c.enabledAfter);
        std::vector<std::wstring> connects = CallsNamed(comm.Calls(), L"CommConnect");
        if (c.connectedTo == nullptr) {
            EXPECT_TRUE(connects.empty());
            EXPECT_EQ(context_->GetDeviceLink()->HasStatusTable(), 0);
        } else {
            ASSERT_EQ(connects.size(), 1u);
            EXPECT_EQ(connects[0], std::wstring(L"CommConnect(41,") + c.connectedTo + L",0)");
            EXPECT_EQ(context_->GetDeviceLink()->HasStatusTable(), 1);
            EXPECT_EQ(CallsNamed(comm.Calls(), L"CommClose").size(), 1u);
        }
        Destroy();
    }
}

TEST_F(DeviceSetUpTest, DestroyReleasesTheCommunicationLibrary)
{
    std::wstring path = DriverFile(L"sample.cmm");
    // No client object holds the library in this test, so its presence follows the context alone.
    // GetModuleHandleW takes no reference and cannot keep it loaded.
    ASSERT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    ASSERT_NE(Create(L"FILE:"), nullptr);
    EXPECT_EQ(context_->GetDeviceLink()->IsLibraryBound(), 1);
    EXPECT_NE(GetModuleHandleW(path.c_str()), nullptr);
    Destroy();
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
}

TEST_F(DeviceSetUpTest, TheCustomisationLibraryCanSwitchTheLookupFromThePortTextOff)
{
    DoubleClient custom(DriverFile(L"sample.oem"));
    auto setAttributes = reinterpret_cast<void(WINAPI*)(const NamePairRecord*, int)>(
        reinterpret_cast<void*>(GetProcAddress(custom.Module(), "DoubleSetAttributes")));
    ASSERT_NE(setAttributes, nullptr);
    NamePairRecord off = {};
    wcscpy(off.name, DeviceLookupAttributeName);
    wcscpy(off.value, L"false"); // the off word, in any case
    setAttributes(&off, 1);
    DoubleClient comm(DriverFile(L"sample.cmm"));

    // The port is not used, but the host already stored and enabled still gets its queries.
    WriteDeviceValues(L"localhost", 1, 1, 0);
    // With option 1 and marker 0 this same port text supplied the host in the first test, so
    // localhost surviving here shows the attribute at work.
    ASSERT_NE(Create(L"127.0.0.1:9100"), nullptr);
    EXPECT_EQ(StoredHost(context_), L"localhost");
    EXPECT_EQ(CallsNamed(comm.Calls(), L"CommConnect"), std::vector<std::wstring>{L"CommConnect(41,localhost,0)"});
}

TEST_F(DeviceSetUpTest, TheDriversTwoQueryTextsReachTheLibraryAndThePrintersSecondTextDoesNot)
{
    DoubleClient comm(DriverFile(L"sample.cmm"));
    WriteDeviceValues(L"localhost", 1, 1, 0);
    WriteUserValue(HostSecondTextValueName, L"private");
    ASSERT_NE(Create(L"FILE:"), nullptr);
    std::vector<std::wstring> begins = CallsNamed(comm.Calls(), L"CommBeginQuery");
    ASSERT_FALSE(begins.empty());
    EXPECT_EQ(begins[0], L"CommBeginQuery(41,Letter,public)"); // resource strings 78 and 94 of the sample
}
