#pragma once
// The printer picture's tables as the customisation library delivers them: picture items (a
// bitmap drawn while a feature has an option) and hot spots (an area whose click selects an
// option), laid out byte for byte as the library builds them.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "core/ExtensionRecords.h"

// The raster operation of an item drawn with its key colour left out.
constexpr int32_t PictureMaskedRop = -1;

struct PictureItem {
    wchar_t featureName[ExtensionNameSize]; // empty: always drawn
    wchar_t optionName[ExtensionNameSize];  // drawn while the feature's current option has this name
    int32_t x;                              // top-left corner, from the centre of the panel
    int32_t y;
    int32_t extraBitmapId;                  // 0: none
    int32_t extraRop;
    int32_t bitmapId;                       // low 16 bits used
    int32_t rop;                            // PictureMaskedRop: transparent on the key colour
    const NamePairRecord* conditions;
    int32_t conditionCount;
};
static_assert(sizeof(PictureItem) == 292);
static_assert(offsetof(PictureItem, optionName) == 130);
static_assert(offsetof(PictureItem, x) == 260);
static_assert(offsetof(PictureItem, y) == 264);
static_assert(offsetof(PictureItem, extraBitmapId) == 268);
static_assert(offsetof(PictureItem, extraRop) == 272);
static_assert(offsetof(PictureItem, bitmapId) == 276);
static_assert(offsetof(PictureItem, rop) == 280);
static_assert(offsetof(PictureItem, conditions) == 284);
static_assert(offsetof(PictureItem, conditionCount) == 288);

// Hover modes: the label of the hover feature, or of its option named by the hot spot.
constexpr int32_t HoverShowsFeature = 0;

struct HotSpotItem {
    wchar_t featureName[ExtensionNameSize]; // the feature whose option a click selects
    wchar_t optionName[ExtensionNameSize];  // the option selected on click
    wchar_t hoverFeatureName[ExtensionNameSize];
    wchar_t unused1[ExtensionNameSize];
    int32_t hoverMode;
    RECT area; // in the panel window's client coordinates
    const NamePairRecord* conditions;
    int32_t conditionCount;
    int32_t unused2;
};
static_assert(sizeof(HotSpotItem) == 552);
static_assert(offsetof(HotSpotItem, optionName) == 130);
static_assert(offsetof(HotSpotItem, hoverFeatureName) == 260);
static_assert(offsetof(HotSpotItem, hoverMode) == 520);
static_assert(offsetof(HotSpotItem, area) == 524);
static_assert(offsetof(HotSpotItem, conditions) == 540);
static_assert(offsetof(HotSpotItem, conditionCount) == 544);

// The three tables and the module their bitmaps come from. The tables stay the library's.
struct PictureLayout {
    const PictureItem* items = nullptr;
    int itemCount = 0;
    const PictureItem* secondItems = nullptr;
    int secondCount = 0;
    const HotSpotItem* hotSpots = nullptr;
    int hotSpotCount = 0;
    HMODULE module = nullptr;
};
