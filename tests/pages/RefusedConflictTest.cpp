// After the user refuses a conflict (Cancel in the conflict dialog), nothing the refused choice
// touched stays changed and the next real click is a choice again: on the main page's section
// radios, after a refused combo choice, and on the radios of the main settings dialog. Two radios
// of that dialog hand the resolution the other feature's options in an order of their own. The
// sample's description gets constraints of the test's own, in a driver folder of its own.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/CoreTexts.h"
#include "base/EntryPointNames.h"
#include "comm/CommDouble.h"
#include "common/DoubleClient.h"
#include "core/HostExports.h"
#include "core/PrinterUiContext.h"
#include "device/DeviceRecords.h"
#include "host/HostDouble.h"
#include "model/ConflictResolver.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/OptionItem.h"
#include "model/RegistryStore.h"
#include "pages/MainPageIds.h"
#include "pages/MainSettingsIds.h"
#include "pages/PaperPageIds.h"
#include "printer/SamplePrinter.h"
#include "resources/SampleResourceIds.h"
#include "support/ChildWindows.h"
#include "support/DialogDriver.h"
#include "support/HostSheet.h"
#include "support/MessagePump.h"
#include "support/TempDir.h"
#include "view/PropertyPageElement.h"
#include "view/SectionElement.h"

