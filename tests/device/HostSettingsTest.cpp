#include "device/HostSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "ContextFixture.h"
#include "DeviceFixture.h"
#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "common/WindowPicture.h"
#include "device/DeviceTexts.h"
#include "resources/SampleResourceIds.h"
#include "support/DialogDriver.h"
#include "support/MessagePump.h"

namespace {

class HostSettingsTest : public ContextFixture {};

// The size counts the terminator: 5 gives the four characters "prin". It must not exceed
// HostNameSize, the real size of the buffer.
std::wstring HostName(HostSettings* settings, uint16_t size = HostSettings::HostNameSize)
{
    wchar_t buffer[HostSettings::HostNameSize] = {};
    settings->GetHostName(buffer, size);
    return buffer;
}

} // namespace

TEST_F(HostSettingsTest, TheHostAndItsFlagsRoundTripThroughTheHostAndTheRegistry)
{
    ASSERT_NE(Create(L"FILE:"), nullptr);
    HostSettings* settings = context_->GetHostSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->HasHostName(), 0);

    EXPECT_EQ(settings->SetHostName(L"printer.local"), 1);
    EXPECT_EQ(settings->SetHostSecondText(L"second"), 1);
    EXPECT_EQ(settings->SetHostEnabledFlag(1), 1);
    EXPECT_EQ(settings->SetHostOptionFlag(2), 1);
    wchar_t hostText[64] = {};
    HostDoubleGetText(HostNameTextName, hostText, 64);
    EXPECT_STREQ(hostText, L"printer.local");
    EXPECT_EQ(ReadUserValue(HostNameValueName), L"printer.local");
    EXPECT_EQ(ReadUserValue(HostSecondTextValueName), L"second");
    EXPECT_EQ(HostName(settings, 5), L"prin");

    // Another writer's value is what the next read answers; a fresh context finds it all.
    WriteUserValue(HostNameValueName, L"127.0.0.1");
    EXPECT_EQ(HostName(settings), L"127.0.0.1");
    Destroy();
    HostDoubleReset();
    ASSERT_NE(Create(L"FILE:"), nullptr);
    settings = context_->GetHostSettings();
    EXPECT_EQ(settings->HasHostName(), 1);
    EXPECT_EQ(HostName(settings), L"127.0.0.1");
    EXPECT_EQ(settings->GetHostEnabledFlag(), 1);
    EXPECT_EQ(settings->GetHostOptionFlag(), 2);
    wchar_t second[HostSettings::SecondTextSize] = {};
    EXPECT_EQ(settings->GetHostSecondText(second, HostSettings::SecondTextSize), 1);
    EXPECT_STREQ(second, L"second");

    // A name that neither the host nor the registry can give keeps the one held.
    HostDoubleReset();
    WriteUserValue(HostNameValueName, nullptr);
    EXPECT_EQ(HostName(settings), L"127.0.0.1");

    // Texts that do not fit are refused whole: nothing cut is stored.
    EXPECT_EQ(settings->SetHostName(std::wstring(10000, L'h').c_str()), 0);
    // The second text is held to what the device link passes on: 31 characters.
    EXPECT_EQ(settings->SetHostSecondText(std::wstring(32, L's').c_str()), 0);
    EXPECT_EQ(settings->SetHostSecondText(std::wstring(31, L's').c_str()), 1);
    EXPECT_EQ(settings->GetHostSecondText(second, HostSettings::SecondTextSize), 1);
    EXPECT_EQ(std::wstring(second), std::wstring(31, L's'));
    EXPECT_EQ(HostName(settings), L"127.0.0.1");
    EXPECT_EQ(settings->SetHostName(std::wstring(256, L'h').c_str()), 1);
    EXPECT_EQ(HostName(settings), std::wstring(256, L'h'));
}

