#pragma once
// Control, bitmap, icon and string ids of the mode panel, the two option dialogs, the
// option-tool panel and the composite-value panel (the driver's templates use them; a resource
// script includes this file).

// Mode panel.
#define MODE_RADIO_DEFAULTS 1014
#define MODE_RADIO_OWN 1018
#define MODE_RADIO_SPECIAL 1020
#define MODE_OPTIONS_BUTTON 1024
#define MODE_GROUP_BOX 1590
#define MODE_PICTURE_DEFAULTS 1692
#define MODE_PICTURE_OWN 1693
#define MODE_PICTURE_SPECIAL 1694
#define MODE_BITMAP_OWN 539
#define MODE_BITMAP_SPECIAL 540
#define MODE_BITMAP_DEFAULTS 541

// Option dialog A: labels and combos, one row per feature.
#define OPTION_A_LABEL_3 1528
#define OPTION_A_LABEL_2 1529
#define OPTION_A_LABEL_1 1530
#define OPTION_A_COMBO_1 1525
#define OPTION_A_COMBO_2 1526
#define OPTION_A_COMBO_3 1527

// Option dialog B: three rows of a combo and an on/off radio pair.
#define OPTION_B_COMBO_1 1537
#define OPTION_B_COMBO_2 1538
#define OPTION_B_COMBO_3 1539
#define OPTION_B_FIRST_1 1540
#define OPTION_B_SECOND_1 1541
#define OPTION_B_FIRST_2 1542
#define OPTION_B_SECOND_2 1543
#define OPTION_B_FIRST_3 1544
#define OPTION_B_SECOND_3 1545
#define OPTION_B_HEADING 1551
#define OPTION_B_LABEL_1 1552
#define OPTION_B_LABEL_2 1555
#define OPTION_B_LABEL_3 1557
#define OPTION_B_DEFAULTS_BUTTON 600

// Option-tool panel.
#define TOOL_LABEL 1581
#define TOOL_COMBO 1582
#define TOOL_BUTTON 1583
#define TOOL_PICTURE 1703
#define TOOL_ICON_ENABLE 499
#define TOOL_ICON_B 500
#define TOOL_ICON_A 501
#define TOOL_ICON_C 524

// Composite-value panel.
#define COMPOSITE_COMBO_FIRST 1731
#define COMPOSITE_COMBO_SECOND 1732
#define COMPOSITE_COMBO_THIRD 1734
#define COMPOSITE_RADIO_SECOND 1735
#define COMPOSITE_RADIO_THIRD 1736
#define COMPOSITE_NUMBER_EDIT 1737
#define COMPOSITE_NUMBER_UPDOWN 1738
#define COMPOSITE_LABEL_1 1739
#define COMPOSITE_LABEL_2 1740
#define COMPOSITE_LABEL_3 1741
#define COMPOSITE_STRINGS_FIRST 12148
#define COMPOSITE_STRINGS_SECOND 12149
#define COMPOSITE_STRINGS_THIRD 12150
