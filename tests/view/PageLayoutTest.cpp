// The element factory and the page layouts over a model built in code: which element a feature
// gets, which build a container's name chooses, how nodes share a panel, and how a stored order
// reorders a group's sections.

#include "view/PageLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePageServices.h"
#include "TestWindow.h"
#include "ViewFixture.h"
#include "ViewTestResources.h"
#include "base/PtrList.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/StaticFeature.h"
#include "model/TextFeature.h"
#include "model/ModelNames.h"
#include "view/ArrangedPageLayout.h"
#include "view/DirectPageLayout.h"
#include "view/ElementFactory.h"
#include "view/OrderedPageLayout.h"
#include "view/PanelElement.h"
#include "view/StackedPageLayout.h"
#include "view/UiContainer.h"

namespace {

// Answers TRUE to WM_INITDIALOG, which lets the dialog manager place the first focus, and 0 to
// everything else, so other messages get the default dialog handling.
INT_PTR CALLBACK QuietPanelProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct PageFixture : ViewFixture {
    PageFixture() { context.pageServices = &services; }

    // A panel of the test program's template for the feature, inside the main group.
    void OfferPanel(const wchar_t* feature, uint16_t templateId = TEST_PANEL)
    {
        // The page is fixed to L"Main" here; a test that renames the group has to call
        // services.OfferPanel itself with the new name. The module is the running program, whose
        // resources hold the template.
        services.OfferPanel(feature, L"Main", templateId, GetModuleHandleW(nullptr), QuietPanelProc);
    }
    // Returns the names in list order, so a comparison checks order and membership at once. The
    // entries must be SettingNode objects, as those of a group's children and of the model's group
    // list are.
    std::vector<std::wstring> ChildNames(PtrList* list)
    {
        std::vector<std::wstring> names;
        // ListGetNextAs hands out the entry and moves pos on, so the loop has no step of its own;
        // pos is null after the last entry, and an empty list gives no names.
        for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;)
            names.emplace_back(list->ListGetNextAs<SettingNode>(pos)->GetNodeName());
        return names;
    }

    FakePageServices services;
};

} // namespace

TEST(ElementFactory, TheNodeTypeTheOptionCountAndTheTagsChooseTheElement)
{
    PageFixture f;
    // The rows pair up around the limits: two options of list A give a check box and three a combo
    // box, while a pick-one list goes from radio group to combo box at the same step. RadioTag
    // keeps five options as radio buttons but not twelve.
    struct Case {
        const wchar_t* name;
        NodeTypeCode type;
        int options;
        const wchar_t* tag;
        ElementTypeCode expected;
    } cases[] = {
        {L"*ListTwo", NodeTypeListA, 2, nullptr, ElementTypeCheckBox},
        {L"*ListThree", NodeTypeListA, 3, nullptr, ElementTypeComboBox},
        {L"*PickTwo", NodeTypePickOne, 2, nullptr, ElementTypeRadioGroup},
        {L"*PickThree", NodeTypePickOne, 3, nullptr, ElementTypeComboBox},
        {L"*PickTwoCombo", NodeTypePickOne, 2, ComboTag, ElementTypeComboBox},
        {L"*PickFiveRadio", NodeTypePickOne, 5, RadioTag, ElementTypeRadioGroup},
        {L"*PickTwelveRadio", NodeTypePickOne, 12, RadioTag, ElementTypeComboBox},
        {L"*ListB", NodeTypeListB, 2, nullptr, ElementTypeNone},
        {L"*Range", NodeTypeRange, 2, nullptr, ElementTypeNone},
        {L"*Engine", NodeTypeEngineNumber, 2, nullptr, ElementTypeNumberField},
        {L"*Anchor", NodeTypeNoValue, 0, nullptr, ElementTypeNone},
        // The tags choose among option lists only: a value of another kind keeps its element.
        {L"*ListBCombo", NodeTypeListB, 2, ComboTag, ElementTypeComboBox},
        {L"*EngineCombo", NodeTypeEngineNumber, 2, ComboTag, ElementTypeNumberField},
        {L"*EngineRadio", NodeTypeEngineNumber, 2, RadioTag, ElementTypeNumberField},
        {L"*RangeRadio", NodeTypeRange, 2, RadioTag, ElementTypeNone},
        {L"*AnchorCombo", NodeTypeNoValue, 0, ComboTag, ElementTypeNone},
    };
    UiContainer page(f.main, nullptr, &f.context, nullptr);
    for (const Case& c : cases) {
        Feature* feature = f.AddManyOptions(c.name, c.type, c.options);
        if (c.tag != nullptr) feature->SetNodeTag(c.tag);
        EXPECT_EQ(GetFeatureElementType(&page, feature), c.expected) << c.name;
    }
    EXPECT_EQ(GetFeatureElementType(&page, f.AddText(L"*Text", nullptr, 0)), ElementTypeTextField);
    EXPECT_EQ(GetFeatureElementType(&page, f.AddText(L"*TextCombo", ComboTag, 0)), ElementTypeTextField);
    EXPECT_EQ(GetFeatureElementType(&page, f.AddText(L"*TextRadio", RadioTag, 0)), ElementTypeTextField);
    auto* separator = new StaticFeature(L"*Line", L"Line", NodeTypeStatic, ComboTag, &f.model, f.main, L"", nullptr);
    f.main->AddGroupChild(separator);
    EXPECT_EQ(GetFeatureElementType(&page, separator), ElementTypeSeparator);

    // A panel of its own overrules everything, also a node that has no element otherwise.
    f.OfferPanel(L"*Range");
    // The same node gave ElementTypeNone in the table. The container is older than the offer, so
    // the services are asked at the time of the call and not when the container is made.
    EXPECT_EQ(GetFeatureElementType(&page, f.model.FindFeature(L"*Range")), ElementTypePanel);
    EXPECT_EQ(CreateFeatureElement(ElementTypeNone, &page, f.model.FindFeature(L"*Anchor")), nullptr);
}

