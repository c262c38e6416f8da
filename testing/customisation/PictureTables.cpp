#include "PictureTables.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "PictureIds.h"
#include "preview/PictureRecords.h"

namespace {

struct Tables {
    std::vector<PictureItem> items;
    std::vector<PictureItem> second;
    std::vector<HotSpotItem> hotSpots;
};

Tables& Layout()
{
    static Tables tables;
    return tables;
}

void SetName(wchar_t (&field)[ExtensionNameSize], const wchar_t* text)
{
    wmemset(field, 0, ExtensionNameSize);
    wcsncpy(field, text, ExtensionNameSize - 1);
}

PictureItem Item(const wchar_t* feature, const wchar_t* option, int x, int y, int bitmap, int32_t rop)
{
    PictureItem item = {};
    SetName(item.featureName, feature);
    SetName(item.optionName, option);
    item.x = x;
    item.y = y;
    item.bitmapId = bitmap;
    item.rop = rop;
    return item;
}

// The area is given from the centre of the picture, as the items are; the panel of the main
// page is SamplePanelWidth by SamplePanelHeight pixels.
constexpr int SamplePanelWidth = 98;
constexpr int SamplePanelHeight = 154;

HotSpotItem Spot(const wchar_t* feature, const wchar_t* option, int hoverMode, RECT fromCentre,
                 const NamePairRecord* conditions = nullptr, int count = 0)
{
    HotSpotItem spot = {};
    SetName(spot.featureName, feature);
    SetName(spot.optionName, option);
    SetName(spot.hoverFeatureName, feature);
    spot.hoverMode = hoverMode;
    int cx = SamplePanelWidth / 2, cy = SamplePanelHeight / 2;
    spot.area = {cx + fromCentre.left, cy + fromCentre.top, cx + fromCentre.right, cy + fromCentre.bottom};
    spot.conditions = conditions;
    spot.conditionCount = count;
    return spot;
}

// The stapler is offered only while the pages are printed on one side.
const NamePairRecord OneSided[] = {{L"*Duplex", L"None"}};

void SampleLayout(Tables& tables)
{
    tables.items = {
        Item(L"", L"", -28, -23, PICTURE_BODY_BITMAP, SRCCOPY),
        Item(L"*OutputBin", L"Upper", -22, -31, PICTURE_TRAY_UPPER_BITMAP, PictureMaskedRop),
        Item(L"*OutputBin", L"Side", -40, -12, PICTURE_TRAY_SIDE_BITMAP, PictureMaskedRop),
        Item(L"*Staple", L"True", 28, -18, PICTURE_STAPLER_BITMAP, PictureMaskedRop),
        Item(L"*Duplex", L"DuplexNoTumble", -26, 23, PICTURE_DUPLEX_LONG_BITMAP, SRCCOPY),
        Item(L"*Duplex", L"DuplexTumble", -26, 23, PICTURE_DUPLEX_SHORT_BITMAP, SRCCOPY),
    };
    // The paper drawer: its paper laid in white (kept) and ANDed with the drawer.
    PictureItem drawer = Item(L"", L"", -26, 31, PICTURE_DRAWER_BITMAP, SRCAND);
    drawer.extraBitmapId = PICTURE_DRAWER_PAPER_BITMAP;
    drawer.extraRop = SRCCOPY;
    tables.second = {drawer};
    tables.hotSpots = {
        Spot(L"*OutputBin", L"Upper", 1, {-28, -33, 28, -16}),
        Spot(L"*OutputBin", L"Side", 1, {-41, -14, -28, 14}),
        Spot(L"*Staple", L"True", 0, {28, -18, 41, 18}, OneSided, 1),
        Spot(L"*Duplex", L"DuplexNoTumble", 1, {-28, 22, 28, 31}),
    };
}

template <class T>
void Assign(std::vector<T>& out, const T* rows, int count)
{
    out.assign(rows, rows + (rows != nullptr && count > 0 ? count : 0));
}

void* CountSlot(size_t count) { return reinterpret_cast<void*>(static_cast<intptr_t>(count)); }

} // namespace

void ResetPictureLayout() { SampleLayout(Layout()); }

int32_t AnswerPictureLayout(void** items, void** itemCount, void** second, void** secondCount, void** hotSpots,
                            void** hotSpotCount)
{
    Tables& tables = Layout();
    if (tables.items.empty() && tables.second.empty() && tables.hotSpots.empty())
        ResetPictureLayout();
    *items = tables.items.empty() ? nullptr : tables.items.data();
    *itemCount = CountSlot(tables.items.size());
    *second = tables.second.empty() ? nullptr : tables.second.data();
    *secondCount = CountSlot(tables.second.size());
    *hotSpots = tables.hotSpots.empty() ? nullptr : tables.hotSpots.data();
    *hotSpotCount = CountSlot(tables.hotSpots.size());
    return 0;
}

// Tables of a test's own; the double's reset brings the sample's back. A table with no rows
// stays empty until the reset (an empty first table: no picture).
extern "C" __declspec(dllexport) void WINAPI DoubleSetPictureLayout(const PictureItem* items, int itemCount,
                                                                    const PictureItem* second, int secondCount,
                                                                    const HotSpotItem* hotSpots, int hotSpotCount)
{
    Tables& tables = Layout();
    Assign(tables.items, items, itemCount);
    Assign(tables.second, second, secondCount);
    Assign(tables.hotSpots, hotSpots, hotSpotCount);
    // All three empty would read as "not set": an empty picture is kept as one item without bitmap.
    if (tables.items.empty() && tables.second.empty() && tables.hotSpots.empty())
        tables.items.push_back(PictureItem{});
}
