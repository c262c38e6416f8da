// The section framework's part of the page builds: the scroll view of a sub-group and the
// sections inside it. Until that framework is part of the library a sub-group gets neither, and
// its features are not shown.

#include "view/PageLayout.h"

#include "base/TraceLog.h"
#include "model/SettingNode.h"

UiElement* CreateLayoutScrollView(UiContainer*, SettingNode* group)
{
    TRACE_HERE();
    Trace(TraceLevelInfo, L"no scroll view for %ls", group != nullptr ? group->GetNodeName() : L"");
    return nullptr;
}

UiElement* CreateLayoutSection(UiContainer*, SettingNode* group, RECT*)
{
    TRACE_HERE();
    Trace(TraceLevelInfo, L"no section for %ls", group != nullptr ? group->GetNodeName() : L"");
    return nullptr;
}
