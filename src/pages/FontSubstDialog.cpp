/*
 * Lets the user pick a device font for a document font and draws both as samples. DialogProc
 * stores the object at WM_INITDIALOG and routes later messages to it; OnInitDialog copies the
 * host's table and fills the controls from the copy. List rows match the indexes of fonts_ and
 * mapping_, while combo entries are shifted by one because entry 0 means no substitute. After a
 * choice the list, combo and samples are rebuilt from the copy. Painting reads the selections from
 * the controls, so a changed selection has to invalidate the sample areas.
 */
#include "pages/FontSubstDialog.h"

#include <new>

#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "model/ModelNames.h"
#include "pages/FontPageIds.h"
#include "pages/FontPageTexts.h"
#include "view/PageServices.h"

namespace {

// The sample rectangles are drawn this far inside the controls that mark them.
constexpr int SampleInset = 2;
constexpr int SampleTextIndent = 5;
constexpr int ModuleStringSize = 512;
constexpr int ComboTextSize = 64;

// The callback keeps the last face it is given; the buffer starts zeroed, so an empty face
// name afterwards means none was found.
int CALLBACK EnumFontLogFontProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    *reinterpret_cast<LOGFONTW*>(data) = *font;
    // Nonzero asks GDI for the next face; zero would stop at the first.
    return 1;
}

} // namespace

bool DrawFontSample(HDC dc, const RECT* rect, const wchar_t* faceName)
{
    // An empty name would enumerate every family.
    if (dc == nullptr || rect == nullptr || faceName == nullptr || faceName[0] == L'\0') return false;
    LOGFONTW face = {};
    // The callback runs before this call returns, so the result can be tested on the next line.
    EnumFontFamiliesW(dc, faceName, EnumFontLogFontProc, reinterpret_cast<LPARAM>(&face));
    if (face.lfFaceName[0] == L'\0') return false;
    // A positive height asks for the height of the character cell, and width 0 lets GDI choose a
    // width that suits the face's proportions.
    face.lfHeight = FontSampleHeight;
    face.lfWidth = 0;
    HFONT font = CreateFontIndirectW(&face);
    if (font == nullptr) return false;
    HGDIOBJ old = SelectObject(dc, font);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // Centres the cell: top 10 and bottom 50 give 10 + 20 - 10 = 20, so the sample spans 20 to 40.
    int y = rect->top + (rect->bottom - rect->top) / 2 - FontSampleHeight / 2;
    ExtTextOutW(dc, rect->left + SampleTextIndent, y, ETO_CLIPPED, rect, FontSampleText, FontSampleLength, nullptr);
    SetBkMode(dc, oldMode);
    // A font must not be deleted while a DC still holds it, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(font);
    return true;
}

FontSubstDialog::FontSubstDialog(PageServices* services, HMODULE module) : services_(services), module_(module) {}

FontSubstDialog::~FontSubstDialog() { ClearTable(); }

// Runs before each read, after a failed allocation and in the destructor. Pointers and counts are
// reset with the release, so a second call finds null pointers, on which delete[] does nothing.
void FontSubstDialog::ClearTable()
{
    delete[] fonts_;
    delete[] mapping_;
    delete[] devices_;
    fonts_ = nullptr;
    mapping_ = nullptr;
    devices_ = nullptr;
    fontCount_ = 0;
    deviceFontCount_ = 0;
}

