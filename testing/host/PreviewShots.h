#pragma once
// Pictures of the main page's preview area for the demo: the printer picture with the label of
// a hot spot under the cursor, the page preview, and the page preview for settings the host
// holds (landscape, two pages a sheet, two-sided, stapled), each opened as a user opens it.

#include <windows.h>

struct HostPageRecord;

// The main page's two views, pictured into FOLDER\PREFIX-printer.bmp and FOLDER\PREFIX-preview.bmp.
void PicturePreviewViews(HWND sheet, HWND page, const wchar_t* folder, const wchar_t* prefix);
// The host's settings for the second preview picture; the next query reads them.
void HoldLandscapeSettings();
// The pages of that query shown, the main page's preview pictured into FOLDER\PREFIX-preview-landscape.bmp.
void PictureLandscapePreview(const HostPageRecord* records, int count, const wchar_t* folder, const wchar_t* prefix);
