#pragma once
// The page-exception editor: the user lists page ranges and gives each its own values of a few
// features; line 0 holds the values of every other page and stays first. The dialog parameter
// is the paper panel's element; OK stores the list through the page-exception store and ends
// with 1, Cancel ends with 2 and stores nothing.
//
// A line of the list box is its range and its shown values joined by ListSeparatorText, so the
// list box itself is the edited list until OK turns every line into a record.

#include <windows.h>

#include <string>
#include <vector>

#include "base/ObjectBase.h"
#include "model/PageExceptionHelper.h"
#include "view/ColumnHeader.h"

class Feature;
class PanelElement;
class ViewContext;

class PageExceptionDialog : public ObjectBase, private ResStringSource {
public:
    PageExceptionDialog(HWND dialog, PanelElement* element, PageExceptionSource* store);
    ~PageExceptionDialog() override;

    static INT_PTR CALLBACK PageExceptionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // The list lines as shown (line 0 first).
    std::vector<std::wstring> GetLines() const;

private:
    static constexpr int MaxFeatures = PageExceptionHelper::MaxListFeatures;

    Result LoadResString(UINT stringId, wchar_t* buffer, int size) override;
    void OnPageExceptionInit();
    void InitListMode();
    void InitPaperForm();
    void AddHeaderColumns();
    void LayOutListMode();
    void FillPageExceptionList();
    void OnCommand(int id, int notification);
    void OnLineSelected();
    void OnRangeUpdate(int id);
    bool AddPageExceptionEntry(int index);
    bool CheckPageRangeOverlap(const std::wstring& range, int replaced);
    std::wstring LineFromControls(const std::wstring& range) const;
    void MoveLine(int by);
    void UpdatePageExceptionButtons();
    void UpdateConflictFlags();
    void UpdateOnOffBox();
    void SavePageExceptionList();
    void RestoreFeatures();
    void DrawLine(const DRAWITEMSTRUCT* item);
    void DrawArrowButton(const DRAWITEMSTRUCT* item);
    std::wstring ComboText(int id) const;
    void SelectComboText(int id, const std::wstring& text);
    int SelectedLine() const;
    std::wstring LineText(int index) const;

    HWND dialog_;
    ViewContext* context_;
    PageExceptionHelper helper_;
    ColumnHeader* header_ = nullptr;
    bool listMode_ = false;
    bool conflictCheck_ = false;
    Feature* features_[MaxFeatures] = {};
    int featureCount_ = 0;
    bool conflictFlags_[MaxFeatures] = {};
    Feature* featureB_ = nullptr;
    Feature* featureA_ = nullptr;
    Feature* valueMap_ = nullptr;
    int32_t valueB_ = 0; // at opening: what Cancel puts back
    int32_t valueA_ = 0;
    int lastChoice_[2] = {}; // the last accepted entries of combos 1715 and 1721
};

// Splits a list line at ListSeparatorText.
std::vector<std::wstring> SplitPageExceptionLine(const std::wstring& line);

// What a stored value shows: the label of the feature's option of that name, else the stored text.
std::wstring PageExceptionShownLabel(Feature* feature, const std::wstring& stored);
