#include "view/TextFieldElement.h"

#include <cwctype>
#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "model/SettingNode.h"
#include "model/TextFeature.h"
#include "view/FieldNames.h"
#include "view/ViewContext.h"
#include "view/ViewNames.h"

namespace {

constexpr wchar_t Comma = L',';
constexpr unsigned FirstNonAscii = 0x80;
// A text wider than this many pixels goes on several lines.
constexpr unsigned SingleLineWidth = 500;
// The edit is this much higher than its lines.
constexpr int EditHeightPadding = 5;
// A multi-line field is its label line, the edit and this much room below.
constexpr int ElementHeightPadding = 4;

bool HasTag(const SettingNode* node, const wchar_t* tag)
{
    return node != nullptr && node->NodeHasTag(tag);
}

bool KeepsCharacter(wchar_t c, FieldInputFilter filter)
{
    switch (filter) {
    case FieldInputFilter::AsciiWithoutPunctuation:
        return static_cast<unsigned>(c) < FirstNonAscii && !iswpunct(c);
    case FieldInputFilter::LettersOnly:
        return iswalpha(c) != 0;
    case FieldInputFilter::NoCommas:
        return c != Comma;
    case FieldInputFilter::KeepAll:
        break;
    }
    return true;
}

// The feature keeps no more than this many characters, whatever its text length says.
constexpr int KeptLength = static_cast<int>(TextFeature::TextSize) - 1;

unsigned KeptTextLength(int textLength)
{
    if (textLength <= 0) return 0;
    return static_cast<unsigned>(textLength < KeptLength ? textLength : KeptLength);
}

} // namespace

FieldInputFilter ChooseFieldInputFilter(const SettingNode* node)
{
    if (node == nullptr) return FieldInputFilter::KeepAll;
    bool letters = HasTag(node, LettersTag);
    if (letters && HasTag(node, DigitsTag)) return FieldInputFilter::AsciiWithoutPunctuation;
    if (letters) return FieldInputFilter::LettersOnly;
    if (TextEquals(node->GetNodeName(), NoCommaFeatureName)) return FieldInputFilter::NoCommas;
    return FieldInputFilter::KeepAll;
}

size_t ApplyFieldInputFilter(wchar_t* text, FieldInputFilter filter)
{
    if (text == nullptr) return 0;
    size_t kept = 0;
    size_t at = 0;
    for (; text[at] != 0; ++at) {
        if (KeepsCharacter(text[at], filter)) text[kept++] = text[at];
    }
    size_t removed = at - kept;
    // What was removed may be part of a secret: nothing of it stays behind the terminator.
    for (size_t i = kept; i < at; ++i) text[i] = 0;
    return removed;
}

Result ComputeEditLayout(const SettingNode* node, int textLength, int fontHeight, EditLayout* layout)
{
    if (!CHECK_ARG(node != nullptr && layout != nullptr)) return ResultFailure;
    if (HasTag(node, DigitsTag) && !HasTag(node, LettersTag) && !HasTag(node, FreeTextTag))
        layout->style |= ES_NUMBER;
    if (IsSecretText(node)) layout->style |= ES_PASSWORD;
    unsigned height = fontHeight > 0 ? static_cast<unsigned>(fontHeight) : 0;
    unsigned width = KeptTextLength(textLength) * height / 2;
    if (width > SingleLineWidth) {
        layout->style |= WS_VSCROLL | ES_MULTILINE;
        layout->editHeight = static_cast<int>(height * (width / SingleLineWidth)) + EditHeightPadding;
        layout->elementHeight = static_cast<int>(height) + layout->editHeight + ElementHeightPadding;
    } else {
        layout->style |= ES_AUTOHSCROLL;
    }
    return ResultOk;
}

int TextFieldTextLimit(int textLength)
{
    return textLength > 0 && textLength < KeptLength ? textLength : KeptLength;
}

// ---- The element ----

namespace {

constexpr DWORD LabelStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD EditBaseStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// A field for 15 characters or more gets the wide edit.
constexpr int WideTextLength = 15;
constexpr int WideEditWidth = 250;
constexpr int NarrowEditWidth = 100;
// The edit overlaps the label's last pixel row.
constexpr int EditOverlap = 1;
// The edit's text as UpdateElement compares it.
constexpr int ShownTextSize = 1024;

// A text read back from the edit may be a secret: it is wiped before its memory goes.
void WipeText(wchar_t* text, size_t size)
{
    SecureZeroMemory(text, size * sizeof(wchar_t));
}

} // namespace

TextFieldElement::TextFieldElement(HWND hostWindow, ViewContext* context, SettingNode* node, UiElement* parent)
    : ControlElement(hostWindow, context, node, parent)
{
    SetElementTypeCode(ElementTypeTextField);
    SetSizeForLabelAbove();
}

TextFeature* TextFieldElement::GetTextFeature() const
{
    return dynamic_cast<TextFeature*>(GetElementFeature());
}

