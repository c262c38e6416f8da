#pragma once
// A picture of the printer composed of the customisation library's bitmaps, each drawn while a
// feature has a given option (a tray, a stapler, a duplex unit), with hot spots whose click
// selects an option as a control of the page would. The panel is a child window of its own
// class, drawn double-buffered; it is linked to the features its picture items name, so it
// redraws when one of them changes. The main page shows it with hot spots and both picture
// tables; the device page shows it without either.

#include <windows.h>

#include "preview/PictureRecords.h"
#include "view/UiElement.h"

class FloatingLabel;
class PreviewContext;
class PreviewNode;

class PrinterPicturePanel : public UiElement {
public:
    // The most items a table may hold; a longer table is cut there.
    static constexpr int MaxTableItems = 4096;
    // Where the hover label sits from the cursor.
    static constexpr int LabelOffsetX = 20;
    static constexpr int LabelOffsetY = 10;
    static constexpr int LabelTextSize = 131; // at most 130 characters are compared

    // area: in the parent window's client coordinates; the window takes it less 2 pixels a side.
    PrinterPicturePanel(ViewContext* context, const RECT& area, HWND parentWindow, UiElement* parentElement,
                        int secondTableOn, int hotSpotsOn);
    ~PrinterPicturePanel() override;

    Result UpdateElement(BoundElement* cause) override;
    Result RefreshElement() override { return UpdateElement(nullptr); }
    Result MoveElementTo(int x, int y) override;
    UiElement* FindElementByWindow(HWND window) override { return window != nullptr && window == window_ ? this : nullptr; }
    Result ResetElement(int) override { return ResultFailure; }

    // 1 when the first table's first item has a bitmap: only then is there a picture at all.
    int PanelHasPicture() const;
    Result LinkPanelItems();
    Result ShowPicturePanel();
    Result HidePicturePanel();
    int IsPicturePanelShown() const { return shown_; }

    // The first hot spot, in table order, under the point whose conditions hold; none else.
    const HotSpotItem* HitTestHotSpot(int x, int y);
    Result SelectHotSpotOption(const HotSpotItem* hotSpot);
    void ShowHotSpotTooltip(HWND window, const HotSpotItem* hotSpot, int x, int y);
    // Draws the whole picture into the DC, for a client area of that size.
    void PaintPanel(HDC target, const RECT& client);
    void DrawPanelMaskedBitmap(HDC dc, int x, int y, WORD bitmapId, COLORREF key);

    HWND GetPanelWindow() const { return window_; }
    FloatingLabel* GetPanelLabel() const { return label_; }
    const PictureLayout& GetPanelLayout() const { return layout_; }

private:
    Result RegisterPanelWindowClass();
    Result CreatePanelWindow();
    void TakeLayout(const PictureLayout& layout);
    bool ItemHolds(const PictureItem& item);
    bool ConditionsHold(const NamePairRecord* pairs, int count);
    void DrawTable(HDC dc, const PictureItem* items, int count, POINT centre, SIZE client);
    void DrawItem(HDC dc, const PictureItem& item, POINT at, SIZE client);
    void HoverText(const HotSpotItem& hotSpot, wchar_t* text, size_t size);
    void LeaveHotSpots();

    LRESULT OnPaint(HWND window);
    LRESULT OnMouseMove(HWND window);
    LRESULT OnLeftButtonDown(HWND window, LPARAM lParam);
    static LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    FloatingLabel* label_ = nullptr;
    int hotSpotsOn_ = 0;
    int secondTableOn_ = 0;
    PreviewContext* services_ = nullptr;
    RECT area_ = {};
    HWND parentWindow_ = nullptr;
    HWND window_ = nullptr;
    HCURSOR handCursor_ = nullptr;
    bool ownsHandCursor_ = false;
    HCURSOR savedCursor_ = nullptr;
    PictureLayout layout_;
    int shown_ = 0;
    PreviewNode* node_ = nullptr;
};
