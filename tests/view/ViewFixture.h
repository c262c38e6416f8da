#pragma once
// A settings model built in code with a recording host, and a fake printer context for the
// view elements: real fonts and brushes, system icons for the status icons, option icons from
// a table, message boxes recorded instead of shown.

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/ConflictHandler.h"
#include "model/FeatureGroup.h"
#include "model/FeatureModel.h"
#include "model/HostLink.h"
#include "model/ModelContext.h"
#include "view/ViewContext.h"

class Feature;
class TextFeature;

class FakeViewContext : public ViewContext, public ModelContext {
public:
    FakeViewContext();
    ~FakeViewContext();

    HFONT GetUiFont(int kind) const override;
    Result SetControlFont(HWND window, int kind) const override;
    HBRUSH GetUiBrush(int kind) const override;
    int GetContextSettingB() const override { return 0; }
    int GetContextSettingC() const override { return 0; }
    void LoadResString(int id, wchar_t* buffer, size_t size, const wchar_t* fallback) override;
    HICON LoadResIcon(uint16_t id) override;
    HICON LoadOptionIcon(const wchar_t* featureName, const wchar_t* optionName, int* kind) override;
    int ShowResMessageBox(HWND owner, UINT textId, UINT captionId, UINT flags) override;
    int GetCommandGate() const override { return gate; }
    void SetCommandGate(int open) override { gate = open; }
    Result ToggleCheckOption(HWND checkBox, Feature* feature) override;
    Result SelectNextComboOption(HWND comboBox, Feature* feature) override;
    Result SelectNextOptionCyclic(int optionCount, Feature* feature) override;
    Result MeasureScaledTextWidth(HWND window, const wchar_t* text, SIZE* size) override;
    int GetFontHeight(HWND window) override;
    void DrawRectFrame(HDC dc, const RECT* rect, int kind) override;
    HCURSOR GetUiCursor(UINT) override { return LoadCursorW(nullptr, IDC_HAND); }
    void NotifyFeatureChanged(SettingNode* node, int flag) override;
    HWND GetActivePageWindow() override { return nullptr; }
    SettingNode* ContextFindFeature(const wchar_t* name) override;
    PageServices* GetPageServices() override { return pageServices; }

    // An option icon for the feature's option, with its kind bits.
    void SetOptionIcon(const wchar_t* feature, const wchar_t* option, int kind);

    FeatureModel* model = nullptr;
    PageServices* pageServices = nullptr; // none: a context without pages
    int gate = 1;
    std::vector<UINT> boxes;             // text ids of the message boxes
    std::function<void()> whileBoxShown; // runs as a box would run its own loop
    std::vector<std::wstring> notified;  // names of changed nodes
    std::vector<int> frames;             // kinds of the frames drawn
    std::vector<uint16_t> iconLoads;     // ids of the resource icons asked for

private:
    HFONT bold_ = nullptr;
    HBRUSH face_ = nullptr;
    std::map<std::pair<std::wstring, std::wstring>, int> optionIcons_;
};

class RecordingViewHost : public HostLink {
public:
    Result ReadFeatureFromHost(SettingNode*, int) override { return ResultOk; }
    Result ReadAllFeatures(PtrList*, int) override { return ResultOk; }
    Result WriteFeatureToHost(SettingNode* node) override;
    Result HostReadText(const wchar_t*, wchar_t* buffer, size_t size, int) override;
    Result HostWriteText(const wchar_t*, const wchar_t*, int) override { return ResultOk; }
    Result HostGetNumber(int, int32_t*, int) override { return ResultFailure; }
    Result HostSetNumber(int, int32_t) override { return ResultOk; }
    Result HostGetCodedNumber(wchar_t, int32_t*, int) override { return ResultFailure; }

    std::vector<std::wstring> writes;
};

// Refuses every conflicting choice, as a user who cancels the conflict dialog.
class RefusingConflictHandler : public ConflictHandler {
public:
    Result ResolveSelectionConflict(OptionConstraint*) override
    {
        ++calls;
        return ResultConflictRejected;
    }
    int calls = 0;
};

struct ViewFixture {
    ViewFixture();

    Feature* AddFeature(const wchar_t* name, NodeTypeCode type, std::initializer_list<const wchar_t*> options,
                        const wchar_t* tag = nullptr, const wchar_t* label = nullptr);
    // A feature with count options named and labelled "Option n".
    Feature* AddManyOptions(const wchar_t* name, NodeTypeCode type, int count);
    TextFeature* AddText(const wchar_t* name, const wchar_t* tag, int minimumLength);
    // Option n of feature forbidden while option m of other is current.
    OptionConstraint* Forbid(Feature* feature, int n, Feature* other, int m, bool linked);

    FeatureModel model;
    RecordingViewHost host;
    FakeViewContext context;
    RefusingConflictHandler conflicts;
    FeatureGroup* main = nullptr;
};