bool FontSubstDialog::ReadHostTable()
{
    ClearTable();
    HostFontTableView table;
    if (services_ == nullptr || Failed(services_->HostGetFontTable(&table))) return false;
    // The counts are tested before they size an allocation or bound a loop. A null array is
    // accepted where its count is 0, since it is then not read.
    bool countsFit = table.fontCount >= 0 && table.fontCount <= MaxFontTableEntries && table.deviceFontCount >= 0 &&
                     table.deviceFontCount <= MaxFontTableEntries;
    bool arraysThere = (table.fontCount == 0 || (table.fontNames != nullptr && table.mapping != nullptr)) &&
                       (table.deviceFontCount == 0 || table.deviceFonts != nullptr);
    if (!countsFit || !arraysThere) {
        Trace(TraceLevelWarning, L"host font table refused: %d fonts, %d device fonts", table.fontCount,
              table.deviceFontCount);
        return false;
    }
    if (table.fontCount > 0) {
        fonts_ = new (std::nothrow) FontNameRow[table.fontCount];
        mapping_ = new (std::nothrow) int32_t[table.fontCount];
    }
    if (table.deviceFontCount > 0) devices_ = new (std::nothrow) FontNameRow[table.deviceFontCount];
    // A null pointer is a failure only behind a count above 0; otherwise nothing was allocated.
    // ClearTable frees whichever allocation did succeed.
    if ((table.fontCount > 0 && (fonts_ == nullptr || mapping_ == nullptr)) ||
        (table.deviceFontCount > 0 && devices_ == nullptr)) {
        ClearTable();
        return false;
    }
    // A host name may fill its array without a terminator: the copy reads no further than the array.
    for (int i = 0; i < table.deviceFontCount; ++i) CopyText(devices_[i].text, HostFontNameSize, table.deviceFonts[i]);
    for (int i = 0; i < table.fontCount; ++i) {
        CopyText(fonts_[i].text, HostFontNameSize, table.fontNames[i]);
        int32_t device = table.mapping[i];
        // With 5 device fonts, 4 is kept while 5 and -3 become -1. FillList relies on this when it
        // uses a value of 0 or more as an index into devices_ without a further test.
        mapping_[i] = device >= 0 && device < table.deviceFontCount ? device : -1;
    }
    // Set last, once the rows are filled, because the getters and the fill loops take these counts
    // as their bounds.
    fontCount_ = table.fontCount;
    deviceFontCount_ = table.deviceFontCount;
    // A table without document fonts gives false too, though its device fonts are kept and still
    // appear in the combo.
    return fontCount_ > 0;
}

const wchar_t* FontSubstDialog::GetFontName(int index) const
{
    return index >= 0 && index < fontCount_ ? fonts_[index].text : nullptr;
}

const wchar_t* FontSubstDialog::GetDeviceFontName(int index) const
{
    return index >= 0 && index < deviceFontCount_ ? devices_[index].text : nullptr;
}

int FontSubstDialog::GetFontMapping(int index) const
{
    return index >= 0 && index < fontCount_ ? mapping_[index] : -1;
}

// LoadStringW returns 0 when the module has no such string, and the fallback is copied instead.
// The size counts characters, not bytes.
void FontSubstDialog::LoadModuleString(UINT id, wchar_t* buffer, int size, const wchar_t* fallback) const
{
    if (module_ == nullptr || LoadStringW(module_, id, buffer, size) <= 0) CopyText(buffer, static_cast<size_t>(size), fallback);
}

void FontSubstDialog::FillDeviceCombo()
{
    HWND combo = GetDlgItem(dialog_, FONTSUBST_DEVICE_COMBO);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    wchar_t none[FontRowTextSize] = {};
    LoadModuleString(FONTSUBST_NONE_STRING, none, static_cast<int>(FontRowTextSize), NoSubstituteFallbackText);
    // The text for no substitute is entry 0, so device font i lands at entry i + 1. The combo must
    // keep the order of adding, or entries and devices_ no longer match.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none));
    for (int i = 0; i < deviceFontCount_; ++i)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(devices_[i].text));
}

