#pragma once
// The content of a section: the elements of the group's features one under another.

#include "view/PageLayout.h"

class StackedPageLayout : public PageLayout {
public:
    using PageLayout::PageLayout;
    int BuildLayout(SIZE* out) override;
};
