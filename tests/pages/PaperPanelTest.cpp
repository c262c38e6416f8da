#include "pages/PaperPanel.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "pages/PaperPageIds.h"
#include "pages/PaperTexts.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "view/PanelElement.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr wchar_t PaperPrinterName[] = L"Paper Panel Test Printer";
constexpr int SettingB = 1; // the library's own pages and dialogs
constexpr int SettingC = 1; // the host answers its coded numbers
constexpr DWORD PumpMs = 50;
constexpr wchar_t RangeMessage[] = L"The size lies outside the limits of the printer.";

// Host limits of the custom size in hundredths of a millimetre: 100 to 300 mm wide, 100 to 400
// mm high; the current size is US Letter.
void SetHostCustomSize()
{
    HostDoubleSetCodedNumber(CustomWidthMinimumCode, 10000);
    HostDoubleSetCodedNumber(CustomWidthMaximumCode, 30000);
    HostDoubleSetCodedNumber(CustomHeightMinimumCode, 10000);
    HostDoubleSetCodedNumber(CustomHeightMaximumCode, 40000);
    HostDoubleSetCodedNumber(CustomWidthCode, 21590);
    HostDoubleSetCodedNumber(CustomHeightCode, 27940);
    HostDoubleSetCodedNumber(CustomDefaultWidthCode, 21000);
    HostDoubleSetCodedNumber(CustomDefaultHeightCode, 29700);
    HostDoubleSetCodedNumber(CustomSizeIndexCode, 1);
    HostDoubleSetCodedNumber(ExtraOptionCode, 1);
}

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// What typing leaves in an edit: the new text and its change notice.
void Type(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }

std::vector<std::wstring> CodedWrites()
{
    std::vector<std::wstring> writes;
    for (const std::wstring& call : HostDoubleCalls()) {
        if (call.rfind(L"HostSetCodedNumber(", 0) == 0) writes.push_back(call);
    }
    return writes;
}

bool Wrote(const std::wstring& call)
{
    for (const std::wstring& write : CodedWrites()) {
        if (write == call) return true;
    }
    return false;
}

// The sample printer's sheet as the host shows it, on its paper page.
class PaperPanel : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(PaperPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(PaperPrinterName); }

    void SetUp() override
    {
        HostDoubleReset();
        SetHostCustomSize();
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, PaperPrinterName,
                                          SamplePortName, 0, SettingB, SettingC, 0);
        ASSERT_NE(context_, nullptr);
    }
    void TearDown() override
    {
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        PumpMessages(PumpMs);
        if (context_ != nullptr) EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        HostDoubleReset();
    }

    void OpenPaperPage()
    {
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        int paper = -1;
        for (int i = 0; i < count; ++i) {
            if (records_[i].pszTitle != nullptr && !IS_INTRESOURCE(records_[i].pszTitle) &&
                lstrcmpW(records_[i].pszTitle, L"Paper") == 0)
                paper = i;
        }
        ASSERT_GE(paper, 0) << "the sample has a paper page";
        sheet_ = OpenHostSheet(records_, count, L"Paper test");
        ASSERT_NE(sheet_, nullptr);
        SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(paper), 0);
        PumpMessages(PumpMs);
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(page, nullptr);
        HWND combo = FindDescendant(page, PAPER_SIZE_COMBO);
        ASSERT_NE(combo, nullptr) << "the paper page shows the paper panel";
        panel_ = GetParent(combo);
        HostDoubleForgetCalls();
    }
    static BOOL CALLBACK MatchId(HWND window, LPARAM data)
    {
        auto* search = reinterpret_cast<std::pair<int, HWND>*>(data);
        if (GetDlgCtrlID(window) != search->first) return TRUE;
        search->second = window;
        return FALSE;
    }
    static HWND FindDescendant(HWND parent, int id)
    {
        std::pair<int, HWND> search = {id, nullptr};
        EnumChildWindows(parent, MatchId, reinterpret_cast<LPARAM>(&search));
        return search.second;
    }
    Feature* FeatureNamed(const wchar_t* name) { return dynamic_cast<Feature*>(context_->ContextFindFeature(name)); }
    bool Visible(int id) { return IsWindowVisible(GetDlgItem(panel_, id)) != FALSE; }
    void PressPanelButton(int id)
    {
        SendMessageW(panel_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel_, id)));
        PumpMessages(PumpMs);
    }
    // Opens the custom size dialog from the panel and runs the script in it.
    void OnCustomSizeDialog(std::function<void(HWND)> script)
    {
        driver_.ScriptNextDialog(std::move(script));
        ASSERT_TRUE(IsWindowEnabled(GetDlgItem(panel_, PAPER_CUSTOM_SIZE_BUTTON)));
        PressPanelButton(PAPER_CUSTOM_SIZE_BUTTON);
    }

    PrinterUiContext* context_ = nullptr;
    HostPageRecord records_[MaxPropertyPages] = {};
    HWND sheet_ = nullptr;
    HWND panel_ = nullptr;
    DialogDriver driver_;
};

