#pragma once
// Resource ids of the sample driver's paper panel and the dialogs it opens (the tests name them
// too).

#define SAMPLE_PAPER_PANEL_TEMPLATE 160
#define SAMPLE_CUSTOM_SIZE_DIALOG 161
#define SAMPLE_PAGE_EXCEPTION_DIALOG 162
#define SAMPLE_MAIN_SETTINGS_DIALOG 163

