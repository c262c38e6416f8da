#pragma once
// Control ids of the date panel and its calendar. The sample driver's resource script includes
// this header, so the templates and the panel cannot drift apart.

#define DATEPANEL_DATE_EDIT 1750
#define DATEPANEL_DROP_BUTTON 1754
#define DATEPANEL_TIME_COMBO 1755
#define DATEPANEL_LABEL 1765
#define DATEPANEL_ENABLE_CHECK 1769
#define CALENDAR_MONTH_TITLE 1751
// The calendar's Today button is IDOK.
