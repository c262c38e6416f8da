#pragma once
// A watermark with its place on the page: the offset of the text's centre from the page's
// centre, positive to the right and upwards, in hundredths of an inch or, for a metric
// watermark, in tenths of a millimetre.

#include "preview/WatermarkItem.h"

class PositionedWatermarkItem : public WatermarkItem {
public:
    // 99.99 inches either way, and the same in tenths of a millimetre (9999 x 2.54, cut).
    static constexpr int InchLimit = 9999;
    static constexpr int MetricLimit = 25397;
    // The page the device position is measured on, in hundredths of an inch.
    static constexpr int PageWidth = 850;
    static constexpr int PageHeight = 1100;

    PositionedWatermarkItem(int32_t id, WatermarkOwner* owner);

    int GetWatermarkX() const override { return x_; }
    int GetWatermarkY() const override { return y_; }
    void SetWatermarkX(int x) override { x_ = x; }
    void SetWatermarkY(int y) override { y_ = y; }
    int WatermarkXToDevice(int width) const override;
    int WatermarkYToDevice(int height) const override;
    void SetWatermarkInch(int inch) override { inch_ = inch != 0 ? 1 : 0; }
    int GetWatermarkInch() const override { return inch_; }

    int MinWatermarkX() const override { return -LimitFor(inch_); }
    int MaxWatermarkX() const override { return LimitFor(inch_); }
    int MinWatermarkY() const override { return -LimitFor(inch_); }
    int MaxWatermarkY() const override { return LimitFor(inch_); }

    void WatermarkCopyFrom(const WatermarkItem* other) override;
    int WatermarkIsEqual(const WatermarkItem* other) const override;

private:
    static int LimitFor(int inch) { return inch != 0 ? InchLimit : MetricLimit; }
    // Hundredths of an inch of a position in the item's units.
    int ToHundredthsInch(int value) const;

    int x_ = 0;
    int y_ = 0;
    int inch_ = 1;
};
