#pragma once
// Resource ids of the sample driver's resource library (the tests name them too).

#define SAMPLE_PAGE_TEMPLATE 100
#define SAMPLE_PAGE_ICON 200
#define SAMPLE_OPTION_ICON 630
#define SAMPLE_STATUS_ICON_0 620
#define SAMPLE_STATUS_ICON_1 621
#define SAMPLE_STATUS_ICON_2 622
#define SAMPLE_BITMAP 300
#define SAMPLE_CURSOR 115
#define SAMPLE_PAGE_LABEL 1001
