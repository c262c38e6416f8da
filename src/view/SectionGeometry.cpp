/*
 * Turns heights, offsets and a scroll position into section places, a content size and a limited
 * scroll target, in plain integer arithmetic. In the stack a child's slot is its height plus the
 * gap; the content height, the top-section search and its inverse all rely on that same slot, so
 * they must change together. Position 0 puts the first section at the top margin, not at the
 * view's edge. MoveNodeBeside stands apart: it reorders a list by node identity after a drop.
 */
#include "view/SectionGeometry.h"

#include <windows.h>

#include <algorithm>

#include "base/Assert.h"

int SectionHeaderHeight(int fontHeight) { return fontHeight + SectionHeaderExtra; }

int SectionElementHeight(const SectionBox& header, const SectionBox& body)
{
    return header.height + body.height + SectionFrameExtra;
}

// With x 4, *y 4, width 300, font height 13 and expanded height 160, the header lies at (6, 4),
// 296 wide and 18 high, the body starts at 22, and *y ends at 184.
void ComputeSectionRects(int x, int* y, int width, int fontHeight, bool collapsed, int expandedHeight,
                         SectionBox* header, SectionBox* body)
{
    if (!CHECK_ARG(y != nullptr && header != nullptr && body != nullptr))
        return;
    header->x = x + SectionInset;
    header->y = *y;
    header->width = std::max(0, width - 2 * SectionInset);
    header->height = SectionHeaderHeight(fontHeight);
    // The body starts where the header ends: the same place MoveElementTo gives it later, so a
    // section does not shift when the view first stacks it.
    body->x = header->x;
    body->y = header->y + header->height;
    body->width = header->width;
    body->height = collapsed ? 0 : std::max(0, expandedHeight);
    *y += SectionElementHeight(*header, *body);
}

// Children 100 and 50 high give 4 + 103 + 53 = 160. If the last is an expanded section in a view
// of 200, 200 - 50 - 6 = 144 more makes 304, so the largest position is 104 and the last section's
// top then lies at 4 + 103 - 104 = 3.
ContentSize ComputeContentSize(const StackedChild* children, int count, int viewHeight)
{
    ContentSize size;
    size.height = SectionStackMargin;
    if (children == nullptr || count <= 0)
        return size;
    int right = 0;
    for (int i = 0; i < count; ++i) {
        size.height += children[i].height + SectionStackGap;
        right = std::max(right, children[i].x + children[i].width);
    }
    size.width = right + SectionStackMargin;
    const StackedChild& last = children[count - 1];
    if (last.expandedSection && last.height < viewHeight)
        size.height += viewHeight - last.height - LastSectionTopSlack;
    return size;
}

int WindowTopFor(int top) { return std::clamp(top, -WindowCoordinateLimit, WindowCoordinateLimit); }

int StackFirstTop(int position)
{
    // Every position counts, small ones too: the sections must sit where the scroll bar says.
    return SectionStackMargin - position;
}

int MaxScrollPosition(int contentHeight, int viewHeight) { return std::max(0, contentHeight - viewHeight); }

int LimitScrollPosition(int position, int contentHeight, int viewHeight)
{
    return std::clamp(position, 0, MaxScrollPosition(contentHeight, viewHeight));
}

int ScrollPositionForCommand(int command, int current, int thumbPosition, int contentHeight, int viewHeight)
{
    // In 64 bits, so that a step from near the largest int cannot wrap before the limit.
    int64_t target = current;
    switch (command) {
    case SB_LINEUP: target -= ScrollLineStep; break;
    case SB_LINEDOWN: target += ScrollLineStep; break;
    case SB_PAGEUP: target -= ScrollPageStep; break;
    case SB_PAGEDOWN: target += ScrollPageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: target = thumbPosition; break;
    default: break;
    }
    int64_t limit = MaxScrollPosition(contentHeight, viewHeight);
    return static_cast<int>(std::clamp<int64_t>(target, 0, limit));
}

