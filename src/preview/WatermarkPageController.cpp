/*
 * Runs the watermark page: it loads the stored watermarks into the feature's options, shows them
 * in a combo box, and carries the user's new, edit, delete and check-box actions to the registry
 * and the feature. The feature's option list holds the watermarks; a combo entry carries just a
 * pointer to one, so the entry has to go before its watermark does. The option with id 0, no
 * watermark, comes first in both lists, and several methods count on that. New, edit and delete
 * write to the registry first and change the lists once that has worked. Paths that move the
 * selection end in OnWatermarkSelChange, which brings the feature, the buttons and current_ into
 * line.
 */
#include "preview/WatermarkPageController.h"

#include <commctrl.h>

#include <ctime>
#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <unordered_set>

#include "base/Assert.h"
#include "base/BoundaryGuard.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/PtrList.h"
#include "base/TraceLog.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/DialogResourceFinder.h"
#include "model/ModelNames.h"
#include "model/RegistryNames.h"
#include "model/RegistryStore.h"
#include "model/SelectionFlags.h"
#include "preview/PositionedWatermarkItem.h"
#include "preview/WatermarkEditor.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkRecord.h"
#include "preview/WatermarkTexts.h"
#include "view/PageServices.h"
#include "view/PanelElement.h"
#include "view/ViewContext.h"

