/*
 * Checks the arithmetic behind a scrolling view of stacked, collapsible sections: their
 * rectangles, the content size, scroll positions, the stored state and the reordering by dragging.
 * No window is created; the functions get plain numbers, arrays or a pointer list. The stack
 * starts 4 pixels down and each section is followed by a gap of 3, and these two numbers recur in
 * most expected values. Expectations are often left as sums so that the parts can be seen.
 */
#include "view/SectionGeometry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(SectionGeometry, RectsOfCollapsedAndExpandedSection)
{
    SectionBox header, body;
    int y = 10;
    // The second argument is both input and output: it goes in as the top of this section and
    // comes back as the place for the next. The header is the font height plus 5, here 18, and its
    // width is 300 less the left edge of 4.
    ComputeSectionRects(4, &y, 300, 13, true, 120, &header, &body);
    EXPECT_EQ(6, header.x);
    EXPECT_EQ(10, header.y);
    EXPECT_EQ(296, header.width);
    EXPECT_EQ(18, header.height);
    EXPECT_EQ(28, body.y) << "the body starts under the header, where moving the section puts it";
    EXPECT_EQ(0, body.height);
    EXPECT_EQ(10 + 18 + 2, y) << "a collapsed section is its header plus 2";

    y = 10;
    ComputeSectionRects(4, &y, 300, 13, false, 120, &header, &body);
    EXPECT_EQ(120, body.height);
    EXPECT_EQ(10 + 18 + 120 + 2, y);
}

TEST(SectionGeometry, ContentSize)
{
    EXPECT_EQ(4, ComputeContentSize(nullptr, 0, 200).height) << "an empty view is only its margin";

    StackedChild collapsed[] = {{4, 300, 20, false}, {4, 310, 20, false}};
    ContentSize size = ComputeContentSize(collapsed, 2, 200);
    // Each child counts its height plus 3, so two of 20 after the margin give 50. The width comes
    // from the child reaching furthest right, 4 + 310, plus 4.
    EXPECT_EQ(4 + 23 + 23, size.height);
    EXPECT_EQ(314 + 4, size.width);

    // An expanded last section lower than the view may scroll to the top of the view.
    StackedChild lastOpen[] = {{4, 300, 20, false}, {4, 300, 50, true}};
    // The extra room is 200 - 50 - 6 = 144 and the total 224. The view can then scroll by 24,
    // which brings the last section, at 27, to 3 pixels below the top.
    EXPECT_EQ(4 + 23 + 53 + (200 - 50 - 6), ComputeContentSize(lastOpen, 2, 200).height);
    StackedChild lastTall[] = {{4, 300, 20, false}, {4, 300, 250, true}};
    // A last section taller than the view needs no extra room, and the negative difference must
    // not shorten the content.
    EXPECT_EQ(4 + 23 + 253, ComputeContentSize(lastTall, 2, 200).height);
}

TEST(SectionGeometry, ContentFarTallerThanSixteenBits)
{
    // 2000 children of 47 + 3 make 100004 pixels, beyond the 65535 that a 16-bit scroll position
    // can hold.
    std::vector<StackedChild> children(2000, StackedChild{4, 300, 47, false});
    ContentSize size = ComputeContentSize(children.data(), static_cast<int>(children.size()), 400);
    EXPECT_EQ(4 + 2000 * 50, size.height);
    int last = MaxScrollPosition(size.height, 400);
    EXPECT_EQ(100004 - 400, last);
    EXPECT_EQ(last, ScrollPositionForCommand(SB_THUMBPOSITION, 0, last, size.height, 400));
    EXPECT_EQ(4 - last, StackFirstTop(last));
}

