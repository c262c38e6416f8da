#pragma once
// The about page: a page without settings that paints the model's picture over the whole page
// and, over it, the model's names, the driver's version and files and the driver's notices,
// each into the rectangle of a hidden placeholder of the template.

#include <windows.h>

#include <cstddef>

class PropertyPageElement;

// One text of the page and the placeholder it goes into.
struct AboutText {
    int placeholderId;
    wchar_t text[512];
};

constexpr int AboutTextCount = 8;

// The texts the page shows, in drawing order; answers how many were made (a text the page does
// not show is left out).
int BuildAboutTexts(PropertyPageElement* element, AboutText* texts, int capacity);
// The product version of the driver's configuration file as "a.b.c.d"; empty without one.
void FormatProductVersion(const wchar_t* configPath, wchar_t* buffer, size_t bufferSize);
// The picture's resource id for the model (0: none).
int ChooseAboutBitmap(PropertyPageElement* element);
// Paints the page's picture and texts into the DC, the page's client area being client.
void PaintAboutPage(PropertyPageElement* element, HWND page, HDC dc, const RECT* client);

INT_PTR CALLBACK AboutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
