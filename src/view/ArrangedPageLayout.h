#pragma once
// A page whose name asks for the libraries' arrangement: its sub-groups become scroll views and
// its nodes' elements follow the resource library's order, one under another.

#include "view/PageLayout.h"

class ArrangedPageLayout : public PageLayout {
public:
    using PageLayout::PageLayout;
    int BuildLayout(SIZE* out) override;
};
