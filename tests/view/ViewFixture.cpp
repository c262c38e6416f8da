#include "ViewFixture.h"

#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NamedOption.h"
#include "model/OptionConstraint.h"
#include "model/SelectionFlags.h"
#include "model/TextFeature.h"
#include "support/ConstraintBuilding.h"
#include "view/ViewNames.h"

namespace {
constexpr int BoldWeight = FW_BOLD;
constexpr int FontHeight = -11;
}

FakeViewContext::FakeViewContext()
{
    // A negative height asks for the character height rather than the cell height, and a width of
    // 0 lets the font mapper choose one that suits it.
    bold_ = CreateFontW(FontHeight, 0, 0, 0, BoldWeight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    face_ = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

FakeViewContext::~FakeViewContext()
{
    // Only the two objects created by the constructor are deleted; the default GUI font is a stock
    // object and isn't owned here.
    DeleteObject(bold_);
    DeleteObject(face_);
}

HFONT FakeViewContext::GetUiFont(int kind) const
{
    return kind == UiFontBold ? bold_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

Result FakeViewContext::SetControlFont(HWND window, int kind) const
{
    // The control doesn't take ownership of the font, so the context must outlive the windows that
    // use it. The final 0 asks for no immediate redraw.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetUiFont(kind)), 0);
    return ResultOk;
}

HBRUSH FakeViewContext::GetUiBrush(int) const { return face_; }

void FakeViewContext::LoadResString(int, wchar_t* buffer, size_t size, const wchar_t* fallback)
{
    // The id is ignored, so the text a test sees is the caller's fallback, cut to the buffer by
    // CopyText.
    CopyText(buffer, size, fallback);
}

// The three status icons stand in as system icons, so pictures show where they are drawn.
HICON FakeViewContext::LoadResIcon(uint16_t id)
{
    // Recorded before the switch, so an id without an icon is noted too, although it yields null.
    // The icons returned are shared system icons and must not be destroyed by the caller.
    iconLoads.push_back(id);
    switch (id) {
    case StatusIconC: return LoadIconW(nullptr, IDI_ERROR);
    case StatusIconB: return LoadIconW(nullptr, IDI_WARNING);
    case StatusIconA: return LoadIconW(nullptr, IDI_INFORMATION);
    default: return nullptr;
    }
}

HICON FakeViewContext::LoadOptionIcon(const wchar_t* featureName, const wchar_t* optionName, int* kind)
{
    *kind = 0;
    // Must come before the lookup, which builds wide strings from both names and can't do so from
    // null. The kind is already 0 here, so each null return leaves it defined.
    if (featureName == nullptr || optionName == nullptr) return nullptr;
    // The key holds strings, so names match by content and not by pointer.
    auto found = optionIcons_.find({featureName, optionName});
    if (found == optionIcons_.end()) return nullptr;
    *kind = found->second;
    return LoadIconW(nullptr, IDI_QUESTION);
}

void FakeViewContext::SetOptionIcon(const wchar_t* feature, const wchar_t* option, int kind)
{
    optionIcons_[{feature, option}] = kind;
}

int FakeViewContext::ShowResMessageBox(HWND, UINT textId, UINT, UINT)
{
    // The id is stored before the callback runs, so the callback already finds this box in the
    // list. The caller gets IDOK only once the callback has returned.
    boxes.push_back(textId);
    if (whileBoxShown) whileBoxShown();
    return IDOK;
}

Result FakeViewContext::ToggleCheckOption(HWND checkBox, Feature* feature)
{
    // A box in the third, indeterminate state counts as not checked, so it becomes checked and
    // selects OnWord.
    bool checked = SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // BM_SETCHECK sends no click notification to the parent, so the feature has to be changed
    // explicitly on the next line.
    SendMessageW(checkBox, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
    return feature->SelectOptionByName(checked ? OffWord : OnWord, SelectUserChange);
}

Result FakeViewContext::SelectNextComboOption(HWND comboBox, Feature* feature)
{
    LRESULT count = SendMessageW(comboBox, CB_GETCOUNT, 0, 0);
    // Covers an empty list and an error result, and keeps the modulo below from dividing by zero.
    if (count <= 0) return ResultFailure;
    // With three entries, index 2 wraps to 3 % 3 = 0. With nothing selected CB_GETCURSEL gives -1,
    // so the first entry is next.
    LRESULT next = (SendMessageW(comboBox, CB_GETCURSEL, 0, 0) + 1) % count;
    SendMessageW(comboBox, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
    // Each entry's item data must hold its OptionItem pointer, because it is cast back below.
    // Setting the selection by message raises no change notification, so the feature is updated
    // here.
    LRESULT data = SendMessageW(comboBox, CB_GETITEMDATA, static_cast<WPARAM>(next), 0);
    if (data == CB_ERR || data == 0) return ResultFailure;
    return feature->SelectOptionItem(reinterpret_cast<OptionItem*>(data), SelectUserChange);
}

Result FakeViewContext::SelectNextOptionCyclic(int optionCount, Feature* feature)
{
    int next = feature->GetCurrentOptionIndex() + 1;
    // With an optionCount of 3, index 2 steps to 3 and wraps to 0.
    return feature->SelectOptionAtIndex(next >= optionCount ? 0 : next, SelectUserChange);
}

Result FakeViewContext::MeasureScaledTextWidth(HWND window, const wchar_t* text, SIZE* size)
{
    // Measures with the font the device context comes with, since none is selected into it, and
    // applies no scaling. Each GetDC needs its ReleaseDC.
    HDC dc = GetDC(window);
    GetTextExtentPoint32W(dc, text, static_cast<int>(TextLength(text)), size);
    ReleaseDC(window, dc);
    return ResultOk;
}

int FakeViewContext::GetFontHeight(HWND window)
{
    HDC dc = GetDC(window);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(window, dc);
    return metrics.tmHeight;
}

void FakeViewContext::DrawRectFrame(HDC, const RECT*, int kind) { frames.push_back(kind); }

void FakeViewContext::NotifyFeatureChanged(SettingNode* node, int)
{
    // A null node still adds an entry, so the vector's size equals the number of calls.
    notified.push_back(node != nullptr ? node->GetNodeName() : L"");
}

SettingNode* FakeViewContext::ContextFindFeature(const wchar_t* name)
{
    // The model pointer is null until the fixture sets it, so a context used alone finds nothing.
    return model != nullptr ? model->FindNode(name) : nullptr;
}

Result RecordingViewHost::WriteFeatureToHost(SettingNode* node)
{
    writes.push_back(node->GetNodeName());
    return ResultOk;
}

Result RecordingViewHost::HostReadText(const wchar_t*, wchar_t* buffer, size_t size, int)
{
    CopyText(buffer, size, L"");
    return ResultOk;
}

ViewFixture::ViewFixture()
{
    // The model is joined to its host, context and conflict handler before the main group is
    // created with a pointer to it. The context also gets the model, so lookups work in both
    // directions.
    model.SetHostLink(&host);
    model.SetModelContext(&context);
    model.SetConflictHandler(&conflicts);
    model.SetModelSettings(0, 0);
    context.model = &model;
    main = new FeatureGroup(L"Main", L"Main settings", NodeTypeGroupB, nullptr, &model, nullptr, nullptr);
    model.AddModelGroup(main);
}

Feature* ViewFixture::AddFeature(const wchar_t* name, NodeTypeCode type, std::initializer_list<const wchar_t*> options,
                                 const wchar_t* tag, const wchar_t* label)
{
    auto* feature = new Feature(name, label != nullptr ? label : name, type, tag, &model, main, nullptr);
    int value = 0;
    // Values count up from 0 in list order, so an option's value equals its index: in {None, Long,
    // Short}, Short is 2.
    for (const wchar_t* option : options) feature->AddOption(new NamedOption(option, option, value++));
    main->AddGroupChild(feature);
    // Runs after the feature has joined the group. A feature with no options is left without a
    // selection.
    if (feature->GetOptionCount() > 0) feature->SelectOptionAtIndex(0, SelectSilent);
    return feature;
}

Feature* ViewFixture::AddManyOptions(const wchar_t* name, NodeTypeCode type, int count)
{
    auto* feature = new Feature(name, name, type, nullptr, &model, main, nullptr);
    for (int n = 0; n < count; ++n) {
        wchar_t option[32];
        // The longest result, from the largest int, is 17 characters and fits the 32 with room to
        // spare.
        FormatText(option, 32, L"Option %d", n);
        feature->AddOption(new NamedOption(option, option, n));
    }
    main->AddGroupChild(feature);
    if (count > 0) feature->SelectOptionAtIndex(0, SelectSilent);
    return feature;
}

TextFeature* ViewFixture::AddText(const wchar_t* name, const wchar_t* tag, int minimumLength)
{
    // Unlike the option features above, a text feature gets no starting selection. Its name also
    // serves as its label.
    auto* text = new TextFeature(name, name, NodeTypeText, minimumLength, tag, &model, main, nullptr);
    main->AddGroupChild(text);
    return text;
}

OptionConstraint* ViewFixture::Forbid(Feature* feature, int n, Feature* other, int m, bool linked)
{
    // For example, Forbid(duplex, 2, staple, 1, false) bars the option at index 2 of duplex while
    // index 1 of staple is current, with the link flag at 0.
    OptionConstraint* constraint = ForbidOption(model, feature, n, other, m);
    constraint->SetConstraintLinkFlag(linked ? 1 : 0);
    return constraint;
}
