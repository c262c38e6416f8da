// What a page query does: the old pages are released, the settings model is rebuilt from the
// description files and the host's values, then every admitted group becomes a page element
// and one record in the host's array, never more records than the array holds.

#include "core/PrinterUiContext.h"

#include <new>

#include "core/ContextTexts.h"
#include "core/DialogLookup.h"
#include "core/ExtensionModules.h"
#include "core/PageAdmission.h"
#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/CoreTexts.h"
#include "base/PtrList.h"
#include "base/TraceLog.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/ModelNames.h"
#include "model/ModelTexts.h"
#include "view/PropertyPageElement.h"

namespace {

constexpr size_t MissingTemplateTextSize = 256;

// Filled by two lookups that can fail separately: the template id comes with its module, while the
// procedure may come from another library or from the built-in dialogs. One missing part makes the
// whole incomplete.
struct PageResources {
    uint16_t templateId = 0;
    HMODULE module = nullptr;
    DLGPROC procedure = nullptr;
    bool Complete() const { return templateId != 0 && module != nullptr && procedure != nullptr; }
};

// The parent's name is the second key of the three library lookups in AdmitPages; a group without
// a parent hands them the empty text instead of null.
const wchar_t* SecondNameOf(const SettingNode* group)
{
    const SettingNode* parent = group->GetNodeParent();
    return parent != nullptr ? parent->GetNodeName() : EmptyText;
}

// The page is made from the module that holds its template; a template the module lacks
// would leave the host's sheet without that page or without any.
bool TemplateExists(const PageResources& resources)
{
    return FindResourceW(resources.module, MAKEINTRESOURCEW(resources.templateId), RT_DIALOG) !=
           nullptr;
}

} // namespace

void PrinterUiContext::ReleasePages()
{
    if (pages_ == nullptr) return;
    for (ListPosition pos = pages_->ListGetHeadPosition(); pos != nullptr;) {
        auto* page = pages_->ListGetNextAs<PropertyPageElement>(pos);
        PageSheetLink* link = page != nullptr ? page->ReleasePageLink() : nullptr;
        if (link == nullptr) continue;
        // Without room to keep the block it is left allocated: freeing it could let a sheet
        // that still holds the record read freed memory.
        if (releasedPageLinks_ == nullptr || releasedPageLinks_->ListAddTail(link) == nullptr) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"page link block kept without owner: out of memory");
        }
    }
    pages_->ListDeleteAll();
}

void PrinterUiContext::FreeReleasedPageLinks()
{
    if (releasedPageLinks_ == nullptr) return;
    while (!releasedPageLinks_->ListIsEmpty()) delete static_cast<PageSheetLink*>(releasedPageLinks_->ListRemoveHead());
}

// The number of records goes out through count; the return value is only a result code. A refused
// argument or a failed reload returns before count is touched, so the caller must test the result
// before reading it.
Result PrinterUiContext::BuildPropertyPages(HostPageRecord* pages, int pageCapacity, int* count)
{
    TRACE_HERE();
    if (!CHECK_ARG(pages != nullptr) || !CHECK_ARG(count != nullptr) || featureModel_ == nullptr || pages_ == nullptr) {
        return ResultFailure;
    }
    // The old pages point into the tree the reload replaces: they go first.
    ReleasePages();
    Result result = featureModel_->LoadFeatureModel();
    if (Failed(result)) {
        Trace(TraceLevelWarning, L"settings model not loaded: 0x%08lX", static_cast<unsigned long>(result));
        return result;
    }
    // Past the reload a failure (an answer or a throw of the code it calls) leaves no page
    // behind and no count the host could read.
    int written = 0;
    // All elements are made before the first record is filled, so running out of memory is found
    // while the host's array is still untouched.
    try {
        result = AdmitPages(pageCapacity);
        if (Succeeded(result)) written = FillPageRecords(pages, pageCapacity);
    } catch (...) {
        result = ResultFailure;
    }
    if (Failed(result)) {
        ReleasePages();
        *count = 0;
        return ResultFailure;
    }
    *count = written;
    return ResultOk;
}

