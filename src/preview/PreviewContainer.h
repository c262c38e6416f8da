#pragma once
// The preview area of the main page: it owns the printer picture and the page preview, decides
// which one is visible when the page opens (the choice stored at the last Apply), switches
// between them on the two tab headers or the two bitmap buttons, draws those four controls and
// hands the page's paint, mouse, command and owner-drawn menu messages to the page preview
// while it is the visible view.

#include <windows.h>

#include "view/UiElement.h"

class PreviewPane;
class PrinterPicturePanel;

class PreviewContainer : public UiElement {
public:
    // area: the preview area in the page's client coordinates.
    PreviewContainer(ViewContext* context, const RECT& area, HWND pageWindow, UiElement* pageElement);
    ~PreviewContainer() override;

    // Passed to the visible view.
    Result UpdateElement(BoundElement* cause) override;
    Result RefreshElement() override { return UpdateElement(nullptr); }
    Result MoveElementTo(int x, int y) override;
    UiElement* FindElementByWindow(HWND) override { return nullptr; }
    Result ResetElement(int) override { return ResultFailure; }
    // The area in the window's client coordinates.
    Result GetControlRect(HWND window, RECT* out);

    // Once, after construction: the tabs or buttons, and the renderer.
    Result InitPreviewContainer();
    Result UnloadContainerRenderer();
    int IsPicturePanelShown() const { return pictureShown_; }

    // The page's messages.
    Result SwitchPreviewView(HWND page, int commandId, HWND control, int code);
    Result DrawPreviewItem(HWND page, DRAWITEMSTRUCT* item);
    Result ForwardMeasureItemToRenderer(HWND page, MEASUREITEMSTRUCT* item);
    Result ForwardPaintToRenderer(HWND page);
    Result ForwardLeftClickToRenderer(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    Result ForwardRightClickToRenderer(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    Result DrawLeftTab(HWND page, int controlId, int raised);
    Result DrawRightTab(HWND page, int controlId, int raised);

    PreviewPane* GetPreviewPane() const { return pane_; }
    PrinterPicturePanel* GetPicturePanel() const { return picture_; }
    const RECT& GetPreviewArea() const { return area_; }

private:
    bool HasPicture() const;
    bool PaneIsVisible() const { return paneShown_ != 0 && pane_ != nullptr; }
    bool StoredChoiceIsPreview();
    void ShowPicture();
    void ShowPreview();
    void InvalidateSwitches(HWND page);
    Result DrawTab(HWND page, int controlId, int raised, bool left);

    RECT area_ = {};
    PreviewPane* pane_ = nullptr;
    PrinterPicturePanel* picture_ = nullptr;
    int pictureShown_ = 0;
    int paneShown_ = 1;
    HWND pageWindow_ = nullptr;
};
