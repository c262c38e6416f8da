#include "preview/PrinterPicturePanel.h"

#include <cwchar>
#include <new>

#include "base/BoundedText.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "preview/PreviewContext.h"
#include "preview/PreviewIds.h"
#include "preview/PreviewNames.h"
#include "preview/PreviewNode.h"
#include "view/BitmapDrawing.h"
#include "view/FloatingLabel.h"
#include "view/ViewContext.h"

namespace {

constexpr int WindowInset = 2;
constexpr int ClassExtraBytes = 8;
constexpr int WindowExtraBytes = 8;
// The target ANDed with the inverted source: the inverted mask blackens the key pixels.
constexpr DWORD AndInvertedSource = 0x00220326;

// A name of the library's records, which need not end within its field: at most its field
// less one character is read, and the copy is always terminated.
void CopyRecordName(wchar_t (&out)[ExtensionNameSize], const wchar_t (&field)[ExtensionNameSize])
{
    size_t length = wcsnlen(field, ExtensionNameSize - 1);
    wmemcpy(out, field, length);
    out[length] = L'\0';
}

int BoundedCount(const void* table, int count)
{
    if (table == nullptr || count <= 0)
        return 0;
    return count < PrinterPicturePanel::MaxTableItems ? count : PrinterPicturePanel::MaxTableItems;
}

WORD BitmapIdOf(int32_t id) { return static_cast<WORD>(static_cast<uint32_t>(id) & 0xFFFF); }

HBITMAP LoadItemBitmap(HMODULE module, int32_t id, SIZE* size)
{
    WORD resource = BitmapIdOf(id);
    if (module == nullptr || resource == 0)
        return nullptr;
    auto bitmap = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (bitmap == nullptr)
        return nullptr;
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    *size = {info.bmWidth, info.bmHeight};
    return bitmap;
}

// Copies the bitmap in its own size to (x, y) with the raster operation.
void BlitBitmap(HDC target, HBITMAP bitmap, SIZE size, int x, int y, DWORD rop)
{
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(target, x, y, size.cx, size.cy, source, 0, 0, rop);
    SelectObject(source, old);
    DeleteDC(source);
}

Feature* FindFeature(ViewContext* context, const wchar_t* name)
{
    return dynamic_cast<Feature*>(context != nullptr && name[0] != L'\0' ? context->ContextFindFeature(name) : nullptr);
}

} // namespace

PrinterPicturePanel::PrinterPicturePanel(ViewContext* context, const RECT& area, HWND parentWindow,
                                         UiElement* parentElement, int secondTableOn, int hotSpotsOn)
    : UiElement(nullptr, parentWindow, context, parentElement), hotSpotsOn_(hotSpotsOn),
      secondTableOn_(secondTableOn), area_(area), parentWindow_(parentWindow)
{
    services_ = context != nullptr ? context->GetPreviewContext() : nullptr;
    if (services_ != nullptr) {
        handCursor_ = services_->LoadPictureCursor(PICTURE_HAND_CURSOR);
        ownsHandCursor_ = handCursor_ != nullptr;
    }
    if (handCursor_ == nullptr)
        handCursor_ = LoadCursorW(nullptr, IDC_HAND); // shared: never destroyed
    SettingNode* parentNode = parentElement != nullptr ? parentElement->GetElementFeature() : nullptr;
    if (parentNode != nullptr) {
        FeatureModel* model = services_ != nullptr ? services_->GetFeatureModel() : parentNode->GetNodeModel();
        node_ = new (std::nothrow) PreviewNode(PictureNodeName, PictureNodeLabel, model, parentNode);
        if (node_ != nullptr) {
            SetElementFeature(node_);
            node_->BindNode(this);
        }
    }
    PictureLayout layout;
    if (services_ != nullptr && Succeeded(services_->GetPictureLayout(&layout)))
        TakeLayout(layout);
    if (Succeeded(RegisterPanelWindowClass()) && PanelHasPicture() != 0)
        CreatePanelWindow();
    if (hotSpotsOn_ != 0 && layout_.hotSpotCount > 0 && context != nullptr) {
        label_ = new (std::nothrow) FloatingLabel(GetDesktopWindow(), parentWindow, context->GetUiFont(UiFontSmall),
                                                  GetSysColor(COLOR_INFOTEXT), GetSysColor(COLOR_INFOBK), true, nullptr);
    }
    HidePicturePanel();
    LinkPanelItems();
}