namespace {

// Modes run from 0 to this value. The constructor stores -1 when there is no view context, and
// creating and loading watermarks both refuse a mode outside the range.
constexpr int LastMode = 2;
constexpr size_t PageStringSize = 64;
constexpr size_t NoneTextSize = 256;
constexpr size_t CustomColourTextSize = 32;
// Read one character past the longest record, so a longer one is seen and refused whole.
constexpr size_t RecordReadSize = WatermarkRecordMaxLength + 2;
constexpr int FlagA = 0;
constexpr int FlagB = 1;

// String ids of a face name and of the name SubstituteFaceName answers for it. The pairing works
// one way: a partner is not looked up as a face.
struct FacePair {
    int face;
    int partner;
};
constexpr FacePair FacePairs[] = {
    {WATERMARK_FACE_A_STRING, WATERMARK_FACE_A_PARTNER_STRING},
    {WATERMARK_FACE_B_STRING, WATERMARK_FACE_B_PARTNER_STRING},
    {WATERMARK_FACE_C_STRING, WATERMARK_FACE_C_PARTNER_STRING},
};

WatermarkItem* ItemOfEntry(HWND list, LRESULT index)
{
    // CB_GETCURSEL answers CB_ERR when nothing is selected, so callers can pass its result
    // straight in.
    if (index == CB_ERR) return nullptr;
    LRESULT data = SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return data == CB_ERR ? nullptr : reinterpret_cast<WatermarkItem*>(data);
}

// The watermark's entry in the list at that place (-1: where the list sorts it); answers its index.
LRESULT PutEntry(HWND list, LRESULT at, WatermarkItem* item)
{
    // CB_ADDSTRING lets a sorted combo box choose the place, while CB_INSERTSTRING puts the entry
    // exactly where asked even in a sorted one. That is how the no-watermark entry gets to the
    // top.
    LRESULT index = SendMessageW(list, at < 0 ? CB_ADDSTRING : CB_INSERTSTRING, at < 0 ? 0 : static_cast<WPARAM>(at),
                                 reinterpret_cast<LPARAM>(item->GetWatermarkText()));
    // The list's error answers are negative, and there is then no entry to attach the watermark
    // to.
    if (index >= 0) SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    return index;
}

void SetCheck(HWND panel, int id, int state)
{
    CheckDlgButton(panel, id, state != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Three numbers from 0 to 255 separated by commas, nothing else; black otherwise.
COLORREF ParseCustomColour(const wchar_t* text)
{
    // "255,128,0" gives RGB(255, 128, 0). "12,34" fails at the missing second comma, "12,300,7" at
    // the value over 255, and "1,2,3 " at the trailing space; all three give black.
    unsigned parts[3] = {};
    const wchar_t* c = text;
    for (int i = 0; i < 3; ++i) {
        if (*c < L'0' || *c > L'9') return RGB(0, 0, 0);
        unsigned value = 0;
        int digits = 0;
        for (; *c >= L'0' && *c <= L'9'; ++c, ++digits) value = value * 10 + static_cast<unsigned>(*c - L'0');
        // The digit count also refuses numbers long enough to wrap the unsigned value back into
        // range, and forms such as "0012".
        if (digits > 3 || value > 255) return RGB(0, 0, 0);
        parts[i] = value;
        if (i < 2 && *c++ != L',') return RGB(0, 0, 0);
    }
    return *c == L'\0' ? RGB(parts[0], parts[1], parts[2]) : RGB(0, 0, 0);
}

} // namespace

WatermarkPageController::WatermarkPageController(PanelElement* page, Feature* feature) : page_(page), feature_(feature)
{
    if (!CHECK_ARG(page != nullptr && feature != nullptr)) return;
    ViewContext* context = GetViewContext();
    // The mode has to be known before the first watermark is made: CreateWatermarkItem refuses a
    // mode out of range, and the watermark's constructor asks for the mode to choose its face.
    // Without a context the option list therefore stays empty.
    mode_ = context != nullptr ? context->GetContextSettingC() : -1;
    // A panel made again for the same settings tree starts from the registry again.
    RemoveAllWatermarks();
    // The no-watermark option is added before any record is loaded, which makes it the head of the
    // option list.
    WatermarkItem* none = AddNoneWatermark();
    LoadWatermarks();
    // Reading the stored choice is no change of the user's: nothing is written or announced.
    PageServices* services = context != nullptr ? context->GetPageServices() : nullptr;
    // This comes after loading, so that the options are in place when the stored choice is read.
    if (services != nullptr) services->ReadFeatureFromHost(feature_, SelectRereadOne);
    if (none != nullptr) feature_->SetDefaultOption(none);
}

WatermarkPageController::~WatermarkPageController() = default;

ViewContext* WatermarkPageController::GetViewContext() const
{
    return page_ != nullptr ? page_->GetElementMainObject() : nullptr;
}

int WatermarkPageController::IsWatermarkSwitchOn() const
{
    FeatureModel* model = feature_ != nullptr ? feature_->GetNodeModel() : nullptr;
    // Without a feature or a model the answer is 0, so watermarks then start grey and loaded ones
    // are turned grey.
    return model != nullptr && model->GetModelSwitchFlag() != 0 ? 1 : 0;
}

Result WatermarkPageController::LoadPageString(int id, wchar_t* buffer, size_t size)
{
    if (!CHECK_ARG(buffer != nullptr && size > 0)) return ResultFailure;
    // The buffer is emptied before anything can fail, so callers may ignore the Result and test
    // the first character, as the face and caption lookups do.
    buffer[0] = L'\0';
    ViewContext* context = GetViewContext();
    if (context == nullptr) return ResultFailure;
    context->LoadResString(id, buffer, size, EmptyText);
    return ResultOk;
}

void WatermarkPageController::RemoveAllWatermarks()
{
    PtrList* options = feature_->GetOptionList();
    // The head position is fetched again on each pass because the previous one went with the
    // option just removed.
    while (options != nullptr && options->ListGetHeadPosition() != nullptr)
        feature_->RemoveOptionAt(options->ListGetHeadPosition());
    // The pointer may refer to an option that was just removed.
    current_ = nullptr;
}

// Answers a new watermark that belongs to the caller until AddOption has succeeded, or null for a
// mode out of range or when memory runs out.
WatermarkItem* WatermarkPageController::CreateWatermarkItem(int32_t id)
{
    if (mode_ < 0 || mode_ > LastMode) return nullptr;
    // Modes 1 and 2 keep only the id bits inside ShortIdLimit; mode 0 uses the whole id.
    if (mode_ != 0) id &= ShortIdLimit;
    return NewOrNull<PositionedWatermarkItem>(id, this);
}

WatermarkItem* WatermarkPageController::AddNoneWatermark()
{
    WatermarkItem* none = CreateWatermarkItem(0);
    if (!CHECK_ARG(none != nullptr)) return nullptr;
    wchar_t text[NoneTextSize] = {};
    LoadPageString(WATERMARK_NONE_STRING, text, NoneTextSize);
    none->SetWatermarkText(text);
    if (Failed(feature_->AddOption(none))) {
        // A refused option was not taken over by the feature, so it is still freed here.
        delete none;
        return nullptr;
    }
    return none;
}

bool WatermarkPageController::HasWatermarkId(int32_t id) const
{
    PtrList* options = feature_ != nullptr ? feature_->GetOptionList() : nullptr;
    for (ListPosition pos = options != nullptr ? options->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        auto* item = options->ListGetNextAs<WatermarkItem>(pos);
        if (item != nullptr && item->OptionHasValue(id)) return true;
    }
    return false;
}

Result WatermarkPageController::LoadWatermarks()
{
    if (mode_ < 0 || mode_ > LastMode) return ResultFailure;
    // The user's records go in first. Their ids are then in the option list when the machine's
    // records are checked against it, which is what lets them win. Only mode 0 reads machine-wide
    // records. A store that cannot be opened adds nothing and is no failure.
    std::unique_ptr<RegistryStore> user(RegistryStore::RegistryStoreForKey(UserKeyPathText));
    if (user != nullptr) LoadRecordsOf(user.get(), false);
    if (mode_ == 0) {
        std::unique_ptr<RegistryStore> machine(RegistryStore::RegistryStoreForMachineKey(WatermarkKeyPath));
        if (machine != nullptr) LoadRecordsOf(machine.get(), true);
    }
    return ResultOk;
}

// Each record is taken whole or passed over with a trace line; a user's record shadows a
// machine-wide one of the same id.
void WatermarkPageController::LoadRecordsOf(RegistryStore* store, bool machineWide)
{
    // Starts with the ids already in the options: 0 for no watermark and, on the machine-wide
    // pass, the user's ids. Accepted ids join it below, so a repeated id within one store is
    // refused too.
    std::unordered_set<int32_t> ids;
    PtrList* options = feature_->GetOptionList();
    for (ListPosition pos = options != nullptr ? options->ListGetHeadPosition() : nullptr; pos != nullptr;)
        ids.insert(options->ListGetNextAs<WatermarkItem>(pos)->GetOptionItemValue());
    int id = 0;
    wchar_t record[RecordReadSize] = {};
    while (Succeeded(store->ReadNextNumberedRecord(&id, record, RecordReadSize))) {
        const char* refusal = nullptr;
        if (id <= 0)
            refusal = "its name is no watermark id";
        else if (ids.count(id) != 0)
            refusal = "its id is taken";
        else if (TextLength(record) > WatermarkRecordMaxLength)
            refusal = "it is too long";
        // A watermark is made only for a record not yet refused, so a null one without a refusal
        // means memory ran out, and loading stops. One whose parsing fails is freed at the end of
        // the pass.
        std::unique_ptr<WatermarkItem> item(refusal == nullptr ? NewOrNull<PositionedWatermarkItem>(id, this) : nullptr);
        if (refusal == nullptr && item == nullptr) return;
        if (refusal == nullptr && Failed(ParseWatermarkRecord(record, item.get())))
            refusal = "a field is missing or out of range";
        if (refusal != nullptr) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"watermark record %d passed over: %hs", id, refusal);
            continue;
        }
        // This changes the loaded watermark and not its record: a stored (255, 0, 0) shows as 255
        // / 3 = 85 on all three levels, and the registry keeps the red until the watermark is
        // saved again.
        if (IsWatermarkSwitchOn() == 0) item->MakeWatermarkGrey();
        item->SetMachineWide(machineWide);
        if (Failed(feature_->AddOption(item.get()))) return;
        ids.insert(id);
        // Ownership is given up only after AddOption has succeeded; on the return above, the
        // pointer still frees the watermark.
        item.release();
    }
}