int SmoothScrollStep(int distance)
{
    if (distance == 0)
        return 0;
    int64_t magnitude = distance < 0 ? -static_cast<int64_t>(distance) : distance;
    // Rounded up so that the step count stays within the maximum: 200 gives 13, which is 15 full
    // steps and a last one of 5. A distance of 30 would give 2 and is raised to 5.
    int64_t step = std::max<int64_t>(SmoothScrollMinStep, (magnitude + SmoothScrollMaxSteps - 1) / SmoothScrollMaxSteps);
    step = std::min(step, magnitude);
    return static_cast<int>(distance < 0 ? -step : step);
}

// Heights 100, 50, 80 at position 160: the slots 103 and 53 are taken off, leaving index 2 and
// offset 4. PositionOfSection turns that pair back into 160.
int FindTopSection(const int* heights, int count, int position, int* offset)
{
    int rest = std::max(0, position);
    int index = 0;
    if (heights != nullptr) {
        for (; index < count - 1; ++index) {
            int slot = heights[index] + SectionStackGap;
            if (rest < slot)
                break;
            rest -= slot;
        }
    }
    if (offset != nullptr)
        *offset = rest;
    return index;
}

int PositionOfSection(const int* heights, int index, int offset)
{
    int64_t position = offset;
    for (int i = 0; heights != nullptr && i < index; ++i)
        position += heights[i] + SectionStackGap;
    return static_cast<int>(std::clamp<int64_t>(position, 0, INT32_MAX));
}

uint32_t ExpandedSectionsMask(const bool* expanded, int count)
{
    uint32_t mask = 0;
    // The limit of 32 also keeps the shift below the width of the mask.
    for (int i = 0; expanded != nullptr && i < count && i < ViewStateMaxSections; ++i) {
        if (expanded[i])
            mask |= 1u << i;
    }
    return mask;
}

int ViewScrollValue(int position)
{
    // The stored form keeps the position in the upper half of a 32-bit number; a taller view
    // stores the largest position that form can hold rather than a wrapped one.
    constexpr int StoredPositionLimit = 0x7FFF;
    return std::clamp(position, 0, StoredPositionLimit) << 16;
}

// The result is not limited here. In a view from 0 to 200 at position 100, a top of -30 with its
// bottom at -10 gives 66, and a bottom of 230 with its top inside gives 136.
int FocusFollowPosition(int current, int focusTop, int focusBottom, int viewTop, int viewBottom)
{
    if (focusBottom <= viewBottom - 1 && focusBottom >= viewTop)
        return current;
    if (focusTop < viewTop)
        return current + (focusTop - viewTop - FocusTopMargin);
    return current + (focusBottom - viewBottom + FocusBottomMargin);
}

// Takes the tops in list order. With tops 40, 25, 46 and the first dragged, the answer is 2; an
// equal top does not count as below.
int SectionDropIndex(const int* headerTops, int count, int dragged)
{
    if (headerTops == nullptr || dragged < 0 || dragged >= count)
        return count;
    for (int i = 0; i < count; ++i) {
        if (i != dragged && headerTops[i] > headerTops[dragged])
            return i;
    }
    return count;
}

Result MoveNodeBeside(PtrList* list, const void* node, const void* before, const void* after)
{
    if (!CHECK_ARG(list != nullptr && node != nullptr))
        return ResultFailure;
    ListPosition own = list->ListFind(node);
    if (own == nullptr)
        return ResultFailure;
    // A `before` that is not in this list counts as none, so `after` decides.
    ListPosition anchor = before != nullptr ? list->ListFind(before) : nullptr;
    if (anchor != nullptr) {
        list->ListMoveToIndex(node, list->ListIndexOf(anchor));
        return ResultOk;
    }
    anchor = after != nullptr ? list->ListFind(after) : nullptr;
    if (anchor == nullptr)
        return ResultFailure;
    // ListMoveToIndex places the node before the one now at the index: one past the anchor.
    list->ListMoveToIndex(node, list->ListIndexOf(anchor) + 1);
    return ResultOk;
}