PrinterPicturePanel::~PrinterPicturePanel()
{
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }
    delete label_;
    label_ = nullptr;
    ClearElementFeature();
    delete node_;
    node_ = nullptr;
    if (ownsHandCursor_)
        DestroyCursor(handCursor_);
    handCursor_ = nullptr;
}

void PrinterPicturePanel::TakeLayout(const PictureLayout& layout)
{
    layout_.items = layout.items;
    layout_.itemCount = BoundedCount(layout.items, layout.itemCount);
    layout_.secondItems = layout.secondItems;
    layout_.secondCount = BoundedCount(layout.secondItems, layout.secondCount);
    layout_.hotSpots = layout.hotSpots;
    layout_.hotSpotCount = BoundedCount(layout.hotSpots, layout.hotSpotCount);
    layout_.module = layout.module;
}

int PrinterPicturePanel::PanelHasPicture() const
{
    return layout_.itemCount > 0 && BitmapIdOf(layout_.items[0].bitmapId) != 0 ? 1 : 0;
}

Result PrinterPicturePanel::LinkPanelItems()
{
    ViewContext* context = GetElementMainObject();
    if (node_ == nullptr || context == nullptr)
        return ResultFailure;
    auto link = [&](const PictureItem* items, int count) {
        for (int i = 0; i < count; ++i) {
            wchar_t name[ExtensionNameSize];
            CopyRecordName(name, items[i].featureName);
            if (name[0] != L'\0')
                node_->LinkToFeature(context->ContextFindFeature(name));
        }
    };
    link(layout_.items, layout_.itemCount);
    link(layout_.secondItems, layout_.secondCount);
    return ResultOk;
}

// --- The window ------------------------------------------------------------------------------

Result PrinterPicturePanel::RegisterPanelWindowClass()
{
    if (layout_.module == nullptr)
        return ResultFailure;
    WNDCLASSW existing = {};
    if (GetClassInfoW(layout_.module, PicturePanelClassName, &existing)) {
        // Another picture of the same library (the device page's) already uses the class.
        if (existing.lpfnWndProc == PanelWindowProc)
            return ResultOk;
        UnregisterClassW(PicturePanelClassName, layout_.module);
    }
    WNDCLASSW windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = PanelWindowProc;
    windowClass.cbClsExtra = ClassExtraBytes;
    windowClass.cbWndExtra = WindowExtraBytes;
    windowClass.hInstance = layout_.module;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = PicturePanelClassName;
    return RegisterClassW(&windowClass) != 0 ? ResultOk : ResultFailure;
}

Result PrinterPicturePanel::CreatePanelWindow()
{
    window_ = CreateWindowExW(0, PicturePanelClassName, L"", WS_CHILD | WS_VISIBLE, area_.left + WindowInset,
                              area_.top + WindowInset, area_.right - area_.left - 2 * WindowInset,
                              area_.bottom - area_.top - 2 * WindowInset, parentWindow_, nullptr, layout_.module, this);
    if (window_ == nullptr)
        return ResultFailure;
    // Above the page's own controls in the preview area, which clip themselves against it.
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return ResultOk;
}

Result PrinterPicturePanel::ShowPicturePanel()
{
    shown_ = 1;
    if (window_ != nullptr)
        ShowWindow(window_, SW_SHOW);
    return ResultOk;
}

