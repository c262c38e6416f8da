#pragma once
// Which element shows a feature, and making it: a feature the libraries give a panel of its
// own gets a panel; otherwise the node's type and option count decide, and the combo and radio
// tags decide over them.

#include <windows.h>

#include <cstdint>

#include "view/ElementTypes.h"

class SettingNode;
class UiContainer;
class UiElement;

// What the libraries give for a feature's own panel inside a container.
struct FeaturePanel {
    uint16_t templateId = 0;
    HMODULE module = nullptr;
    DLGPROC procedure = nullptr;
    uint16_t extra = 0;
};

int HasFeaturePanel(UiContainer* container, SettingNode* feature);
// 1 when template, module and procedure were found.
int GetFeaturePanel(UiContainer* container, SettingNode* feature, FeaturePanel* out);
// The libraries' resource id for the node's name and its parent's name; 0 when none. Panels
// shared by several nodes carry it as their group code.
uint16_t GetFeatureResourceId(UiContainer* container, SettingNode* node);
ElementTypeCode GetFeatureElementType(UiContainer* container, SettingNode* feature);
// The element of that type in the container's content window; none for a type without one.
UiElement* CreateFeatureElement(ElementTypeCode code, UiContainer* container, SettingNode* feature);
