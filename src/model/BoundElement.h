#pragma once
// What the settings tree asks of the view element bound to a node. View elements implement
// it; the model never includes the view.

#include "base/ResultCodes.h"

class SettingNode;

class BoundElement {
public:
    // Reloads the element's controls from its node.
    virtual Result RefreshElement() = 0;
    // A node linked to this element's node changed; changedElement is that node's element, or
    // none.
    virtual Result UpdateElement(BoundElement* changedElement) = 0;
    // Moves the keyboard focus to the control of the node.
    virtual Result FocusNode(SettingNode* node) = 0;
    // Brings the node's control into view when this element sits in a section; nothing
    // otherwise.
    virtual void RevealInSection(SettingNode* node) = 0;

protected:
    ~BoundElement() = default;
};
