#pragma once
// Which top-level groups become property pages: the rule over the page set, the variant
// settings, the extension libraries' answers, the group's name and tags and the platform's
// version, kept apart from the lookups so that it reads (and is tested) as one table.

#include <cstdint>

// Page flag bits of the extension libraries: a page of page set 0, 1 or 2.
constexpr int32_t PageFlagSetZero = 0x1;
constexpr int32_t PageFlagSetOne = 0x2;
constexpr int32_t PageFlagSetTwo = 0x4;
constexpr int32_t PageFlagAnySet = PageFlagSetZero | PageFlagSetOne | PageFlagSetTwo;

struct PageAdmissionQuery {
    int pageSet = 0;  // create setting A
    int settingB = 0;
    int settingC = 0;
    int32_t flags = 0; // the extension libraries' page flags for the group (0 when they fail)
    bool hasResources = false; // a module, a non-zero template id and a dialog procedure were found
    const wchar_t* groupName = nullptr;
    bool hasPageSetTwoTag = false;
    bool hasPageSetZeroTag = false;
    bool oldNtPlatform = false; // the platform reports NT with major version 4 or 5
};

bool AdmitGroupAsPage(const PageAdmissionQuery& query);

// True when the running platform reports NT 4 or 5; false when the version cannot be read.
bool IsOldNtPlatform();
