#pragma once
// The logic of the watermark panel: the watermarks of the registry as the options of the
// watermark feature after the no-watermark entry, the panel's list and check boxes in line
// with the features and flags behind them, and new, edited and deleted watermarks written to
// the registry at once.
//
// Where the watermarks live: the user's own in the user's key (UserKeyPathText) in every mode;
// with setting C 0 the watermarks an administrator provides for every user
// (HKEY_LOCAL_MACHINE, WatermarkKeyPath) are merged in at load and are read only. A write that
// fails is reported and leaves the list as the registry holds it.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ResultCodes.h"
#include "preview/WatermarkOwner.h"

class Feature;
class PanelElement;
class RegistryStore;
class ViewContext;
class WatermarkItem;

class WatermarkPageController final : public WatermarkOwner {
public:
    static constexpr int CustomColourCount = 16;
    static constexpr int ShortTextLimit = 50;
    static constexpr int TextLimit = 255;
    // Modes 1 and 2 keep ids of 16 bits.
    static constexpr int32_t ShortIdLimit = 0xFFFF;

    // Both are required; the watermarks are loaded and the host's stored one is selected.
    WatermarkPageController(PanelElement* page, Feature* feature);
    ~WatermarkPageController();
    WatermarkPageController(const WatermarkPageController&) = delete;
    WatermarkPageController& operator=(const WatermarkPageController&) = delete;

    // WatermarkOwner.
    int GetWatermarkMode() const override { return mode_; }
    int IsWatermarkSwitchOn() const override;
    Result LoadPageString(int id, wchar_t* buffer, size_t size) override;

    WatermarkItem* AddNoneWatermark();
    // A new positioned watermark of this controller; none in a mode without watermarks.
    WatermarkItem* CreateWatermarkItem(int32_t id);
    Result LoadWatermarks();
    Result SaveWatermark(WatermarkItem* item);
    Result DeleteWatermarkValue(int32_t id);
    // An id no watermark has, from the clock: never 0, positive, 16 bits in modes 1 and 2.
    int32_t NewWatermarkId() const;

    Result NewWatermark(HWND owner);
    // 1 when the user accepted a changed watermark and it was stored.
    int EditWatermark(HWND owner, WatermarkItem* item);
    // 1 when the user accepted a changed watermark (the item holds it then).
    int RunWatermarkEditDialog(HWND owner, WatermarkItem* item);
    Result DeleteWatermark(HWND owner);

    Result FillWatermarkCombo(HWND panel);
    Result LoadWatermarkOptions(HWND panel);
    Result ResetWatermarkOptions(HWND panel);
    Result OnWatermarkOptionCheck(HWND panel, int boxId);
    Result OnWatermarkSelChange(HWND panel);

    int GetWatermarkTextLimit() const { return mode_ == 1 ? ShortTextLimit : TextLimit; }
    // 1 when the face is one of the three the driver draws with a partner face (out gets it).
    int SubstituteFaceName(const wchar_t* face, wchar_t* out, size_t size);
    // 1 when a watermark of the list other than entry 0 is equal to it.
    int IsWatermarkInList(const WatermarkItem* item) const;

    // The 16 colours of the colour chooser, black where none is stored.
    void ReadCustomColours(COLORREF (&colours)[CustomColourCount]);
    Result WriteCustomColours(const COLORREF (&colours)[CustomColourCount]);

    void SetWatermarkList(HWND list) { list_ = list; }
    WatermarkItem* GetCurrentWatermark() const { return current_; }
    Feature* GetWatermarkFeature() const { return feature_; }
    ViewContext* GetViewContext() const;

private:
    void RemoveAllWatermarks();
    void LoadRecordsOf(RegistryStore* store, bool machineWide);
    bool HasWatermarkId(int32_t id) const;
    void ShowInList(WatermarkItem* item, bool replacesCurrent);
    void EnableWatermarkButtons(HWND panel, int selection);
    Result WriteFlagAndReport(int flagIndex, int state);

    int mode_ = -1;
    HWND list_ = nullptr;
    WatermarkItem* current_ = nullptr;
    PanelElement* page_ = nullptr;
    Feature* feature_ = nullptr;
};
