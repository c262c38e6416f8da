#pragma once
// Control, string, bitmap and cursor ids of the summary panel and its chooser. The sample
// driver's resource script includes this header.

// Panel controls: the link that opens the chooser, and per row a label, a value and an
// indicator (row n: first id + n).
#define SUMMARY_CHOOSER_LINK 1652
#define SUMMARY_FIRST_LABEL 1656
#define SUMMARY_FIRST_VALUE 1662
#define SUMMARY_FIRST_INDICATOR 1668

// Chooser (template 591 of the page's module).
#define SUMMARY_CHOOSER_TEMPLATE 591
#define SUMMARY_AVAILABLE_LIST 1712
#define SUMMARY_SHOWN_LIST 1746
#define SUMMARY_ADD_BUTTON 1497
#define SUMMARY_REMOVE_BUTTON 1498
#define SUMMARY_UP_BUTTON 1747
#define SUMMARY_DOWN_BUTTON 1748
#define SUMMARY_AVAILABLE_LABEL 1744
#define SUMMARY_SHOWN_LABEL 1745

// Strings: the chooser refuses a seventh row (caption: string 12).
#define SUMMARY_TOO_MANY_STRING 12183
#define SUMMARY_ERROR_CAPTION_STRING 12

// The hand over a label that can be clicked.
#define SUMMARY_HAND_CURSOR 114

// Arrow items of a scrolled option menu: down, up, down disabled, up disabled.
#define SUMMARY_ARROW_DOWN_BITMAP 810
#define SUMMARY_ARROW_UP_BITMAP 811
#define SUMMARY_ARROW_DOWN_OFF_BITMAP 812
#define SUMMARY_ARROW_UP_OFF_BITMAP 813
