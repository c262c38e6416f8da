// The services of the printer context that pages, panels, dialogs and the extension API call:
// change notices, page states, feature lookups, component files, resource messages and the
// customisation library's conditions.

#include "core/PrinterUiContext.h"

#include <commctrl.h>
#include <prsht.h>

#include "core/ContextTexts.h"
#include "core/ExtensionModules.h"
#include "core/ExtensionRecords.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/TraceLog.h"
#include "model/ComponentFiles.h"
#include "model/Feature.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/HostLink.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/OptionItem.h"
#include "model/PresetSelector.h"
#include "model/SelectionFlags.h"

namespace {

constexpr size_t MessageTextSize = 512;
constexpr size_t MessageCaptionSize = 250;
constexpr size_t ExtraOptionNameSize = 64;
// Labels are measured in the host window's font but drawn in the bold one: the scale leaves
// room for the wider letters.
constexpr int TextWidthScalePercent = 115;
constexpr int PercentBase = 100;

} // namespace

// ---- Change notices and pages ---------------------------------------------------------------

void PrinterUiContext::NotifyFeatureChanged(SettingNode* node, int)
{
    if (noticesSuspended_ != 0) {
        return;
    }
    HWND page = GetActivePageWindow();
    if (page == nullptr) {
        return;
    }
    // The sheet marks the page changed; the page itself gets the same message number with the
    // changed feature's name and takes it as the notice of that feature's change.
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    SendMessageW(page, PSM_CHANGED, reinterpret_cast<WPARAM>(page),
                 reinterpret_cast<LPARAM>(node != nullptr ? node->GetNodeName() : nullptr));
    if (node == nullptr || featureModel_ == nullptr) {
        return;
    }
    if (auto* selector = dynamic_cast<PresetSelector*>(featureModel_->FindNode(PresetNodeName))) {
        selector->MarkPresetModified(node->GetNodeName());
    }
}


// LOWORD gives 0 to 65535, so a negative slot cannot occur and the upper bound is the only test.
// Index 0x10003 reads slot 3. A slot out of range reads as 0, the same as a cleared flag; only
// SetPageStateFlag reports it as a failure.
int PrinterUiContext::GetPageStateFlag(int index) const
{
    int slot = LOWORD(index);
    return slot < PageStateCount ? pageStates_[slot] : 0;
}

Result PrinterUiContext::SetPageStateFlag(int index, int value)
{
    int slot = LOWORD(index); // only the low word of the index counts
    if (slot >= PageStateCount) {
        return ResultFailure;
    }
    pageStates_[slot] = value;
    return ResultOk;
}

// ---- Features -------------------------------------------------------------------------------

SettingNode* PrinterUiContext::ContextFindFeature(const wchar_t* name)
{
    // The node found need not be a Feature. Callers that want options cast it, as
    // ExtensionFeatureHasOption does, or use FindFeature.
    if (!CHECK_ARG(name != nullptr) || !CHECK_ARG(featureModel_ != nullptr)) {
        return nullptr;
    }
    return featureModel_->FindNode(name);
}

int PrinterUiContext::ContextFindFeaturesByTag(const wchar_t* tag, SettingNode** features, int count)
{
    // On this way out the array is not written, so the caller may read only as many entries as the
    // returned count.
    if (tag == nullptr || featureModel_ == nullptr) {
        return 0;
    }
    return featureModel_->FindFeaturesByTag(tag, features, count);
}

int PrinterUiContext::GetContextSwitchFlag() const
{
    return featureModel_ != nullptr ? featureModel_->GetModelSwitchFlag() : 0;
}

Result PrinterUiContext::SelectFeatureValue(const wchar_t* name, int value)
{
    // FindFeature instead of ContextFindFeature, because selecting an option needs a Feature and
    // not just a node.
    Feature* feature = featureModel_ != nullptr && name != nullptr ? featureModel_->FindFeature(name) : nullptr;
    if (feature == nullptr) {
        return ResultFailure;
    }
    return feature->SelectOptionByValue(value, SelectUserChange);
}

Result PrinterUiContext::GetFeatureValueByName(const wchar_t* name, int* value)
{
    if (!CHECK_ARG(value != nullptr)) {
        return ResultFailure;
    }
    // A null name is caught inside ContextFindFeature and comes back as a missing node. The output
    // is written only on success.
    SettingNode* node = ContextFindFeature(name);
    if (node == nullptr) {
        return ResultFailure;
    }
    *value = node->GetNodeValue();
    return ResultOk;
}

