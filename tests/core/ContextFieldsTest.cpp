// The text and number fields over the sample description's features, with the printer context
// as the host creates it: what is typed reaches the feature and, for the number the engine
// holds, the engine library.

#include "QueriedSampleContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/DoubleClient.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/Preset.h"
#include "model/TextFeature.h"
#include "printer/SamplePrinter.h"
#include "support/DialogDriver.h"
#include "view/FieldNames.h"
#include "view/NumberFieldElement.h"
#include "view/TextFieldElement.h"

namespace {

// A named array, because a string literal cannot be a template argument.
constexpr wchar_t FieldsPrinterName[] = L"Fields Test Printer";

// Adds a client of the engine double and a visible window for the controls to the queried context.
class ContextFields : public QueriedSampleContext<FieldsPrinterName> {
protected:
    void SetUp() override
    {
        // Comes before the base set-up, so that the reset does not wipe what that set-up does with
        // the engine.
        engine_.Reset();
        QueriedSampleContext::SetUp();
        // A fatal failure in the base set-up returns only from there, so it has to be asked for
        // here.
        if (HasFatalFailure()) return;
        window_ = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override
    {
        // The window is null when set-up stopped early, since TearDown runs even then.
        if (window_ != nullptr) DestroyWindow(window_);
        QueriedSampleContext::TearDown();
    }

    DoubleClient engine_{HostDoubleDriverFolder() + L"\\sample.ext"};
    HWND window_ = nullptr;
};

} // namespace

TEST_F(ContextFields, TypedTextAndNumbersReachTheFeaturesAndTheEngine)
{
    // The cast gives null for a node that is not a text feature, so the assertion below checks the
    // type as well as the lookup.
    auto* name = dynamic_cast<TextFeature*>(context_->GetFeatureModel()->FindNode(L"*JobName"));
    Feature* darkness = context_->GetFeatureModel()->FindFeature(L"*Darkness");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(darkness, nullptr);
    {
        // Both elements live only in this block; the binding checks after it need them destroyed.
        TextFieldElement text(window_, context_, name, nullptr);
        NumberFieldElement number(window_, context_, darkness, nullptr);
        RECT area = {2, 10, 300, 40};
        text.CreateControl(&area);
        area.top = 80;
        number.CreateControl(&area);
        ASSERT_NE(text.GetEditWindow(), nullptr);
        ASSERT_NE(number.GetEditWindow(), nullptr);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(text.GetLabelWindow(), WM_GETFONT, 0, 0)),
                  context_->GetUiFont(UiFontBold));
        // The edit accepts as many characters as GetTextMinLength returns, whatever that name
        // suggests.
        EXPECT_EQ(SendMessageW(text.GetEditWindow(), EM_GETLIMITTEXT, 0, 0), name->GetTextMinLength());

        SetWindowTextW(text.GetEditWindow(), L"Q1A");
        // The handler is called directly in place of a notification from the edit; it carries the
        // text over to the feature.
        text.OnControlCommand(window_, text.GetEditWindow(), FieldEditWindowId);
        EXPECT_STREQ(name->GetTextValue(), L"Q1A");

        SetWindowTextW(number.GetEditWindow(), L"7");
        number.OnControlCommand(window_, number.GetEditWindow(), FieldEditWindowId);
        EXPECT_EQ(darkness->GetNodeValue(), 7);
        std::vector<std::wstring> calls = engine_.Calls();
        // Looks for one recorded call that starts with the function name and contains the feature
        // name and value; the arguments between them are left open.
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::wstring& call) {
            return call.find(L"EngineSetValueByName(") == 0 && call.find(L"*Darkness,7)") != std::wstring::npos;
        }));

        // "x" is no number: the feature keeps 7, and the field is set back to show 7 again.
        SetWindowTextW(number.GetEditWindow(), L"x");
        number.OnControlCommand(window_, number.GetEditWindow(), FieldEditWindowId);
        EXPECT_EQ(darkness->GetNodeValue(), 7);
        wchar_t shown[16] = {};
        GetWindowTextW(number.GetEditWindow(), shown, 16);
        EXPECT_STREQ(shown, L"7");
    }
    // The elements are gone by now, and neither feature may still be bound to one.
    EXPECT_EQ(name->GetNodeBinding(), nullptr);
    EXPECT_EQ(darkness->GetNodeBinding(), nullptr);
}
