#pragma once
// The mode panel: three radio buttons choose how the panel's features are set (their defaults,
// the user's own settings, or the mode feature's special option with the rest at their
// defaults) and a button opens the option dialog of the detailed settings. The mode is page
// state 0 of the context, so it outlives the panel.

#include <windows.h>

#include "base/ResultCodes.h"

class PanelElement;

// The three modes.
enum ModeChoice : int { ModeDefaults = 0, ModeOwnSettings = 1, ModeSpecial = 2 };

INT_PTR CALLBACK ModePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Sets the mode: its page state, the mode feature's option and, for modes 0 and 2, the panel's
// features back at their defaults. A failure (after a message box) when the mode feature cannot
// be read; for mode 2 the refusal when its option cannot be selected (a conflict cancelled),
// with every setting as before the call; 0 otherwise, an unknown mode included (it is told in a
// message box).
Result ApplyModeChoice(PanelElement* panel, int mode);
// Every node of the panel back at its default, then engine number 16 cleared.
Result ResetModePanelFeatures(PanelElement* panel);
// flag 1: whether page state 0 is 1; flag 0: whether a node other than the mode feature is off
// its default.
int IsModePanelCustomised(PanelElement* panel, int flag);
