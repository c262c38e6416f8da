#include "view/TextFieldElement.h"

#include <cwctype>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "model/SettingNode.h"
#include "model/TextFeature.h"
#include "view/FieldNames.h"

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
        // Without ES_AUTOVSCROLL the edit refuses text beyond its visible lines, and a field of
        // one visible line could never take its whole length.
        layout->style |= WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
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
