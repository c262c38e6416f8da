/*
 * Checks the functions that fill a dialog's combo box from a feature's options and store the
 * chosen item back. Each item carries its option as item data, so the choice does not depend on
 * the label text.
 */
#include "view/OptionComboBinding.h"

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "ViewFixture.h"
#include "model/Feature.h"
#include "model/NamedOption.h"
#include "model/SelectionFlags.h"
#include "view/ViewNames.h"

namespace {
constexpr int ComboId = 300;
}

TEST(OptionComboBinding, ListsEveryOptionAndSelectsTheCurrentOneByItsOption)
{
    ViewFixture fixture;
    auto* feature = new Feature(L"*Tray", L"Tray", NodeTypePickOne, nullptr, &fixture.model, fixture.main, nullptr);
    feature->AddOption(new NamedOption(L"Auto", L"Automatic", 0));
    feature->AddOption(new NamedOption(L"Upper", L"Tray", 1));
    feature->AddOption(new NamedOption(L"Lower", L"tray", 2)); // a label the text search cannot tell apart
    fixture.main->AddGroupChild(feature);
    Feature* other = fixture.AddFeature(L"*Media", NodeTypePickOne, {L"Plain", L"Film"});
    fixture.Forbid(feature, 0, other, 0, true); // constrained, still listed here
    feature->SelectOptionAtIndex(2, SelectSilent);

    TestWindow window(0, 0, 300, 200);
    HWND combo = window.AddChild(ComboClassName, CBS_DROPDOWNLIST | CBS_HASSTRINGS, ComboId, 10, 20, 150, 100);
    EXPECT_EQ(FillOptionComboAll(window.Handle(), feature, ComboId), 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    // A search by text ignores case and would stop at item 1, Tray, when looking for tray.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), reinterpret_cast<LRESULT>(feature->GetOptionByIndex(1)));

    // Selecting from code sends no notification to the parent, so the choice reaches the feature
    // only through the call below.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(ApplyOptionComboPlain(window.Handle(), feature, ComboId), ResultOk);
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Upper");
    EXPECT_EQ(fixture.host.writes.back(), L"*Tray");

    // An index of -1 clears the selection, which the apply function must report as a failure and
    // not store.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(ApplyOptionComboPlain(window.Handle(), feature, ComboId), ResultFailure);
    EXPECT_STREQ(feature->GetFeatureCurrentOptionName(), L"Upper") << "no selection changes nothing";
    EXPECT_EQ(FillOptionComboAll(window.Handle(), nullptr, ComboId), 0);
    EXPECT_EQ(ApplyOptionComboPlain(window.Handle(), nullptr, ComboId), ResultFailure);

    RECT rect = {};
    // The rectangle is relative to the parent window, matching the position given to AddChild; an
    // id without a control returns 0.
    ASSERT_EQ(GetDialogItemRect(window.Handle(), ComboId, &rect), 1);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(GetDialogItemRect(window.Handle(), ComboId + 1, &rect), 0);
}
