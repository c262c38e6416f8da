#pragma once
// One watermark: the option of the watermark feature whose value is the watermark's id, with
// the text, the font (size, weight, italic, face, angle) and the colour. PositionedWatermarkItem
// adds the place on the page; every watermark the library makes is one. The label of the
// option is the watermark's text.

#include <windows.h>

#include <cstdint>

#include "model/OptionItem.h"

class WatermarkOwner;

class WatermarkItem : public OptionItem {
public:
    static constexpr size_t TextSize = 256;  // at most 255 characters
    static constexpr size_t FaceSize = LF_FACESIZE; // at most 31 characters
    static constexpr int DefaultHeight = 72;
    static constexpr int DefaultWeight = FW_BOLD;
    static constexpr uint8_t DefaultGrey = 191;
    static constexpr uint8_t DefaultColourLevel = 120;

    WatermarkItem(int32_t id, WatermarkOwner* owner);
    ~WatermarkItem() override;

    // The option's label is the text, compared exactly.
    const wchar_t* GetOptionLabel() override { return text_; }
    bool OptionLabelEquals(const wchar_t* text) override { return WatermarkTextEquals(text) != 0; }

    // Position; a plain watermark is always centred and in inches.
    virtual int GetWatermarkX() const { return 0; }
    virtual int GetWatermarkY() const { return 0; }
    virtual void SetWatermarkX(int) {}
    virtual void SetWatermarkY(int) {}
    virtual int WatermarkXToDevice(int) const { return 0; }
    virtual int WatermarkYToDevice(int) const { return 0; }
    virtual void SetWatermarkInch(int) {}
    virtual int GetWatermarkInch() const { return 1; }

    // Limits the editor checks against.
    virtual int MaxFontSize() const { return 600; }
    virtual int MinFontSize() const { return 7; }
    virtual int MaxAngle() const { return 90; }
    virtual int MinAngle() const { return -90; }
    virtual int MinColour() const { return 0; }
    virtual int MaxColour() const { return 255; }
    virtual int MinWatermarkX() const { return 0; }
    virtual int MaxWatermarkX() const { return 0; }
    virtual int MinWatermarkY() const { return 0; }
    virtual int MaxWatermarkY() const { return 0; }

    virtual void WatermarkCopyFrom(const WatermarkItem* other);
    virtual int WatermarkIsEqual(const WatermarkItem* other) const;

    // Colour: red | green << 8 | blue << 16.
    uint8_t GetWatermarkRed() const { return red_; }
    uint8_t GetWatermarkGreen() const { return green_; }
    uint8_t GetWatermarkBlue() const { return blue_; }
    void SetWatermarkRed(int value) { red_ = static_cast<uint8_t>(value); }
    void SetWatermarkGreen(int value) { green_ = static_cast<uint8_t>(value); }
    void SetWatermarkBlue(int value) { blue_ = static_cast<uint8_t>(value); }
    COLORREF GetWatermarkColour() const { return RGB(red_, green_, blue_); }
    void SetWatermarkColour(COLORREF colour);
    void MakeWatermarkGrey();
    void SetWatermarkGreyPercent(int percent);

    // Font.
    const LOGFONTW& GetWatermarkFont() const { return font_; }
    void SetWatermarkFont(const LOGFONTW& font);
    int GetWatermarkHeight() const { return font_.lfHeight; }
    void SetWatermarkHeight(int height) { font_.lfHeight = height; }
    int GetWatermarkWeight() const { return font_.lfWeight; }
    void SetWatermarkWeight(int weight) { font_.lfWeight = weight; }
    int GetWatermarkItalic() const { return font_.lfItalic; }
    void SetWatermarkItalic(int italic) { font_.lfItalic = (italic & 0xFF) != 0 ? 1 : 0; }
    const wchar_t* GetWatermarkFace() const { return font_.lfFaceName; }
    void SetWatermarkFace(const wchar_t* face);

    // Angle in degrees, counter-clockwise; stored in tenths from 0 to 3599.
    void SetWatermarkAngle(int degrees);
    int GetWatermarkAngle() const;
    int GetWatermarkAngleRaw() const { return font_.lfEscapement; }
    void SetWatermarkAngleRaw(int tenths);

    const wchar_t* GetWatermarkText() const { return text_; }
    void SetWatermarkText(const wchar_t* text);
    int WatermarkTextEquals(const wchar_t* text) const;

    WatermarkOwner* GetWatermarkOwner() const { return owner_; }
    // A watermark provided for every user of the machine: read only.
    bool IsMachineWide() const { return machineWide_; }
    void SetMachineWide(bool machineWide) { machineWide_ = machineWide; }

    // Where the last preview drawing put the text, in the preview's logical units.
    void SetDrawnPlace(POINT origin, SIZE extent, POINT centre);
    POINT GetDrawnOrigin() const { return drawnOrigin_; }
    SIZE GetDrawnExtent() const { return drawnExtent_; }
    POINT GetDrawnCentre() const { return drawnCentre_; }
    void SetDrawnOrigin(POINT origin) { drawnOrigin_ = origin; }

private:
    void LoadDefaultFace();

    POINT drawnOrigin_ = {};
    SIZE drawnExtent_ = {};
    POINT drawnCentre_ = {};
    uint8_t red_ = DefaultGrey;
    uint8_t green_ = DefaultGrey;
    uint8_t blue_ = DefaultGrey;
    LOGFONTW font_ = {};
    wchar_t text_[TextSize] = {};
    WatermarkOwner* owner_ = nullptr;
    bool machineWide_ = false;
};
