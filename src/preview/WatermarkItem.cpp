/*
 * Builds a watermark with defaults taken from its owner, and converts, compares and copies its
 * content. The constructor calls back into the owner for the colour switch, the mode and the face
 * string, so the owner must be able to answer before it makes a watermark. Comparing and copying
 * cover text, font and colour, and leave out the id, the owner, the machine-wide flag and the
 * drawn place. The angle is kept inside the font, so it travels with it.
 */
#include "preview/WatermarkItem.h"

#include <cstddef>
#include <cwchar>
#include <iterator>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "preview/WatermarkIds.h"
#include "preview/WatermarkOwner.h"
#include "preview/WatermarkTexts.h"

namespace {

constexpr int TenthsPerDegree = 10;
constexpr int FullTurnTenths = 3600;
constexpr int PercentScale = 100;
constexpr int FullLevel = 255;
// The font fields before the face name take part in the equality test byte for byte.
constexpr size_t FontFieldsBeforeFace = offsetof(LOGFONTW, lfFaceName);

} // namespace

WatermarkItem::WatermarkItem(int32_t id, WatermarkOwner* owner) : OptionItem(id), owner_(owner)
{
    CHECK_ARG(owner != nullptr);
    // With the switch off, the levels keep the DefaultGrey they were initialised with.
    if (owner_ != nullptr && owner_->IsWatermarkSwitchOn() != 0)
        red_ = green_ = blue_ = DefaultColourLevel;
    font_.lfHeight = DefaultHeight;
    font_.lfWeight = DefaultWeight;
    font_.lfCharSet = DEFAULT_CHARSET;
    LoadDefaultFace();
}

WatermarkItem::~WatermarkItem() = default;

void WatermarkItem::LoadDefaultFace()
{
    wchar_t face[64] = {};
    if (owner_ != nullptr) {
        int id = owner_->GetWatermarkMode() == 1 ? WATERMARK_FACE_SHORT_STRING : WATERMARK_FACE_STRING;
        (void)owner_->LoadPageString(id, face, std::size(face));
    }
    // The buffer is still empty when there is no owner or no string, and the fallback name then
    // keeps the font from having no face.
    SetWatermarkFace(face[0] != L'\0' ? face : WatermarkFallbackFaceName);
}

void WatermarkItem::SetWatermarkColour(COLORREF colour)
{
    red_ = GetRValue(colour);
    green_ = GetGValue(colour);
    blue_ = GetBValue(colour);
}

void WatermarkItem::MakeWatermarkGrey()
{
    if (red_ == green_ && green_ == blue_) return;
    // The mean is rounded down: (200, 100, 1) gives 301 / 3 = 100. The sum is an int, so it does
    // not wrap at 255.
    red_ = green_ = blue_ = static_cast<uint8_t>((red_ + green_ + blue_) / 3);
}

void WatermarkItem::SetWatermarkGreyPercent(int percent)
{
    // The percentage counts darkness: 0 gives 255 (white), 100 gives 0 (black), and 25 gives 255 -
    // 63 = 192.
    int level = FullLevel - (percent & 0xFF) * FullLevel / PercentScale;
    red_ = green_ = blue_ = static_cast<uint8_t>(level);
}

void WatermarkItem::SetWatermarkFont(const LOGFONTW& font)
{
    font_ = font;
    // The caller's face name may fill the whole array without a terminator.
    font_.lfFaceName[FaceSize - 1] = L'\0';
}

void WatermarkItem::SetWatermarkFace(const wchar_t* face)
{
    if (!CHECK_ARG(face != nullptr)) return;
    CopyText(font_.lfFaceName, FaceSize, face);
}

void WatermarkItem::SetWatermarkAngle(int degrees)
{
    int tenths = degrees * TenthsPerDegree;
    // -30 degrees is -300 tenths and is stored as 3300; 45 degrees stays 450.
    if (tenths < 0) tenths += FullTurnTenths;
    SetWatermarkAngleRaw(tenths);
}

// Tenths below the lowest angle's place on the turn (2700) are counter-clockwise angles; the
// rest are clockwise ones stored as their complement.
int WatermarkItem::GetWatermarkAngle() const
{
    int tenths = font_.lfEscapement;
    // With a lowest angle of -90 the border is 2700: 450 reads back as 45, and 3300 as (3300 -
    // 3600) / 10 = -30.
    if (tenths < MinAngle() * TenthsPerDegree + FullTurnTenths) return tenths / TenthsPerDegree;
    return (tenths - FullTurnTenths) / TenthsPerDegree;
}

void WatermarkItem::SetWatermarkAngleRaw(int tenths)
{
    // GDI expects both fields to be equal in its compatible graphics mode, so they are set
    // together.
    font_.lfEscapement = tenths;
    font_.lfOrientation = tenths;
}

void WatermarkItem::SetWatermarkText(const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr)) return;
    CopyText(text_, TextSize, text);
}

int WatermarkItem::WatermarkTextEquals(const wchar_t* text) const
{
    return text != nullptr && TextEquals(text_, text) ? 1 : 0;
}

void WatermarkItem::SetDrawnPlace(POINT origin, SIZE extent, POINT centre)
{
    drawnOrigin_ = origin;
    drawnExtent_ = extent;
    drawnCentre_ = centre;
}

int WatermarkItem::WatermarkIsEqual(const WatermarkItem* other) const
{
    if (!CHECK_ARG(other != nullptr)) return 0;
    return TextEquals(text_, other->text_) && memcmp(&font_, &other->font_, FontFieldsBeforeFace) == 0 &&
                   TextEqualsNoCase(font_.lfFaceName, other->font_.lfFaceName) &&
                   GetWatermarkColour() == other->GetWatermarkColour()
               ? 1
               : 0;
}

void WatermarkItem::WatermarkCopyFrom(const WatermarkItem* other)
{
    if (!CHECK_ARG(other != nullptr) || other == this) return;
    red_ = other->red_;
    green_ = other->green_;
    blue_ = other->blue_;
    CopyText(text_, TextSize, other->text_);
    SetWatermarkFont(other->font_);
}
