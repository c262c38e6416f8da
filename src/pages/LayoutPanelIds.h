#pragma once
// Control, icon, bitmap and string ids of the layout panels (pages per sheet, number, picture,
// orientation), the installable options panel and the options page. The sample driver's
// resource script includes this header, so the templates and the panels cannot drift apart.

// Pages per sheet.
#define PAGES_COMBO 1134
#define PAGES_BORDER_BOX 1137
#define PAGES_PICTURE 1138
#define PAGES_LABEL 1561

// Number panel.
#define NUMBER_LABEL 703
#define NUMBER_EDIT 1510
#define NUMBER_UPDOWN 1511
#define NUMBER_CLICK_AREA 1512
#define NUMBER_UNIT_LABEL 1566

// Picture panel.
#define PICTURE_PLACE 774
#define PICTURE_COMBO 776
#define PICTURE_LINE_1 777
#define PICTURE_LINE_2 778
#define PICTURE_LINE_3 779
#define PICTURE_LINE_4 780
#define PICTURE_LABEL 1569

// Orientation panel.
#define ORIENT_PICTURE 1188
#define ORIENT_COMBO 1488
#define ORIENT_ROTATE_BOX 1489
#define ORIENT_SWITCH2_BOX 1490
#define ORIENT_SWITCH1_BOX 1491
#define ORIENT_LABEL 1563

// Installable options panel.
#define INSTALL_AVAILABLE_LIST 1495
#define INSTALL_INSTALLED_LIST 1496
#define INSTALL_ADD_BUTTON 1497
#define INSTALL_REMOVE_BUTTON 1498
#define INSTALL_AVAILABLE_LABEL 1499
#define INSTALL_INSTALLED_LABEL 1500
#define INSTALL_AVAILABLE_PLACE 1690
#define INSTALL_INSTALLED_PLACE 1691
// The place of the printer picture on the page that hosts the panel.
#define INSTALL_HOST_PICTURE_PLACE 1509
#define INSTALL_AVAILABLE_BITMAP 535
#define INSTALL_INSTALLED_BITMAP 534

// Options page.
#define OPTIONS_CHOICE_D_COMBO 381
#define OPTIONS_DEFAULTS_BUTTON 600
#define OPTIONS_CHOICE_A_COMBO 767
#define OPTIONS_CHOICE_B_COMBO 951
#define OPTIONS_CHOICE_C_COMBO 952
#define OPTIONS_LABEL_A 1548
#define OPTIONS_SWITCH_BOX 1556
#define OPTIONS_LABEL_C 1621
#define OPTIONS_LABEL_B 1628

// Orientation strings: the two entries of the orientation combo box.
#define ORIENT_PORTRAIT_STRING 89
#define ORIENT_LANDSCAPE_STRING 90

// Pages-per-sheet icons: by pages, and with the border box ticked.
#define PAGES_ICON_1 447
#define PAGES_ICON_2_WIDE 448
#define PAGES_ICON_2_WIDE_BORDER 449
#define PAGES_ICON_2_TALL 450
#define PAGES_ICON_2_TALL_BORDER 451
#define PAGES_ICON_4 156
#define PAGES_ICON_4_BORDER 453
#define PAGES_ICON_6_WIDE 454
#define PAGES_ICON_6_WIDE_BORDER 455
#define PAGES_ICON_6_TALL 456
#define PAGES_ICON_6_TALL_BORDER 457
#define PAGES_ICON_9 158
#define PAGES_ICON_9_BORDER 445
#define PAGES_ICON_16 159
#define PAGES_ICON_16_BORDER 446

// Orientation icons (see the picture table of the orientation panel).
#define ORIENT_ICON_PORTRAIT 353
#define ORIENT_ICON_ROTATED_PORTRAIT 113
#define ORIENT_ICON_LANDSCAPE 114
#define ORIENT_ICON_ROTATED_LANDSCAPE 115
#define ORIENT_ICON_433 433
#define ORIENT_ICON_434 434
#define ORIENT_ICON_435 435
#define ORIENT_ICON_436 436
#define ORIENT_ICON_437 437
#define ORIENT_ICON_438 438
#define ORIENT_ICON_439 439
#define ORIENT_ICON_440 440
#define ORIENT_ICON_441 441
#define ORIENT_ICON_442 442
#define ORIENT_ICON_443 443
#define ORIENT_ICON_444 444

// Picture panel bitmaps and the strings of its description lines.
#define PICTURE_BITMAP_PLAIN 613
#define PICTURE_BITMAP_B 614
#define PICTURE_BITMAP_C 615
#define PICTURE_BITMAP_A 616
#define PICTURE_BITMAP_A_ONE_SIDED 617
#define PICTURE_BITMAP_D 618
#define PICTURE_BITMAP_D_ONE_SIDED 619
#define PICTURE_PAPER_STRING 140
#define PICTURE_SECOND_STRING 141
#define PICTURE_PAGES_STRING 142
// 143 to 151: the parts of the fourth line.
#define PICTURE_PART_FIRST_STRING 143