Result PrinterUiContext::SelectNextOptionCyclic(int optionCount, Feature* feature)
{
    if (!CHECK_ARG(feature != nullptr)) {
        return ResultFailure;
    }
    // The count comes from the caller and decides where the cycle turns: with 3 options, index 1
    // goes to 2 and index 2 goes to 3, which becomes 0.
    int next = feature->GetCurrentOptionIndex() + 1;
    if (next >= optionCount) {
        next = 0;
    }
    return feature->SelectOptionAtIndex(next, SelectUserChange);
}

Result PrinterUiContext::StepSpinValue(HWND upDown, Feature* feature, int step)
{
    // The range comes packed: maximum in the low word, minimum in the high word.
    LRESULT range = SendMessageW(upDown, UDM_GETRANGE, 0, 0);
    // The casts to 16 signed bits keep negative limits: a packed word of 0xFFFB is -5, not 65531.
    auto maximum = static_cast<int16_t>(LOWORD(range));
    auto minimum = static_cast<int16_t>(HIWORD(range));
    // The high word of the answer is the control's error flag, so only the low word is the
    // position.
    auto position = static_cast<int16_t>(LOWORD(SendMessageW(upDown, UDM_GETPOS, 0, 0)));
    auto value = static_cast<int16_t>(position + step);
    // Stepping past an end lands on the other end, and the excess is not carried over. In a range
    // of 1 to 99, 99 plus 1 gives 1, 1 minus 1 gives 99, and 97 plus 5 gives 1 rather than 3.
    if (value > maximum) {
        value = minimum;
    }
    if (value < minimum) {
        value = maximum;
    }
    // The control moves before the feature is checked, so without a feature the shown number still
    // steps although the result is a failure.
    SendMessageW(upDown, UDM_SETPOS, 0, MAKELPARAM(value, 0));
    if (!CHECK_ARG(feature != nullptr)) {
        return ResultFailure;
    }
    // The number itself selects the option, not its position in the option list.
    return feature->SelectOptionByValue(value, SelectUserChange);
}