namespace {

constexpr wchar_t RefusalPrinterName[] = L"Refused Conflict Test Printer";
constexpr wchar_t ConflictCaption[] = L"Conflicting settings";
constexpr DWORD PumpMs = 50;

// Black and white is not printed at 1200 dpi, and the feed edge "short edge first" neither.
constexpr char OwnConstraints[] = "*UIConstraints: *ColorModel Gray *Resolution 1200dpi\r\n"
                                  "*UIConstraints: *Resolution 1200dpi *ColorModel Gray\r\n"
                                  "*UIConstraints: *MainPair ShortEdge *Resolution 1200dpi\r\n"
                                  "*UIConstraints: *Resolution 1200dpi *MainPair ShortEdge\r\n";

// The sample printer's sheet on a copy of the sample driver whose description has the
// constraints above (or a test's own); the conflict dialog is the sample's.
class RefusedConflict : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wchar_t description[MAX_PATH];
        ASSERT_TRUE(DefaultDescriptionPath(description, MAX_PATH));
        ASSERT_TRUE(InstallPrinter(RefusalPrinterName, description));
    }
    static void TearDownTestSuite() { RemovePrinter(RefusalPrinterName); }

    void SetUp() override
    {
        HostDoubleReset();
        std::string sample = ReadWholeFile(HostDoubleDriverFolder() + L"\\sample.ppd");
        ASSERT_FALSE(sample.empty());
        ASSERT_TRUE(folder_.WriteFile(L"refusal.ppd", sample + Constraints()));
        for (const wchar_t* extension : {L"lan", L"oem", L"cmm", L"ext", L"xml", L"pdd", L"fin", L"pst", L"bdi", L"fax"}) {
            std::wstring from = HostDoubleDriverFolder() + L"\\sample." + extension;
            ASSERT_TRUE(CopyFileW(from.c_str(), File(std::wstring(L"refusal.") + extension).c_str(), FALSE));
        }
        HostDoubleSetBaseFileName(File(L"refusal.ppd").c_str());
        resources_ = std::make_unique<DoubleClient>(File(L"refusal.lan"));
        resources_->SetAnswer(ResourceGetResourceIdEntryName, ConflictDialogKey, EmptyText, SAMPLE_CONFLICT_DIALOG);
    }
    void TearDown() override
    {
        if (sheet_ != nullptr) DestroyWindow(sheet_);
        PumpMessages(PumpMs);
        if (context_ != nullptr) {
            EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        }
        resources_.reset();
        HostDoubleReset();
    }

    // The constraint lines that the copy of the description gets.
    virtual const char* Constraints() const { return OwnConstraints; }
    std::wstring File(const std::wstring& name) const { return folder_.File(name); }

    // The sheet as the host shows it, with the page of that title in front.
    void OpenPage(const wchar_t* title, int settingA, int settingB)
    {
        context_ = CreatePrinterUiContext(GetModuleHandleW(nullptr), HostDoubleCookie(), nullptr, RefusalPrinterName,
                                          SamplePortName, settingA, settingB, 0, 0);
        ASSERT_NE(context_, nullptr);
        int count = 0;
        ASSERT_EQ(QueryPropertyPages(nullptr, context_, records_, &count), ResultOk);
        int index = -1;
        for (int i = 0; i < count; ++i) {
            if (records_[i].pszTitle != nullptr && !IS_INTRESOURCE(records_[i].pszTitle) &&
                lstrcmpW(records_[i].pszTitle, title) == 0)
                index = i;
        }
        ASSERT_GE(index, 0) << "the sample has the page";
        sheet_ = OpenHostSheet(records_, count, L"Refused conflict test");
        ASSERT_NE(sheet_, nullptr);
        SendMessageW(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        PumpMessages(PumpMs);
        page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
        ASSERT_NE(page_, nullptr);
    }

    Feature* FeatureNamed(const wchar_t* name) { return context_->GetFeatureModel()->FindFeature(name); }
    std::wstring Current(const wchar_t* name) { return FeatureNamed(name)->GetFeatureCurrentOptionName(); }
    // The host's value of the feature is that of the option.
    bool HostHas(const wchar_t* feature, const wchar_t* option)
    {
        int32_t value = -1;
        OptionItem* item = FeatureNamed(feature)->FindOption(option);
        return HostDoubleGetValue(feature, &value, nullptr) && item != nullptr && item->GetOptionValue() == value;
    }
    size_t Conflicts()
    {
        size_t n = 0;
        for (const std::wstring& caption : driver_.DialogCaptions()) n += caption == ConflictCaption;
        return n;
    }
    // The conflict dialog answered as the user answers it: the button's command, then (when
    // given) the click that a radio button reports on Windows when the closing dialog hands the
    // focus back to it unchecked.
    void AnswerConflict(int button, HWND echoRadio = nullptr)
    {
        driver_.ScriptNextDialog([button, echoRadio](HWND conflict) {
            SendMessageW(conflict, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(conflict, button)));
            if (echoRadio != nullptr)
                SendMessageW(GetParent(echoRadio), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(echoRadio), BN_CLICKED),
                             reinterpret_cast<LPARAM>(echoRadio));
        });
    }
    static void Click(HWND control)
    {
        SendMessageW(control, BM_CLICK, 0, 0);
        PumpMessages(PumpMs);
    }
    static bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

    TempDir folder_; // outlives the context, which holds the copied libraries
    std::unique_ptr<DoubleClient> resources_;
    DialogDriver driver_;
    HostPageRecord records_[MaxPropertyPages] = {};
    PrinterUiContext* context_ = nullptr;
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
};

// ---- The main page's sections ------------------------------------------------------------------

class SectionRefusal : public RefusedConflict {
protected:
    void OpenMainPage()
    {
        OpenPage(L"Main settings", 0, 1);
        SendMessageW(page_, WM_COMMAND, MAKEWPARAM(MAINPAGE_EXPAND_ALL_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page_, MAINPAGE_EXPAND_ALL_BUTTON)));
        PumpMessages(PumpMs);
        colour_ = Radio(L"Colour");
        gray_ = Radio(L"Black and white");
        ASSERT_NE(colour_, nullptr) << "the output section shows the colour radios";
        ASSERT_NE(gray_, nullptr);
    }
    HWND Radio(const wchar_t* label)
    {
        return FindDescendantWhere(page_, [label](HWND window) {
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            return (GetWindowLongW(window, GWL_STYLE) & 0x0F) == BS_RADIOBUTTON && lstrcmpW(text, label) == 0;
        });
    }
    // The combo box that lists the option, and the option's entry in it.
    std::pair<HWND, int> ComboEntry(const wchar_t* feature, const wchar_t* option)
    {
        OptionItem* item = FeatureNamed(feature)->FindOption(option);
        int entry = -1;
        HWND combo = FindDescendantWhere(page_, [item, &entry](HWND window) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpiW(name, L"ComboBox") != 0) return false;
            LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                if (SendMessageW(window, CB_GETITEMDATA, i, 0) == reinterpret_cast<LRESULT>(item)) entry = i;
            }
            return entry >= 0;
        });
        return {combo, entry};
    }
    HWND colour_ = nullptr;
    HWND gray_ = nullptr;
};

