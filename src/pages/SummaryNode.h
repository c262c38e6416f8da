#pragma once
// The node behind the main page's summary panel: up to six features shown as rows of a label
// and the current option. The rows are the stored choice of the user (without an XML
// description), else the description's list, else six well-known features; each row's feature
// and the node are linked both ways, so a change of the feature refreshes the panel.
//
// The panel's procedure and the chooser dialog live in SummaryPanel.cpp and SummaryChooser.cpp.

#include <windows.h>

#include "base/ObjectBase.h"
#include "base/PtrList.h"
#include "base/ResultCodes.h"
#include "model/SettingNode.h"

class Feature;
class FloatingLabel;
class ViewContext;

// One row of the summary: its feature, its three controls, and the state of its option menu.
class SummaryRow : public ObjectBase {
public:
    SummaryRow(Feature* feature, int labelId, int valueId, int indicatorId)
        : feature(feature), labelId(labelId), valueId(valueId), indicatorId(indicatorId)
    {
    }

    Feature* feature;
    int labelId;
    int valueId;
    int indicatorId;
    int active = 0;      // 1 while the row's option menu is open
    int firstOption = 0; // the first option a scrolled menu shows
    int widestWidth = 0; // pixels
    int optionCount = 0;
    int totalHeight = 0; // pixels of all option items
    int scrolls = 0;     // 1 when the menu may scroll
};

class SummaryNode : public SettingNode {
public:
    SummaryNode(const wchar_t* name, const wchar_t* label, const wchar_t* tag, FeatureModel* model,
                SettingNode* parent, ViewContext* view);
    ~SummaryNode() override;

    // The summary holds nothing of a preset and has no default of its own.
    Result SaveNamedValueToPreset(Preset* preset, const wchar_t* name, const wchar_t* valueText) override;
    Result SaveToPreset(Preset* preset) override;
    Result ResetToDefault(int flag) override;
    // A shown feature is found through the summary, so focus requests for it reach it here.
    SettingNode* FindByName(const wchar_t* name) override;

    Result BuildSummaryRows();
    Result StoreSummaryRows();
    Result LinkSummaryRows();
    Result FillSummaryRows(HWND panel);
    // Replaces the rows by these features (at most six, in order), linked.
    Result SetSummaryFeatures(Feature* const* features, int count);

    Feature* FindRowFeature(int controlId);
    SummaryRow* FindRowById(int controlId);
    SummaryRow* GetRowAt(int index);
    void SetActiveRow(int valueId);
    SummaryRow* GetActiveRow();
    int GetRowCount() const { return rowCount_; }
    bool IsChooserEnabled() const { return chooserEnabled_ != 0; }
    ViewContext* GetSummaryView() const { return view_; }

    // Hover state of the panel.
    int GetHoveredId() const { return hoveredId_; }
    void SetHoveredId(int id) { hoveredId_ = id; }
    HCURSOR GetHandCursor();
    HCURSOR GetSavedCursor() const { return savedCursor_; }
    void SetSavedCursor(HCURSOR cursor) { savedCursor_ = cursor; }
    // The label that shows a cut row label whole, made at its first use.
    FloatingLabel* GetFullLabel(HWND panel);
    FloatingLabel* PeekFullLabel() const { return label_; }

    // The label as shown: cut with the ellipsis when it does not fit the control. Stops at the
    // start of the text: a control too narrow for anything shows the ellipsis alone.
    static void FitLabelText(HWND control, HFONT font, const wchar_t* label, wchar_t* out, size_t outSize);
    // Whether the text fits the control's width in that font; rect gets the text's rectangle
    // in screen coordinates, moved left to stay on the screen when it is wider.
    static bool TextFitsControl(HWND control, HFONT font, const wchar_t* text, RECT* rect);

private:
    Result LoadStoredRows();
    Result LoadDescribedRows();
    void LoadDefaultRows();
    bool AddRowFor(const wchar_t* name);
    void DeleteRows();
    void UnlinkRows();

    HCURSOR savedCursor_ = nullptr;
    HCURSOR handCursor_ = nullptr;
    int hoveredId_ = 0;
    FloatingLabel* label_ = nullptr;
    int rowCount_ = 0;
    PtrList* rows_ = nullptr;
    ViewContext* view_ = nullptr;
    int chooserEnabled_ = 0;
};

INT_PTR CALLBACK SummaryPageProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SummaryChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
