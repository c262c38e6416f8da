#pragma once
// Fixed texts and numbers of the mode panel, the option dialogs, the option-tool panel and the
// composite-value panel, each defined once.

#include <windows.h>

#include <cstddef>

inline constexpr wchar_t ModeMissingText[] = L"The print mode of this printer cannot be read.";
inline constexpr wchar_t ModeMissingCaption[] = L"Print mode";
inline constexpr wchar_t ModeInvalidText[] = L"This print mode does not exist.";
inline constexpr wchar_t ModeInvalidCaption[] = L"Print mode";
// The page state of the context that keeps the mode.
inline constexpr int ModePageStateIndex = 0;
// The engine number the mode panel clears when it returns its features to their defaults.
inline constexpr int ModeResetEngineNumberId = 16;
// The mode panel's bitmaps are keyed on pure green.
inline constexpr COLORREF ModeBitmapKeyColour = RGB(0, 255, 0);
// How much lower the panel and its group box are in the reduced layout.
inline constexpr int ModeReducedLayoutHeight = 30;

// The tool library's key path argument (bytes, two of them zero at least) and the buffer the
// path is copied to before it is converted.
inline constexpr size_t ToolKeyPathBytes = 260;
inline constexpr size_t ToolKeyPathBufferBytes = 2048;
inline constexpr size_t ToolLibraryPathSize = 260;

// The composite value: its engine text key, the most of a text, the entries of its lists and
// the limits of its number.
inline constexpr int CompositeValueTextKey = 0;
inline constexpr size_t CompositeValueTextSize = 64;
inline constexpr size_t CompositeListTextSize = 512;
inline constexpr int CompositeNumberMinimum = 0;
inline constexpr int CompositeNumberMaximum = 5;
inline constexpr int CompositeNumberEditLimit = 2;