// Writes to the user's store, whatever store the watermark came from. The failures past the
// argument check share one code, which callers hand to ReportError.
Result WatermarkPageController::SaveWatermark(WatermarkItem* item)
{
    if (!CHECK_ARG(item != nullptr)) return ResultFailure;
    wchar_t record[WatermarkRecordBufferSize] = {};
    // Formatting comes before the store is opened, so a watermark that does not fit the record
    // form leaves the registry as it was.
    if (Failed(FormatWatermarkRecord(item, record, WatermarkRecordBufferSize))) return ResultRecordNotWritten;
    std::unique_ptr<RegistryStore> user(RegistryStore::RegistryStoreForKey(UserKeyPathText));
    if (user == nullptr) return ResultRecordNotWritten;
    Result written = user->WriteNumberedRecord(item->GetOptionItemValue(), record);
    return Failed(written) ? ResultRecordNotWritten : ResultOk;
}

// Reaches the user's store only, which is why DeleteWatermark turns machine-wide watermarks away
// beforehand.
Result WatermarkPageController::DeleteWatermarkValue(int32_t id)
{
    std::unique_ptr<RegistryStore> user(RegistryStore::RegistryStoreForKey(UserKeyPathText));
    if (user == nullptr) return ResultRecordNotDeleted;
    return Failed(user->DeleteNumberedRecord(id)) ? ResultRecordNotDeleted : ResultOk;
}

