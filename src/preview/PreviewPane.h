#pragma once
// The page preview of the main page. The picture is the driver's renderer library's: it draws
// into the page's preview control and handles clicks, commands and owner-drawn menu items
// there. The pane loads that library, creates one renderer, hands it the page's messages while
// the pane is the visible view, and tells it what to draw as one word packed from the current
// choices of the watched features; every change of one of them reaches the pane through a
// feature link and sends the word again.

#include <windows.h>

#include <cstdint>

#include "preview/PreviewModeWord.h"
#include "preview/RendererEntries.h"
#include "view/UiElement.h"

class PreviewNode;

class PreviewPane : public UiElement, private ModeWordSource {
public:
    static constexpr size_t LibraryPathSize = 260;
    // Only the inner part of the preview control is drawn again after a change.
    static constexpr int RedrawInset = 30;

    // area: the preview area in the page's client coordinates.
    PreviewPane(ViewContext* context, const RECT& area, HWND parentWindow, UiElement* parentElement);
    ~PreviewPane() override;

    Result UpdateElement(BoundElement* cause) override { return UpdatePreview(cause); }
    Result RefreshElement() override { return RefreshPreview(); }
    Result MoveElementTo(int x, int y) override;
    UiElement* FindElementByWindow(HWND) override { return nullptr; }
    Result ResetElement(int) override { return ResultFailure; }

    Result LinkPreviewFeatures();
    Result LoadPreviewRenderer();
    Result UnloadPreviewRenderer();
    // Packs and sends the word and redraws, only while the pane is active.
    Result UpdatePreview(BoundElement* cause);
    Result RefreshPreview() { return UpdatePreview(nullptr); }
    void BuildModeWord();
    Result ResetModeWord();
    uint32_t GetModeWord() const { return modeWord_; }

    Result ActivatePreviewPane();
    Result DeactivatePreviewPane();
    int IsPreviewPaneActive() const { return active_; }
    // Whether the renderer was created and is still loaded.
    bool HasRenderer() const { return module_ != nullptr && created_; }

    // Each answers 1 when the message reached the renderer, else 0.
    Result RendererPaint(HWND window);
    int RendererLeftClick(UINT message, WPARAM wParam, LPARAM lParam);
    int RendererRightClick(UINT message, WPARAM wParam, LPARAM lParam);
    int RendererCommand(int commandId, HWND control, int code);
    int RendererDrawItem(HWND window, DRAWITEMSTRUCT* item);
    int RendererMeasureItem(HWND window, MEASUREITEMSTRUCT* item);

    int IsSpecialOptionOfFeature() { return ::IsSpecialOptionOfFeature(this); }

private:
    struct Entries {
        RendererCreateEntry create;
        RendererSetModeEntry setMode;
        RendererPaintEntry paint;
        RendererDestroyEntry destroy;
        RendererMouseEntry leftButtonDown;
        RendererMouseEntry rightButtonDown;
        RendererCommandEntry command;
        RendererDrawItemEntry drawItem;
        RendererMeasureItemEntry measureItem;
    };

    bool BindEntries();
    void InvalidatePreview();

    // ModeWordSource: the settings model behind the page.
    bool HasWordFeature(const wchar_t* name) override;
    bool GetWordFeatureValue(const wchar_t* name, int32_t* value) override;
    const wchar_t* GetWordOptionName(const wchar_t* name) override;
    const wchar_t* GetWordAttribute(const wchar_t* name) override;
    int GetWordSettingB() override;
    int GetWordSettingC() override;

    int active_ = 0;
    RECT area_ = {};
    HWND parentWindow_ = nullptr;
    HMODULE module_ = nullptr;
    wchar_t libraryPath_[LibraryPathSize] = {};
    Entries entries_ = {};
    RendererInstance instance_ = 0;
    bool created_ = false;
    uint32_t modeWord_ = 0;
    PreviewNode* node_ = nullptr;
    RECT redrawRect_ = {}; // the inner part of the preview control, in the page's coordinates
    bool redrawRectKnown_ = false;
};