Result PrinterUiContext::ToggleCheckOption(HWND checkBox, Feature* feature)
{
    if (!CHECK_ARG(feature != nullptr)) {
        return ResultFailure;
    }
    // Only BST_CHECKED counts as checked, so a box in the indeterminate state becomes checked.
    bool checked = SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SendMessageW(checkBox, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
    // The variable holds the state before the toggle, hence the reversed choice: a box that was
    // checked is now clear and selects OffWord.
    return feature->SelectOptionByName(checked ? OffWord : OnWord, SelectUserChange);
}

Result PrinterUiContext::SelectNextComboOption(HWND comboBox, Feature* feature)
{
    if (feature == nullptr) {
        return ResultFailure;
    }
    LRESULT count = SendMessageW(comboBox, CB_GETCOUNT, 0, 0);
    // CB_ERR is negative, so this one test covers both an empty list and a window that does not
    // answer as a combo box.
    if (count <= 0) {
        return ResultFailure;
    }
    // Without a selection CB_GETCURSEL gives CB_ERR, which is -1, and the step then lands on entry
    // 0. In a list of 4, entry 3 steps to 4 and wraps to 0.
    LRESULT next = SendMessageW(comboBox, CB_GETCURSEL, 0, 0) + 1;
    if (next >= count) {
        next = 0;
    }
    // A selection set by message raises no CBN_SELCHANGE, so the feature has to be told separately
    // below.
    SendMessageW(comboBox, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
    LRESULT data = SendMessageW(comboBox, CB_GETITEMDATA, static_cast<WPARAM>(next), 0);
    // The item data must be the OptionItem pointer stored when the box was filled. An entry
    // without one fails here, after the box has already moved to it.
    if (data == CB_ERR || data == 0) {
        return ResultFailure;
    }
    return feature->SelectOptionItem(reinterpret_cast<OptionItem*>(data), SelectUserChange);
}

Result PrinterUiContext::CommitSettings(int flag)
{
    if (featureModel_ == nullptr) {
        return ResultFailure;
    }
    return featureModel_->CommitFeatureModel(flag);
}

// With settings B and C 0 the host's custom sizes are options of the paper size, added when
// the host has them; with setting C 1 or 2 the host says so itself. A host that cannot answer
// offers none.
int PrinterUiContext::IsExtraOptionAvailable()
{
    HostLink* host = featureModel_ != nullptr ? featureModel_->GetHostLink() : nullptr;
    if (settingC_ != 0 || settingB_ != 0) {
        // Setting C 0 with a setting B other than 0 also ends here with no extra option, as does
        // any setting C above 2.
        if ((settingC_ != 1 && settingC_ != 2) || host == nullptr) {
            return 0;
        }
        // Starts as the absent number, so a host that reports success without writing a number
        // counts as having no custom sizes.
        int32_t number = ExtraOptionAbsentNumber;
        if (Failed(host->HostGetCodedNumber(ExtraOptionCode, &number, 0))) {
            return 0;
        }
        return number != ExtraOptionAbsentNumber ? 1 : 0;
    }
    Feature* paperSize = featureModel_ != nullptr ? featureModel_->FindFeature(PaperSizeFeatureName) : nullptr;
    if (paperSize == nullptr) {
        return 0;
    }
    // The option's name is put together from the format and the stem. Its mere presence in the
    // paper size list is the answer; whether it is selected does not matter.
    wchar_t name[ExtraOptionNameSize] = {};
    FormatText(name, ExtraOptionNameSize, ExtraOptionNameFormat, CustomSizeStemText);
    return paperSize->LookUpOptionByName(name) != nullptr ? 1 : 0;
}

// ---- Component files and help ---------------------------------------------------------------

Result PrinterUiContext::GetComponentFilePath(wchar_t* buffer, size_t* size, int type)
{
    if (!CHECK_ARG(buffer != nullptr) || !CHECK_ARG(size != nullptr)) {
        return ResultFailure;
    }
    if (featureModel_ == nullptr) {
        // The path is emptied so that a caller who overlooks the failure does not use old text.
        // The buffer needs room for at least this one character.
        buffer[0] = 0;
        return ResultFailure;
    }
    return featureModel_->BuildComponentFileName(buffer, size, type);
}

int PrinterUiContext::ComponentFileExists(int type)
{
    // A full-length path and a plain attribute test: no search along the PATH for a name
    // that is not absolute, and no 128-character limit on the driver's folder.
    wchar_t path[ComponentPathSize] = {};
    size_t size = ComponentPathSize;
    if (Failed(GetComponentFilePath(path, &size, type))) {
        return 0;
    }
    DWORD attributes = GetFileAttributesW(path);
    // A folder with the file's name does not count as the file. When the attributes cannot be
    // read, for whatever reason, the file counts as absent.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? 1 : 0;
}

int PrinterUiContext::HasHelpFile()
{
    // Either help format is enough; the second file is looked for only when the first is absent.
    return ComponentFileExists(HtmlHelpFile) != 0 || ComponentFileExists(WinHelpFile) != 0 ? 1 : 0;
}

// ---- Resource messages ----------------------------------------------------------------------

void PrinterUiContext::LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback)
{
    // A buffer of size 0 has no room even for the terminator, so nothing may be written.
    if (buffer == nullptr || size == 0) {
        return;
    }
    // The size is in characters, as LoadStringW expects. The fallback replaces the text when the
    // libraries are not loaded and when neither of them has the string.
    if (extensionModules_ == nullptr ||
        Failed(extensionModules_->LoadResString(static_cast<UINT>(id), buffer, static_cast<int>(size)))) {
        CopyText(buffer, size, fallback);
    }
}

int PrinterUiContext::ShowResMessageBox(HWND owner, UINT textId, UINT captionId, UINT flags)
{
    // Neither buffer is initialised: LoadResString fills each from a library or from its fallback
    // before the message box reads it.
    wchar_t text[MessageTextSize];
    wchar_t caption[MessageCaptionSize];
    LoadResString(static_cast<int>(textId), text, MessageTextSize, MessageFallbackText);
    LoadResString(static_cast<int>(captionId), caption, MessageCaptionSize, CaptionFallbackText);
    return MessageBoxW(owner, text, caption, flags);
}

HICON PrinterUiContext::LoadResIcon(uint16_t id)
{
    return extensionModules_ != nullptr ? extensionModules_->LoadResIcon(id) : nullptr;
}

HICON PrinterUiContext::LoadOptionIcon(const wchar_t* featureName, const wchar_t* optionName, int* kind)
{
    // Cleared before anything can fail, so the caller does not see an old kind. The kind can still
    // be set when the icon comes back null, because the table search notes it before a row is
    // finally chosen.
    if (kind != nullptr) *kind = 0;
    if (extensionModules_ == nullptr || kind == nullptr) return nullptr;
    return extensionModules_->LoadOptionIcon(featureName, optionName, kind);
}

// ---- Measuring and frames -------------------------------------------------------------------

Result PrinterUiContext::MeasureScaledTextWidth(HWND window, const wchar_t* text, SIZE* size)
{
    if (!CHECK_ARG(text != nullptr) || !CHECK_ARG(size != nullptr)) {
        return ResultFailure;
    }
    *size = {};
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return ResultFailure;
    }
    BOOL measured = GetTextExtentPoint32W(dc, text, static_cast<int>(TextLength(text)), size);
    // Released before the outcome is looked at, so the DC goes back on failure too.
    ReleaseDC(window, dc);
    // Only the width is scaled. Multiplying first keeps the fraction until the end: a width of 7
    // gives 805 / 100 = 8, while dividing first would lose it altogether.
    size->cx = size->cx * TextWidthScalePercent / PercentBase;
    return measured ? ResultOk : ResultFailure;
}

