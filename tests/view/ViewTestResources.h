#pragma once
// Resource ids of the view test program's own bitmaps.

// 6 x 4: row 0 and 1 are key, key, red, blue, key, red; row 2 red; row 3 blue.
#define KEYED_BITMAP 901
// 4 x 4, every pixel of the key colour.
#define ALL_KEY_BITMAP 902

// A panel template: two labels, a hot picture button and a label that keeps its colour.
#define TEST_PANEL 910
#define TEST_PANEL_LABEL 911
#define TEST_PANEL_PLAIN_LABEL 912
#define TEST_PANEL_HOT_BUTTON 913
#define TEST_PANEL_RADIO 10006
#define TEST_PANEL_COMBO 914
