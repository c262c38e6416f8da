#pragma once
// A page of the main group: its sub-groups become scroll views over the page's placeholder and
// its other nodes get their elements with their controls at the page's origin.

#include "view/PageLayout.h"

class DirectPageLayout : public PageLayout {
public:
    using PageLayout::PageLayout;
    int BuildLayout(SIZE* out) override;
};
