#pragma once
// The one painter of owner-drawn option entries, shared by the combo boxes of sections and
// panels: the option's status icon, grey text for an option that an active constraint
// excludes, highlight colours and a focus rectangle for the selected entry. The entries' item
// data must be OptionItem pointers.

#include <windows.h>

#include <cstdint>

#include "base/ResultCodes.h"

class ViewContext;

// Status icon id of an option's flag bits (bit 0 first), or 0.
int StatusIconForFlags(uint32_t flags);
// The text colour of a selected entry whose option is excluded: the grey and the highlight
// colours averaged channel by channel, so no channel carries into the next.
COLORREF BlendExcludedOnHighlight(COLORREF gray, COLORREF highlight);
// Draws one entry of a WM_DRAWITEM; 1 when something was drawn, 0 for an item the painter
// does not draw (no entry, another control type, an action without drawing).
int DrawOptionComboItem(ViewContext* context, const DRAWITEMSTRUCT* item);
