#pragma once
// One page of the host's property sheet. The page building makes one for every admitted group
// and has it fill the host's page record; the host creates the page, whose procedure finds the
// element again through the record at WM_INITDIALOG and keeps it in the dialog's data. From
// then on the element is the page's container: generated content or hand-made panels are its
// children. The element outlives its window (the record's title points into it) and lives in
// the context's page list.

#include <windows.h>

#include <cstdint>

#include "view/HostPageRecord.h"
#include "view/UiContainer.h"

class PageServices;
class PropertyPageElement;

// The block the record hands to the page as its parameter; the page finds its element through
// it. Its size is the host's to rely on; only the element pointer is read back.
struct PageSheetLink {
    uint32_t reserved0;
    PropertyPageElement* element;
    uint8_t reserved[64];
};
static_assert(sizeof(PageSheetLink) == 72, "the page's link block has 72 bytes");
static_assert(offsetof(PageSheetLink, element) == 4, "the element pointer sits at offset 4");

class PropertyPageElement : public UiContainer {
public:
    static constexpr size_t TitleSize = 64;
    static constexpr int MaxColouredControls = 20;

    // The page building passes no host window and no parent.
    PropertyPageElement(HWND hostWindow, uint16_t templateId, HMODULE module, DLGPROC pageProcedure, SettingNode* node,
                        ViewContext* context, UiElement* parent);
    ~PropertyPageElement() override;

    // Writes the link block's element pointer and the first 32 bytes of the record; the host's
    // last 16 bytes stay as they are.
    Result FillPropSheetPage(HostPageRecord* record);

    void SetPageWindow(HWND page, const RECT* rect);
    HWND GetPageWindow() const { return pageWindow_; }
    // The page window is gone: the element forgets it and deletes the children laid out in it,
    // so that nothing compares or uses a handle the system may give to another window.
    void DetachPageWindow();
    HMODULE GetPageModule() const { return module_; }
    DLGPROC GetPageProcedure() const { return pageProcedure_; }
    const wchar_t* GetPageTitle() const { return title_; }
    PageSheetLink* GetPageLink() const { return link_; }
    // Hands the link block to the caller with its element cleared: a sheet that still holds
    // this page's record then finds no element through it instead of a deleted one. The
    // element no longer owns the block.
    PageSheetLink* ReleasePageLink();

    Result AddColouredPageControl(short id);
    int IsColouredPageControl(int id) const;

    // The element's own context services for pages; none when the context offers none.
    PageServices* GetPageServices() const;

    Result UpdateElement(BoundElement* cause) override;
    Result MoveElementTo(int x, int y) override;
    HWND GetContentWindow() override { return pageWindow_; }
    Result DestroyControls() override;

private:
    short colouredIds_[MaxColouredControls] = {};
    int colouredCount_ = 0;
    HWND pageWindow_ = nullptr;
    HMODULE module_ = nullptr;
    DLGPROC pageProcedure_ = nullptr;
    wchar_t title_[TitleSize] = {};
    PageSheetLink* link_ = nullptr;
};

// Every page procedure calls it at WM_INITDIALOG with its lParam (the sheet's copy of the
// record): binds the element to the window and answers it in *out; 0, or a failure with *out
// left none when the record carries no element.
Result OnPageInitDialog(HWND page, const PROPSHEETPAGEW* record, UiElement** out);
// The element a page procedure keeps in the dialog's data; none before WM_INITDIALOG.
PropertyPageElement* GetPageElement(HWND page);
// Every page procedure calls it at PSN_SETACTIVE: the page keeps the plain dialog face that its
// labels and controls paint on, also in a themed sheet.
void KeepPlainPageFace(HWND page);
// WM_CTLCOLORBTN and WM_CTLCOLORSTATIC of a page: listed labels in the label colour, every
// background in the button face; any other message answers none.
HBRUSH OnPageCtlColor(PropertyPageElement* element, HWND page, UINT message, HDC dc, HWND control);
// WM_DESTROY of a hand-made page: the panel dialogs go with the page.
void DestroyPagePanels(HWND page);
// WM_DESTROY of a hand-made page with its panels: they go with the page, the element forgets
// the window and the dialog's data no longer points at the element.
void OnPageDestroy(PropertyPageElement* element, HWND page);
// The sheet's notifications as every page answers them: activation makes the page the active
// one and refreshes it, leaving validates it (a refused value keeps the page), Apply commits
// and Cancel discards. Answers what the page procedure returns.
INT_PTR OnPageNotify(PropertyPageElement* element, HWND page, const NMHDR* header);

// The procedure of a page the library lays out itself from its group (the page's name chooses
// the layout): the controls are made at WM_INITDIALOG, their commands reach their elements, and
// the sheet's notifications are answered as every page answers them.
INT_PTR CALLBACK GeneratedPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