namespace {

// The metrics of the font current in the window's DC; all 0 without a DC.
TEXTMETRICW WindowTextMetrics(HWND window)
{
    TEXTMETRICW metrics = {};
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return metrics;
    }
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(window, dc);
    return metrics;
}

} // namespace

// tmHeight is ascent plus descent without the external leading, so lines set at this distance have
// no extra gap.
int PrinterUiContext::GetFontHeight(HWND window) { return WindowTextMetrics(window).tmHeight; }

// Both measures are 0 when the window gives no DC, so a caller that divides by one of them must
// allow for that.
int PrinterUiContext::GetAverageCharWidth(HWND window) { return WindowTextMetrics(window).tmAveCharWidth; }

// Two strokes just outside the rectangle: up the left side and along the top, then down the
// right side and back along the bottom.
void PrinterUiContext::DrawRectFrame(HDC dc, const RECT* rect, int kind)
{
    if (!CHECK_ARG(dc != nullptr) || !CHECK_ARG(rect != nullptr)) {
        return;
    }
    // Only the flat frame creates a pen, and only that one is deleted at the end; the stock pens
    // belong to the system.
    HPEN facePen = nullptr;
    HGDIOBJ first = nullptr;
    HGDIOBJ second = nullptr;
    if (kind == RectFrameFlat) {
        facePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
        // One pen for both strokes: in the button face colour it paints over a raised or sunken
        // frame drawn earlier around the same rectangle.
        first = second = facePen;
    } else if (kind == RectFrameRaised) {
        first = GetStockObject(WHITE_PEN);
        second = GetStockObject(BLACK_PEN);
    } else if (kind == RectFrameSunken) {
        first = GetStockObject(BLACK_PEN);
        second = GetStockObject(WHITE_PEN);
    }
    // For any other kind both pens are null, and the frame is drawn with the pen already in the
    // DC.
    HGDIOBJ old = first != nullptr ? SelectObject(dc, first) : nullptr;
    // For the rectangle 10, 10, 50, 30 the path runs from (9, 31) up to (9, 9), across to (51, 9),
    // down to (51, 31) and back to (9, 31). The sides therefore lie one unit outside, and the
    // rectangle's content is not touched.
    MoveToEx(dc, rect->left - 1, rect->bottom + 1, nullptr);
    LineTo(dc, rect->left - 1, rect->top - 1);
    LineTo(dc, rect->right + 1, rect->top - 1);
    if (second != nullptr) {
        // Changing the pen leaves the current position alone, so the second stroke goes on from
        // the top right corner. LineTo leaves out its end point, so that corner takes the second
        // pen's colour.
        SelectObject(dc, second);
    }
    LineTo(dc, rect->right + 1, rect->bottom + 1);
    LineTo(dc, rect->left - 1, rect->bottom + 1);
    if (old != nullptr) {
        // The old pen must be back in the DC before the face pen is deleted: GDI does not free an
        // object that is still selected.
        SelectObject(dc, old);
    }
    if (facePen != nullptr) {
        DeleteObject(facePen);
    }
}

