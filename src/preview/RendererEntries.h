#pragma once
// The entries of the driver's preview renderer library, found by these names. Create's answer
// names the instance in every later call; the answers of the others are not used.

#include <windows.h>

#include <cstdint>

class PrinterUiContext;

inline constexpr char RendererEntryCreate[] = "RendererCreate";
inline constexpr char RendererEntrySetMode[] = "RendererSetMode";
inline constexpr char RendererEntryPaint[] = "RendererPaint";
inline constexpr char RendererEntryDestroy[] = "RendererDestroy";
inline constexpr char RendererEntryLButtonDown[] = "RendererLButtonDown";
inline constexpr char RendererEntryRButtonDown[] = "RendererRButtonDown";
inline constexpr char RendererEntryCommand[] = "RendererCommand";
inline constexpr char RendererEntryDrawItem[] = "RendererDrawItem";
inline constexpr char RendererEntryMeasureItem[] = "RendererMeasureItem";

using RendererInstance = uint32_t;

using RendererCreateEntry = RendererInstance(WINAPI*)(HWND previewWindow, HINSTANCE library, PrinterUiContext* context);
using RendererSetModeEntry = int(WINAPI*)(RendererInstance instance, uint32_t modeWord);
using RendererPaintEntry = int(WINAPI*)(RendererInstance instance);
using RendererDestroyEntry = int(WINAPI*)(RendererInstance instance);
using RendererMouseEntry = int(WINAPI*)(RendererInstance instance, UINT message, WPARAM wParam, LPARAM lParam);
using RendererCommandEntry = int(WINAPI*)(RendererInstance instance, int commandId, HWND control, int code);
using RendererDrawItemEntry = int(WINAPI*)(RendererInstance instance, HWND window, DRAWITEMSTRUCT* item);
using RendererMeasureItemEntry = int(WINAPI*)(RendererInstance instance, HWND window, MEASUREITEMSTRUCT* item);

