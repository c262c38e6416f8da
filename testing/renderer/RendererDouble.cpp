// The sample driver's preview renderer: it takes over the preview control it is given, draws a
// thumbnail of the printed sheet from the preview word (orientation, two-sided, pages per sheet
// and their frames, punch holes, staples and folds) in the shape of the current paper size, and
// records every call it receives for the tests.

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <utility>
#include <vector>

#include "DoubleKit.h"
#include "RendererDouble.h"
#include "preview/PreviewModeWord.h"
#include "preview/RendererEntries.h"

namespace {

DoubleKit& Kit()
{
    static DoubleKit kit;
    return kit;
}

struct Renderer {
    RendererInstance id = 0;
    HWND window = nullptr;
    WNDPROC previous = nullptr;
    uint32_t word = 0;
};

std::vector<Renderer>& Renderers()
{
    static std::vector<Renderer> renderers;
    return renderers;
}

RendererInstance NextId = 1;

void ResetDouble() {}

Renderer* FindRenderer(RendererInstance id)
{
    for (Renderer& renderer : Renderers()) {
        if (renderer.id == id) return &renderer;
    }
    return nullptr;
}

Renderer* FindRendererOf(HWND window)
{
    for (Renderer& renderer : Renderers()) {
        if (renderer.window == window) return &renderer;
    }
    return nullptr;
}

// --- The paper ---------------------------------------------------------------------------------

// Hundredths of an inch; the host keeps the paper size as the index of its option.
struct Paper {
    int width;
    int height;
};
constexpr Paper PaperSizes[] = {{850, 1100}, {827, 1169}, {583, 827}};
constexpr wchar_t PaperFeature[] = L"*PageSize";
using HostGetValueFunction = BOOL(WINAPI*)(const wchar_t* name, int32_t* current, int32_t* defaultValue);

// The paper the host holds now: the sample host program keeps it (any other host gives Letter).
Paper CurrentPaper()
{
    auto get = reinterpret_cast<HostGetValueFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), "HostDoubleGetValue")));
    int32_t current = 0, fallback = 0;
    if (get != nullptr && get(PaperFeature, &current, &fallback) && current >= 0 &&
        current < static_cast<int32_t>(sizeof PaperSizes / sizeof PaperSizes[0]))
        return PaperSizes[current];
    return PaperSizes[0];
}

// --- Drawing -----------------------------------------------------------------------------------

constexpr COLORREF DeskColour = RendererDeskColour;
constexpr COLORREF SheetColour = RendererSheetColour;
constexpr COLORREF BackSheetColour = RendererBackSheetColour;
constexpr COLORREF InkColour = RGB(40, 40, 40);
constexpr COLORREF TextLineColour = RGB(150, 160, 175);
constexpr COLORREF FrameColour = RGB(60, 90, 170);
constexpr COLORREF HoleColour = RGB(30, 30, 30);
constexpr COLORREF StapleColour = RGB(120, 120, 130);
constexpr COLORREF FoldColour = RGB(200, 60, 60);
constexpr int Margin = 8;
constexpr int BackOffset = 5;

using namespace PreviewWord;

