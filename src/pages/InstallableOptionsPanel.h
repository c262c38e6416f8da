#pragma once
// The installable options panel: the user says which optional hardware the printer has. Two
// list boxes hold the options that are not installed and those that are; two buttons move the
// selected entry across, which selects an option of its feature, and the lists are then built
// again from the features. The panel's node list holds the installable features, or the group
// that holds them.

#include <windows.h>

// Every entry's item data is a FeatureOptionPair (model/Feature.h): which option of which
// feature the entry stands for.

INT_PTR CALLBACK InstallableOptionsPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
