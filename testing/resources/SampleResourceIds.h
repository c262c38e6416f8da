#pragma once
// Resource ids of the sample driver's resource library (the tests name them too).

#define SAMPLE_PAGE_TEMPLATE 100
#define SAMPLE_PAPER_PAGE 101
#define SAMPLE_MAIN_PAGE_TEMPLATE 102
#define SAMPLE_COPIES_PANEL_TEMPLATE 103
// The main page's place of the copies panel.
#define SAMPLE_COPIES_PLACE 1530
#define SAMPLE_PAGE_ICON 200
// The tab icons of the other pages (the main page's is SAMPLE_PAGE_ICON).
#define SAMPLE_PAPER_PAGE_ICON 202
#define SAMPLE_LAYOUT_PAGE_ICON 203
#define SAMPLE_DEVICE_PAGE_ICON 204
#define SAMPLE_STATUS_PAGE_ICON 205
#define SAMPLE_MODES_PAGE_ICON 206
#define SAMPLE_ABOUT_PAGE_ICON 207
#define SAMPLE_INSTALLED_PAGE_ICON 208
#define SAMPLE_OPTIONS_PAGE_ICON 209
#define SAMPLE_OPTION_ICON 630
#define SAMPLE_STATUS_ICON_0 620
#define SAMPLE_STATUS_ICON_1 621
#define SAMPLE_STATUS_ICON_2 622
#define SAMPLE_BITMAP 300
#define SAMPLE_CURSOR 115
#define SAMPLE_PAGE_LABEL 1001
#define SAMPLE_CONFLICT_DIALOG 400
#define CONFLICT_FEATURE_A 1203
#define CONFLICT_FEATURE_B 1204
#define CONFLICT_PROPOSAL_TEXT 1207
#define CONFLICT_OPTION_A 1209
#define CONFLICT_OPTION_B 1210
#define CONFLICT_CHANGE_LIST 1711
#define SAMPLE_HOST_DIALOG 410
#define HOST_NAME_EDIT 1524
// The device pages: the device page, the status page, the network panel and the once notice.
#define SAMPLE_DEVICE_PAGE 440
#define SAMPLE_STATUS_PAGE 441
#define SAMPLE_NETWORK_PANEL 442
#define SAMPLE_ONCE_NOTICE 443
#define SAMPLE_DEVICE_OPTIONS_PANEL 444
// The layout page with its panels, the installable options page and its panel, the options page.
#define SAMPLE_LAYOUT_PAGE 160
#define SAMPLE_NUMBER_PANEL 161
#define SAMPLE_ORIENTATION_PANEL 162
#define SAMPLE_PAGES_PANEL 163
#define SAMPLE_PICTURE_PANEL 164
#define SAMPLE_NOTE_PANEL 165
#define SAMPLE_INSTALLED_PAGE 166
#define SAMPLE_INSTALLABLES_PANEL 167
#define SAMPLE_OPTIONS_PAGE 168
// The preset selector's dialogs and the main page's summary panel (its place on the page).
#define SAMPLE_PRESET_MANAGER_DIALOG 420
#define SAMPLE_PRESET_NAME_DIALOG 421
#define SAMPLE_SUMMARY_PANEL_TEMPLATE 104
#define SAMPLE_SUMMARY_PLACE 1531
// The font page (its substitution dialog is FONTSUBST_DIALOG of pages/FontPageIds.h).
#define SAMPLE_FONT_PAGE_TEMPLATE 385
#define SAMPLE_FONT_PAGE_ICON 386
// The schedule page, its date panel and the panel's calendar.
#define SAMPLE_DATE_PANEL_TEMPLATE 387
#define SAMPLE_CALENDAR_DIALOG 388
#define SAMPLE_SCHEDULE_PAGE 389
#define SAMPLE_SCHEDULE_PAGE_ICON 390
// The print-modes page: the page, its three panels and the two option dialogs.
#define SAMPLE_MODES_PAGE 490
#define SAMPLE_MODE_PANEL 491
#define SAMPLE_OPTION_A_DIALOG 492
#define SAMPLE_OPTION_B_DIALOG 493
#define SAMPLE_TOOL_PANEL 494
#define SAMPLE_COMPOSITE_PANEL 495
// 180 is the paper panel's template (PaperResourceIds.h).
#define SAMPLE_ABOUT_PAGE 184
// The watermark panel (a section of the main page), its edit dialog and the colour chooser's.
#define SAMPLE_WATERMARK_PANEL 460
#define SAMPLE_WATERMARK_EDIT_DIALOG 461
#define SAMPLE_COLOUR_CHOOSER 462