void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT rect = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameBox(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width, int style = PS_SOLID)
{
    HPEN pen = CreatePen(style, width, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Dot(HDC dc, int x, int y, int radius, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, x - radius, y - radius, x + radius + 1, y + radius + 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

// The sheet's place in the client area: the paper's shape, turned for landscape.
RECT SheetRect(const RECT& client, uint32_t word, bool twoSided)
{
    Paper paper = CurrentPaper();
    int width = paper.width, height = paper.height;
    if ((word & OrientationLowBit) != 0) std::swap(width, height);
    int room = twoSided ? BackOffset : 0;
    int availableX = client.right - client.left - 2 * Margin - room;
    int availableY = client.bottom - client.top - 2 * Margin - room;
    if (availableX < 4 || availableY < 4) return {0, 0, 0, 0};
    int sheetW = availableX, sheetH = availableX * height / width;
    if (sheetH > availableY) {
        sheetH = availableY;
        sheetW = availableY * width / height;
    }
    int left = client.left + (client.right - client.left - sheetW - room) / 2;
    int top = client.top + (client.bottom - client.top - sheetH - room) / 2;
    return {left, top, left + sheetW, top + sheetH};
}

struct Grid {
    int columns;
    int rows;
};

Grid GridOf(uint32_t word, const RECT& sheet)
{
    static constexpr Grid Portrait[] = {{1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {4, 4}};
    int code = static_cast<int>((word & PagesMask) >> PagesShift);
    if (code < 1 || code > 6) code = 1;
    Grid grid = Portrait[code];
    // The pages lie across a sheet that is wider than high.
    if (sheet.right - sheet.left > sheet.bottom - sheet.top) std::swap(grid.columns, grid.rows);
    return grid;
}

void DrawPages(HDC dc, const RECT& sheet, uint32_t word)
{
    Grid grid = GridOf(word, sheet);
    int cellW = (sheet.right - sheet.left) / grid.columns;
    int cellH = (sheet.bottom - sheet.top) / grid.rows;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            RECT cell = {sheet.left + column * cellW + 2, sheet.top + row * cellH + 2,
                         sheet.left + (column + 1) * cellW - 2, sheet.top + (row + 1) * cellH - 2};
            if ((word & FrameBit) != 0 && grid.columns * grid.rows > 1) FrameBox(dc, cell, FrameColour);
            // Lines of text on each page, a heading first.
            int lineGap = (cell.bottom - cell.top) / 8 > 3 ? (cell.bottom - cell.top) / 8 : 3;
            for (int y = cell.top + lineGap, n = 0; y < cell.bottom - 2; y += lineGap, ++n) {
                int right = n == 0 ? cell.left + (cell.right - cell.left) / 2 : cell.right - 3;
                DrawLine(dc, cell.left + 3, y, right, y, n == 0 ? InkColour : TextLineColour, 1);
            }
        }
    }
}

void DrawHoles(HDC dc, const RECT& sheet, uint32_t word)
{
    int code = static_cast<int>((word & PunchMask) >> PunchShift);
    int variant = static_cast<int>((word & PunchVariantMask) >> PunchVariantShift);
    if (code == 0) return;
    int holes = 2 + variant;
    int w = sheet.right - sheet.left, h = sheet.bottom - sheet.top;
    for (int i = 0; i < holes; ++i) {
        int alongY = sheet.top + h * (i + 1) / (holes + 1);
        int alongX = sheet.left + w * (i + 1) / (holes + 1);
        switch (code) {
        case 5: Dot(dc, sheet.left + 4, alongY, 2, HoleColour); break;
        case 13: case 16: Dot(dc, sheet.right - 5, alongY, 2, HoleColour); break;
        case 6: Dot(dc, alongX, sheet.top + 4, 2, HoleColour); break;
        case 10: Dot(dc, alongX, sheet.bottom - 5, 2, HoleColour); break;
        default: Dot(dc, alongX, sheet.top + h / 2, 2, HoleColour); break;
        }
    }
}

void DrawStaples(HDC dc, const RECT& sheet, uint32_t word)
{
    int code = static_cast<int>((word & StapleMask) >> StapleShift);
    if (code == 0) return;
    int place = (code >> 3) & 3;
    int count = (code & 7) > 1 ? (code & 7) - 1 : 1;
    int h = sheet.bottom - sheet.top;
    if (code >= 32) {
        // Saddle stitches along the middle of the sheet.
        int x = (sheet.left + sheet.right) / 2;
        for (int i = 0; i < count + 1; ++i) {
            int y = sheet.top + h * (i + 1) / (count + 2);
            DrawLine(dc, x, y - 3, x, y + 3, StapleColour, 2);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        int step = 7 * i;
        switch (place) {
        case 1: DrawLine(dc, sheet.left + 3, sheet.top + 8 + step, sheet.left + 8, sheet.top + 3 + step, StapleColour, 2); break;
        case 2: DrawLine(dc, sheet.right - 9, sheet.top + 3 + step, sheet.right - 4, sheet.top + 8 + step, StapleColour, 2); break;
        default: DrawLine(dc, sheet.left + 4, sheet.top + h / 3 + step, sheet.left + 4, sheet.top + h / 3 + step + 5, StapleColour, 2); break;
        }
    }
}

void DrawFolds(HDC dc, const RECT& sheet, uint32_t word)
{
    int code = static_cast<int>((word & FoldMask) >> FoldShift);
    if (code == 0) return;
    int w = sheet.right - sheet.left;
    auto fold = [&](int x) { DrawLine(dc, x, sheet.top + 1, x, sheet.bottom - 1, FoldColour, 1, PS_DOT); };
    if (code == 1) {
        fold(sheet.left + w / 2);
    } else {
        fold(sheet.left + w / 3);
        fold(sheet.left + 2 * w / 3);
    }
}

// Two-sided: a second sheet behind, and a mark on the edge the sheet turns over.
void DrawBackSheet(HDC dc, const RECT& sheet, uint32_t word)
{
    FillBox(dc, sheet.left + BackOffset, sheet.top + BackOffset, sheet.right + BackOffset, sheet.bottom + BackOffset,
            BackSheetColour);
}

void DrawTurnMark(HDC dc, const RECT& sheet, uint32_t word)
{
    bool alongTop = (word & TurnBit) != 0;
    int midX = (sheet.left + sheet.right) / 2, midY = (sheet.top + sheet.bottom) / 2;
    if (alongTop)
        DrawLine(dc, midX - 6, sheet.top - 3, midX + 6, sheet.top - 3, FrameColour, 2);
    else
        DrawLine(dc, sheet.left - 3, midY - 6, sheet.left - 3, midY + 6, FrameColour, 2);
}

void DrawSheet(HDC dc, const RECT& client, uint32_t word)
{
    FillBox(dc, client.left, client.top, client.right, client.bottom, DeskColour);
    bool twoSided = (word & SidesBit) != 0;
    RECT sheet = SheetRect(client, word, twoSided);
    if (sheet.right <= sheet.left) return;
    if (twoSided) DrawBackSheet(dc, sheet, word);
    FillBox(dc, sheet.left, sheet.top, sheet.right, sheet.bottom, SheetColour);
    FrameBox(dc, sheet, InkColour);
    DrawPages(dc, sheet, word);
    DrawHoles(dc, sheet, word);
    DrawStaples(dc, sheet, word);
    DrawFolds(dc, sheet, word);
    if (twoSided) DrawTurnMark(dc, sheet, word);
}

// Drawn off screen first, so that a change does not flicker.
void PaintBuffered(HDC dc, const RECT& client, uint32_t word)
{
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DrawSheet(memory, client, word);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

LRESULT CALLBACK PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Renderer* renderer = FindRendererOf(window);
    if (renderer == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        PaintBuffered(dc, client, renderer->word);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(window, &client);
        DrawSheet(reinterpret_cast<HDC>(wParam), client, renderer->word);
        return 0;
    }
    default:
        return CallWindowProcW(renderer->previous, window, message, wParam, lParam);
    }
}

} // namespace

#include "DoubleControl.inc"

extern "C" {

__declspec(dllexport) RendererInstance WINAPI RendererCreate(HWND previewWindow, HINSTANCE library, PrinterUiContext* context)
{
    Kit().Record(L"RendererCreate(%d,%ls,%ls)", previewWindow != nullptr ? GetDlgCtrlID(previewWindow) : 0,
                 library != nullptr ? L"library" : L"none", context != nullptr ? L"context" : L"none");
    if (Kit().HasAnswer("RendererCreate", nullptr, nullptr)) {
        return static_cast<RendererInstance>(Kit().Answer("RendererCreate", nullptr, nullptr, 0));
    }
    Renderer renderer;
    renderer.id = NextId++;
    renderer.window = previewWindow;
    if (previewWindow != nullptr && FindRendererOf(previewWindow) == nullptr) {
        renderer.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(previewWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviewWindowProc)));
    } else {
        renderer.window = nullptr;
    }
    Renderers().push_back(renderer);
    return renderer.id;
}

