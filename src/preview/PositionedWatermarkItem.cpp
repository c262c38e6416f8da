#include "preview/PositionedWatermarkItem.h"

#include <windows.h>

#include <cwchar>

#include "preview/WatermarkIds.h"
#include "preview/WatermarkOwner.h"
#include "preview/WatermarkTexts.h"

namespace {

constexpr int LocaleTextSize = 8;
constexpr int PageStringSize = 64;

// 1 for inches, 0 for metric: the user's locale says; without it, the page string says
// whether the driver's own texts are those of the letter-sized world.
int DefaultInchFlag(WatermarkOwner* owner)
{
    wchar_t measure[LocaleTextSize] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, LocaleTextSize) > 0)
        return wcstol(measure, nullptr, 10) == 1 ? 1 : 0;
    wchar_t text[PageStringSize] = {};
    if (owner != nullptr) (void)owner->LoadPageString(WATERMARK_LOCALE_STRING, text, PageStringSize);
    const wchar_t* compared = text[0] != L'\0' ? text : ResourceFallbackText;
    return wcscmp(compared, ResourceFallbackText) == 0 ? 1 : 0;
}

} // namespace

PositionedWatermarkItem::PositionedWatermarkItem(int32_t id, WatermarkOwner* owner)
    : WatermarkItem(id, owner), inch_(DefaultInchFlag(owner))
{
}

// Metric positions are cut to hundredths of an inch first, as the device takes them.
int PositionedWatermarkItem::ToHundredthsInch(int value) const
{
    if (inch_ != 0) return value;
    // In whole numbers: 254 tenths of a millimetre are exactly 100 hundredths of an inch.
    return value * 100 / 254;
}

int PositionedWatermarkItem::WatermarkXToDevice(int width) const
{
    return MulDiv(ToHundredthsInch(x_), width, PageWidth);
}

// Device y grows downwards, the watermark's upwards.
int PositionedWatermarkItem::WatermarkYToDevice(int height) const
{
    return -MulDiv(ToHundredthsInch(y_), height, PageHeight);
}

void PositionedWatermarkItem::WatermarkCopyFrom(const WatermarkItem* other)
{
    WatermarkItem::WatermarkCopyFrom(other);
    if (other == nullptr || other == this) return;
    x_ = other->GetWatermarkX();
    y_ = other->GetWatermarkY();
    inch_ = other->GetWatermarkInch();
}

int PositionedWatermarkItem::WatermarkIsEqual(const WatermarkItem* other) const
{
    return WatermarkItem::WatermarkIsEqual(other) != 0 && x_ == other->GetWatermarkX() &&
                   y_ == other->GetWatermarkY() && inch_ == other->GetWatermarkInch()
               ? 1
               : 0;
}