Result TextFieldElement::CreateControl(const RECT* area)
{
    if (!CHECK_ARG(area != nullptr)) return ResultFailure;
    TextFeature* text = GetTextFeature();
    ViewContext* context = GetElementMainObject();
    SIZE label = {};
    MeasureNodeLabel(&label);
    SetElementOrigin(area->left, area->top);
    if (GetElementInstance() == nullptr || text == nullptr || context == nullptr) return ResultOk;

    int left = area->left + ControlIndent;
    const wchar_t* shown = EscapeAmpersands(text->GetNodeLabel());
    label_ = CreateChild(0, StaticClassName, shown, LabelStyle, left, area->top, label.cx > 0 ? label.cx : 0, label.cy,
                         FieldLabelWindowId);
    context->SetControlFont(label_, UiFontBold);

    DWORD style = EditBaseStyle;
    int editHeight = label.cy + EditHeightPadding;
    ComputeEditStyle(&style, &editHeight);
    int width = text->GetTextMinLength() >= WideTextLength ? WideEditWidth : NarrowEditWidth;
    edit_ = CreateChild(WS_EX_CLIENTEDGE, EditClassName, EmptyText, style, left, area->top + label.cy - EditOverlap,
                        width, editHeight, FieldEditWindowId);
    if (edit_ == nullptr) return ResultOk;
    context->SetControlFont(edit_, UiFontDefault);
    SendMessageW(edit_, EM_LIMITTEXT, static_cast<WPARAM>(TextFieldTextLimit(text->GetTextMinLength())), 0);
    return ResultOk;
}

Result TextFieldElement::ComputeEditStyle(DWORD* style, int* editHeight)
{
    SettingNode* node = GetElementFeature();
    ViewContext* context = GetElementMainObject();
    if (!CHECK_ARG(style != nullptr && editHeight != nullptr && node != nullptr && context != nullptr))
        return ResultFailure;
    TextFeature* text = GetTextFeature();
    EditLayout layout = {*style, *editHeight, GetElementHeight()};
    Result result = ComputeEditLayout(node, text != nullptr ? text->GetTextMinLength() : 0,
                                      context->GetFontHeight(GetElementHostWindow()), &layout);
    if (Failed(result)) return result;
    *style = layout.style;
    *editHeight = layout.editHeight;
    SetElementSize(GetElementWidth(), layout.elementHeight);
    return ResultOk;
}

void TextFieldElement::FilterFieldInput(HWND edit, wchar_t* text)
{
    if (ApplyFieldInputFilter(text, ChooseFieldInputFilter(GetElementFeature())) == 0) return;
    MessageBeep(MB_ICONASTERISK);
    if (edit == nullptr) return;
    SetWindowTextW(edit, text);
    WPARAM length = static_cast<WPARAM>(TextLength(text));
    SendMessageW(edit, EM_SETSEL, length, length + 1);
}

Result TextFieldElement::UpdateElement(BoundElement*)
{
    TextFeature* text = GetTextFeature();
    if (edit_ == nullptr || text == nullptr) return ResultOk;
    wchar_t shown[ShownTextSize] = {};
    GetWindowTextW(edit_, shown, ShownTextSize);
    if (!TextEquals(shown, text->GetTextValue())) SetWindowTextW(edit_, text->GetTextValue());
    WipeText(shown, ShownTextSize);
    return ResultOk;
}

// The edit's limit keeps a typed or pasted text within what the feature keeps; the whole text
// is read all the same, so a longer one set from elsewhere is never cut into another.
Result TextFieldElement::OnControlCommand(HWND, HWND control, int)
{
    TextFeature* text = GetTextFeature();
    if (control == nullptr || control != edit_ || text == nullptr) return ResultOk;
    int length = GetWindowTextLengthW(control);
    if (length < 0) length = 0;
    size_t size = static_cast<size_t>(length) + 1;
    wchar_t* typed = new (std::nothrow) wchar_t[size];
    if (typed == nullptr) return ResultFailure;
    typed[0] = 0;
    GetWindowTextW(control, typed, static_cast<int>(size));
    FilterFieldInput(control, typed);
    if (typed[0] == 0) {
        if (text->GetTextValue()[0] != 0) {
            text->SetTextValue(nullptr);
            text->NotifyNodeChanged();
        }
    } else if (!TextEquals(typed, text->GetTextValue())) {
        text->SetTextValue(typed);
        text->NotifyNodeChanged();
    }
    WipeText(typed, size);
    delete[] typed;
    return ResultOk;
}

// The default text of the description, not an empty one: a reset must give the field back the
// text it started with.
Result TextFieldElement::ResetElement(int flag)
{
    TextFeature* text = GetTextFeature();
    if (text == nullptr) return ResultOk;
    text->ResetToDefault(flag);
    RefreshElement();
    return ResultOk;
}

Result TextFieldElement::FocusNode(SettingNode*)
{
    if (edit_ == nullptr) return ResultFailure;
    SetFocus(edit_);
    return ResultOk;
}

UiElement* TextFieldElement::FindElementByWindow(HWND window)
{
    if (window != nullptr && (window == edit_ || window == label_)) return this;
    return nullptr;
}

// A section moves its children by the origin their areas gave them; the field keeps the same
// offsets from it as when it was created.
Result TextFieldElement::MoveElementTo(int x, int y)
{
    if (edit_ == nullptr) return ResultFailure;
    SetElementOrigin(x, y);
    PlaceControls(x, y);
    return ResultOk;
}

void TextFieldElement::PlaceControls(int x, int y)
{
    RECT label = {};
    if (label_ != nullptr) GetWindowRect(label_, &label);
    int left = x + ControlIndent;
    MoveWindowTo(label_, left, y);
    MoveWindowTo(edit_, left, y + (label.bottom - label.top) - EditOverlap);
}
