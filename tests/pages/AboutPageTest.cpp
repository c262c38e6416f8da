/*
 * Opens the sample printer's property sheet on its About page and checks the texts, the painted
 * picture and the version string. The fixture's Show makes a context, asks it for the page
 * records, opens the sheet from them and turns to the page, leaving the page element for the tests
 * to query. Texts are built again from that element, and the picture is painted into a bitmap
 * whose pixels can be read. The version test needs no sheet and calls the formatter directly with
 * file paths.
 */
#include "pages/AboutPage.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "common/WindowPicture.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "host/HostDouble.h"
#include "model/FeatureModel.h"
#include "model/RegistryStore.h"
#include "pages/AboutPageTexts.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr wchar_t AboutPrinterName[] = L"About Page Test Printer";
constexpr int AboutPageIndex = 3;

// The sample's about page in the sheet, as the host shows it.
class AboutPage : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(AboutPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(AboutPrinterName); }

    // Tests call this first, since page_ and element_ stay null until it has run. It returns void
    // because the ASSERT macros need that.
    void Show(int settingC)
    {
        HostDoubleReset();
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, AboutPrinterName,
                                          SamplePortName, 0, 1, settingC, 0);
        ASSERT_NE(context_, nullptr);
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        sheet_ = OpenHostSheet(records_, count, AboutPrinterName);
        ASSERT_NE(sheet_, nullptr);
        // The page is found by its title and not by a fixed position. -1 survives the loop when no
        // title matches, which the check below reports.
        int index = -1;
        for (int i = 0; i < count; ++i)
            if (records_[i].pszTitle != nullptr && wcscmp(records_[i].pszTitle, L"About") == 0) index = i;
        ASSERT_GE(index, 0) << "the sample has an about page";
        SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        // Lets the sheet handle what the page change queued before it is asked for the current
        // page's window.
        PumpMessages(100);
        page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(page_, nullptr);
        element_ = GetPageElement(page_);
        ASSERT_NE(element_, nullptr);
    }
    // The sheet goes before the context its pages were made from. Either pointer is still null
    // when Show stopped early.
    void TearDown() override
    {
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        if (context_ != nullptr) DestroyPrinterUiContext(nullptr, context_);
    }
    std::wstring TextOf(int placeholder)
    {
        AboutText texts[AboutTextCount];
        int count = BuildAboutTexts(element_, texts, AboutTextCount);
        for (int i = 0; i < count; ++i)
            if (texts[i].placeholderId == placeholder) return texts[i].text;
        return L"<none>";
    }

    DialogDriver driver_;
    HostPageRecord records_[MaxPropertyPages] = {};
    PrinterUiContext* context_ = nullptr;
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
    PropertyPageElement* element_ = nullptr;
};

TEST_F(AboutPage, ShowsTheModelTheDriversVersionAndFiles)
{
    Show(0);
    // The page is made from the about page's own template: its placeholders are there.
    EXPECT_NE(GetDlgItem(page_, AboutModelText), nullptr);
    EXPECT_EQ(TextOf(AboutModelText), L"Model: Sample Laser 100");
    EXPECT_EQ(TextOf(AboutSecondNameText), L"Sample Laser 100 UI");
    // The spooler keeps no configuration module of the sample in its folder: no version to show.
    EXPECT_EQ(TextOf(AboutVersionText), L"Driver version , with the printer user interface 1.0")
        << "this library's own name";
    EXPECT_EQ(TextOf(AboutFilesText), L"Files: SampleUi.dll / sample.ppd");
    EXPECT_EQ(TextOf(AboutVariantText), L"<none>") << "setting C 0 has no variant text";
    EXPECT_EQ(TextOf(AboutExtraText), L"Customised for the sample driver's test bench.");
    WriteWindowPicture(sheet_, L"about-page.bmp");
}

TEST_F(AboutPage, ThePicturePaintsThePageUnderTheTexts)
{
    Show(0);
    // Painted into a memory DC: the picture covers the page, the text stays over it.
    RECT client = {};
    GetClientRect(page_, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would have no colours to check.
    HBITMAP target = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, target);
    RECT fill = client;
    // On black, a corner the picture misses sums to 0, far from the 540 asked for below.
    FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    PaintAboutPage(element_, page_, dc, &client);
    // The point has to lie inside the bitmap. Outside it GetPixel returns CLR_INVALID, whose three
    // bytes sum to 765 and would pass the check.
    COLORREF corner = GetPixel(dc, 2, client.bottom - 3);
    EXPECT_GT(GetRValue(corner) + GetGValue(corner) + GetBValue(corner), 3 * 180) << "the light picture, not black";
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

TEST(AboutPageVersion, TheProductVersionIsFourNumbersAndNoneWithoutVersionInformation)
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring versioned = program;
    // Keeps the program's folder with its last backslash and puts the library's name after it, so
    // C:\t\a.exe gives C:\t\Versioned30.dll.
    versioned = versioned.substr(0, versioned.find_last_of(L'\\') + 1) + L"Versioned30.dll";
    wchar_t text[32] = {};
    FormatProductVersion(versioned.c_str(), text, 32);
    EXPECT_STREQ(text, L"4.30.0.7") << "read by the whole path, no leading zeros";

    // The old content shows that a file without version information empties the buffer and does
    // not leave it as it was.
    wchar_t version[32] = L"stale";
    FormatProductVersion(L"Z:\\no\\such\\file.dll", version, 32);
    EXPECT_STREQ(version, L"");
    FormatProductVersion(nullptr, version, 32);
    EXPECT_STREQ(version, L"");
}

} // namespace
