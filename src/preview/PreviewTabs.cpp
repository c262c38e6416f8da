#include "preview/PreviewTabs.h"

namespace {

constexpr COLORREF TabCaptionColour = RGB(42, 63, 170);
constexpr int RaisedCaptionLift = 2;

enum class Pen { Black, Highlight, Shadow };

struct TabShape {
    int left, top, right, bottom;
    int strip; // h: the height of the lower strip
    int cut;   // d: the size of the cut corner
};

TabShape ShapeOf(const RECT& rect)
{
    TabShape shape = {rect.left, rect.top, rect.right, rect.bottom, 0, 0};
    shape.strip = rect.bottom * TabStripPercent / 100;
    shape.cut = (rect.bottom - shape.strip) / 2;
    return shape;
}

struct TabPens {
    HPEN shadow;
    HPEN highlight;
    HGDIOBJ original;
};

TabPens CreateTabPens(HDC dc)
{
    TabPens pens = {CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)),
                    CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)), nullptr};
    pens.original = SelectObject(dc, GetStockObject(BLACK_PEN));
    return pens;
}

void ReleaseTabPens(HDC dc, TabPens& pens)
{
    SelectObject(dc, pens.original);
    DeleteObject(pens.shadow);
    DeleteObject(pens.highlight);
}

void Line(HDC dc, const TabPens& pens, Pen pen, int x1, int y1, int x2, int y2)
{
    SelectObject(dc, pen == Pen::Black ? GetStockObject(BLACK_PEN) : pen == Pen::Highlight ? pens.highlight : pens.shadow);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void FillFace(HDC dc, const POINT* points, int count)
{
    HRGN region = CreatePolygonRgn(points, count, ALTERNATE);
    if (region == nullptr)
        return;
    FillRgn(dc, region, GetSysColorBrush(COLOR_BTNFACE));
    DeleteObject(region);
}

void Polyline3(HDC dc, POINT a, POINT b, POINT c)
{
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
    LineTo(dc, c.x, c.y);
}

void DrawCaption(HDC dc, const TabShape& s, bool raised, const wchar_t* caption, HFONT font)
{
    if (caption == nullptr || caption[0] == L'\0')
        return;
    RECT text = {s.left, s.top, s.right, s.bottom - s.strip - (raised ? RaisedCaptionLift : 0)};
    HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, TabCaptionColour);
    DrawTextW(dc, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
}

void FillBackground(HDC dc, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
}

} // namespace

void PaintLeftTab(HDC dc, const RECT& rect, bool raised, const wchar_t* caption, HFONT font)
{
    FillBackground(dc, rect);
    TabShape s = ShapeOf(rect);
    int l = s.left, t = s.top, r = s.right, b = s.bottom, h = s.strip, d = s.cut;
    const POINT face[] = {{l, t}, {l, b - h}, {r - d, b - h}, {r, t + d}, {r, t}, {l, t}};
    FillFace(dc, face, 6);
    Polyline3(dc, {l, b - h}, {r - d, b - h}, {r, t + d});
    TabPens pens = CreateTabPens(dc);
    if (raised) {
        Line(dc, pens, Pen::Highlight, l, t, l, b - h);
        Line(dc, pens, Pen::Shadow, r - d, b - h - 1, r + 1, t + d - 2);
    } else {
        Line(dc, pens, Pen::Black, r - d, t, l, t);
        Line(dc, pens, Pen::Black, r, t + d, r - d, t);
        Line(dc, pens, Pen::Highlight, r, t + d - 1, r - d, t - 1);
        Line(dc, pens, Pen::Shadow, r - d, b - h - 1, r, t + d - 1);
    }
    ReleaseTabPens(dc, pens);
    DrawCaption(dc, s, raised, caption, font);
}

void PaintRightTab(HDC dc, const RECT& rect, bool raised, const wchar_t* caption, HFONT font)
{
    FillBackground(dc, rect);
    TabShape s = ShapeOf(rect);
    int l = s.left, t = s.top, r = s.right, b = s.bottom, h = s.strip, d = s.cut;
    const POINT face[] = {{l, t}, {l, t + d}, {l + d, b - h}, {r - 2 * d, b - h}, {r, t}, {l, t}};
    FillFace(dc, face, 6);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, l, t + d, nullptr);
    LineTo(dc, l + d, b - h);
    LineTo(dc, r - 2 * d, b - h);
    LineTo(dc, r, t);
    TabPens pens = CreateTabPens(dc);
    Line(dc, pens, Pen::Shadow, r - 2 * d, b - h - 1, r, t - 1);
    if (raised) {
        Line(dc, pens, Pen::Highlight, l + d, b - h - 1, l - 1, t + d - 2);
    } else {
        Line(dc, pens, Pen::Black, r, t, l + d, t);
        Line(dc, pens, Pen::Black, l + d, t, l, t + d);
        Line(dc, pens, Pen::Highlight, l + d, b - h - 1, l, t + d - 1);
        Line(dc, pens, Pen::Shadow, l - 1, t + d, l + d, t - 1);
    }
    ReleaseTabPens(dc, pens);
    DrawCaption(dc, s, raised, caption, font);
}