// Refusing black and white leaves colour and 1200 dpi as they were, and the next click on the
// radio is a choice again (the conflict dialog shows, and OK takes it), whether or not the radio
// reported a click of its own when it got the focus back.
TEST_F(SectionRefusal, TheRadioClickAfterARefusalIsAChoice)
{
    for (bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "the radio reports the focus" : "no report on focus");
        HostDoubleReset();
        HostDoubleSetBaseFileName(File(L"refusal.ppd").c_str());
        driver_.Clear();
        HostDoubleSetValue(L"*Resolution", 2, 1); // 1200 dpi, the default 600 dpi
        OpenMainPage();
        ASSERT_EQ(Current(L"*ColorModel"), L"CMYK");

        AnswerConflict(IDCANCEL, echo ? gray_ : nullptr);
        Click(gray_);
        EXPECT_EQ(Conflicts(), 1u) << "the conflict dialog showed once";
        EXPECT_EQ(Current(L"*ColorModel"), L"CMYK");
        EXPECT_EQ(Current(L"*Resolution"), L"1200dpi");
        EXPECT_TRUE(HostHas(L"*ColorModel", L"CMYK"));
        EXPECT_TRUE(HostHas(L"*Resolution", L"1200dpi"));
        EXPECT_TRUE(Checked(colour_));
        EXPECT_FALSE(Checked(gray_));

        AnswerConflict(IDOK);
        Click(gray_);
        EXPECT_EQ(Conflicts(), 2u) << "the next click was lost";
        EXPECT_EQ(Current(L"*ColorModel"), L"Gray");
        EXPECT_NE(Current(L"*Resolution"), L"1200dpi") << "the resolution took the proposed change";
        EXPECT_TRUE(HostHas(L"*ColorModel", L"Gray"));
        EXPECT_TRUE(Checked(gray_));

        DestroyWindow(sheet_);
        sheet_ = nullptr;
        PumpMessages(PumpMs);
        EXPECT_EQ(DestroyPrinterUiContext(nullptr, context_), ResultOk);
        context_ = nullptr;
    }
}

// A conflict refused from a combo box leaves no radio click to swallow: the next click on a
// radio selects its option.
TEST_F(SectionRefusal, TheRadioClickAfterARefusedComboChoiceIsAChoice)
{
    HostDoubleSetValue(L"*ColorModel", 1, 0); // black and white
    HostDoubleSetValue(L"*Resolution", 1, 1); // 600 dpi
    OpenMainPage();
    ASSERT_EQ(Current(L"*Resolution"), L"600dpi");
    auto [combo, entry] = ComboEntry(L"*Resolution", L"1200dpi");
    ASSERT_NE(combo, nullptr);
    LRESULT shown = SendMessageW(combo, CB_GETCURSEL, 0, 0);

    AnswerConflict(IDCANCEL);
    SendMessageW(combo, CB_SETCURSEL, entry, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    PumpMessages(PumpMs);
    EXPECT_EQ(Conflicts(), 1u);
    EXPECT_EQ(Current(L"*Resolution"), L"600dpi");
    EXPECT_TRUE(HostHas(L"*Resolution", L"600dpi"));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), shown) << "the combo shows the kept option";

    Click(colour_);
    EXPECT_EQ(Current(L"*ColorModel"), L"CMYK") << "the click was lost";
    EXPECT_TRUE(HostHas(L"*ColorModel", L"CMYK"));
    EXPECT_TRUE(Checked(colour_));
    EXPECT_EQ(Conflicts(), 1u);
}