// The clock gives the first try; the next free id after it is taken. Time is cut to 31 bits
// so that ids stay positive after 2038.
int32_t WatermarkPageController::NewWatermarkId() const
{
    int64_t now = static_cast<int64_t>(time(nullptr));
    // The same limit as in CreateWatermarkItem, so the id found free here is not changed by the
    // masking there. If it were, it could fall on an id in use.
    int32_t limit = mode_ == 0 ? INT32_MAX : ShortIdLimit;
    int32_t id = static_cast<int32_t>(now & limit);
    for (int32_t tries = 0; tries < limit; ++tries) {
        // Id 0 belongs to the no-watermark option, so a masked time of 0 starts at 1. With a first
        // try of 500 and both 500 and 501 taken, the answer is 502.
        if (id <= 0 || id > limit) id = 1;
        if (!HasWatermarkId(id)) return id;
        ++id;
    }
    // No free id was found; NewWatermark takes 0 as a failure.
    return 0;
}

// Answers 1 when the user accepted a change and 0 for everything else: cancel, no change, a
// missing dialog or lack of memory. Callers can therefore treat 0 as "the watermark is as before".
int WatermarkPageController::RunWatermarkEditDialog(HWND owner, WatermarkItem* item)
{
    if (!CHECK_ARG(item != nullptr)) return 0;
    ViewContext* context = GetViewContext();
    PageServices* services = context != nullptr ? context->GetPageServices() : nullptr;
    DialogResourceFinder* finder = services != nullptr ? services->GetDialogResourceFinder() : nullptr;
    HMODULE module = nullptr;
    uint16_t templateId = 0;
    DLGPROC procedure = nullptr;
    HWND pageOwner = nullptr;
    if (finder == nullptr ||
        Failed(finder->FindDialogResource(EditWatermarkDialogName, &module, &templateId, &procedure, &pageOwner)) ||
        module == nullptr || templateId == 0) {
        TRACE_HERE();
        Trace(TraceLevelWarning, L"the edit-watermark dialog is missing");
        return 0;
    }
    std::unique_ptr<WatermarkEditor> editor(NewOrNull<WatermarkEditor>(item, this));
    if (editor == nullptr) return 0;
    // Only OK on a changed watermark ends with IDOK; a dialog that could not run answers 0 or -1.
    INT_PTR end = DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner, procedure,
                                  reinterpret_cast<LPARAM>(editor.get()));
    return end == IDOK ? 1 : 0;
}

