/*
 * Exercises UiElement and UiContainer over an in-memory model from ViewFixture, covering node
 * binding, geometry, text escaping, child traversal and validation. Each test builds a fresh
 * fixture first, then elements that point at its context and, where needed, at nodes of its main
 * group. Results are read back from the feature, from the fixture's recording host, or from the
 * two probe classes, which note the resets and reveals that reach them.
 */
#include "view/UiContainer.h"
#include "view/UiElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewFixture.h"
#include "model/Feature.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "model/SettingNode.h"
#include "support/DialogDriver.h"

namespace {

// An element that records its resets and its window, and stands for a section when asked.
class ProbeElement : public UiElement {
public:
    // The probe gets no options and often no node, so its reset result comes from the override
    // alone. The resets vector is borrowed and must outlive the probe.
    ProbeElement(SettingNode* node, ViewContext* context, UiElement* parent, std::vector<int>* resets, int number)
        : UiElement(node, nullptr, context, parent), resets_(resets), number_(number)
    {
    }
    Result ResetElement(int) override
    {
        // Several probes share one vector, so the order of the numbers in it is the order of the
        // reset calls.
        resets_->push_back(number_);
        return ResultOk;
    }
    // Until SetWindow is called window_ is null, so a null search asked of the probe directly
    // would match it.
    UiElement* FindElementByWindow(HWND window) override { return window == window_ ? this : nullptr; }
    void SetWindow(HWND window) { window_ = window; }

private:
    std::vector<int>* resets_;
    int number_;
    HWND window_ = nullptr;
};

// A container that reports the section type code and notes each node it is asked to reveal. The
// type code set in the constructor is what sets it apart from a plain UiContainer when an element
// looks for its section.
class SectionProbe : public UiContainer {
public:
    SectionProbe(SettingNode* node, ViewContext* context) : UiContainer(node, nullptr, context, nullptr)
    {
        SetElementTypeCode(ElementTypeSection);
    }
    void RevealChild(SettingNode* node) override { revealed.push_back(node); }
    std::vector<SettingNode*> revealed;
};

// The handles are only compared, never passed to a window function. The 0x1000 offset keeps
// FakeWindow(0) from being a null handle, and the INT_PTR cast widens the int to pointer size
// first.
HWND FakeWindow(int n) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1000 + n)); }

} // namespace

TEST(UiElement, WithoutANodeItBindsNothingAndRefusesNodeOperations)
{
    ViewFixture fixture;
    // Declared after the fixture, so it is destroyed before the context it points at.
    UiElement element(nullptr, nullptr, &fixture.context, nullptr);
    EXPECT_EQ(element.GetElementTypeCode(), ElementTypeBase);
    EXPECT_EQ(element.IsElementShown(), 1);
    EXPECT_EQ(element.GetElementFeatureKey(), nullptr);
    EXPECT_EQ(element.FindElementFeature(L"Any"), nullptr);
    EXPECT_EQ(element.SetElementFeatureValue(L"Any", 1), ResultFailure);
    EXPECT_EQ(element.ValidateElementFeature(), ResultFailure);
    EXPECT_EQ(element.ResetElement(0), ResultFailure);
    EXPECT_EQ(element.GetElementInstance(), nullptr);
    EXPECT_EQ(element.FocusNode(nullptr), ResultFailure);
}

TEST(UiElement, BindsItsNodeAndUnbindsItWhenItGoes)
{
    ViewFixture fixture;
    Feature* feature = fixture.AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long"});
    Feature* other = fixture.AddFeature(L"*Staple", NodeTypePickOne, {L"None", L"One"});
    // Allocated on the heap so that its life can end while both features are still alive.
    auto* element = new UiElement(feature, nullptr, &fixture.context, nullptr);
    EXPECT_EQ(feature->GetNodeBinding(), static_cast<BoundElement*>(element));
    EXPECT_STREQ(element->GetElementFeatureKey(), L"*Duplex");

    // A replaced node no longer calls the element.
    element->SetElementFeature(other);
    EXPECT_EQ(feature->GetNodeBinding(), nullptr);
    // A null node is refused and the present one stays bound, as the next check shows.
    EXPECT_EQ(element->SetElementFeature(nullptr), ResultFailure);
    EXPECT_EQ(element->GetElementFeature(), other);
    delete element;

    // The feature lost its binding above, so a second element can take it. This time the
    // destructor, not a replacement, must clear the binding.
    auto* again = new UiElement(feature, nullptr, &fixture.context, nullptr);
    delete again;
    EXPECT_EQ(feature->GetNodeBinding(), nullptr);
    feature->RefreshNode(); // would call the deleted element
}

