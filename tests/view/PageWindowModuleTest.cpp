// A generated page's element has no host window of its own: its scroll view and sections are
// made in the page's window and must take that window's module, or the controls inside them
// are never made.

#include <gtest/gtest.h>

#include <memory>

#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/ModelNames.h"
#include "model/NamedOption.h"
#include "model/NodeTypes.h"
#include "view/PageLayout.h"
#include "view/SectionNames.h"
#include "view/UiContainer.h"
#include "view/ViewNames.h"

namespace {

// As a generated page: no host window, the page's window as content window.
class PageWithoutHost : public UiContainer {
public:
    PageWithoutHost(SettingNode* node, ViewContext* context, HWND page)
        : UiContainer(node, nullptr, context, nullptr), page_(page)
    {
    }
    HWND GetContentWindow() override { return page_; }

private:
    HWND page_;
};

BOOL CALLBACK CountCombos(HWND window, LPARAM count)
{
    if (GetDlgCtrlID(window) == ComboBoxWindowId) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

} // namespace

TEST(PageWindowModule, TheControlsInsideAPagesScrollViewAndSectionsAreMade)
{
    ViewFixture f;
    f.main->SetNodeName(MainGroupName);
    auto* view = new FeatureGroup(SpecialLayoutGroupName, SpecialLayoutGroupName, NodeTypeGroupA, nullptr, &f.model,
                                  f.main, nullptr);
    f.main->AddGroupChild(view);
    auto* section = new FeatureGroup(L"Finish", L"Finishing", NodeTypeGroupB, nullptr, &f.model, view, nullptr);
    view->AddGroupChild(section);
    auto* feature = new Feature(L"*Bin", L"Output bin", NodeTypePickOne, nullptr, &f.model, section, nullptr);
    section->AddGroupChild(feature);
    int32_t value = 0;
    for (const wchar_t* option : {L"Upper", L"Middle", L"Lower"}) feature->AddOption(new NamedOption(option, option, value++));
    TestWindow page(0, 0, 420, 320);
    page.AddChild(StaticClassName, SS_ETCHEDFRAME, ScrollViewPlaceholderId, 10, 10, 380, 280);

    PageWithoutHost element(f.main, &f.context, page.Handle());
    std::unique_ptr<PageLayout> layout(CreatePageLayout(&element, 0, 0));
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->BuildLayout(nullptr), 1);
    int combos = 0;
    EnumChildWindows(page.Handle(), CountCombos, reinterpret_cast<LPARAM>(&combos));
    EXPECT_EQ(combos, 1) << "the section's combo box is made";
}
