#pragma once
// The sections of a scroll view: one section per sub-group, in the order the user left them
// (stored per user) or else in the group's order.

#include "view/PageLayout.h"

class OrderedPageLayout : public PageLayout {
public:
    using PageLayout::PageLayout;
    int BuildLayout(SIZE* out) override;
};
