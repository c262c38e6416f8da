#pragma once
// Fixed texts and numbers of the main page, each defined once.

#include <windows.h>

#include "model/RegistryNames.h"

// The hint that follows the cursor over the button that saves a preset.
inline constexpr wchar_t SaveButtonHintText[] = L"Save the current settings as a preset";
// Each entry of the stored section order; the store keeps only the values (the names of the
// sub-groups), so the item name is the one its reader gives back.
inline constexpr const wchar_t* SectionOrderItemName = ValueItemName;
// The help topic of the page.
inline constexpr int MainPageHelpTopic = 101;
// The driver's page bitmaps are keyed on pure green.
inline constexpr COLORREF MainPageBitmapKeyColour = RGB(0, 255, 0);
// A description attribute of this name and value (any case) leaves out the resource library's
// page bitmap; the customisation library's own one is still drawn.
inline constexpr wchar_t PageBitmapAttributeName[] = L"PageBitmap";
inline constexpr wchar_t PageBitmapAttributeValue[] = L"None";