Result PrinterPicturePanel::HidePicturePanel()
{
    shown_ = 0;
    if (window_ != nullptr) {
        LeaveHotSpots();
        ShowWindow(window_, SW_HIDE);
    }
    return ResultOk;
}

Result PrinterPicturePanel::UpdateElement(BoundElement*)
{
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, TRUE);
    return ResultOk;
}

Result PrinterPicturePanel::MoveElementTo(int, int) { return ResultFailure; }

// --- Conditions ------------------------------------------------------------------------------

bool PrinterPicturePanel::ConditionsHold(const NamePairRecord* pairs, int count)
{
    if (services_ == nullptr || pairs == nullptr || count <= 0)
        return true;
    return services_->TestConditionPairs(pairs, count < MaxTableItems ? count : MaxTableItems) != 0;
}

bool PrinterPicturePanel::ItemHolds(const PictureItem& item)
{
    wchar_t featureName[ExtensionNameSize];
    CopyRecordName(featureName, item.featureName);
    if (featureName[0] != L'\0') {
        Feature* feature = FindFeature(GetElementMainObject(), featureName);
        OptionItem* current = feature != nullptr ? feature->GetCurrentOption() : nullptr;
        wchar_t optionName[ExtensionNameSize];
        CopyRecordName(optionName, item.optionName);
        if (current == nullptr || !TextEquals(current->GetOptionName(), optionName))
            return false;
    }
    return ConditionsHold(item.conditions, item.conditionCount);
}

const HotSpotItem* PrinterPicturePanel::HitTestHotSpot(int x, int y)
{
    POINT point = {x, y};
    for (int i = 0; i < layout_.hotSpotCount; ++i) {
        const HotSpotItem& hotSpot = layout_.hotSpots[i];
        if (PtInRect(&hotSpot.area, point) && ConditionsHold(hotSpot.conditions, hotSpot.conditionCount))
            return &hotSpot;
    }
    return nullptr;
}

Result PrinterPicturePanel::SelectHotSpotOption(const HotSpotItem* hotSpot)
{
    if (hotSpot == nullptr)
        return ResultFailure;
    wchar_t featureName[ExtensionNameSize];
    wchar_t optionName[ExtensionNameSize];
    CopyRecordName(featureName, hotSpot->featureName);
    CopyRecordName(optionName, hotSpot->optionName);
    Feature* feature = FindFeature(GetElementMainObject(), featureName);
    OptionItem* option = feature != nullptr && optionName[0] != L'\0' ? feature->FindOption(optionName) : nullptr;
    if (option == nullptr)
        return ResultFailure;
    feature->SelectOptionItem(option, SelectUserChange);
    feature->RefreshNode();
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, TRUE);
    return ResultOk;
}

// --- Painting --------------------------------------------------------------------------------