TEST(SectionGeometry, ScrollCommands)
{
    // A line is 20 pixels and a page is half the view. Results stay between 0 and content less
    // view. In the last row 20 more than INT32_MAX - 5 would overflow an int, so the limit has to
    // apply without forming that sum.
    struct Case {
        int command, current, thumb, content, view, expected;
    } cases[] = {
        {SB_LINEDOWN, 0, 0, 1000, 200, 20},
        {SB_LINEUP, 30, 0, 1000, 200, 10},
        {SB_LINEUP, 10, 0, 1000, 200, 0},
        {SB_PAGEDOWN, 0, 0, 1000, 200, 100},
        {SB_PAGEDOWN, 750, 0, 1000, 200, 800},   // never past content - view
        {SB_PAGEUP, 50, 0, 1000, 200, 0},
        {SB_THUMBTRACK, 0, 40000, 100000, 200, 40000},
        {SB_THUMBPOSITION, 0, 999999, 1000, 200, 800},
        {SB_LINEDOWN, 0, 0, 150, 200, 0},        // content that fits does not scroll
        {SB_ENDSCROLL, 70, 0, 1000, 200, 70},
        {SB_LINEDOWN, INT32_MAX - 5, 0, INT32_MAX, 0, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ScrollPositionForCommand(c.command, c.current, c.thumb, c.content, c.view))
            << "command " << c.command << " from " << c.current;
    }
}

// Runs a smooth scroll the way the view does and answers the number of steps and the end.
std::pair<int, int> RunSmoothScroll(int distance)
{
    int step = SmoothScrollStep(distance);
    int steps = 0, moved = 0;
    // The count limit ends the loop if the step is 0 or points the wrong way; the checks then fail
    // instead of the test hanging.
    while (moved != distance && steps < 10000) {
        int rest = distance - moved;
        // The last step is cut to what is left, so the scroll cannot run past its target in either
        // direction.
        moved += (step > 0 ? std::min(step, rest) : std::max(step, rest));
        ++steps;
    }
    return {steps, moved};
}

TEST(SectionGeometry, SmoothScrollReachesTheTargetInFewSteps)
{
    // Short distances go in steps of 5: 12 is 5 + 5 + 2 and 80 takes 16. Longer ones get larger
    // steps and still take 16; for 3000 that means steps of 188.
    struct Case {
        int distance, steps;
    } cases[] = {{0, 0}, {3, 1}, {5, 1}, {12, 3}, {80, 16}, {-80, 16}, {3000, 16}, {-3001, 16}, {200000, 16}};
    for (const Case& c : cases) {
        auto [steps, moved] = RunSmoothScroll(c.distance);
        EXPECT_EQ(c.distance, moved);
        EXPECT_EQ(c.steps, steps) << c.distance;
    }
}

TEST(SectionGeometry, ExpandAllKeepsTheTopSection)
{
    int collapsed[] = {20, 20, 20, 20};
    int expanded[] = {120, 220, 60, 90};
    struct Case {
        // Collapsed sections start 20 + 3 = 23 apart. Position 22 is still in the gap of section
        // 0, 23 begins section 1, and 69 begins section 3. Past the end the last section is kept
        // with a large offset, 500 - 69 = 431.
        int position, top, offset;
    } cases[] = {{0, 0, 0}, {22, 0, 22}, {23, 1, 0}, {30, 1, 7}, {69, 3, 0}, {500, 3, 431}};
    for (const Case& c : cases) {
        int offset = -1;
        EXPECT_EQ(c.top, FindTopSection(collapsed, 4, c.position, &offset)) << c.position;
        EXPECT_EQ(c.offset, offset) << c.position;
    }
    int offset = 0;
    int top = FindTopSection(collapsed, 4, 30, &offset);
    // Once expanded, section 1 starts at 120 + 3 = 123. Adding the remembered offset keeps the
    // same spot at the top of the view.
    EXPECT_EQ(123 + 7, PositionOfSection(expanded, top, offset)) << "section 1 stays 7 pixels into the view";
}

TEST(SectionGeometry, StoredViewState)
{
    bool expanded[40] = {};
    expanded[0] = expanded[2] = expanded[31] = true;
    expanded[35] = true; // beyond what the mask holds
    // Section n is bit n: 0, 2 and 31 give 1 + 4 + 0x80000000. Section 35 has no bit and must be
    // dropped without wrapping round to bit 3.
    EXPECT_EQ(0x80000005u, ExpandedSectionsMask(expanded, 40));
    // The position goes into the high word. It is capped at 0x7FFF so that the value stays
    // positive.
    EXPECT_EQ(120 << 16, ViewScrollValue(120));
    EXPECT_EQ(0x7FFF << 16, ViewScrollValue(100000)) << "a tall view stores the largest position, not a wrapped one";
    EXPECT_EQ(0, ViewScrollValue(-3));
}