// Rebuilds the rows from the copy, row i for font i, and then selects the given row. In an empty
// list LB_SETCURSEL finds no such row and nothing is selected.
void FontSubstDialog::FillList(int row)
{
    HWND list = GetDlgItem(dialog_, FONTSUBST_LIST);
    int tabStop = FontListTabStop;
    SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    // With drawing off the list does not flicker while its rows are replaced; it is invalidated
    // afterwards because the changes made meanwhile were not painted.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    wchar_t none[FontRowTextSize] = {};
    LoadModuleString(FONTSUBST_NONE_STRING, none, static_cast<int>(FontRowTextSize), NoSubstituteFallbackText);
    for (int i = 0; i < fontCount_; ++i) {
        wchar_t text[FontRowTextSize] = {};
        CopyText(text, FontRowTextSize, fonts_[i].text);
        AppendText(text, FontRowTextSize, ListSeparatorText);
        AppendText(text, FontRowTextSize, mapping_[i] >= 0 ? devices_[mapping_[i]].text : none);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    SetDlgItemTextW(dialog_, FONTSUBST_FONT_NAME, GetFontName(row) != nullptr ? GetFontName(row) : L"");
    SendMessageW(list, LB_SETCURSEL, row, 0);
}

// The combo shows the selected font's substitute; the samples are drawn again.
void FontSubstDialog::ShowSelectedRow()
{
    int row = static_cast<int>(SendDlgItemMessageW(dialog_, FONTSUBST_LIST, LB_GETCURSEL, 0, 0));
    // Mapping 2 selects entry 3, and mapping -1 selects entry 0, the text for no substitute.
    // Without a valid row, -1 clears the combo's selection.
    SendDlgItemMessageW(dialog_, FONTSUBST_DEVICE_COMBO, CB_SETCURSEL, row >= 0 && row < fontCount_ ? GetFontMapping(row) + 1 : -1, 0);
    SetDlgItemTextW(dialog_, FONTSUBST_FONT_NAME, GetFontName(row) != nullptr ? GetFontName(row) : L"");
    for (int id : {FONTSUBST_FONT_SAMPLE, FONTSUBST_DEVICE_SAMPLE}) {
        RECT rect = {};
        HWND sample = GetDlgItem(dialog_, id);
        GetClientRect(sample, &rect);
        // The dialog itself draws the samples, so the control's rectangle is converted to dialog
        // coordinates, as two corner points, and invalidated there.
        MapWindowPoints(sample, dialog_, reinterpret_cast<POINT*>(&rect), 2);
        InvalidateRect(dialog_, &rect, TRUE);
    }
    UpdateWindow(dialog_);
}

// The host hears of the change first; the row shows what the host took.
void FontSubstDialog::OnSubstituteChosen()
{
    int row = static_cast<int>(SendDlgItemMessageW(dialog_, FONTSUBST_LIST, LB_GETCURSEL, 0, 0));
    int entry = static_cast<int>(SendDlgItemMessageW(dialog_, FONTSUBST_DEVICE_COMBO, CB_GETCURSEL, 0, 0));
    // The entry may equal deviceFontCount_ because of the shift by one: with 3 device fonts,
    // entries 0 to 3 are valid and entry 3 is devices_[2].
    if (row < 0 || row >= fontCount_ || entry < 0 || entry > deviceFontCount_) return;
    const wchar_t* substitute = entry > 0 ? devices_[entry - 1].text : L"";
    if (Succeeded(services_->HostSetFontMapping(fonts_[row].text, substitute))) mapping_[row] = entry - 1;
    // This also runs after the host has refused: the combo then returns to the substitute still
    // held in mapping_.
    FillList(row);
    ShowSelectedRow();
}

void FontSubstDialog::OnResetTable()
{
    wchar_t text[ModuleStringSize] = {};
    wchar_t caption[ModuleStringSize] = {};
    LoadModuleString(FONTSUBST_RESET_TEXT_STRING, text, ModuleStringSize, ResetTableFallbackText);
    LoadModuleString(FONTSUBST_RESET_CAPTION_STRING, caption, ModuleStringSize, ResetTableCaptionFallbackText);
    if (MessageBoxW(dialog_, text, caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    services_->HostResetFontTable();
    // The copy is stale after a reset, so the table is read again. That read may fail where the
    // last one succeeded, or the reverse, so the list and the combo are switched again too.
    bool shown = ReadHostTable();
    EnableWindow(GetDlgItem(dialog_, FONTSUBST_LIST), shown);
    EnableWindow(GetDlgItem(dialog_, FONTSUBST_DEVICE_COMBO), shown);
    FillDeviceCombo();
    FillList(0);
    ShowSelectedRow();
}

// The outcome reaches the host through this call, 0 for OK and 1 for Cancel; the dialog's own
// result is 0 both ways.
void FontSubstDialog::End(int cancelled)
{
    services_->HostEndFontDialog(cancelled);
    EndDialog(dialog_, 0);
}

BOOL FontSubstDialog::OnInitDialog(HWND dialog)
{
    dialog_ = dialog;
    // Without a table that can be shown, nothing can be chosen: the list and the combo are off.
    bool shown = ReadHostTable();
    EnableWindow(GetDlgItem(dialog_, FONTSUBST_LIST), shown);
    EnableWindow(GetDlgItem(dialog_, FONTSUBST_DEVICE_COMBO), shown);
    FillDeviceCombo();
    FillList(0);
    // FillList selects the row but leaves the combo alone, and LB_SETCURSEL sends no LBN_SELCHANGE
    // that would set it.
    SendDlgItemMessageW(dialog_, FONTSUBST_DEVICE_COMBO, CB_SETCURSEL, shown ? GetFontMapping(0) + 1 : -1, 0);
    ShowWindow(GetDlgItem(dialog_, FONTSUBST_HELP_BUTTON), services_->HasHelpFile() != 0 ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void FontSubstDialog::OnCommand(int id, int code)
{
    switch (id) {
    case FONTSUBST_LIST:
        if (code == LBN_SELCHANGE) ShowSelectedRow();
        break;
    case FONTSUBST_DEVICE_COMBO:
        if (code == CBN_SELCHANGE) OnSubstituteChosen();
        break;
    case FONTSUBST_RESET_BUTTON:
        if (code == BN_CLICKED) OnResetTable();
        break;
    case FONTSUBST_HELP_BUTTON:
        if (code == BN_CLICKED) services_->ShowHelpTopic(FontSubstitutionHelpTopic);
        break;
    case IDOK:
        End(0);
        break;
    // Esc and the close box arrive as IDCANCEL too, so they end the dialog as cancelled.
    case IDCANCEL:
        End(1);
        break;
    default:
        break;
    }
}

void FontSubstDialog::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog_, &paint);
    int row = static_cast<int>(SendDlgItemMessageW(dialog_, FONTSUBST_LIST, LB_GETCURSEL, 0, 0));
    int entry = static_cast<int>(SendDlgItemMessageW(dialog_, FONTSUBST_DEVICE_COMBO, CB_GETCURSEL, 0, 0));
    // Entry 0 (no substitute) and -1 (nothing selected) both give a null face, and the loop skips
    // that sample.
    const wchar_t* faces[2] = {GetFontName(row), entry > 0 ? GetDeviceFontName(entry - 1) : nullptr};
    int ids[2] = {FONTSUBST_FONT_SAMPLE, FONTSUBST_DEVICE_SAMPLE};
    for (int i = 0; i < 2; ++i) {
        HWND sample = GetDlgItem(dialog_, ids[i]);
        RECT rect = {};
        if (sample == nullptr || faces[i] == nullptr) continue;
        GetClientRect(sample, &rect);
        MapWindowPoints(sample, dialog_, reinterpret_cast<POINT*>(&rect), 2);
        InflateRect(&rect, -SampleInset, -SampleInset);
        DrawFontSample(dc, &rect, faces[i]);
    }
    EndPaint(dialog_, &paint);
}

INT_PTR CALLBACK FontSubstDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<FontSubstDialog*>(lParam);
        // Other methods use services_ without testing it, so the dialog ends here when it is null.
        if (self == nullptr || self->services_ == nullptr) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return self->OnInitDialog(dialog);
    }
    auto* self = reinterpret_cast<FontSubstDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Until WM_INITDIALOG has stored the object, this window slot is zero.
    if (self == nullptr) return FALSE;
    switch (message) {
    case WM_COMMAND:
        self->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_PAINT:
        self->OnPaint();
        return FALSE;
    default:
        return FALSE;
    }
}
