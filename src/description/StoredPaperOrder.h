#pragma once
// The user's order of the paper sizes, kept in the user's driver key as option labels joined by
// StoredOrderSeparatorText:
//
//   A4$Letter$Custom size
//
// Applied to the paper-size feature, the labels get the values 0, 1, 2 in text order, a label
// that no option has gets a new option, and every option the text does not name is dropped.

#include <windows.h>

#include <string>

#include "base/ResultCodes.h"

class Feature;

// Reads the stored text with its real size (capped at StoredOrderMaxChars), always terminated.
// Fails when no order is stored: the length value missing or 0, the text missing, empty, not a
// text or too long.
Result ReadStoredPaperOrder(HKEY key, std::wstring* text);

// Gives the options of the paper-size feature the order of the text (see above).
Result ApplyStoredPaperOrder(Feature* paperSize, const wchar_t* text);

// The option name for a custom size of that label: the label itself, or CustomSizeStemText for
// an empty label or one of the custom-size labels.
const wchar_t* CustomSizeOptionNameFor(const wchar_t* label);