TEST(SectionGeometry, FocusFollower)
{
    // View from 0 to 200 (bottom exclusive), current position 100.
    EXPECT_EQ(100, FocusFollowPosition(100, 50, 80, 0, 200)) << "a visible control leaves the view alone";
    // The view moves by the 60 pixels the control reaches below the edge plus 6, to 166.
    EXPECT_EQ(100 + (260 - 200 + 6), FocusFollowPosition(100, 240, 260, 0, 200)) << "6 pixels below it";
    // Above the view the margin is 4: the position goes back by 30 + 4, to 66.
    EXPECT_EQ(100 + (-30 - 0 - 4), FocusFollowPosition(100, -30, -10, 0, 200));
    EXPECT_EQ(100 + 6, FocusFollowPosition(100, 180, 200, 0, 200)) << "a bottom on the edge is outside";
}

// Nodes are letters so that an order reads as a word.
char letters[] = "ABCDEFGHIJ";
// Gives the address of a letter, which is the node's identity. Only A to J are valid, as the array
// holds no others.
void* Letter(char c) { return &letters[c - 'A']; }
std::string Order(const PtrList& list)
{
    std::string text;
    // The loop has no step of its own, because reading an entry also moves the position on.
    for (ListPosition pos = list.ListGetHeadPosition(); pos != nullptr;)
        text += *static_cast<char*>(list.ListGetNextConst(pos));
    return text;
}

TEST(SectionGeometry, DropIndexAndMoveByIdentity)
{
    // Header tops of four stacked sections after the drag of one of them.
    struct Drop {
        // Tops stay in the old order of the sections, with just the dragged one's changed. The
        // answer is the index of the nearest section below it, so in the first row 60 lies above
        // 73 and gives 3.
        int tops[4];
        int dragged, expected;
    } drops[] = {
        {{60, 27, 50, 73}, 0, 3},  // between the third and the fourth
        {{90, 27, 50, 73}, 0, 4},  // past the last: the end
        {{4, 27, 50, 1}, 3, 0},    // above the first
        {{4, 27, 50, 73}, 1, 2},   // not moved: it stays before the next one
    };
    for (const Drop& d : drops)
        EXPECT_EQ(d.expected, SectionDropIndex(d.tops, 4, d.dragged)) << "dragged " << d.dragged;

    // The group holds features among its sub-groups (a, b): a section's node moves next to the
    // node of the section it now precedes, and the features keep their places.
    struct Case {
        const char* start;
        // A 0 stands for no neighbour. When both are given, the one to come before decides: in the
        // last row B goes directly in front of C, not directly behind A.
        char node, before, after;
        const char* expected;
    } cases[] = {
        {"AaBbCD", 'A', 'D', 'C', "aBbCAD"},
        {"AaBbCD", 'D', 'A', 0, "DAaBbC"},
        {"AaBbCD", 'A', 0, 'D', "aBbCDA"},
        {"AaBbCD", 'B', 'C', 'A', "AabBCD"},
    };
    for (const Case& c : cases) {
        PtrList list;
        // The list holds the addresses of these characters, so the string must not be changed or
        // resized while the list is in use.
        std::string pool = c.start;
        for (char& ch : pool)
            list.ListAddTail(&ch);
        auto find = [&](char ch) -> const void* {
            if (ch == 0)
                return nullptr;
            return &pool[pool.find(ch)];
        };
        EXPECT_EQ(ResultOk, MoveNodeBeside(&list, find(c.node), find(c.before), find(c.after)));
        EXPECT_EQ(c.expected, Order(list)) << c.start << " moving " << c.node;
    }
    PtrList list;
    list.ListAddTail(Letter('A'));
    // Besides the failure, the list has to be left as it was, which the next check confirms.
    EXPECT_EQ(ResultFailure, MoveNodeBeside(&list, Letter('B'), Letter('A'), nullptr)) << "a foreign node is refused";
    EXPECT_EQ("A", Order(list));
}

} // namespace