__declspec(dllexport) int WINAPI RendererSetMode(RendererInstance instance, uint32_t word)
{
    Kit().Record(L"RendererSetMode(%u,0x%08X)", instance, word);
    // The page redraws the preview after each word and asks for the paint.
    if (Renderer* renderer = FindRenderer(instance)) renderer->word = word;
    return 0;
}

__declspec(dllexport) int WINAPI RendererPaint(RendererInstance instance)
{
    Kit().Record(L"RendererPaint(%u)", instance);
    if (Renderer* renderer = FindRenderer(instance); renderer != nullptr && renderer->window != nullptr)
        InvalidateRect(renderer->window, nullptr, FALSE);
    return 0;
}

__declspec(dllexport) int WINAPI RendererDestroy(RendererInstance instance)
{
    Kit().Record(L"RendererDestroy(%u)", instance);
    auto& renderers = Renderers();
    for (auto at = renderers.begin(); at != renderers.end(); ++at) {
        if (at->id != instance) continue;
        if (at->window != nullptr && IsWindow(at->window))
            SetWindowLongPtrW(at->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(at->previous));
        renderers.erase(at);
        break;
    }
    return 0;
}

__declspec(dllexport) int WINAPI RendererLButtonDown(RendererInstance instance, UINT message, WPARAM wParam, LPARAM lParam)
{
    Kit().Record(L"RendererLButtonDown(%u,0x%04X,%d,%d)", instance, message, static_cast<int>(LOWORD(lParam)),
                 static_cast<int>(HIWORD(lParam)));
    return 0;
}

__declspec(dllexport) int WINAPI RendererRButtonDown(RendererInstance instance, UINT message, WPARAM wParam, LPARAM lParam)
{
    Kit().Record(L"RendererRButtonDown(%u,0x%04X,%d,%d)", instance, message, static_cast<int>(LOWORD(lParam)),
                 static_cast<int>(HIWORD(lParam)));
    return 0;
}

__declspec(dllexport) int WINAPI RendererCommand(RendererInstance instance, int commandId, HWND control, int code)
{
    Kit().Record(L"RendererCommand(%u,%d,%d)", instance, commandId, code);
    return 0;
}

__declspec(dllexport) int WINAPI RendererDrawItem(RendererInstance instance, HWND window, DRAWITEMSTRUCT* item)
{
    Kit().Record(L"RendererDrawItem(%u,%u)", instance, item != nullptr ? item->itemID : 0u);
    return 0;
}

__declspec(dllexport) int WINAPI RendererMeasureItem(RendererInstance instance, HWND window, MEASUREITEMSTRUCT* item)
{
    Kit().Record(L"RendererMeasureItem(%u,%u)", instance, item != nullptr ? item->itemID : 0u);
    return 0;
}

} // extern "C"
