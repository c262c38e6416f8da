/*
 * Parses small generated descriptions and checks the groups, features, options and constraints
 * that come out for given host values and settings. Tests that depend on the host reset the host
 * double, fill in its numbers, texts or list entries, and then build a description bound to it, so
 * that parsing meets those values. The result is mostly compared as one flat text of names, labels
 * and values; tests that need no host values use the plain fixture. The last two tests cover a
 * stored paper order: reading its text from a registry key, then applying such a text to the paper
 * size options.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "base/BoundedText.h"
#include "description/PostProcessNames.h"
#include "description/StoredPaperOrder.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelContext.h"
#include "model/NamedOption.h"
#include "model/OptionConstraint.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"

namespace {

// The features below name this group in their group line, so the tests put it at the head of the
// text.
const wchar_t PaperGroup[] = L"*OpenGroup: Paper/Paper\tpaper\n";

// Builds the text of one feature from entries of the form "name/label". The list must not be
// empty, since its first entry also supplies the default, and the name must start with its
// asterisk, which is skipped in the default keyword: "*PageSize" with "Letter/US Letter" first
// gives "*DefaultPageSize: Letter".
std::wstring ListFeature(const wchar_t* name, const wchar_t* label, const wchar_t* group,
                         const std::vector<std::wstring>& options, const wchar_t* kind = L"PickOne")
{
    // Only the part before the slash goes into the default line; an entry without a slash would be
    // taken whole, because find then returns npos.
    std::wstring text = std::wstring(L"*%Feature: ") + name + L"\n*%InGroup: group " + group + L"/" + group + L"\n" +
                        L"*OpenUI " + name + L"/" + label + L": " + kind + L"\n*OrderDependency: 10 AnySetup " + name +
                        L"\n*Default" + (name + 1) + L": " + options[0].substr(0, options[0].find(L'/')) + L"\n";
    for (const std::wstring& option : options) text += std::wstring(name) + L" " + option + L": \"\"\n";
    return text + L"*CloseUI: " + name + L"\n";
}

// Three described sizes, which take the values 0 to 2; an option the host adds is therefore
// expected with the value 3.
const std::wstring PaperSizes = ListFeature(L"*PageSize", L"Paper size", L"Paper", {L"Letter/US Letter", L"A4/A4", L"A5/A5"});

// Resource texts come back as their fallback, except the paper option's label, which gets a fixed
// text so that a test can tell it was asked for by its id.
class TextContext : public ModelContext {
public:
    void NotifyFeatureChanged(SettingNode*, int) override {}
    void SetCommandGate(int) override {}
    HWND GetActivePageWindow() override { return nullptr; }
    void LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback) override
    {
        CopyText(buffer, size, id == PaperOptionLabelId ? L"Paper from resources" : fallback);
    }
};

// A description read for a feature model bound to this program's host, with settings C and B.
struct HostedDescription {
    // Callers fill in the host double before constructing this. Mind the argument order: setting C
    // comes first, then B.
    HostedDescription(int settingC, int settingB)
    {
        featureModel.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), settingC, settingB, &context,
                                      ReducedModeSettingA, nullptr);
    }
    void Parse(const std::wstring& text) { ParseText(model, text); }
    // Gives null both when no node has the name and when the node found is not a Feature; callers
    // that dereference the result at once rely on the name being in their text.
    Feature* Named(const wchar_t* name) { return dynamic_cast<Feature*>(model.FindFeatureInGroups(name)); }
    // "name/label=value" per option, in list order.
    std::wstring Options(const wchar_t* feature)
    {
        std::wstring out;
        Feature* f = Named(feature);
        if (f == nullptr) return L"(no feature)";
        PtrList* list = f->GetOptionList();
        // ListGetNextAs moves the position on, which is why the loop has no step of its own.
        for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;) {
            OptionItem* option = list->ListGetNextAs<OptionItem>(pos);
            if (!out.empty()) out += L" ";
            out += std::wstring(option->GetOptionName()) + L"/" + option->GetOptionLabel() + L"=" +
                   std::to_wstring(option->GetOptionValue());
        }
        return out;
    }

    // The order of these members matters: they are destroyed in reverse, so the description goes
    // before the feature model it points to, and the context outlives the feature model that was
    // given its address.
    TextContext context;
    FeatureModel featureModel;
    DescriptionModel model{&featureModel};
};

// Sizes appear only when the host number is set to something other than the none value and both
// settings are 0. The last four rows each break one of these conditions and must leave the three
// described options untouched.
TEST(PostProcessAdjustments, CustomSizesFromTheHost)
{
    struct CustomCase {
        int settingC;
        int settingB;
        bool hasSizes;   // host number 567 is set
        int32_t sizes;   // its value
        int32_t index;   // host number 36
        const wchar_t* options;
    };
    // The first two rows differ only in the index number: 3 also brings the CustomPaper option, 2
    // does not. Custom1 is absent from both because the host has no label text for it, and Custom2
    // keeps its number rather than moving up.
    const CustomCase cases[] = {
        {0, 0, true, 1, 3,
         L"Letter/US Letter=0 A4/A4=1 A5/A5=2 Custom0/Custom A=3 Custom2/Custom C=3 CustomPaper/Paper from resources=3"},
        {0, 0, true, 1, 2, L"Letter/US Letter=0 A4/A4=1 A5/A5=2 Custom0/Custom A=3 Custom2/Custom C=3"},
        {0, 0, true, CustomSizeNoneNumber, 3, L"Letter/US Letter=0 A4/A4=1 A5/A5=2"},
        {0, 0, false, 0, 3, L"Letter/US Letter=0 A4/A4=1 A5/A5=2"},
        {0, 1, true, 1, 3, L"Letter/US Letter=0 A4/A4=1 A5/A5=2"},
        {1, 0, true, 1, 3, L"Letter/US Letter=0 A4/A4=1 A5/A5=2"},
    };
    for (const CustomCase& c : cases) {
        HostDoubleReset();
        if (c.hasSizes) HostDoubleSetNumber(CustomSizeHostNumberId, c.sizes);
        HostDoubleSetNumber(CustomSizeIndexNumberId, c.index);
        // The labels are set in every case, so a row without custom sizes owes that to its number
        // or its settings and not to a lack of texts.
        HostDoubleSetNumberedText(CustomSizeLabelTextId, L"Custom A");
        HostDoubleSetNumberedText(CustomSizeLabelTextId + 2, L"Custom C");
        HostedDescription d(c.settingC, c.settingB);
        d.Parse(std::wstring(PaperGroup) + PaperSizes);
        EXPECT_EQ(d.Options(L"*PageSize"), c.options) << c.settingC << " " << c.settingB << " " << c.sizes;
    }
}

// A constraint on the custom-size keyword stands for the custom sizes the host added: the names
// it gets and the names the sizes get must be the same.
TEST(PostProcessAdjustments, CustomSizeConstraintReachesTheHostsSizes)
{
    wchar_t name[NamedOption::NameSize];
    const wchar_t* expected[] = {CustomSizeOptionNameA, CustomSizeOptionNameB, CustomSizeOptionNameC};
    for (int i = 0; i < CustomSizeIndexedCount; ++i) {
        // Formatting the stem with 0, 1 and 2 has to give the three name constants; if either side
        // changed alone, a constraint would name sizes that no option carries.
        FormatText(name, NamedOption::NameSize, IndexedSizeNameFormat, CustomSizeStemText, i);
        EXPECT_STREQ(name, expected[i]);
    }
    HostDoubleReset();
    HostDoubleSetNumber(CustomSizeHostNumberId, 1);
    HostDoubleSetNumberedText(CustomSizeLabelTextId, L"Custom A");
    HostDoubleSetNumberedText(CustomSizeLabelTextId + 1, L"Custom B");
    HostedDescription d(0, 0);
    // The constraint names the keyword and not a size, while the host supplies labels for the
    // first two sizes, so it has to act on Custom0 and Custom1 alike.
    d.Parse(std::wstring(PaperGroup) + PaperSizes +
            ListFeature(L"*Duplex", L"Duplex", L"Paper", {L"None/Off", L"Short/Short"}) +
            L"*UIConstraints: *CustomPageSize True *Duplex Short\n");
    Feature* duplex = d.Named(L"*Duplex");
    OptionConstraint* found = nullptr;
    for (const wchar_t* size : {L"Custom0", L"Custom1"}) {
        d.Named(L"*PageSize")->SelectOptionByName(size, SelectSilent);
        EXPECT_TRUE(duplex->FindOption(L"Short")->FindActiveConstraint(&found)) << size;
    }
    // Going back to a described size must release the constraint; without this step, one that was
    // active for any selection would pass the loop above.
    d.Named(L"*PageSize")->SelectOptionByName(L"A4", SelectSilent);
    EXPECT_FALSE(duplex->FindOption(L"Short")->FindActiveConstraint(&found));
}

// The option goes only when setting C is 0 and the switch feature is present; each of the other
// two cases changes one of these and keeps both options.
TEST(PostProcessAdjustments, OrientationLosesItsLastOptionBesideTheThirdSwitch)
{
    const std::wstring orientation = ListFeature(L"*Orientation", L"Orientation", L"Paper",
                                                 {L"Portrait/Portrait", L"RotatedLandscape/Rotated"});
    const std::wstring switch3 = ListFeature(L"*OrientationSwitch3", L"Switch", L"Paper", {L"False/No", L"True/Yes"});
    struct TrimCase {
        int settingC;
        bool withSwitch;
        int options;
    };
    for (const TrimCase& c : {TrimCase{0, true, 1}, TrimCase{0, false, 2}, TrimCase{1, true, 2}}) {
        HostDoubleReset();
        HostedDescription d(c.settingC, 0);
        d.Parse(std::wstring(PaperGroup) + orientation + (c.withSwitch ? switch3 : L""));
        EXPECT_EQ(d.Named(L"*Orientation")->GetOptionCount(), c.options) << c.settingC << c.withSwitch;
    }
}

TEST(PostProcessAdjustments, ClassificationByLabelFragments)
{
    // The fragments are spread so that each class is met on an option, and so that several labels
    // hold more than one fragment or text after it.
    const std::wstring text = L"*%Attribute: Classify true\n*OpenGroup: Paper/Paper (new)\tpaper\n" +
                              ListFeature(L"*Tray", L"Tray (i) (optional) (!) more", L"Paper",
                                          {L"T1/Upper (advanced)", L"T2/Lower (optional) (i)", L"T3/Plain"}) +
                              ListFeature(L"*Staple", L"Staple (expert)", L"Paper", {L"False/No", L"True/Yes (!)"},
                                          L"Boolean");
    TestDescription d;
    ParseText(d.model, text);
    SettingNode* group = d.model.FindGroup(L"Paper");
    EXPECT_STREQ(group->GetNodeLabel(), L"Paper");
    EXPECT_TRUE(group->NodeHasTag(ClassTagB));
    // Class C wins although its fragment comes last; the label keeps what precedes it.
    auto* tray = dynamic_cast<Feature*>(d.model.FindFeatureInGroups(L"*Tray"));
    EXPECT_STREQ(tray->GetNodeLabel(), L"Tray (i) (optional)");
    EXPECT_TRUE(tray->NodeHasTag(ClassTagC));
    EXPECT_FALSE(tray->NodeHasTag(ClassTagA));
    struct OptionCase {
        const wchar_t* name;
        const wchar_t* label;
        uint32_t flags;
    };
    // A label is cut at the fragment that decided its class: "Lower (optional) (i)" becomes
    // "Lower", with the second fragment gone too. T3 has no fragment and keeps both its label and
    // empty flags.
    const OptionCase options[] = {{L"T1", L"Upper", ClassFlagA}, {L"T2", L"Lower", ClassFlagB}, {L"T3", L"Plain", 0}};
    for (const OptionCase& c : options) {
        OptionItem* option = tray->FindOption(c.name);
        EXPECT_STREQ(option->GetOptionLabel(), c.label);
        EXPECT_EQ(option->GetOptionFlagBits(), c.flags) << c.name;
    }
    auto* staple = dynamic_cast<Feature*>(d.model.FindFeatureInGroups(L"*Staple"));
    EXPECT_TRUE(staple->NodeHasTag(ClassTagA));
    EXPECT_EQ(staple->FindOption(L"True")->GetOptionFlagBits(), ClassFlagC);

    // With the attribute set to False the same group label must come through whole, fragment
    // included.
    TestDescription off;
    ParseText(off.model, L"*%Attribute: Classify False\n*OpenGroup: Paper/Paper (new)\tpaper\n");
    EXPECT_STREQ(off.model.FindGroup(L"Paper")->GetNodeLabel(), L"Paper (new)");
}

// Either the tree lines with list mode or the paper attribute alone brings the feature, and it is
// placed in a group named Paper or PaperHandling. With neither group present it is not made at
// all.
TEST(PostProcessAdjustments, PageExceptionFeatureWhereTheDescriptionAsksForIt)
{
    const wchar_t listMode[] = L"*%TreeElement: element PageExceptions text\n*%TreeProperty: PageExceptions enabled\n"
                               L"*%TreePair: PageExceptions mode list\n";
    // Same as the list mode text but for the property line that enables the element, so the
    // missing feature can only come from that line.
    const wchar_t disabled[] = L"*%TreeElement: element PageExceptions text\n*%TreePair: PageExceptions mode list\n";
    const wchar_t paperForm[] = L"*%Attribute: paperpagefeature *MediaType\n";
    struct FeatureCase {
        std::wstring text;
        const wchar_t* group; // where the feature is, or none
    };
    const FeatureCase cases[] = {
        {std::wstring(listMode) + PaperGroup, L"Paper"},
        {std::wstring(paperForm) + PaperGroup, L"Paper"},
        {std::wstring(listMode) + L"*OpenGroup: PaperHandling/Handling\tpaper\n", L"PaperHandling"},
        {std::wstring(disabled) + PaperGroup, nullptr},
        {std::wstring(listMode) + L"*OpenGroup: Main/Main\tmain\n", nullptr},
    };
    for (const FeatureCase& c : cases) {
        TestDescription d;
        ParseText(d.model, c.text);
        SettingNode* feature = d.model.FindFeatureInGroups(PageExceptionFeatureName);
        if (c.group == nullptr) {
            EXPECT_EQ(feature, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(feature, nullptr) << c.text;
        EXPECT_STREQ(feature->GetNodeParent()->GetNodeName(), c.group);
    }
}

// Replacement needs both setting C at 1 and at least one host entry. The new options are numbered
// from 0 in the order the host gives them, and nothing of the described list remains.
TEST(PostProcessAdjustments, HostOptionListReplacesTheOptionsOnlyWhenItHasEntries)
{
    const std::wstring text = std::wstring(PaperGroup) +
                              ListFeature(L"*HostOptions", L"Host options", L"Paper", {L"A/First", L"B/Second"});
    const wchar_t kept[] = L"A/First=0 B/Second=1";
    struct ListCase {
        int settingC;
        bool hostEntries;
        const wchar_t* options;
    };
    const ListCase cases[] = {
        {1, true, L"x/Ex=0 y/Why=1 z/Zed=2"},
        {1, false, kept}, // a host without entries leaves the description's options
        {0, true, kept},
    };
    for (const ListCase& c : cases) {
        HostDoubleReset();
        if (c.hostEntries) {
            HostDoubleAddListOption(HostListName, L"x", L"Ex");
            HostDoubleAddListOption(HostListName, L"y", L"Why");
            HostDoubleAddListOption(HostListName, L"z", L"Zed");
        }
        HostedDescription d(c.settingC, 0);
        d.Parse(text);
        EXPECT_EQ(d.Options(L"*HostOptions"), c.options) << c.settingC << c.hostEntries;
    }
}

// A host may name an option with nothing; a constraint over every option must still come to an
// end rather than copy the nameless one again and again.
TEST(PostProcessAdjustments, ConstraintOverHostOptionsWithANamelessOne)
{
    // The constraint gives no option for *HostOptions, so it stands for that feature's options,
    // which at setting C 1 are the host's four and not the described one.
    const std::wstring text = std::wstring(PaperGroup) +
                              ListFeature(L"*HostOptions", L"Host options", L"Paper", {L"A/First"}) +
                              ListFeature(L"*Staple", L"Staple", L"Paper", {L"False/No", L"True/Yes"}) +
                              L"*UIConstraints: *HostOptions *Staple True\n";
    HostDoubleReset();
    HostDoubleAddListOption(HostListName, L"None", L"Off");
    HostDoubleAddListOption(HostListName, L"x", L"Ex");
    HostDoubleAddListOption(HostListName, L"", L"Nameless");
    HostDoubleAddListOption(HostListName, L"y", L"Why");
    HostedDescription d(1, 0);
    d.Parse(text);
    PtrList* list = nullptr;
    d.model.GetDescriptionConstraints(&list);
    ASSERT_NE(list, nullptr);
    // Neither None nor the nameless entry gets a record of its own, which leaves two of the four.
    EXPECT_EQ(list->ListGetCount(), 2); // x and y
    Feature* options = d.Named(L"*HostOptions");
    ASSERT_NE(options, nullptr);
    // y stands after the nameless entry, so an active constraint here shows that the expansion
    // went past that entry instead of stopping at it.
    options->SelectOptionByName(L"y", SelectSilent);
    OptionConstraint* found = nullptr;
    EXPECT_TRUE(d.Named(L"*Staple")->FindOption(L"True")->FindActiveConstraint(&found));
}

// ---- Stored paper order ----

const wchar_t OrderKeyPath[] = L"Software\\PrinterUi\\Tests\\PaperOrder";

// Owns a registry key under the current user for one case: the destructor closes the handle and
// deletes the key with its values, so a length or text written by one case cannot reach the next.
struct OrderKey {
    OrderKey() { RegCreateKeyW(HKEY_CURRENT_USER, OrderKeyPath, &key); }
    ~OrderKey()
    {
        RegCloseKey(key);
        SHDeleteKeyW(HKEY_CURRENT_USER, OrderKeyPath);
    }
    void SetLength(DWORD n)
    {
        RegSetValueExW(key, StoredOrderLengthValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
    }
    void SetData(DWORD type, const std::wstring& data, bool terminated)
    {
        // The byte count decides whether the final zero is stored: "A4$Letter" has 9 characters,
        // so 20 bytes are written with the zero and 18 without it.
        DWORD bytes = static_cast<DWORD>((data.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
        RegSetValueExW(key, StoredOrderValueName, 0, type, reinterpret_cast<const BYTE*>(data.c_str()), bytes);
    }
    HKEY key = nullptr;
};

TEST(StoredPaperOrder, ReadWithItsRealSizeAndAlwaysTerminated)
{
    struct ReadCase {
        const char* what;
        DWORD length; // 0: no length value
        DWORD type;
        std::wstring data;
        bool terminated;
        const wchar_t* text; // none: the read fails
    };
    // The length value must exist, but its number does not limit the text: 3 and 100000 both give
    // all nine characters. A wrong type, an empty text or one character over the limit makes the
    // read fail.
    const ReadCase cases[] = {
        {"as written", 10, REG_SZ, L"A4$Letter", true, L"A4$Letter"},
        {"a length too small", 3, REG_SZ, L"A4$Letter", true, L"A4$Letter"},
        {"a length too large", 100000, REG_SZ, L"A4$Letter", true, L"A4$Letter"},
        {"no final zero", 10, REG_SZ, L"A4$Letter", false, L"A4$Letter"},
        {"no length", 0, REG_SZ, L"A4$Letter", true, nullptr},
        {"not a text", 10, REG_BINARY, L"A4$Letter", true, nullptr},
        {"empty", 1, REG_SZ, L"", true, nullptr},
        {"too long", 10, REG_SZ, std::wstring(StoredOrderMaxChars + 1, L'x'), false, nullptr},
    };
    for (const ReadCase& c : cases) {
        OrderKey order;
        if (c.length != 0) order.SetLength(c.length);
        order.SetData(c.type, c.data, c.terminated);
        // Starts with old content so that a failed read is seen to clear the text, not merely to
        // leave it alone.
        std::wstring text = L"stale";
        Result result = ReadStoredPaperOrder(order.key, &text);
        if (c.text == nullptr) {
            EXPECT_EQ(result, ResultFailure) << c.what;
            EXPECT_TRUE(text.empty()) << c.what;
        } else {
            EXPECT_EQ(result, ResultOk) << c.what;
            EXPECT_EQ(text, c.text) << c.what;
        }
    }
    std::wstring text;
    EXPECT_EQ(ReadStoredPaperOrder(nullptr, &text), ResultFailure);
}

TEST(StoredPaperOrder, OptionsTakeTheOrderOfTheText)
{
    struct OrderCase {
        const wchar_t* text;
        const wchar_t* options;
    };
    // Parts are matched by label, so "US Letter" finds the option Letter, and the part's place
    // becomes the option's value. Options the text does not mention are removed: "A4$US Letter"
    // drops A5. The values carry the order, while the list itself is not rearranged by them.
    const OrderCase cases[] = {
        {L"A5$A4$US Letter", L"Letter/US Letter=2 A4/A4=1 A5/A5=0"},
        {L"A4$US Letter", L"Letter/US Letter=1 A4/A4=0"},
        // A label no option has makes an option; a custom-size label makes the custom option.
        {L"A4$Tabloid$custom SIZE", L"A4/A4=0 Custom/custom SIZE=2 Tabloid/Tabloid=1"},
        // A label named twice keeps its last place; the first place stays unused.
        {L"A4$A5$A4", L"A4/A4=2 A5/A5=1"},
        {L"$A4", L"A4/A4=1 Custom/=0"},
    };
    for (const OrderCase& c : cases) {
        HostDoubleReset();
        // Each case needs a freshly parsed description, because applying an order removes and adds
        // options.
        HostedDescription d(0, 0);
        d.Parse(std::wstring(PaperGroup) + PaperSizes);
        EXPECT_EQ(ApplyStoredPaperOrder(d.Named(L"*PageSize"), c.text), ResultOk);
        EXPECT_EQ(d.Options(L"*PageSize"), c.options) << c.text;
    }
}

} // namespace