// The list keeps the no-watermark entry first whatever order the list sorts in: it is taken
// out and put back at the top around the edited entry.
void WatermarkPageController::ShowInList(WatermarkItem* item, bool replacesCurrent)
{
    if (list_ == nullptr) return;
    // The pointer is read before the entry is deleted, because the item data goes with the entry.
    // The watermark itself stays with the feature.
    WatermarkItem* none = ItemOfEntry(list_, 0);
    LRESULT selected = SendMessageW(list_, CB_GETCURSEL, 0, 0);
    // The edited entry goes while the no-watermark entry is still at 0, so the selected index
    // still fits. Editing B to D in [none, A, B, C]: deleting 2 and then 0 leaves [A, C], D is
    // sorted in at 2, and none goes back to 0.
    if (replacesCurrent && selected != CB_ERR && selected != 0)
        SendMessageW(list_, CB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    SendMessageW(list_, CB_DELETESTRING, 0, 0);
    LRESULT added = PutEntry(list_, -1, item);
    if (none != nullptr) PutEntry(list_, 0, none);
    // Putting the no-watermark entry back at 0 moved the new entry down by one; in the example D
    // ends at 3.
    SendMessageW(list_, CB_SETCURSEL, static_cast<WPARAM>(added + 1), 0);
}

Result WatermarkPageController::NewWatermark(HWND owner)
{
    int32_t id = NewWatermarkId();
    std::unique_ptr<WatermarkItem> item(id > 0 ? CreateWatermarkItem(id) : nullptr);
    if (item == nullptr) return ResultFailure;
    // Cancelling is no error: the unfinished watermark is freed and nothing was stored or listed.
    if (RunWatermarkEditDialog(owner, item.get()) == 0) return ResultOk;
    // The record is written before the option is added, so a failed write leaves neither an option
    // nor a list entry without a record.
    Result saved = SaveWatermark(item.get());
    if (Failed(saved)) {
        ReportError(saved, L"watermark %d not stored", id);
        return saved;
    }
    if (Failed(feature_->AddOption(item.get()))) return ResultFailure;
    WatermarkItem* added = item.release();
    ShowInList(added, false);
    // CB_SETCURSEL sends no selection notice to the parent, so the handler is called directly to
    // select the new watermark in the feature.
    return OnWatermarkSelChange(GetParent(list_));
}

int WatermarkPageController::EditWatermark(HWND owner, WatermarkItem* item)
{
    // The no-watermark entry has no content to edit, and machine-wide watermarks are read only.
    if (item == nullptr || item->GetOptionItemValue() == 0 || item->IsMachineWide()) return 0;
    std::unique_ptr<WatermarkItem> before(CreateWatermarkItem(item->GetOptionItemValue()));
    if (before == nullptr) return 0;
    // The dialog changes the item itself when the user accepts, so the old content has to be saved
    // before it runs.
    before->WatermarkCopyFrom(item);
    if (RunWatermarkEditDialog(owner, item) == 0) return 0;
    Result saved = SaveWatermark(item);
    if (Failed(saved)) {
        // The list shows what the registry holds.
        item->WatermarkCopyFrom(before.get());
        ReportError(saved, L"watermark %d not stored", item->GetOptionItemValue());
        return 0;
    }
    ShowInList(item, item == current_);
    current_ = nullptr; // the selection handler takes the item again and repaints
    OnWatermarkSelChange(GetParent(list_));
    return 1;
}

Result WatermarkPageController::DeleteWatermark(HWND owner)
{
    if (current_ == nullptr) return ResultOk;
    LRESULT selected = list_ != nullptr ? SendMessageW(list_, CB_GETCURSEL, 0, 0) : CB_ERR;
    // Entry 0 is the no-watermark entry, which cannot be deleted.
    if (selected == CB_ERR || selected == 0) {
        ReportError(ResultWatermarkNoSelection, L"no watermark selected to delete");
        return ResultWatermarkNoSelection;
    }
    WatermarkItem* item = current_;
    if (item->IsMachineWide()) {
        ReportError(ResultRecordNotDeleted, L"watermark %d is provided for every user", item->GetOptionItemValue());
        return ResultRecordNotDeleted;
    }
    wchar_t caption[PageStringSize] = {};
    LoadPageString(WATERMARK_DELETE_CAPTION_STRING, caption, PageStringSize);
    // The question shows the watermark's own text, under a built-in caption if the string could
    // not be loaded.
    if (MessageBoxW(owner, item->GetWatermarkText(), caption[0] != L'\0' ? caption : WatermarkDeleteCaptionText,
                    MB_OKCANCEL) != IDOK)
        return ResultOk;
    // The record goes first. If that fails, the feature and the list still show the watermark, in
    // step with the registry.
    Result deleted = DeleteWatermarkValue(item->GetOptionItemValue());
    if (Failed(deleted)) {
        ReportError(deleted, L"watermark %d not deleted", item->GetOptionItemValue());
        return deleted;
    }
    // The feature leaves the option before it is freed.
    feature_->SelectOptionByValue(0, SelectUserChange);
    SendMessageW(list_, CB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    // Clearing it before the option is removed keeps current_ from pointing at a freed watermark,
    // and makes the handler below refresh the buttons.
    current_ = nullptr;
    feature_->RemoveOption(item);
    // Deleting the selected entry leaves the combo box with no selection, and the handler would
    // then fail without selecting anything.
    SendMessageW(list_, CB_SETCURSEL, 0, 0);
    return OnWatermarkSelChange(GetParent(list_));
}

Result WatermarkPageController::FillWatermarkCombo(HWND panel)
{
    PtrList* options = feature_ != nullptr ? feature_->GetOptionList() : nullptr;
    if (list_ == nullptr || options == nullptr || options->ListGetHeadPosition() == nullptr) return ResultFailure;
    // Drawing is off while the entries change, so the list does not flicker as it is rebuilt.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, CB_RESETCONTENT, 0, 0);
    ListPosition pos = options->ListGetHeadPosition();
    auto* none = options->ListGetNextAs<WatermarkItem>(pos);
    while (pos != nullptr) PutEntry(list_, -1, options->ListGetNextAs<WatermarkItem>(pos));
    // Goes in last and at a fixed place, so sorting the others cannot push it off the top.
    PutEntry(list_, 0, none);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    return LoadWatermarkOptions(panel);
}

Result WatermarkPageController::LoadWatermarkOptions(HWND panel)
{
    if (page_ == nullptr || list_ == nullptr) return ResultFailure;
    int32_t value = 0;
    if (Succeeded(page_->GetPanelFeatureInt(WatermarkSwitch1FeatureName, &value)))
        SetCheck(panel, WATERMARK_OPTION_BOX_1, value);
    if (mode_ == 0) {
        // Box 2 shows the opposite of its feature: checked for 0, clear for any other value.
        // OnWatermarkOptionCheck turns it round again when writing. A value that cannot be read
        // leaves its box as it was.
        if (Succeeded(page_->GetPanelFeatureInt(WatermarkSwitch2FeatureName, &value)))
            SetCheck(panel, WATERMARK_OPTION_BOX_2, value == 0);
        if (Succeeded(page_->GetPanelFeatureInt(WatermarkSwitch3FeatureName, &value)))
            SetCheck(panel, WATERMARK_OPTION_BOX_3, value);
    } else {
        std::unique_ptr<RegistryStore> user(RegistryStore::RegistryStoreForKey(UserKeyPathText));
        if (user != nullptr) {
            SetCheck(panel, WATERMARK_OPTION_BOX_2, user->ReadKeyFlagA());
            // Mode 1 does not set box 3 here, as only mode 2 keeps a stored flag for it.
            if (mode_ == 2) SetCheck(panel, WATERMARK_OPTION_BOX_3, user->ReadKeyFlagB());
        }
    }
    OptionItem* currentOption = feature_->GetCurrentOption();
    LRESULT count = SendMessageW(list_, CB_GETCOUNT, 0, 0);
    // 0 stands both for the no-watermark entry and for no match; the test after the loop tells the
    // two apart by the current option's id.
    LRESULT found = 0;
    for (LRESULT i = 0; currentOption != nullptr && i < count; ++i) {
        WatermarkItem* item = ItemOfEntry(list_, i);
        if (item != nullptr && item->OptionHasValue(currentOption->GetOptionItemValue())) {
            found = i;
            break;
        }
    }
    // A stored id that no watermark has any more: the feature takes the no-watermark entry
    // quietly, as it was read.
    if (found == 0 && (currentOption == nullptr || !currentOption->OptionHasValue(0)))
        feature_->SelectOptionByValue(0, SelectRereadOne);
    SendMessageW(list_, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    // The feature's choice and the list now agree, so the handler refreshes current_, the buttons
    // and the drawing without announcing a change by the user.
    return OnWatermarkSelChange(panel);
}

// Puts back boxes 1 and 3 clear, box 2 checked, and no watermark. CheckDlgButton does not send the
// click notice, so the handler is called for each box to store its state. The answer is that of
// the selection alone.
Result WatermarkPageController::ResetWatermarkOptions(HWND panel)
{
    SetCheck(panel, WATERMARK_OPTION_BOX_1, 0);
    OnWatermarkOptionCheck(panel, WATERMARK_OPTION_BOX_1);
    SetCheck(panel, WATERMARK_OPTION_BOX_2, 1);
    OnWatermarkOptionCheck(panel, WATERMARK_OPTION_BOX_2);
    SetCheck(panel, WATERMARK_OPTION_BOX_3, 0);
    OnWatermarkOptionCheck(panel, WATERMARK_OPTION_BOX_3);
    if (list_ != nullptr) SendMessageW(list_, CB_SETCURSEL, 0, 0);
    return OnWatermarkSelChange(panel);
}

Result WatermarkPageController::WriteFlagAndReport(int flagIndex, int state)
{
    std::unique_ptr<RegistryStore> user(RegistryStore::RegistryStoreForKey(UserKeyPathText));
    // Stays a failure when the store cannot be opened, so that case is reported like a failed
    // write.
    Result written = ResultFailure;
    if (user != nullptr) written = flagIndex == FlagA ? user->WriteKeyFlagA(state) : user->WriteKeyFlagB(state);
    if (Failed(written)) ReportError(ResultRecordNotWritten, L"watermark print option not stored");
    return written;
}

// Stores a box's new state where the mode keeps it. Box 1 goes to its feature in every mode. Box 2
// goes to its feature, and in modes 1 and 2 to flag A first. Box 3 goes to flag B in mode 2 and to
// its feature otherwise.
Result WatermarkPageController::OnWatermarkOptionCheck(HWND panel, int boxId)
{
    if (page_ == nullptr) return ResultFailure;
    int state = IsDlgButtonChecked(panel, boxId) == BST_CHECKED ? 1 : 0;
    switch (boxId) {
    case WATERMARK_OPTION_BOX_1:
        return page_->SetPanelFeatureValue(WatermarkSwitch1FeatureName, state);
    case WATERMARK_OPTION_BOX_2:
        if (mode_ != 0) {
            Result written = WriteFlagAndReport(FlagA, state);
            if (Failed(written)) {
                // Turns the box back, so it does not show a state that was not stored; the feature
                // is not touched either.
                SetCheck(panel, boxId, !state);
                return written;
            }
        }
        (void)page_->SetPanelFeatureValue(WatermarkSwitch2FeatureName, state != 0 ? 0 : 1);
        // The stored flag decides the answer here; the feature's own result is dropped.
        return ResultOk;
    case WATERMARK_OPTION_BOX_3:
        if (mode_ == 2) {
            Result written = WriteFlagAndReport(FlagB, state);
            if (Failed(written)) SetCheck(panel, boxId, !state);
            return written;
        }
        return page_->SetPanelFeatureValue(WatermarkSwitch3FeatureName, state);
    default:
        ReportError(ResultWatermarkUnknownBox, L"no watermark option %d", boxId);
        return ResultWatermarkUnknownBox;
    }
}

void WatermarkPageController::EnableWatermarkButtons(HWND panel, int selection)
{
    bool chosen = selection != 0;
    // Reads current_, so the caller has to set it to the selected watermark first. Editing and
    // deleting need a watermark of the user's own, while the option boxes work with any but the
    // no-watermark entry.
    bool own = chosen && current_ != nullptr && !current_->IsMachineWide();
    EnableWindow(GetDlgItem(panel, WATERMARK_EDIT_BUTTON), own);
    EnableWindow(GetDlgItem(panel, WATERMARK_DELETE_BUTTON), own);
    for (int id : {WATERMARK_OPTION_BOX_1, WATERMARK_OPTION_BOX_2, WATERMARK_OPTION_BOX_3, WATERMARK_OPTIONS_CAPTION})
        EnableWindow(GetDlgItem(panel, id), chosen);
}

Result WatermarkPageController::OnWatermarkSelChange(HWND panel)
{
    if (list_ == nullptr) return ResultFailure;
    LRESULT selected = SendMessageW(list_, CB_GETCURSEL, 0, 0);
    WatermarkItem* item = ItemOfEntry(list_, selected);
    // No selection, or an entry without its watermark: nothing to select.
    if (item == nullptr) return ResultFailure;
    OptionItem* currentOption = feature_->GetCurrentOption();
    // The feature is told only when its value differs, so calling this again for the same entry
    // announces no second change.
    if (currentOption == nullptr || !currentOption->OptionHasValue(item->GetOptionItemValue()))
        feature_->SelectOptionByValue(item->GetOptionItemValue(), SelectUserChange);
    if (item != current_) {
        current_ = item;
        EnableWatermarkButtons(panel, static_cast<int>(selected));
    }
    // The whole panel is repainted even for the same watermark, since its content may have been
    // edited.
    InvalidateRect(panel, nullptr, FALSE);
    return ResultOk;
}

// Compares without regard to case and answers 1 for a face that has a partner. The caller may pass
// a null buffer to learn only whether there is one.
int WatermarkPageController::SubstituteFaceName(const wchar_t* face, wchar_t* out, size_t size)
{
    if (face == nullptr) return 0;
    for (const FacePair& pair : FacePairs) {
        wchar_t known[PageStringSize] = {};
        LoadPageString(pair.face, known, PageStringSize);
        // A string that could not be loaded is passed over, as it would otherwise match an empty
        // face name.
        if (known[0] == L'\0' || !TextEqualsNoCase(face, known)) continue;
        if (out != nullptr && size > 0) LoadPageString(pair.partner, out, size);
        return 1;
    }
    return 0;
}

int WatermarkPageController::IsWatermarkInList(const WatermarkItem* item) const
{
    PtrList* options = feature_ != nullptr ? feature_->GetOptionList() : nullptr;
    ListPosition pos = options != nullptr ? options->ListGetHeadPosition() : nullptr;
    // The head is skipped, so a watermark is not reported as a duplicate of the no-watermark
    // entry.
    if (pos != nullptr) options->ListGetNext(pos); // the no-watermark entry
    while (pos != nullptr) {
        auto* other = options->ListGetNextAs<WatermarkItem>(pos);
        // Compares content and not ids. The item itself is not left out, so one that is already an
        // option can be matched with itself.
        if (other != nullptr && other->WatermarkIsEqual(item) != 0) return 1;
    }
    return 0;
}

void WatermarkPageController::ReadCustomColours(COLORREF (&colours)[CustomColourCount])
{
    // All start black, so the colours after the first unreadable one have a defined value. Text
    // that can be read but not parsed turns just its own colour black, and reading goes on.
    for (COLORREF& colour : colours) colour = RGB(0, 0, 0);
    std::unique_ptr<RegistryStore> store(RegistryStore::RegistryStoreForSubkey(UserKeyPathText, CustomColoursSubkeyName));
    if (store == nullptr) return;
    for (int n = 0; n < CustomColourCount; ++n) {
        wchar_t text[CustomColourTextSize] = {};
        if (Failed(store->ReadLetteredText(n, text, CustomColourTextSize))) return;
        colours[n] = ParseCustomColour(text);
    }
}

Result WatermarkPageController::WriteCustomColours(const COLORREF (&colours)[CustomColourCount])
{
    std::unique_ptr<RegistryStore> store(RegistryStore::RegistryStoreForSubkey(UserKeyPathText, CustomColoursSubkeyName));
    if (store == nullptr) return ResultLetteredNotWritten;
    for (int n = 0; n < CustomColourCount; ++n) {
        wchar_t text[CustomColourTextSize] = {};
        // The format has to stay one that ParseCustomColour accepts, three numbers split by commas
        // without spaces, or the colours come back black.
        FormatText(text, CustomColourTextSize, CustomColourFormat, GetRValue(colours[n]), GetGValue(colours[n]),
                   GetBValue(colours[n]));
        // Stops at the first failure; the colours written before it stay in the registry.
        if (Failed(store->WriteLetteredText(n, text))) return ResultLetteredNotWritten;
    }
    return ResultOk;
}
