#pragma once
// Control and bitmap ids of the preview area of the main page. The main page's ids and the
// sample driver's resource script take them from here.

// The two views as bitmap buttons, the renderer's window and the two views as tab headers.
#define PREVIEW_PICTURE_BUTTON 1504
#define PREVIEW_PREVIEW_BUTTON 1505
#define PREVIEW_RENDERER_WINDOW 1506
#define PREVIEW_PICTURE_TAB 1507
#define PREVIEW_PREVIEW_TAB 1508

// Bitmaps of the page's module: each button down (or its view shown) and up.
#define PREVIEW_BUTTON_DOWN_BITMAP 405
#define PREVIEW_BUTTON_UP_BITMAP 406
#define PICTURE_BUTTON_DOWN_BITMAP 407
#define PICTURE_BUTTON_UP_BITMAP 408

// The hand cursor over a hot spot of the printer picture (resource library).
#define PICTURE_HAND_CURSOR 114
