#pragma once
// Fixed texts and numbers of the paper panel, the custom paper size dialog and the
// page-exception editor, each defined once.

#include <cstdint>

#include "model/ModelNames.h"

// Features of the paper panel.
inline constexpr wchar_t FrontCoverFeatureName[] = L"*FrontCover";
inline constexpr wchar_t BackCoverFeatureName[] = L"*BackCover";
// Both the description attribute and, by default, the feature it names.
inline constexpr wchar_t PaperExtraFeatureName[] = L"*PaperExtra";
// The source a cover gets when it is turned off.
// The host's own paper option among the paper sizes.

// Dialog keys.
inline constexpr wchar_t PaperPanelDialogKey[] = L"PaperPanelDialog";
inline constexpr wchar_t CustomSizeCodedKey[] = L"CustomSizeDialog";
inline constexpr wchar_t CustomSizeOtherKey[] = L"CustomSizeOtherDialog";
inline constexpr wchar_t CustomSizeIndexedKey[] = L"CustomSizeIndexedDialog";
inline constexpr wchar_t PageExceptionDialogKeyA[] = L"PageExceptionDialogA";
inline constexpr wchar_t PageExceptionDialogKeyB[] = L"PageExceptionDialogB";

// Fallbacks of the driver's strings.
inline constexpr wchar_t CoverRowFallbackText[] = L"Paper";
inline constexpr wchar_t CoverRowCoverFallbackText[] = L"Other pages";
inline constexpr wchar_t NoPageExceptionsFallbackText[] = L"No page exceptions";
inline constexpr wchar_t PagesLabelFallbackText[] = L"Pages";
inline constexpr wchar_t SummaryRecordGapText[] = L" ";
// Written to the debugger's output before every combo change of the panel.
inline constexpr wchar_t PaperDebugText[] = L"paper panel: combo change\n";

// Custom paper size: the host keeps its sizes in hundredths of a millimetre.
constexpr uint32_t CustomSizeUnitsPerInch = 2540;
constexpr uint32_t CustomSizeUnitsPerMillimetre = 100;
// The inch view shows two decimals: its up-down steps are hundredths of an inch.
constexpr uint32_t InchStepScale = 100;
// When string 78 says this, the defaults are shown in inches.
inline constexpr wchar_t InchUnitsResourceText[] = L"Letter";
inline constexpr wchar_t InchRangeFormat[] = L"(%ls - %ls in)";
inline constexpr wchar_t MillimetreRangeFormat[] = L"(%d - %d mm)";
constexpr int CustomSizeEditLimit = 5;
constexpr int CustomSizeNameLimit = 63;
constexpr int CustomSizeHelpTopic = 5017;
constexpr int CustomSizeMessageFlags = 0x10; // MB_ICONERROR
// Host coded numbers of the custom size.
constexpr wchar_t CustomWidthCode = L'C';
constexpr wchar_t CustomHeightCode = L'D';
constexpr wchar_t CustomWidthMinimumCode = L'9';
constexpr wchar_t CustomWidthMaximumCode = L';';
constexpr wchar_t CustomHeightMinimumCode = L':';
constexpr wchar_t CustomHeightMaximumCode = L'<';
constexpr wchar_t CustomDefaultWidthCode = L'=';
constexpr wchar_t CustomDefaultHeightCode = L'>';

// Page-exception editor.
// The paper form's on/off box is offered while feature B has the option of both names.
inline constexpr wchar_t OnOffEnableOptionAName[] = L"Manual";
inline constexpr wchar_t OnOffEnableOptionBName[] = L"Manual";
inline constexpr wchar_t OverlapMessageFallbackText[] = L"These pages already have settings of their own.";
inline constexpr wchar_t OverlapCaptionFallbackText[] = L"Page exceptions";