// ---- The main settings dialog --------------------------------------------------------------

// The paper panel's further dialog with the device's lists, so that it shows the feed-edge radios.
class MainSettingsRefusal : public RefusedConflict {
protected:
    void SetUp() override
    {
        RefusedConflict::SetUp();
        RegistryStore store;
        ASSERT_EQ(store.OpenRegistryStore(RefusalPrinterName, nullptr), ResultOk);
        ASSERT_EQ(store.WriteHostNameValue(L"localhost"), ResultOk);
        ASSERT_EQ(store.WriteHostFlagA(1), ResultOk);
        comm_ = std::make_unique<DoubleClient>(File(L"refusal.cmm"));
        auto ids = reinterpret_cast<CommDoubleSetOptionIdsFunction>(
            reinterpret_cast<void*>(GetProcAddress(comm_->Module(), CommDoubleSetOptionIdsName)));
        auto add = reinterpret_cast<CommDoubleAddOptionListFunction>(
            reinterpret_cast<void*>(GetProcAddress(comm_->Module(), CommDoubleAddOptionListName)));
        ASSERT_NE(ids, nullptr);
        ASSERT_NE(add, nullptr);
        // The printer reports its feed edge (long edge first) and its stapler (on: refilling
        // the dialog then selects nothing that would open the gate by the way).
        const int32_t listIds[] = {1, 2};
        ids(2, listIds, 2);
        AddList(add, 1, L"*MainPair", {{L"LongEdge", L"Long edge"}, {L"ShortEdge", L"Short edge"}});
        AddList(add, 2, L"*MainSwitchB", {{L"True", L"On"}, {L"False", L"Off"}});
    }
    // A list whose first value is the device's current one.
    static void AddList(CommDoubleAddOptionListFunction add, int32_t id, const wchar_t* feature,
                        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> entries)
    {
        DeviceOptionList list = {};
        list.valueCount = static_cast<int16_t>(entries.size());
        lstrcpynW(list.name, feature, DeviceOptionTextLength);
        lstrcpynW(list.secondText, entries.begin()->first, DeviceValueTextLength);
        lstrcpynW(list.secondText + DeviceValueTextLength, entries.begin()->second, DeviceValueTextLength);
        DeviceOptionValue values[4] = {};
        int n = 0;
        for (const auto& entry : entries) {
            lstrcpynW(values[n].keyText, entry.first, DeviceValueTextLength);
            lstrcpynW(values[n].displayText, entry.second, DeviceValueTextLength);
            ++n;
        }
        add(id, &list, values, n);
    }
    void TearDown() override
    {
        RefusedConflict::TearDown();
        comm_.reset();
        RegistryStore store;
        if (Succeeded(store.OpenRegistryStore(RefusalPrinterName, nullptr))) (void)store.WriteHostFlagA(0);
    }
    void OnMainSettings(std::function<void(HWND)> script)
    {
        OpenPage(L"Paper", 1, 2);
        HWND button = FindDescendantWhere(page_, [](HWND window) { return GetDlgCtrlID(window) == PAPER_DIALOG_BUTTON; });
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(IsWindowVisible(button));
        driver_.ScriptNextDialog(std::move(script));
        SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(PAPER_DIALOG_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        PumpMessages(PumpMs);
    }
    std::unique_ptr<DoubleClient> comm_;
};

// Refusing "short edge first" leaves the feed edge and the resolution as they were and the radios
// on the kept option; the next real click is a choice again (the conflict dialog shows), and the
// click an unchecked radio reports when it gets the focus back is none.
TEST_F(MainSettingsRefusal, TheRadioClickAfterARefusalIsAChoice)
{
    HostDoubleSetValue(L"*Resolution", 2, 1); // 1200 dpi
    bool shown = false, echoIgnored = false;
    size_t refusals[2] = {};
    bool kept[2] = {};
    OnMainSettings([&](HWND dialog) {
        HWND longEdge = GetDlgItem(dialog, MAINSET_PAIR_RADIO_1);
        HWND shortEdge = GetDlgItem(dialog, MAINSET_PAIR_RADIO_2);
        // The device's lists come with its answer to the query.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(MAINSET_QUERY_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, MAINSET_QUERY_BUTTON)));
        shown = IsWindowVisible(shortEdge) != FALSE && Checked(longEdge);
        for (int round = 0; round < 2; ++round) {
            AnswerConflict(IDCANCEL);
            Click(shortEdge);
            refusals[round] = Conflicts();
            kept[round] = Current(L"*MainPair") == L"LongEdge" && Current(L"*Resolution") == L"1200dpi" &&
                          Checked(longEdge) && !Checked(shortEdge);
        }
        // Answered should it be taken for a choice.
        AnswerConflict(IDCANCEL);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(MAINSET_PAIR_RADIO_2, BN_CLICKED),
                     reinterpret_cast<LPARAM>(shortEdge));
        PumpMessages(PumpMs);
        echoIgnored = Conflicts() == 2 && Current(L"*MainPair") == L"LongEdge";
        DialogDriver::Press(dialog, IDOK);
    });
    ASSERT_TRUE(shown) << "the dialog shows the feed-edge radios, long edge first chosen";
    EXPECT_EQ(refusals[0], 1u);
    EXPECT_EQ(refusals[1], 2u) << "the next click was lost";
    EXPECT_TRUE(kept[0]) << "the feed edge, the resolution and the radios as before";
    EXPECT_TRUE(kept[1]);
    EXPECT_TRUE(echoIgnored) << "an unchecked radio's report is no choice";
    EXPECT_TRUE(HostHas(L"*MainPair", L"LongEdge"));
    EXPECT_TRUE(HostHas(L"*Resolution", L"1200dpi"));
}

