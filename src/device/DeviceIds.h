#pragma once
// Control, bitmap and string ids of the once notice, the network panel, the status page and the
// device page. The sample driver's resource script includes this header, so the templates and
// the procedures cannot drift apart.

// Once notice.
#define ONCE_NOTICE_TEXT 1721
#define ONCE_NOTICE_CHECK 1722

// Network panel.
#define NETWORK_EXTRAS_CHECK 1680
#define NETWORK_EXTRA_FIRST 1681
#define NETWORK_EXTRA_SECOND 1682
#define NETWORK_HOST_LABEL 1696
#define NETWORK_ENABLED_CHECK 1697
#define NETWORK_HOST_EDIT 1698
#define NETWORK_OPTION_CHECK 1699
#define NETWORK_TEST_BUTTON 1700
#define NETWORK_PICTURE_FRAME 1702
#define NETWORK_PICTURE_BITMAP 562

// Status page.
#define STATUS_LABEL 1704
#define STATUS_LIST 1705
#define STATUS_LEVEL_LABEL 1706
#define STATUS_LEVEL_LIST 1707
#define STATUS_HEADER 4444
#define STATUS_LEVEL_HEADER 4445
#define DEVICE_REFRESH_BUTTON 1027

// Device page (its test button is DEVICE_REFRESH_BUTTON).
#define DEVICE_DEFAULTS_BUTTON 600
#define DEVICE_PANEL_PLACE 1501
#define DEVICE_PICTURE_FRAME 1509
#define DEVICE_HOST_BUTTON 1519
#define DEVICE_EXTRA_PLACE 1709

// Strings of the driver's libraries.
#define STRING_NO_LEVEL 18
#define STRING_LEVEL_LOW 174
#define STRING_LEVEL_OK 175
#define STRING_STATUS_THIRD_COLUMN 12118
#define STRING_STATUS_SECOND_COLUMN 12119
#define STRING_STATUS_FIRST_COLUMN 12120
#define STRING_STATUS_LEVEL_COLUMN 12121
#define STRING_STATUS_NAME_COLUMN 12122
#define STRING_LEVEL_LEVEL_COLUMN 12123
#define STRING_LEVEL_COLOUR_COLUMN 12124
#define STRING_LEVEL_SPECIAL 12137
#define STRING_LEVEL_EMPTY 12138
// The display names of the seven supply colours.
#define STRING_COLOUR_BLACK 12300
#define STRING_COLOUR_CYAN 12301
#define STRING_COLOUR_MAGENTA 12302
#define STRING_COLOUR_YELLOW 12303
#define STRING_COLOUR_LIGHT_CYAN 12304
#define STRING_COLOUR_LIGHT_MAGENTA 12305
#define STRING_COLOUR_GREY 12306
// The once notice after a successful test of the network host.
#define STRING_ONCE_NOTICE_TITLE 12310
#define STRING_ONCE_NOTICE_TEXT 12311
