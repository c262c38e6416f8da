#pragma once
// Fixed texts of the main settings dialog: its features and their options, the model
// variants, the dialog keys and the fallbacks of its captions.

#include <windows.h>

#include "model/ModelNames.h"

// Features of the paper path (found among the opening panel's features).
inline constexpr wchar_t MainCheckFeatureName[] = L"*Separator";
inline constexpr wchar_t MainRadioFeatureName[] = L"*OutputFace";

// Options.
inline constexpr wchar_t CheckedOptionName[] = L"True";
inline constexpr wchar_t UncheckedOptionName[] = L"False";
inline constexpr wchar_t MainPairOption1Name[] = L"LongEdge";
inline constexpr wchar_t MainPairOption2Name[] = L"ShortEdge";
inline constexpr wchar_t MainTripleOptionAName[] = L"Straight";
inline constexpr wchar_t MainTripleOptionBName[] = L"Reverse";
inline constexpr wchar_t MainTripleOptionB2Name[] = L"ReverseFlip";
inline constexpr wchar_t MainTripleOptionCName[] = L"Auto";
inline constexpr wchar_t MainTripleOptionC2Name[] = L"AutoSort";
inline constexpr wchar_t MainTripleOptionC3Name[] = L"AutoStack";
inline constexpr wchar_t MainRadioOption1Name[] = L"FaceDown";
inline constexpr wchar_t MainRadioOption2Name[] = L"FaceUp";
// The source whose choice opens the second sub-dialog.
inline constexpr wchar_t MainListACustomValue[] = L"Envelope";
inline constexpr wchar_t MainListACustomOptionName[] = L"Envelope";
inline constexpr wchar_t MainListBOffOptionName[] = L"Transparency";

// The description attribute that names the model variant.
inline constexpr wchar_t ModelVariantAValue[] = L"A";
inline constexpr wchar_t ModelVariantBValue[] = L"B";
inline constexpr wchar_t ModelVariantCValue[] = L"C";
inline constexpr wchar_t ModelVariantDValue[] = L"D";
inline constexpr wchar_t ModelVariantEValue[] = L"E";

// Sub-dialogs the two buttons open.
inline constexpr wchar_t MainSettingsKeyA[] = L"MainSettingsDialogA";
inline constexpr wchar_t MainSettingsKeyB[] = L"MainSettingsDialogB";

// Captions.
inline constexpr wchar_t FallbackFaceName[] = L"Arial";
inline constexpr wchar_t MainCaptionAFallbackText[] = L"Finishing";
inline constexpr wchar_t MainCaptionBFallbackText[] = L"Source";
inline constexpr wchar_t MainCaptionDFallbackText[] = L"Inserter";
inline constexpr wchar_t DimensionLabelFallbackText[] = L"Feed";
inline constexpr wchar_t DimensionLabelBFallbackText[] = L"Bypass";

// The engine's ids of the device choices.
constexpr int EngineDeviceModeNumberId = 16;
constexpr int MainSettingsHelpTopic = 431;
constexpr COLORREF DiagramActiveColour = RGB(0, 0, 160);
constexpr COLORREF DiagramInactiveColour = RGB(120, 120, 120);
constexpr COLORREF DiagramBitmapKey = RGB(255, 0, 255);