// ---- The order of options that two radios of the main settings dialog give the resolution ----

// Long edge first is not fed on the automatic paper path.
constexpr char PathConstraints[] = "*UIConstraints: *MainPair LongEdge *MainTriple Auto\r\n"
                                   "*UIConstraints: *MainTriple Auto *MainPair LongEdge\r\n";

class RadioOptionOrder : public MainSettingsRefusal {
protected:
    const char* Constraints() const override { return PathConstraints; }
    // The feature's option names in list order.
    std::wstring Order(const wchar_t* feature)
    {
        std::wstring names;
        PtrList* options = FeatureNamed(feature)->GetOptionList();
        for (ListPosition pos = options->ListGetHeadPosition(); pos != nullptr;) {
            OptionItem* option = options->ListGetNextAs<OptionItem>(pos);
            if (!names.empty()) names += L' ';
            names += option->GetOptionName();
        }
        return names;
    }
    // The conflict dialog ends with the answer; the order of the other feature's options is
    // read while it is open.
    void AnswerConflictReadingOrder(INT_PTR answer, const wchar_t* feature, std::wstring* order)
    {
        driver_.ScriptNextDialog([this, answer, feature, order](HWND conflict) {
            *order = Order(feature);
            if (answer == ConflictDialogNotMade)
                EndDialog(conflict, answer);
            else
                SendMessageW(conflict, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(conflict, static_cast<int>(answer))));
        });
    }
    static void Query(HWND dialog)
    {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(MAINSET_QUERY_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, MAINSET_QUERY_BUTTON)));
    }
};

