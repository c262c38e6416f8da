// The picture panel: a combo box of the picture feature, a picture of its current option and
// four lines that describe the result (the paper, the second feature's paper, and the steps).

#include "pages/LayoutPanels.h"

#include <iterator>

#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/PageExceptionTexts.h"
#include "pages/LayoutPanelIds.h"
#include "pages/LayoutPanelTexts.h"
#include "view/BitmapDrawing.h"
#include "view/OptionComboBinding.h"
#include "view/PanelDialogBinding.h"
#include "view/PanelDialogs.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

// The pictures of this panel use green, not the driver's magenta, for their transparent pixels.
constexpr COLORREF PictureTransparentColour = RGB(0, 255, 0);
constexpr int PartTextSize = 128; // each part at most 127 characters
constexpr int LineTextSize = 3 * PartTextSize + 8;
constexpr int WordSize = 64;

struct PictureRow {
    int picture;
    int parts[3];
};
constexpr PictureRow PictureParts[] = {
    {PICTURE_BITMAP_B, {143, 146, 148}},          {PICTURE_BITMAP_C, {143, 146, 149}},
    {PICTURE_BITMAP_A, {144, 146, 150}},          {PICTURE_BITMAP_A_ONE_SIDED, {145, 147, 150}},
    {PICTURE_BITMAP_D, {143, 146, 151}},          {PICTURE_BITMAP_D_ONE_SIDED, {144, 147, 151}},
};

// The slot of the panel's binding that keeps the picture last drawn.
constexpr int ShownPictureSlot = 0;

// A refresh that leaves a line as it is does not repaint it.
void SetLineText(HWND dialog, int id, const wchar_t* text)
{
    wchar_t shown[LineTextSize] = {};
    GetDlgItemTextW(dialog, id, shown, LineTextSize);
    if (!TextEquals(shown, text)) SetDlgItemTextW(dialog, id, text);
}

// The label's first word: the label up to the word delimiter.
void FirstWord(SettingNode* node, wchar_t* word, size_t size)
{
    word[0] = L'\0';
    if (node == nullptr || !IsOptionType(node->GetNodeType())) return;
    const wchar_t* label = static_cast<Feature*>(node)->GetCurrentOptionLabel();
    if (label == nullptr) return;
    CopyText(word, size, label);
    if (wchar_t* end = wcsstr(word, LabelWordDelimiterText)) *end = L'\0';
}

struct PicturePanel {
    HWND dialog;
    PanelElement* panel;
    PanelDialogBinding* binding;

    SettingNode* Picture() const { return panel != nullptr ? panel->FindPanelFeature(PicturePanelFeatureName) : nullptr; }

    void LoadPanelString(int id, wchar_t* buffer, int size) const
    {
        buffer[0] = L'\0';
        HINSTANCE module = panel != nullptr ? panel->GetElementInstance() : nullptr;
        if (module != nullptr && LoadStringW(module, static_cast<UINT>(id), buffer, size) <= 0) buffer[0] = L'\0';
    }

    void CaptionLine(int id, int stringId, const wchar_t* value) const
    {
        wchar_t caption[PartTextSize];
        LoadPanelString(stringId, caption, PartTextSize);
        wchar_t line[LineTextSize];
        FormatText(line, LineTextSize, L"%ls%ls%ls", caption, CaptionJoinText, value);
        SetLineText(dialog, id, line);
    }

    int CurrentPicture() const
    {
        SettingNode* picture = Picture();
        SettingNode* twoSided = FindShownFeature(panel, ValueMapTargetFeatureName);
        const wchar_t* twoSidedOption = twoSided != nullptr ? twoSided->GetCurrentOptionName() : nullptr;
        bool off = twoSidedOption != nullptr && TextEquals(twoSidedOption, OffWord);
        return picture != nullptr ? PictureForOption(picture->GetCurrentOptionName(), off) : 0;
    }

    void SetDescriptions(int picture)
    {
        wchar_t paperWord[WordSize];
        FirstWord(FindShownFeature(panel, PaperSizeFeatureName), paperWord, WordSize);
        CaptionLine(PICTURE_LINE_1, PICTURE_PAPER_STRING, paperWord);

        SettingNode* second = FindShownFeature(panel, PictureSecondFeatureName);
        const wchar_t* secondOption = second != nullptr ? second->GetCurrentOptionName() : nullptr;
        if (secondOption != nullptr) {
            wchar_t secondWord[WordSize];
            if (TextEquals(secondOption, PictureSameAsPaperOptionName)) CopyText(secondWord, WordSize, paperWord);
            else FirstWord(second, secondWord, WordSize);
            CaptionLine(PICTURE_LINE_2, PICTURE_SECOND_STRING, secondWord);
        }

        int parts[3] = {};
        bool described = picture != PICTURE_BITMAP_PLAIN && PictureDescriptionParts(picture, parts);
        wchar_t line[LineTextSize] = {};
        if (picture != PICTURE_BITMAP_PLAIN) {
            LoadPanelString(PICTURE_PAGES_STRING, line, PartTextSize);
            AppendText(line, LineTextSize, PageRangeEndText);
        }
        SetLineText(dialog, PICTURE_LINE_3, line);
        line[0] = L'\0';
        for (int i = 0; described && i < 3; ++i) {
            wchar_t part[PartTextSize];
            LoadPanelString(parts[i], part, PartTextSize);
            if (i > 0) AppendText(line, LineTextSize, DescriptionPartJoinText);
            AppendText(line, LineTextSize, part);
        }
        SetLineText(dialog, PICTURE_LINE_4, line);
    }

