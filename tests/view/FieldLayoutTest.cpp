/*
 * Builds a model group with a text and a number feature, lets the page layout create their fields
 * in a real window, and follows typed input back into the features. The layout has to run first,
 * since it makes the elements and their edit windows. Only then can the elements be added to the
 * host, and without that step the edits' notifications would reach no element.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EditInput.h"
#include "ElementHost.h"
#include "ViewFixture.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/NamedOption.h"
#include "model/SelectionFlags.h"
#include "model/TextFeature.h"
#include "view/NumberFieldElement.h"
#include "view/PageLayout.h"
#include "view/TextFieldElement.h"
#include "view/UiContainer.h"

// A stacked group of a page makes a text field for a text feature and a number field for a
// number the engine holds, with their controls, and what is typed reaches the features.
TEST(FieldLayout, AStackedGroupGetsTextAndNumberFields)
{
    ViewFixture fixture;
    ElementHost host(&fixture.context, 520, 300);
    auto* group = new FeatureGroup(L"Job", L"Job", NodeTypeGroupB, nullptr, &fixture.model, nullptr, nullptr);
    fixture.model.AddModelGroup(group);
    auto* name = new TextFeature(L"*JobName", L"Job name", NodeTypeText, 20, nullptr, &fixture.model, group, nullptr);
    group->AddGroupChild(name);
    auto* copies = new Feature(L"*Copies", L"Copies", NodeTypeEngineNumber, nullptr, &fixture.model, group, nullptr);
    copies->AddOption(new NamedOption(L"Minimum", L"Minimum", 1));
    copies->AddOption(new NamedOption(L"Maximum", L"Maximum", 999));
    // The starting value differs from the 12 entered later, so a 12 in the feature can only have
    // come through the edit.
    copies->SetFeatureValue(1, SelectSilent);
    group->AddGroupChild(copies);

    UiContainer container(group, host.Handle(), &fixture.context, nullptr);
    container.SetElementSize(500, 280);
    std::unique_ptr<PageLayout> layout(CreatePageLayout(&container, 0, 0));
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->BuildLayout(nullptr), 1);
    PtrList* children = container.GetElementChildren();
    ASSERT_EQ(children->ListGetCount(), 2);
    // The fields stand in the order of the AddGroupChild calls, text first. dynamic_cast gives
    // null for another kind of element, which the assertion below catches.
    auto* text = dynamic_cast<TextFieldElement*>(static_cast<UiElement*>(children->ListGetHead()));
    auto* number = dynamic_cast<NumberFieldElement*>(static_cast<UiElement*>(children->ListGetTail()));
    ASSERT_TRUE(text && number);
    ASSERT_TRUE(text->GetEditWindow() && number->GetEditWindow() && number->GetUpDownWindow());
    EXPECT_EQ(GetParent(text->GetEditWindow()), host.Handle());

    host.Add(text);
    host.Add(number);
    TypeInto(text->GetEditWindow(), L"Report");
    // Replaces the number already shown, where typed characters would be inserted at the caret. A
    // single-line edit sends EN_UPDATE for this too, so the element hears of it.
    SetWindowTextW(number->GetEditWindow(), L"12");
    EXPECT_STREQ(name->GetTextValue(), L"Report");
    EXPECT_EQ(copies->GetNodeValue(), 12);
    host.WritePicture(L"field-layout");
}