struct OrderCase {
    const char* name;
    INT_PTR answer;
    bool taken;
};
constexpr OrderCase OrderCases[] = {
    {"refused", IDCANCEL, false},
    {"the dialog not made", ConflictDialogNotMade, false},
    {"accepted", IDOK, true},
};

// Long edge first while the path is automatic: the resolution meets the paths with "straight"
// behind "reversed" and proposes "reversed"; the paths are in their own order again afterwards,
// whatever the answer, and no refusal swallows the next click.
TEST_F(RadioOptionOrder, LongEdgeFirstHandsTheResolutionTheSecondPathFirst)
{
    const std::wstring paths = L"Straight Reverse Auto";
    std::wstring during[3], after[3], pair[3], path[3];
    bool shown = false;
    OnMainSettings([&](HWND dialog) {
        Query(dialog);
        shown = IsWindowVisible(GetDlgItem(dialog, MAINSET_TRIPLE_RADIO_C)) != FALSE &&
                IsWindowVisible(GetDlgItem(dialog, MAINSET_PAIR_RADIO_1)) != FALSE;
        for (int i = 0; i < 3; ++i) {
            Click(GetDlgItem(dialog, MAINSET_PAIR_RADIO_2));
            Click(GetDlgItem(dialog, MAINSET_TRIPLE_RADIO_C)); // no conflict: short edge first
            AnswerConflictReadingOrder(OrderCases[i].answer, L"*MainTriple", &during[i]);
            Click(GetDlgItem(dialog, MAINSET_PAIR_RADIO_1));
            after[i] = Order(L"*MainTriple");
            pair[i] = Current(L"*MainPair");
            path[i] = Current(L"*MainTriple");
        }
        DialogDriver::Press(dialog, IDOK);
    });
    ASSERT_TRUE(shown) << "the dialog shows the feed-edge and paper-path radios";
    EXPECT_EQ(Conflicts(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(OrderCases[i].name);
        EXPECT_EQ(during[i], L"Reverse Straight Auto");
        EXPECT_EQ(after[i], paths);
        EXPECT_EQ(pair[i], OrderCases[i].taken ? L"LongEdge" : L"ShortEdge");
        EXPECT_EQ(path[i], OrderCases[i].taken ? L"Reverse" : L"Auto");
    }
    EXPECT_TRUE(HostHas(L"*MainPair", L"LongEdge"));
    EXPECT_TRUE(HostHas(L"*MainTriple", L"Reverse"));
}

// The automatic path while long edge first: the resolution meets the feed edges in the changed
// order, and they are in their own order again afterwards.
TEST_F(RadioOptionOrder, TheAutomaticPathHandsTheResolutionTheFeedEdgesInTheChangedOrder)
{
    std::wstring during[3], after[3], pair[3], path[3];
    OnMainSettings([&](HWND dialog) {
        Query(dialog);
        for (int i = 0; i < 3; ++i) {
            Click(GetDlgItem(dialog, MAINSET_TRIPLE_RADIO_A));
            Click(GetDlgItem(dialog, MAINSET_PAIR_RADIO_1)); // no conflict: the straight path
            AnswerConflictReadingOrder(OrderCases[i].answer, L"*MainPair", &during[i]);
            Click(GetDlgItem(dialog, MAINSET_TRIPLE_RADIO_C));
            after[i] = Order(L"*MainPair");
            pair[i] = Current(L"*MainPair");
            path[i] = Current(L"*MainTriple");
        }
        DialogDriver::Press(dialog, IDOK);
    });
    EXPECT_EQ(Conflicts(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(OrderCases[i].name);
        EXPECT_EQ(during[i], L"ShortEdge LongEdge");
        EXPECT_EQ(after[i], L"LongEdge ShortEdge");
        EXPECT_EQ(pair[i], OrderCases[i].taken ? L"ShortEdge" : L"LongEdge");
        EXPECT_EQ(path[i], OrderCases[i].taken ? L"Auto" : L"Straight");
    }
}

} // namespace