TEST(UiElement, RectCarriesTheSizeInRightAndBottom)
{
    ViewFixture fixture;
    UiElement element(nullptr, nullptr, &fixture.context, nullptr);
    element.MoveElementTo(10, 20);
    element.SetElementSize(200, 30);
    // Right and bottom hold the width and height, not edges: an element at x 10 with width 200
    // gives right 200, where an edge would be 210.
    RECT rect = {};
    ASSERT_EQ(element.GetElementRect(&rect), ResultOk);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 200);
    EXPECT_EQ(rect.bottom, 30);
    EXPECT_EQ(element.GetElementRect(nullptr), ResultFailure);

    RECT icon = {};
    // The icon rectangle starts 5 left of and 8 above the element's origin of (10, 20). Its
    // differences are equal, 39 - 5 = 34 and 46 - 12 = 34.
    element.GetIconRect(&icon);
    EXPECT_EQ(icon.left, 5);
    EXPECT_EQ(icon.top, 12);
    EXPECT_EQ(icon.right, 39);
    EXPECT_EQ(icon.bottom, 46);
}

TEST(UiElement, EscapeAmpersandsDoublesThemAndCutsWithinTheBuffer)
{
    // The expected lengths fit a buffer of 64 characters with its terminator, so 63 are usable. 62
    // letters plus a doubled '&' would need 64 and lose the pair, while 61 plus the pair fill
    // exactly 63. Forty '&' double to 80 and stop at 62, because a 63rd character would split a
    // pair.
    const std::wstring long62(62, L'x');
    const std::wstring long2000(2000, L'y');
    const struct {
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {L"A&B", L"A&&B"},
        {L"", L""},
        {L"&&", L"&&&&"},
        {L"Plain", L"Plain"},
        {long62 + L"&", long62},             // the doubled '&' does not fit: cut before it
        {std::wstring(61, L'x') + L"&", std::wstring(61, L'x') + L"&&"},
        {long2000, std::wstring(63, L'y')},
        {std::wstring(40, L'&'), std::wstring(62, L'&')}, // whole pairs only
    };
    ViewFixture fixture;
    UiElement element(nullptr, nullptr, &fixture.context, nullptr);
    for (const auto& c : cases) {
        // The input length printed on failure identifies the case, since all eight lengths differ.
        EXPECT_EQ(std::wstring(element.EscapeAmpersands(c.text.c_str())), c.expected) << c.text.size();
    }
    EXPECT_STREQ(element.EscapeAmpersands(nullptr), L"");
}