    void Paint(HDC dc)
    {
        int picture = CurrentPicture();
        if (picture == 0) return;
        RECT place = {};
        if (panel != nullptr && GetDialogItemRect(dialog, PICTURE_PLACE, &place) != 0)
            DrawTransparentBitmap(panel->GetPanelModule(), dc, place, static_cast<WORD>(picture), PictureTransparentColour);
        if (binding != nullptr) binding->SetSlot(ShownPictureSlot, picture);
        SetDescriptions(picture);
    }

    // The picture's place is painted again only when another picture belongs there.
    void Refresh()
    {
        FillCombo();
        int picture = CurrentPicture();
        if (picture == 0) return;
        if (binding != nullptr && binding->GetSlot(ShownPictureSlot) != picture) {
            RECT place = {};
            if (GetDialogItemRect(dialog, PICTURE_PLACE, &place) != 0) InvalidateRect(dialog, &place, TRUE);
        }
        SetDescriptions(picture);
    }

    void FillCombo()
    {
        if (SettingNode* picture = Picture()) FillChoiceCombo(dialog, picture, PICTURE_COMBO);
    }

    void Changed()
    {
        SettingNode* picture = Picture();
        if (picture == nullptr || panel == nullptr) return;
        ApplyChoiceCombo(dialog, picture, PICTURE_COMBO);
        int shown = CurrentPicture();
        RECT place = {};
        if (shown != 0 && GetDialogItemRect(dialog, PICTURE_PLACE, &place) != 0) {
            InvalidateRect(dialog, &place, TRUE);
            UpdateWindow(dialog);
            SetDescriptions(shown);
        }
        panel->RefreshElement();
    }
};

PicturePanel PanelOf(HWND dialog)
{
    PanelDialogBinding* binding = GetPanelBinding(dialog);
    return {dialog, binding != nullptr ? binding->GetOwner() : nullptr, binding};
}

} // namespace

int PictureForOption(const wchar_t* optionName, bool twoSidedOff)
{
    if (optionName == nullptr) return 0;
    if (TextEquals(optionName, OffWord)) return PICTURE_BITMAP_PLAIN;
    if (TextEquals(optionName, PictureOptionBName)) return PICTURE_BITMAP_B;
    if (TextEquals(optionName, PictureOptionCName)) return PICTURE_BITMAP_C;
    if (TextEquals(optionName, PictureOptionAName)) return twoSidedOff ? PICTURE_BITMAP_A_ONE_SIDED : PICTURE_BITMAP_A;
    if (TextEquals(optionName, OptionsChoiceDOption0Name)) return twoSidedOff ? PICTURE_BITMAP_D_ONE_SIDED : PICTURE_BITMAP_D;
    return 0;
}

bool PictureDescriptionParts(int picture, int parts[3])
{
    for (const PictureRow& row : PictureParts) {
        if (row.picture != picture) continue;
        for (int i = 0; i < 3; ++i) parts[i] = row.parts[i];
        return true;
    }
    return false;
}

INT_PTR CALLBACK PicturePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        PanelElement* panel = AttachPanelDialog(dialog, reinterpret_cast<PanelDialogBinding*>(lParam));
        if (panel == nullptr) return TRUE;
        if (ViewContext* context = panel->GetElementMainObject())
            context->SetControlFont(GetDlgItem(dialog, PICTURE_LABEL), UiFontBold);
        for (int id = PICTURE_LINE_1; id <= PICTURE_LINE_4; ++id) panel->AddUncolouredControl(id);
        PanelOf(dialog).FillCombo();
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == PICTURE_COMBO && HIWORD(wParam) == CBN_SELCHANGE) PanelOf(dialog).Changed();
        return FALSE;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(dialog, &paint);
        PanelOf(dialog).Paint(dc);
        EndPaint(dialog, &paint);
        return TRUE;
    }
    case PanelRefreshMessage:
    case PanelResetMessage:
        PanelOf(dialog).Refresh();
        return TRUE;
    default:
        return FALSE;
    }
}
