#pragma once
// Pictures of the dialogs that open from the sample's pages, for the demo: each is opened as a
// user opens it (its button clicked), pictured from inside its own message loop and closed
// with Cancel, so that a newcomer sees every dialog of the sheet without a display.

#include <windows.h>

// Opens, pictures and closes every dialog of the table that opens from the page of this title.
// The pictures go to FOLDER\PREFIX-NAME.bmp, PREFIX being the page picture's own name.
void PictureDialogsOfPage(HWND page, const wchar_t* pageTitle, const wchar_t* folder, const wchar_t* prefix);