TEST(UiContainer, ResetsChildrenLastFirstAndFindsTheElementOfAWindowInAnySection)
{
    ViewFixture fixture;
    // Declared before the page so that it outlives the probes that write to it.
    std::vector<int> resets;
    UiContainer page(fixture.main, nullptr, &fixture.context, nullptr);
    auto* first = new UiContainer(fixture.main, nullptr, &fixture.context, &page);
    auto* second = new UiContainer(fixture.main, nullptr, &fixture.context, &page);
    page.AddChildElement(first);
    page.AddChildElement(second);
    ProbeElement* probes[3] = {};
    for (int n = 0; n < 3; ++n) {
        // The numbers start at 1, so probes[0] records 1. It goes into the first container, the
        // other two into the second.
        probes[n] = new ProbeElement(nullptr, &fixture.context, second, &resets, n + 1);
        probes[n]->SetWindow(FakeWindow(n));
        (n == 0 ? first : second)->AddChildElement(probes[n]);
    }
    // The reverse order holds at both levels: the page resets the second container first, giving 3
    // then 2, and then the first container, giving 1.
    EXPECT_EQ(page.ResetElement(0), ResultOk);
    EXPECT_EQ(resets, (std::vector<int>{3, 2, 1}));

    // The search starts at the page and has to descend through either nested container to reach a
    // probe.
    EXPECT_EQ(page.FindElementByWindow(FakeWindow(0)), probes[0]);
    EXPECT_EQ(page.FindElementByWindow(FakeWindow(2)), probes[2]);
    EXPECT_EQ(page.FindElementByWindow(FakeWindow(9)), nullptr);
    EXPECT_EQ(page.FindElementByWindow(nullptr), nullptr);
    EXPECT_EQ(page.AddChildElement(nullptr), nullptr);
    EXPECT_EQ(page.GetContainerCollapsed(), 1);
    // Counts direct children only: the two containers, not the three probes inside them. The
    // refused null above added nothing.
    EXPECT_EQ(page.GetElementChildren()->ListGetCount(), 2);
}

TEST(UiContainer, NodeOperationsReachTheFeaturesOfItsGroup)
{
    ViewFixture fixture;
    Feature* feature = fixture.AddFeature(L"*Duplex", NodeTypePickOne, {L"None", L"Long", L"Short"});
    fixture.AddFeature(L"*Staple", NodeTypePickOne, {L"None", L"One"});
    UiContainer page(fixture.main, nullptr, &fixture.context, nullptr);
    EXPECT_EQ(page.FindElementFeature(L"*Duplex"), feature);
    EXPECT_EQ(page.FindElementFeature(L"*Missing"), nullptr);

    // AddFeature numbers options from 0 in list order, so value 2 is "Short".
    EXPECT_EQ(page.SetElementFeatureValue(L"*Duplex", 2), ResultOk);
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Short");
    // One entry means that only this change was written; the silent selections made while the
    // features were built sent nothing to the host.
    EXPECT_EQ(fixture.host.writes, (std::vector<std::wstring>{L"*Duplex"}));
    EXPECT_EQ(page.SetElementFeatureValue(L"*Missing", 1), ResultFailure);
    EXPECT_EQ(page.SetElementFeatureValue(L"Main", 1), ResultFailure) << "a group has no options";

    // The base reset returns the group's features to their defaults.
    feature->SetDefaultOption(feature->GetOptionByIndex(1));
    UiElement plain(fixture.main, nullptr, &fixture.context, nullptr);
    EXPECT_EQ(plain.ResetElement(1), ResultOk);
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Long");
}

TEST(UiElement, ARefusedValueIsRevealedByTheSectionAroundItsElement)
{
    DialogDriver driver;
    ViewFixture fixture;
    auto* range = new Feature(L"*Scale", L"Scale", NodeTypeRange, nullptr, &fixture.model, fixture.main, nullptr);
    range->AddOption(new OptionItem(25));
    range->AddOption(new OptionItem(400));
    fixture.main->AddGroupChild(range);
    // 500 lies above the larger of the two options, 25 and 400. The silent set keeps it as the
    // value, so the refusal comes later, from ValidateElementFeature.
    range->SetFeatureValue(500, SelectSilent);

    SectionProbe section(fixture.main, &fixture.context);
    // The section is linked only through the parent argument; the element is never added to its
    // children, so the reveal must travel up the parent pointer.
    UiElement element(range, nullptr, &fixture.context, &section);
    EXPECT_EQ(element.ValidateElementFeature(), ResultFailure);
    EXPECT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(section.revealed, (std::vector<SettingNode*>{range}));

    // A parent that is no section reveals nothing.
    UiContainer page(fixture.main, nullptr, &fixture.context, nullptr);
    UiElement loose(range, nullptr, &fixture.context, &page);
    EXPECT_EQ(loose.ValidateElementFeature(), ResultFailure);
    // Still the single entry from the first validation, so the second one added none.
    EXPECT_EQ(section.revealed.size(), 1u);
}
