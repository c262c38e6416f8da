#include "preview/PreviewPane.h"

#include <new>

#include "base/BoundedText.h"
#include "base/EntryBinding.h"
#include "base/TraceLog.h"
#include "model/ComponentFiles.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelTexts.h"
#include "model/NameValueItem.h"
#include "model/OptionItem.h"
#include "preview/PreviewContext.h"
#include "preview/PreviewIds.h"
#include "preview/PreviewNames.h"
#include "preview/PreviewNode.h"
#include "view/OptionComboBinding.h"
#include "view/ViewContext.h"

namespace {

// The features whose changes the preview follows, in the order they are linked.
constexpr const wchar_t* WatchedFeatures[] = {
    OrientationFeatureName,        OrientationSwitch1FeatureName, ValueMapTargetFeatureName,
    PagesPerSheetFeatureName,      PagesPerSheetSwitchFeatureName, PreviewFeature1Name,
    PreviewFeature2Name,           OrientationSwitch3FeatureName, PreviewFeature3Name,
    ComboRuleFeatureBName,         PreviewFeature4Name,           IconRuleFeatureName,
    CompositeValueFeatureName,     PaperSizeFeatureName,          ComboRuleFeatureAName,
};
static_assert(sizeof WatchedFeatures / sizeof WatchedFeatures[0] == 15);

PreviewContext* PreviewServicesOf(ViewContext* context)
{
    return context != nullptr ? context->GetPreviewContext() : nullptr;
}

bool IsPlainFile(const wchar_t* path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

PreviewPane::PreviewPane(ViewContext* context, const RECT& area, HWND parentWindow, UiElement* parentElement)
    : UiElement(nullptr, parentWindow, context, parentElement), area_(area), parentWindow_(parentWindow)
{
    SettingNode* parentNode = parentElement != nullptr ? parentElement->GetElementFeature() : nullptr;
    if (parentNode != nullptr) {
        PreviewContext* services = PreviewServicesOf(context);
        FeatureModel* model = services != nullptr ? services->GetFeatureModel() : parentNode->GetNodeModel();
        node_ = new (std::nothrow) PreviewNode(PreviewNodeName, PreviewNodeLabel, model, parentNode);
        if (node_ != nullptr) {
            SetElementFeature(node_);
            node_->BindNode(this);
        }
    }
    LinkPreviewFeatures();
    active_ = 1;
}

PreviewPane::~PreviewPane()
{
    // The features outlive the pane: their links to its node go first, then the node.
    ClearElementFeature();
    delete node_;
    node_ = nullptr;
}

Result PreviewPane::MoveElementTo(int, int) { return ResultFailure; }

Result PreviewPane::LinkPreviewFeatures()
{
    ViewContext* context = GetElementMainObject();
    if (node_ == nullptr || context == nullptr)
        return ResultFailure;
    for (const wchar_t* name : WatchedFeatures)
        node_->LinkToFeature(context->ContextFindFeature(name));
    return ResultOk;
}

// --- The renderer library --------------------------------------------------------------------

bool PreviewPane::BindEntries()
{
    bool required = BindEntry(module_, RendererEntryCreate, entries_.create);
    required &= BindEntry(module_, RendererEntrySetMode, entries_.setMode);
    required &= BindEntry(module_, RendererEntryPaint, entries_.paint);
    required &= BindEntry(module_, RendererEntryDestroy, entries_.destroy);
    required &= BindEntry(module_, RendererEntryLButtonDown, entries_.leftButtonDown);
    required &= BindEntry(module_, RendererEntryRButtonDown, entries_.rightButtonDown);
    required &= BindEntry(module_, RendererEntryCommand, entries_.command);
    BindEntry(module_, RendererEntryDrawItem, entries_.drawItem);
    BindEntry(module_, RendererEntryMeasureItem, entries_.measureItem);
    return required;
}

Result PreviewPane::LoadPreviewRenderer()
{
    PreviewContext* services = PreviewServicesOf(GetElementMainObject());
    if (services == nullptr)
        return ResultFailure;
    size_t size = LibraryPathSize;
    Result result = services->GetComponentFilePath(libraryPath_, &size, PreviewRenderer);
    if (Failed(result))
        return result;
    if (module_ == nullptr) {
        // Only the driver's own file is loaded, by its full path: never a library found along
        // the search path under the same name.
        if (IsPlainFile(libraryPath_))
            module_ = LoadDriverLibrary(libraryPath_);
        if (module_ == nullptr) {
            MessageBoxW(nullptr, RendererMissingText, ErrorCaptionText, MB_OK);
            return ResultFailure;
        }
    }
    if (created_)
        return result;
    if (!BindEntries()) {
        // No renderer was made: none of its entries may be called with an instance it never gave.
        entries_ = {};
        Trace(TraceLevelWarning, L"preview renderer lacks an entry");
        return ResultFailure;
    }
    instance_ = entries_.create(GetDlgItem(parentWindow_, PREVIEW_RENDERER_WINDOW),
                                services->GetRendererLibraryInstance(), services->ContextForRenderer());
    created_ = true;
    return result;
}

Result PreviewPane::UnloadPreviewRenderer()
{
    if (created_ && entries_.destroy != nullptr)
        entries_.destroy(instance_);
    if (module_ != nullptr) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
    // The pane and its links outlive the library: nothing may call into it any more.
    entries_ = {};
    instance_ = 0;
    created_ = false;
    return ResultOk;
}

// --- Updates ---------------------------------------------------------------------------------

Result PreviewPane::ResetModeWord()
{
    modeWord_ = ::ResetModeWord(modeWord_);
    return ResultOk;
}

void PreviewPane::BuildModeWord() { modeWord_ = ::BuildModeWord(this, modeWord_); }

void PreviewPane::InvalidatePreview()
{
    // The preview control does not move: its inner part is found once.
    if (!redrawRectKnown_) {
        if (GetDialogItemRect(parentWindow_, PREVIEW_RENDERER_WINDOW, &redrawRect_) == 0)
            return;
        InflateRect(&redrawRect_, -RedrawInset, -RedrawInset);
        redrawRectKnown_ = true;
    }
    InvalidateRect(parentWindow_, &redrawRect_, TRUE);
}

Result PreviewPane::UpdatePreview(BoundElement*)
{
    if (active_ == 0)
        return ResultOk;
    BuildModeWord();
    // The word goes out at every update, changed or not: the renderer may have lost its state.
    if (entries_.setMode != nullptr)
        entries_.setMode(instance_, modeWord_);
    InvalidatePreview();
    return ResultOk;
}

Result PreviewPane::ActivatePreviewPane()
{
    active_ = 1;
    return ResultOk;
}

Result PreviewPane::DeactivatePreviewPane()
{
    active_ = 0;
    return ResultOk;
}

// --- Forwarding ------------------------------------------------------------------------------

Result PreviewPane::RendererPaint(HWND)
{
    if (entries_.paint != nullptr)
        entries_.paint(instance_);
    return ResultOk;
}

int PreviewPane::RendererLeftClick(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (active_ == 0 || entries_.leftButtonDown == nullptr)
        return 0;
    entries_.leftButtonDown(instance_, message, wParam, lParam);
    return 1;
}

int PreviewPane::RendererRightClick(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (active_ == 0 || entries_.rightButtonDown == nullptr)
        return 0;
    entries_.rightButtonDown(instance_, message, wParam, lParam);
    return 1;
}

int PreviewPane::RendererCommand(int commandId, HWND control, int code)
{
    if (active_ == 0 || entries_.command == nullptr)
        return 0;
    entries_.command(instance_, commandId, control, code);
    return 1;
}

int PreviewPane::RendererDrawItem(HWND window, DRAWITEMSTRUCT* item)
{
    if (entries_.drawItem == nullptr)
        return 0;
    entries_.drawItem(instance_, window, item);
    return 1;
}

int PreviewPane::RendererMeasureItem(HWND window, MEASUREITEMSTRUCT* item)
{
    if (entries_.measureItem == nullptr)
        return 0;
    entries_.measureItem(instance_, window, item);
    return 1;
}

// --- The word's source -----------------------------------------------------------------------

bool PreviewPane::HasWordFeature(const wchar_t* name)
{
    ViewContext* context = GetElementMainObject();
    return context != nullptr && context->ContextFindFeature(name) != nullptr;
}

bool PreviewPane::GetWordFeatureValue(const wchar_t* name, int32_t* value)
{
    ViewContext* context = GetElementMainObject();
    SettingNode* node = context != nullptr ? context->ContextFindFeature(name) : nullptr;
    if (node == nullptr)
        return false;
    *value = node->GetNodeValue();
    return true;
}

const wchar_t* PreviewPane::GetWordOptionName(const wchar_t* name)
{
    ViewContext* context = GetElementMainObject();
    auto* feature = dynamic_cast<Feature*>(context != nullptr ? context->ContextFindFeature(name) : nullptr);
    OptionItem* option = feature != nullptr ? feature->GetCurrentOption() : nullptr;
    return option != nullptr ? option->GetOptionName() : nullptr;
}

const wchar_t* PreviewPane::GetWordAttribute(const wchar_t* name)
{
    PreviewContext* services = PreviewServicesOf(GetElementMainObject());
    FeatureModel* model = services != nullptr ? services->GetFeatureModel() : nullptr;
    NameValueItem* attribute = model != nullptr ? model->FindAttribute(name) : nullptr;
    return attribute != nullptr ? attribute->Value() : nullptr;
}

int PreviewPane::GetWordSettingB()
{
    ViewContext* context = GetElementMainObject();
    return context != nullptr ? context->GetContextSettingB() : 0;
}

int PreviewPane::GetWordSettingC()
{
    ViewContext* context = GetElementMainObject();
    return context != nullptr ? context->GetContextSettingC() : 0;
}
