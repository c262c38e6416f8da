#pragma once
// Resource ids of the sample driver's paper panel and the dialogs it opens (the tests name them
// too).

#define SAMPLE_PAPER_PANEL_TEMPLATE 180
#define SAMPLE_CUSTOM_SIZE_DIALOG 181
#define SAMPLE_PAGE_EXCEPTION_DIALOG 182
#define SAMPLE_MAIN_SETTINGS_DIALOG 183


#ifndef RC_INVOKED
#include "model/ModelNames.h"
#include "model/PageExceptionTexts.h"
#include "pages/MainSettingsTexts.h"
#include "pages/PaperTexts.h"

// The features of the sample's paper panel: the resource library gives each the panel's
// template on the paper page, so they join the one panel.
inline constexpr const wchar_t* SamplePaperPanelFeatures[] = {
    PaperSizeFeatureName,        PaperPageFeatureAName,      PaperMediaFeatureName,    FrontCoverFeatureName,
    FrontCoverSourceFeatureName, FrontCoverMediaFeatureName, BackCoverFeatureName,     BackCoverSourceFeatureName,
    BackCoverMediaFeatureName,   PageExceptionFeatureName,   PaperExtraFeatureName,
    // The paper path of the main settings dialog the panel opens.
    MainListAFeatureName,        MainListBFeatureName,       MainListCFeatureName,
    MainListDFeatureName,        MainSwitchAFeatureName,     MainSwitchBFeatureName,   MainSwitchCFeatureName,
    MainPairFeatureName,         MainTripleFeatureName,      MainCheckFeatureName,     MainRadioFeatureName,
    MainListDSwapFeatureName,
};
#endif
