#pragma once
// Control, dialog and string ids of the font page and the font substitution dialog. The sample
// driver's resource script includes this header, so the templates and the page cannot drift apart.

// Font page: the four choices of the font choice feature (values 0 to 3), the two of the font
// switch (0 and 1), the defaults button, the button that opens the substitution dialog, a label.
#define FONTPAGE_CHOICE0_RADIO 1082
#define FONTPAGE_CHOICE1_RADIO 1057
#define FONTPAGE_CHOICE2_RADIO 1055
#define FONTPAGE_CHOICE3_RADIO 1053
#define FONTPAGE_SWITCH0_RADIO 1064
#define FONTPAGE_SWITCH1_RADIO 1067
#define FONTPAGE_DEFAULTS_BUTTON 600
#define FONTPAGE_SUBSTITUTION_BUTTON 1051
#define FONTPAGE_LABEL 1176

// The substitution dialog, a template of the page's own module.
#define FONTSUBST_DIALOG 384
#define FONTSUBST_FONT_SAMPLE 50000
#define FONTSUBST_DEVICE_SAMPLE 50001
#define FONTSUBST_DEVICE_COMBO 50003
#define FONTSUBST_LIST 50004
#define FONTSUBST_FONT_NAME 50005
#define FONTSUBST_RESET_BUTTON 600
#define FONTSUBST_HELP_BUTTON 1547

// Strings of the page's module: the entry for no substitute, the reset question and its caption.
#define FONTSUBST_NONE_STRING 11
#define FONTSUBST_RESET_TEXT_STRING 9505
#define FONTSUBST_RESET_CAPTION_STRING 9506