TEST_F(PaperPanel, CustomSizeInInchesIsWrittenAsTheHostsCodedNumbers)
{
    OpenPaperPage();
    std::wstring width, height, widthLimits, name;
    OnCustomSizeDialog([&](HWND dialog) {
        Click(dialog, CUSTOMSIZE_INCH_RADIO);
        width = Text(dialog, CUSTOMSIZE_WIDTH_EDIT);
        height = Text(dialog, CUSTOMSIZE_HEIGHT_EDIT);
        widthLimits = Text(dialog, CUSTOMSIZE_WIDTH_LIMITS);
        name = Text(dialog, CUSTOMSIZE_NAME_EDIT);
        WriteWindowPicture(dialog, L"custom-size-inches.bmp");
        Type(dialog, CUSTOMSIZE_WIDTH_EDIT, L"9.25");
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(width, L"8.50");
    EXPECT_EQ(height, L"11.00");
    EXPECT_EQ(widthLimits, L"(3.93 - 11.81 in)");
    EXPECT_EQ(name, L"US Letter");
    EXPECT_TRUE(driver_.Boxes().empty());
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(C,23495)")) << "9.25 inches in hundredths of a millimetre";
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(D,27940)"));
    EXPECT_STREQ(FeatureNamed(PaperSizeFeatureName)->GetFeatureCurrentOptionName(), L"Custom");
}

TEST_F(PaperPanel, CustomSizeInMillimetresAndTheUnitIsKept)
{
    OpenPaperPage();
    std::wstring width, height, limits;
    OnCustomSizeDialog([&](HWND dialog) {
        Click(dialog, CUSTOMSIZE_MILLIMETRE_RADIO);
        width = Text(dialog, CUSTOMSIZE_WIDTH_EDIT);
        height = Text(dialog, CUSTOMSIZE_HEIGHT_EDIT);
        limits = Text(dialog, CUSTOMSIZE_HEIGHT_LIMITS);
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        WriteWindowPicture(dialog, L"custom-size-millimetres.bmp");
        Type(dialog, CUSTOMSIZE_WIDTH_EDIT, L"200");
        Type(dialog, CUSTOMSIZE_HEIGHT_EDIT, L"300");
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(width, L"216");
    EXPECT_EQ(height, L"279");
    EXPECT_EQ(limits, L"(100 - 400 mm)");
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(C,20000)"));
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(D,30000)"));

    // The button follows the host's custom index, which the first dialog set aside.
    HostDoubleSetCodedNumber(CustomSizeIndexCode, 1);
    SendMessageW(panel_, PanelRefreshMessage, 0, 0);
    bool millimetres = false;
    OnCustomSizeDialog([&](HWND dialog) {
        millimetres = IsDlgButtonChecked(dialog, CUSTOMSIZE_MILLIMETRE_RADIO) == BST_CHECKED;
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_TRUE(millimetres) << "the next dialog opens in the unit of the last OK";
}

// Every case leaves the dialog open with message 5507 and writes no size; Cancel then puts the
// host's custom index back.
TEST_F(PaperPanel, SizesOutsideTheLimitsOrNoNumberShowTheRangeMessage)
{
    const struct {
        int unit;
        const wchar_t* width;
        const wchar_t* height;
    } cases[] = {
        {CUSTOMSIZE_MILLIMETRE_RADIO, L"200", L"401"}, // one step above the height's maximum
        {CUSTOMSIZE_MILLIMETRE_RADIO, L"99", L"200"},
        {CUSTOMSIZE_INCH_RADIO, L"11.82", L"8"},
        {CUSTOMSIZE_INCH_RADIO, L"8,5", L"11"},
        {CUSTOMSIZE_INCH_RADIO, L"1e9", L"11"},
        {CUSTOMSIZE_INCH_RADIO, L"", L"11"},
        {CUSTOMSIZE_MILLIMETRE_RADIO, L"20.5", L"200"},
    };
    OpenPaperPage();
    for (const auto& c : cases) {
        driver_.Clear();
        HostDoubleForgetCalls();
        bool stayedOpen = false;
        OnCustomSizeDialog([&](HWND dialog) {
            Click(dialog, c.unit);
            Type(dialog, CUSTOMSIZE_WIDTH_EDIT, c.width);
            Type(dialog, CUSTOMSIZE_HEIGHT_EDIT, c.height);
            DialogDriver::Press(dialog, IDOK);
            stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
            DialogDriver::Press(dialog, IDCANCEL);
        });
        ASSERT_EQ(driver_.Boxes().size(), 1u) << c.width << " x " << c.height;
        EXPECT_EQ(driver_.Boxes()[0].text.rfind(RangeMessage, 0), 0u);
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(Wrote(L"HostSetCodedNumber(C,20000)"));
        std::vector<std::wstring> writes = CodedWrites();
        ASSERT_EQ(writes.size(), 2u) << "only the index is set aside and put back";
        EXPECT_EQ(writes[0], L"HostSetCodedNumber(8,0)");
        EXPECT_EQ(writes[1], L"HostSetCodedNumber(8,1)");
    }
    EXPECT_STREQ(FeatureNamed(PaperSizeFeatureName)->GetFeatureCurrentOptionName(), L"Letter");
}

TEST_F(PaperPanel, UpDownStepsDefaultsAndUnitSwitchesStoreWhatTheyShow)
{
    OpenPaperPage();
    std::wstring stepped, defaults, backInInches;
    OnCustomSizeDialog([&](HWND dialog) {
        Click(dialog, CUSTOMSIZE_MILLIMETRE_RADIO);
        HWND upDown = GetDlgItem(dialog, CUSTOMSIZE_WIDTH_UPDOWN);
        SendMessageW(upDown, UDM_SETPOS32, 0, 217);
        SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 217), reinterpret_cast<LPARAM>(upDown));
        stepped = Text(dialog, CUSTOMSIZE_WIDTH_EDIT);
        Click(dialog, CUSTOMSIZE_INCH_RADIO);
        backInInches = Text(dialog, CUSTOMSIZE_WIDTH_EDIT);
        Click(dialog, CUSTOMSIZE_DEFAULTS_BUTTON);
        defaults = Text(dialog, CUSTOMSIZE_WIDTH_EDIT) + L"x" + Text(dialog, CUSTOMSIZE_HEIGHT_EDIT);
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(stepped, L"217");
    EXPECT_EQ(backInInches, L"8.54");
    EXPECT_EQ(defaults, L"8.27x11.69") << "string 78 says Letter: the defaults are shown in inches";
    EXPECT_TRUE(Wrote(L"HostSetCodedNumber(C,21005)")) << "the shown 8.27 inches";
}

TEST_F(PaperPanel, WithoutDefaultsTheMinimumsAndWithInvertedLimitsNothingIsAccepted)
{
    HostDoubleSetCodedNumber(CustomDefaultWidthCode, 0);
    OpenPaperPage();
    std::wstring defaults;
    OnCustomSizeDialog([&](HWND dialog) {
        Click(dialog, CUSTOMSIZE_DEFAULTS_BUTTON);
        defaults = Text(dialog, CUSTOMSIZE_WIDTH_EDIT) + L"x" + Text(dialog, CUSTOMSIZE_HEIGHT_EDIT);
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(defaults, L"3.94x3.94");

    HostDoubleSetCodedNumber(CustomWidthMinimumCode, 40000); // above its maximum
    HostDoubleForgetCalls();
    OnCustomSizeDialog([&](HWND dialog) {
        DialogDriver::Press(dialog, IDOK);
        DialogDriver::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_FALSE(Wrote(L"HostSetCodedNumber(C,21590)"));
}

} // namespace