TEST(PageLayouts, TheContainersNameChoosesTheBuild)
{
    PageFixture f;
    struct Case {
        const wchar_t* name;
        const char* build;
    } cases[] = {
        {MainGroupName, "direct"},           {AltMainGroupName, "direct"},   {SpecialLayoutGroupName, "ordered"},
        {ArrangedLayoutGroupNameA, "arranged"}, {ArrangedLayoutGroupNameB, "arranged"}, {L"main", "stacked"},
        {L"Finish", "stacked"},
    };
    for (const Case& c : cases) {
        // The name is set before the container and the layout are made, because CreatePageLayout
        // picks the class from it. L"main" and L"Finish" match none of the special names and get
        // the stacked build.
        f.main->SetNodeName(c.name);
        UiContainer container(f.main, nullptr, &f.context, nullptr);
        PageLayout* layout = CreatePageLayout(&container, 0, 0);
        ASSERT_NE(layout, nullptr);
        const char* build = dynamic_cast<DirectPageLayout*>(layout)     ? "direct"
                            : dynamic_cast<OrderedPageLayout*>(layout)  ? "ordered"
                            : dynamic_cast<ArrangedPageLayout*>(layout) ? "arranged"
                            : dynamic_cast<StackedPageLayout*>(layout)  ? "stacked"
                                                                        : "none";
        EXPECT_STREQ(build, c.build) << c.name;
        // CreatePageLayout hands ownership to the caller. The layout goes before the container it
        // was made over, which leaves scope at the end of the pass.
        delete layout;
    }
}

TEST(PageLayouts, NodesWithOnePanelCodeShareOnePanelInEveryBuild)
{
    // The three names lead to the direct, the stacked and the arranged build in turn.
    for (const wchar_t* pageName : {MainGroupName, L"Section", ArrangedLayoutGroupNameA}) {
        PageFixture f;
        f.main->SetNodeName(pageName);
        TestWindow window(0, 0, 300, 200);
        // A range node has no element of its own, so an element on this page can only come from an
        // offered panel.
        f.AddFeature(L"*First", NodeTypeRange, {L"1", L"9"});
        f.AddFeature(L"*Second", NodeTypeRange, {L"1", L"9"});
        f.AddFeature(L"*Other", NodeTypeRange, {L"1", L"9"});
        for (const wchar_t* shared : {L"*First", L"*Second"})
            f.services.OfferPanel(shared, pageName, TEST_PANEL, GetModuleHandleW(nullptr), QuietPanelProc);
        UiContainer page(f.main, window.Handle(), &f.context, nullptr);
        PageLayout* layout = CreatePageLayout(&page, 0, 0);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->BuildLayout(nullptr), 1);
        // The elements belong to the page and outlive the layout: they are examined after it is
        // deleted.
        delete layout;

        ASSERT_EQ(page.GetElementChildren()->ListGetCount(), 1) << pageName << ": *Other has no element";
        auto* panel = page.GetElementChildren()->ListGetAtAs<PanelElement>(page.GetElementChildren()->ListGetHeadPosition());
        EXPECT_EQ(panel->GetElementTypeCode(), ElementTypePanel);
        EXPECT_NE(panel->GetPanelDialog(), nullptr) << pageName;
        EXPECT_NE(panel->FindPanelFeature(L"*First"), nullptr) << pageName;
        EXPECT_NE(panel->FindPanelFeature(L"*Second"), nullptr) << pageName << ": the second node joins the panel";
        EXPECT_EQ(panel->FindPanelFeature(L"*Other"), nullptr) << pageName;
    }
}