// A page that cannot fill its record keeps its element but gives up its slot: with three pages of
// which the second fails, the first and third land in records 0 and 1 and the answer is 2.
int PrinterUiContext::FillPageRecords(HostPageRecord* pages, int pageCapacity)
{
    int written = 0;
    for (ListPosition pos = pages_->ListGetHeadPosition(); pos != nullptr && written < pageCapacity;) {
        auto* page = pages_->ListGetNextAs<PropertyPageElement>(pos);
        if (Succeeded(page->FillPropSheetPage(&pages[written]))) ++written;
    }
    // The libraries are told even when no record was written, and their answer does not change the
    // count.
    if (extensionModules_ != nullptr) (void)extensionModules_->NotifyPagesBuilt(this);
    return written;
}

Result PrinterUiContext::AdmitPages(int pageCapacity)
{
    PtrList* groups = featureModel_->GetModelGroupList();
    // A model without a group list counts as success with no pages.
    if (groups == nullptr) return ResultOk;
    bool oldNt = IsOldNtPlatform();
    bool missingTemplateShown = false;
    for (ListPosition pos = groups->ListGetHeadPosition(); pos != nullptr;) {
        auto* group = groups->ListGetNextAs<SettingNode>(pos);
        if (group == nullptr) continue;
        const wchar_t* name = group->GetNodeName();
        const wchar_t* second = SecondNameOf(group);

        PageAdmissionQuery query;
        query.pageSet = settingA_;
        query.settingB = settingB_;
        query.settingC = settingC_;
        // Whatever a failed call left in the flags is dropped, so the admission rule sees 0.
        if (extensionModules_ == nullptr || Failed(extensionModules_->GetFeatureFlags(name, second, &query.flags)))
            query.flags = 0;
        PageResources resources;
        if (extensionModules_ != nullptr) {
            if (Failed(extensionModules_->LookUpResourceId(name, second, &resources.templateId, &resources.module)))
                resources.templateId = 0;
            HMODULE procedureModule = nullptr;
            // The built-in dialogs are asked only after the libraries fail. The procedure's module
            // is not kept, because the page is made with the template's module.
            if (Failed(extensionModules_->LookUpDialogProc(name, second, &resources.procedure, &procedureModule)))
                resources.procedure = LookUpBuiltInDialogProc(settingB_, settingC_, name);
        }
        query.hasResources = resources.Complete();
        query.groupName = name;
        query.hasPageSetTwoTag = group->NodeHasTag(PageSetTwoTag);
        query.hasPageSetZeroTag = group->NodeHasTag(PageSetZeroTag);
        query.oldNtPlatform = oldNt;
        if (!AdmitGroupAsPage(query)) continue;

        if (!TemplateExists(resources)) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"page %ls left out: template %u missing", name, resources.templateId);
            // The box blocks until it is dismissed, so one query shows it for the first missing
            // template only; later ones are just traced.
            if (!missingTemplateShown) {
                wchar_t text[MissingTemplateTextSize];
                FormatText(text, MissingTemplateTextSize, MissingPageTemplateFormat, group->GetNodeLabel());
                MessageBoxW(nullptr, text, ErrorCaptionText, MB_OK | MB_ICONWARNING);
                missingTemplateShown = true;
            }
            continue;
        }
        // With a capacity of 2 and three admitted groups, the third is left out. The loop goes on
        // instead of stopping, so each further group is traced by name.
        if (pages_->ListGetCount() >= pageCapacity) {
            TRACE_HERE();
            Trace(TraceLevelWarning, L"page %ls left out: the host holds %d pages", name, pageCapacity);
            continue;
        }
        auto* page = new (std::nothrow) PropertyPageElement(nullptr, resources.templateId, resources.module,
                                                            resources.procedure, group, this, nullptr);
        // The element belongs to this code until the list takes it, so a failure at either later
        // step deletes it here; delete on null does nothing. Pages added earlier stay listed until
        // BuildPropertyPages releases them.
        if (page == nullptr || page->GetPageLink() == nullptr || pages_->ListAddTail(page) == nullptr) {
            delete page;
            TRACE_HERE();
            Trace(TraceLevelWarning, L"page %ls not made: out of memory", name);
            return ResultFailure;
        }
    }
    return ResultOk;
}

Result PrinterUiContext::FindDialogResource(const wchar_t* name, HMODULE* module, uint16_t* templateId,
                                            DLGPROC* procedure, HWND* owner)
{
    // The leading :: selects the free function; without it the name would find this member, whose
    // parameters differ.
    return ::FindDialogResource(extensionModules_, GetActivePageWindow(), settingB_, settingC_, name, module,
                                templateId, procedure, owner);
}