TEST_F(HostSettingsTest, AHostResolvesToAnAddressTheSystemFormats)
{
    ASSERT_NE(Create(L"FILE:"), nullptr);
    HostSettings* settings = context_->GetHostSettings();
    // Only texts that need no name server: the tests never leave this machine.
    struct Case {
        std::wstring text;
        int resolvable;
        const char* dotted;
    };
    const Case cases[] = {
        {L"127.0.0.1", 1, "127.0.0.1"},
        {L"localhost", 1, "127.0.0.1"},
        {L"", 0, ""},
        {L" ", 0, ""},                 // the platform would take a blank for 0.0.0.0
        {L"127.0.0.1 and more", 0, ""}, // and this for 127.0.0.1 with a tail of any length
        {L"local\thost", 0, ""},
        {std::wstring(255, L'1'), 0, ""},
        {std::wstring(10000, L'h'), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // This call judges the text passed in, while ResolveHostToDottedText() works from the
        // stored name; both must give the same verdict.
        EXPECT_EQ(settings->IsHostNameResolvable(c.text.c_str()), c.resolvable);
        // An oversized name is refused and leaves the old one in place. Without this clearing, the
        // row of 10000 characters would resolve the 255 digits stored by the row before it.
        settings->SetHostName(L"");
        settings->SetHostName(c.text.c_str());
        char dotted[32];
        // The filler has no terminator, so the comparison with empty text holds only if a failed
        // call still writes an empty result.
        memset(dotted, 'x', sizeof dotted);
        EXPECT_EQ(settings->ResolveHostToDottedText(dotted, sizeof dotted), c.resolvable);
        EXPECT_STREQ(dotted, c.dotted);
    }
    char small[8];
    EXPECT_EQ(settings->ResolveHostToDottedText(small, sizeof small), 0); // no room for an address
}

TEST_F(HostSettingsTest, TheHostDialogRefusesANameThatDoesNotResolve)
{
    DoubleClient resources(DriverFile(L"sample.lan"));
    ASSERT_NE(Create(L"FILE:", 1), nullptr);
    HostSettings* settings = context_->GetHostSettings();
    resources.SetAnswer(ResourceGetResourceIdEntryName, HostDialogKey2, EmptyText, 0);
    EXPECT_EQ(settings->ShowHostDialog(), 0); // a driver that offers no such dialog

    resources.SetAnswer(ResourceGetResourceIdEntryName, HostDialogKey2, EmptyText, SAMPLE_HOST_DIALOG);
    settings->SetHostName(L"localhost");
    DialogDriver driver;
    struct Seen {
        bool okWithName = false, okWhenEmpty = true, okAfterTyping = false, openAfterRefusal = false;
        std::wstring selected;
    } seen;
    driver.ScriptNextDialog([&seen](HWND dialog) {
        HWND ok = GetDlgItem(dialog, IDOK);
        seen.okWithName = IsWindowEnabled(ok) != 0;
        SetDlgItemTextW(dialog, HostNameEditId, L"");
        seen.okWhenEmpty = IsWindowEnabled(ok) != 0;
        SetDlgItemTextW(dialog, HostNameEditId, L"x");
        seen.okAfterTyping = IsWindowEnabled(ok) != 0;
        SetDlgItemTextW(dialog, HostNameEditId, L"no such host");
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages(100);
        WriteWindowPicture(dialog, L"host-dialog.bmp");
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
        seen.openAfterRefusal = IsWindow(dialog) != 0;
        DWORD start = 0, end = 0;
        SendDlgItemMessageW(dialog, HostNameEditId, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                            reinterpret_cast<LPARAM>(&end));
        seen.selected = std::to_wstring(start) + L"-" + std::to_wstring(end);
        SetDlgItemTextW(dialog, HostNameEditId, L"127.0.0.1");
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    });
    EXPECT_EQ(settings->ShowHostDialog(), IDOK);
    EXPECT_TRUE(seen.okWithName);
    EXPECT_FALSE(seen.okWhenEmpty);
    EXPECT_TRUE(seen.okAfterTyping);
    EXPECT_TRUE(seen.openAfterRefusal);
    EXPECT_EQ(seen.selected, L"0-12");
    ASSERT_EQ(driver.Boxes().size(), 1u);
    wchar_t refusal[256] = {};
    context_->LoadResString(HostUnresolvedStringId, refusal, 256, nullptr);
    EXPECT_EQ(driver.Boxes()[0].text, refusal);
    EXPECT_EQ(HostName(settings), L"127.0.0.1");
    EXPECT_EQ(ReadUserValue(HostNameValueName), L"127.0.0.1");

    // Cancel keeps the stored host.
    driver.ScriptNextDialog([](HWND dialog) {
        SetDlgItemTextW(dialog, HostNameEditId, L"localhost");
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(settings->ShowHostDialog(), IDCANCEL);
    EXPECT_EQ(HostName(settings), L"127.0.0.1");
}
