#pragma once
// The sample printer's sheet as the host shows it, for the preview's tests: a context created as
// the host creates it, its pages queried and shown in a modeless property sheet, the main page's
// preview area, the renderer and the customisation library as the library loaded them.

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DoubleClient.h"
#include "core/HostExports.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"
#include "view/HostPageRecord.h"

class Feature;
class PreviewContainer;
class PrinterPicturePanel;
class PreviewPane;
struct HotSpotItem;
struct PictureItem;

inline constexpr wchar_t PreviewPrinterName[] = L"Preview Test Printer";

class PreviewSheet : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Queries the pages and shows the sheet on the main page.
    void OpenSheet();
    void CloseSheet();
    // A driver folder of the test's own: copies of the sample's files, the renderer replaced by
    // the program folder's variant of that name (none: no renderer), the description with one
    // more line after its first; the context is made again.
    void UseDriverWithRenderer(const wchar_t* rendererFile, const char* descriptionLine = nullptr);

    PreviewContainer* Preview();
    PreviewPane* Pane();
    PrinterPicturePanel* Picture();
    Feature* FindFeature(const wchar_t* name);
    // The combo of the feature on the main page (its section opened first).
    HWND ComboOf(const wchar_t* featureName);
    // Picks the option in the combo as a user does: the selection, then the notification.
    void PickInCombo(HWND combo, const wchar_t* optionName);
    void Click(int id);
    // The renderer's calls so far that begin with the entry's name.
    std::vector<std::wstring> RendererCalls(const wchar_t* entry);
    // The word of the renderer's last SetMode; -1 without one.
    long long LastWordSent();
    // The renderer's picture of the preview control, drawn into a memory DC: its pixels row by
    // row, and the box of the pixels of one colour (empty when none has it).
    std::vector<COLORREF> PreviewImage(SIZE* size);
    RECT BoxOfColour(COLORREF colour);
    void WritePicture(const wchar_t* name);
    void SetPictureLayout(const std::vector<PictureItem>& items, const std::vector<PictureItem>& second,
                          const std::vector<HotSpotItem>& hotSpots);
    void WriteStoredChoice(const wchar_t* text);
    void DeleteStoredChoice();

    std::unique_ptr<TempDir> folder_; // outlives the context, which holds its libraries
    PrinterUiContext* context_ = nullptr;
    HostPageRecord records_[MaxPropertyPages] = {};
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
    std::unique_ptr<DoubleClient> renderer_;
    std::unique_ptr<DoubleClient> custom_;
    DialogDriver driver_;
};

// A picture item of a test's table.
PictureItem TestItem(const wchar_t* feature, const wchar_t* option, int x, int y, int bitmapId, int32_t rop);
HotSpotItem TestSpot(const wchar_t* feature, const wchar_t* option, RECT area, int hoverMode);