// ---- Conditions and attributes --------------------------------------------------------------

const wchar_t* PrinterUiContext::GetExtensionAttribute(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr) || extensionModules_ == nullptr) {
        return nullptr;
    }
    NamePairRecord* table = nullptr;
    int32_t count = 0;
    if (Failed(extensionModules_->GetExtensionAttributes(&table, &count)) || table == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The comparison is exact, and the first of several equal names wins. The caller gets the
        // table's own text, not a copy, so it must not be used after the customisation library is
        // unloaded.
        if (TextEquals(table[i].name, name)) {
            return table[i].value;
        }
    }
    return nullptr;
}

Result PrinterUiContext::ExtendFeatureGroup(FeatureGroup* group)
{
    if (extensionModules_ == nullptr || group == nullptr) {
        return ResultFailure;
    }
    return extensionModules_->ExtendFeatureGroup(this, settingC_, settingB_, group);
}

int PrinterUiContext::GetExtensionAttributeCount()
{
    NamePairRecord* table = nullptr;
    int32_t count = 0;
    if (extensionModules_ == nullptr || Failed(extensionModules_->GetExtensionAttributes(&table, &count)) ||
        table == nullptr || count < 0) {
        // A negative count from the library is turned into 0, so a loop from 0 up to this count is
        // valid for GetExtensionAttributeAt.
        return 0;
    }
    return count;
}

Result PrinterUiContext::GetExtensionAttributeAt(int index, const wchar_t** name, const wchar_t** value)
{
    if (!CHECK_ARG(name != nullptr) || !CHECK_ARG(value != nullptr)) {
        return ResultFailure;
    }
    NamePairRecord* table = nullptr;
    int32_t count = 0;
    // The table is asked for again at each call, and the index is tested against this answer's
    // count, not against one the caller fetched earlier. On failure neither output is written.
    if (extensionModules_ == nullptr || Failed(extensionModules_->GetExtensionAttributes(&table, &count)) ||
        table == nullptr || index < 0 || index >= count) {
        return ResultFailure;
    }
    *name = table[index].name;
    *value = table[index].value;
    return ResultOk;
}

// The pairs are joined by "and", and an empty list holds. The first pair that fails ends the test,
// so with three pairs and a failing second one the third is not looked at. ChooseIconRow uses this
// for the conditions of its rows.
int PrinterUiContext::TestConditionPairs(const NamePairRecord* pairs, int count)
{
    if (pairs == nullptr || count <= 0) {
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        if (TestFeatureCondition(pairs[i].name, pairs[i].value) == 0) {
            return 0;
        }
    }
    return 1;
}

int PrinterUiContext::TestFeatureCondition(const wchar_t* featureName, const wchar_t* optionName)
{
    if (featureName == nullptr || optionName == nullptr) {
        return 0;
    }
    // An empty feature name marks a pair without a condition: it holds whatever the option name
    // says.
    if (featureName[0] == 0) {
        return 1;
    }
    return FeatureHasOption(featureName, optionName);
}

int PrinterUiContext::FeatureHasOption(const wchar_t* featureName, const wchar_t* optionName)
{
    if (!CHECK_ARG(featureName != nullptr) || !CHECK_ARG(optionName != nullptr)) {
        return 0;
    }
    Feature* feature = featureModel_ != nullptr ? featureModel_->FindFeature(featureName) : nullptr;
    if (feature != nullptr) {
        OptionItem* current = feature->GetCurrentOption();
        // A feature with no current option lets the condition hold. ExtensionFeatureHasOption
        // answers 0 in the same case, so the two cannot be exchanged.
        return current == nullptr || current->OptionNameEquals(optionName) ? 1 : 0;
    }
    // A condition on a feature this printer does not have holds, except for the one feature
    // whose state the driver keeps as a description attribute.
    if (!TextEqualsNoCase(featureName, AttributeBackedFeatureName)) {
        return 1;
    }
    NameValueItem* attribute = featureModel_ != nullptr ? featureModel_->FindAttribute(AttributeBackedAttributeName) : nullptr;
    // A missing attribute means that the condition fails, the reverse of the rule for other
    // missing features.
    return attribute != nullptr && TextEqualsNoCase(attribute->Value(), optionName) ? 1 : 0;
}