TEST(PageLayouts, AStoredOrderReordersTheOwnSubGroupsOnceEachAndKeepsTheRest)
{
    PageFixture f;
    f.main->SetNodeName(SpecialLayoutGroupName);
    for (const wchar_t* name : {L"A", L"B"})
        f.main->AddGroupChild(new FeatureGroup(name, name, NodeTypeGroupB, nullptr, &f.model, f.main, nullptr));
    f.AddFeature(L"*X", NodeTypeListA, {L"False", L"True"});
    f.main->AddGroupChild(new FeatureGroup(L"C", L"C", NodeTypeGroupB, nullptr, &f.model, f.main, nullptr));
    // Elsewhere has no parent and hangs in the model's own group list, so a lookup by name through
    // the model can find it although it is no child of main.
    auto* elsewhere = new FeatureGroup(L"Elsewhere", L"Elsewhere", NodeTypeGroupB, nullptr, &f.model, nullptr, nullptr);
    f.model.AddModelGroup(elsewhere);
    // From the user's registry data: a feature, another page's group, a duplicate and an unknown name.
    f.services.storedOrder = {L"C", L"*X", L"Elsewhere", L"A", L"C", L"Nowhere"};

    // The children start as A, B, *X, C. C moves to the front, *X is passed over as a feature and
    // Elsewhere as no child, A comes second, and the second C and Nowhere change nothing. What is
    // left keeps its relative order, which gives C, A, B, *X.
    UiContainer view(f.main, nullptr, &f.context, nullptr);
    OrderedPageLayout layout(&view, 0, 0);
    EXPECT_EQ(layout.BuildLayout(nullptr), 1);
    // The group's own child list is read here, not the view's elements: the new order is written
    // to the model.
    EXPECT_EQ(f.ChildNames(f.main->GetGroupChildren()), (std::vector<std::wstring>{L"C", L"A", L"B", L"*X"}))
        << "the named sub-groups first, once each; B, which the list does not name, stays";
    EXPECT_EQ(f.ChildNames(f.model.GetModelGroupList()).size(), 2u) << "another page's group is not moved here";
}

// The ordered build makes one section per sub-group, from the stored order or the group's own;
// the watermark group has none exactly in the variant with setting B 1 and setting C 0, whose
// watermark page is the device's.
TEST(PageLayouts, TheWatermarkGroupHasNoSectionExactlyWithSettingB1AndC0)
{
    struct Case {
        int settingB;
        int settingC;
        bool stored;
        std::vector<std::wstring> sections;
    };
    const std::vector<std::wstring> all = {L"A", WatermarkGroupName, L"B"};
    const std::vector<std::wstring> without = {L"A", L"B"};
    // Only B 1 with C 0 drops the group; B 0, C 1 or C 2 brings it back. The stored order names
    // the group too, and in the second row that does not give it a section.
    const Case cases[] = {
        {1, 0, false, without}, {1, 0, true, without}, {0, 0, false, all}, {0, 0, true, all},
        {1, 1, false, all},     {0, 1, false, all},    {1, 2, true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.settingB << " C " << c.settingC << (c.stored ? " stored" : ""));
        PageFixture f;
        // The setter takes C first and B second. Swapped, the first row would set B 0 and C 1,
        // which keeps the group.
        f.model.SetModelSettings(c.settingC, c.settingB);
        f.main->SetNodeName(SpecialLayoutGroupName);
        for (const std::wstring& name : all)
            f.main->AddGroupChild(
                new FeatureGroup(name.c_str(), name.c_str(), NodeTypeGroupB, nullptr, &f.model, f.main, nullptr));
        // Left empty, the stored order gives way to the group's own. Both hold the same sequence
        // here, so the two paths must agree.
        if (c.stored) f.services.storedOrder = all;
        TestWindow window(40, 40, 400, 300);
        UiContainer view(f.main, window.Handle(), &f.context, nullptr);
        OrderedPageLayout layout(&view, 0, 0);
        EXPECT_EQ(layout.BuildLayout(nullptr), 1);
        std::vector<std::wstring> sections;
        PtrList* children = view.GetElementChildren();
        for (ListPosition pos = children->ListGetHeadPosition(); pos != nullptr;)
            sections.emplace_back(children->ListGetNextAs<UiElement>(pos)->GetElementFeatureKey());
        EXPECT_EQ(sections, c.sections);
    }
}