void PrinterPicturePanel::DrawPanelMaskedBitmap(HDC dc, int x, int y, WORD bitmapId, COLORREF key)
{
    SIZE size = {};
    HBITMAP bitmap = LoadItemBitmap(layout_.module, bitmapId, &size);
    if (bitmap == nullptr)
        return;
    HDC maskDc = CreateCompatibleDC(dc);
    HBITMAP mask = CreateCompatibleBitmap(dc, size.cx, size.cy);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    RECT maskRect = {0, 0, size.cx, size.cy};
    FillRect(maskDc, &maskRect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawBitmapWithBkColour(layout_.module, maskDc, maskRect, bitmapId, key);
    // The target keeps its pixels under the key colour; the bitmap loses them; the two meet.
    BitBlt(dc, x, y, size.cx, size.cy, maskDc, 0, 0, SRCAND);
    HDC bitmapDc = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(bitmapDc, bitmap);
    BitBlt(bitmapDc, 0, 0, size.cx, size.cy, maskDc, 0, 0, AndInvertedSource);
    BitBlt(dc, x, y, size.cx, size.cy, bitmapDc, 0, 0, SRCPAINT);
    SelectObject(bitmapDc, oldBitmap);
    DeleteDC(bitmapDc);
    SelectObject(maskDc, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDc);
    DeleteObject(bitmap);
}

void PrinterPicturePanel::DrawItem(HDC dc, const PictureItem& item, POINT at, SIZE client)
{
    if (item.extraBitmapId != 0) {
        SIZE extraSize = {}, size = {};
        HBITMAP extra = LoadItemBitmap(layout_.module, item.extraBitmapId, &extraSize);
        HBITMAP bitmap = LoadItemBitmap(layout_.module, item.bitmapId, &size);
        if (extra != nullptr && bitmap != nullptr) {
            HDC layerDc = CreateCompatibleDC(dc);
            HBITMAP layer = CreateCompatibleBitmap(dc, client.cx, client.cy);
            HGDIOBJ old = SelectObject(layerDc, layer);
            RECT all = {0, 0, client.cx, client.cy};
            FillRect(layerDc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            BlitBitmap(layerDc, extra, extraSize, at.x, at.y, static_cast<DWORD>(item.extraRop));
            BlitBitmap(layerDc, bitmap, size, at.x, at.y, static_cast<DWORD>(item.rop));
            BitBlt(dc, 0, 0, client.cx, client.cy, layerDc, 0, 0, SRCAND);
            SelectObject(layerDc, old);
            DeleteObject(layer);
            DeleteDC(layerDc);
        }
        if (extra != nullptr)
            DeleteObject(extra);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        return;
    }
    if (item.rop == PictureMaskedRop) {
        DrawPanelMaskedBitmap(dc, at.x, at.y, BitmapIdOf(item.bitmapId), DriverTransparentColour);
        return;
    }
    SIZE size = {};
    HBITMAP bitmap = LoadItemBitmap(layout_.module, item.bitmapId, &size);
    if (bitmap == nullptr)
        return; // a bitmap the library lacks is left out
    BlitBitmap(dc, bitmap, size, at.x, at.y, static_cast<DWORD>(item.rop));
    DeleteObject(bitmap);
}

void PrinterPicturePanel::DrawTable(HDC dc, const PictureItem* items, int count, POINT centre, SIZE client)
{
    for (int i = 0; i < count; ++i) {
        const PictureItem& item = items[i];
        if (ItemHolds(item))
            DrawItem(dc, item, {centre.x + item.x, centre.y + item.y}, client);
    }
}

void PrinterPicturePanel::PaintPanel(HDC target, const RECT& client)
{
    SIZE size = {client.right - client.left, client.bottom - client.top};
    if (size.cx <= 0 || size.cy <= 0)
        return;
    HDC memory = CreateCompatibleDC(target);
    HBITMAP picture = CreateCompatibleBitmap(target, size.cx, size.cy);
    HGDIOBJ old = SelectObject(memory, picture);
    RECT all = {0, 0, size.cx, size.cy};
    FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
    POINT centre = {size.cx / 2, size.cy / 2};
    DrawTable(memory, layout_.items, layout_.itemCount, centre, size);
    if (secondTableOn_ != 0 && layout_.secondCount > 0 && BitmapIdOf(layout_.secondItems[0].bitmapId) != 0)
        DrawTable(memory, layout_.secondItems, layout_.secondCount, centre, size);
    BitBlt(target, client.left, client.top, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
}

// --- Hover and click -------------------------------------------------------------------------

void PrinterPicturePanel::HoverText(const HotSpotItem& hotSpot, wchar_t* text, size_t size)
{
    text[0] = L'\0';
    wchar_t featureName[ExtensionNameSize];
    CopyRecordName(featureName, hotSpot.hoverFeatureName);
    Feature* feature = FindFeature(GetElementMainObject(), featureName);
    if (feature == nullptr)
        return;
    if (hotSpot.hoverMode == HoverShowsFeature) {
        CopyText(text, size, feature->GetNodeLabel());
        return;
    }
    wchar_t optionName[ExtensionNameSize];
    CopyRecordName(optionName, hotSpot.optionName);
    OptionItem* option = optionName[0] != L'\0' ? feature->FindOption(optionName) : nullptr;
    if (option != nullptr)
        CopyText(text, size, option->GetOptionLabel());
}

void PrinterPicturePanel::ShowHotSpotTooltip(HWND window, const HotSpotItem* hotSpot, int x, int y)
{
    HCURSOR replaced = SetCursor(handCursor_);
    if (replaced != handCursor_)
        savedCursor_ = replaced;
    if (label_ == nullptr || hotSpot == nullptr)
        return;
    wchar_t text[LabelTextSize] = {};
    HoverText(*hotSpot, text, LabelTextSize);
    wchar_t shown[LabelTextSize] = {};
    label_->GetFloatingLabelText(shown, LabelTextSize);
    // Moving inside one hot spot keeps the label where it is.
    if (TextEquals(shown, text) && label_->IsFloatingLabelVisible())
        return;
    if (text[0] == L'\0') {
        label_->ShowFloatingLabel(SW_HIDE);
        return;
    }
    POINT point = {x, y};
    MapWindowPoints(window, label_->GetFloatingLabelParent(), &point, 1);
    label_->MoveFloatingLabel(point.x + LabelOffsetX, point.y + LabelOffsetY, nullptr);
    label_->SetFloatingLabelText(text);
    label_->ShowFloatingLabel(SW_SHOWNOACTIVATE);
}

void PrinterPicturePanel::LeaveHotSpots()
{
    if (savedCursor_ != nullptr) {
        SetCursor(savedCursor_);
        savedCursor_ = nullptr;
    }
    if (label_ != nullptr)
        label_->ShowFloatingLabel(SW_HIDE);
    if (window_ != nullptr && GetCapture() == window_)
        ReleaseCapture();
}

LRESULT PrinterPicturePanel::OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (shown_ != 0) {
        RECT client = {};
        GetClientRect(window, &client);
        PaintPanel(dc, client);
    }
    EndPaint(window, &paint);
    return 0;
}

LRESULT PrinterPicturePanel::OnMouseMove(HWND window)
{
    if (hotSpotsOn_ == 0)
        return 0;
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    RECT client = {};
    GetClientRect(window, &client);
    const HotSpotItem* hotSpot = PtInRect(&client, cursor) ? HitTestHotSpot(cursor.x, cursor.y) : nullptr;
    if (hotSpot == nullptr) {
        LeaveHotSpots();
        return 0;
    }
    ShowHotSpotTooltip(window, hotSpot, cursor.x, cursor.y);
    // Held while over a hot spot, so that leaving the window is seen.
    if (GetCapture() != window)
        SetCapture(window);
    return 0;
}

LRESULT PrinterPicturePanel::OnLeftButtonDown(HWND window, LPARAM lParam)
{
    if (hotSpotsOn_ == 0)
        return 0;
    const HotSpotItem* hotSpot = HitTestHotSpot(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // The selection may ask about a conflict in a dialog of its own: the mouse is free first.
    LeaveHotSpots();
    if (hotSpot != nullptr)
        SelectHotSpotOption(hotSpot);
    return 0;
}

LRESULT CALLBACK PrinterPicturePanel::PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* panel = reinterpret_cast<PrinterPicturePanel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (panel == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_PAINT:
        return panel->OnPaint(window);
    case WM_ERASEBKGND:
        return 0; // the paint covers the whole client area
    case WM_MOUSEMOVE:
        panel->OnMouseMove(window);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        return panel->OnLeftButtonDown(window, lParam);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window && panel->label_ != nullptr)
            panel->label_->ShowFloatingLabel(SW_HIDE);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (panel->window_ == window)
            panel->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
