#pragma once
// The arithmetic of collapsible sections stacked in a scrolling view: where a section's header
// and body go, how tall the content is, how far a scroll command moves, which section stays at
// the top when every section expands, and what the view stores about itself. It knows no
// windows, so every rule can be checked with plain numbers.
//
// Positions and sizes are 32-bit throughout: a main group with a few hundred expanded
// sub-groups is far taller than 32,767 pixels.

#include <cstdint>

#include "base/PtrList.h"
#include "base/ResultCodes.h"

// A rectangle as position and size (the form section rectangles are kept in).
struct SectionBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Pixels between the area's edges and a section's header and body, left and right.
inline constexpr int SectionInset = 2;
// A header is this much taller than the text of its font.
inline constexpr int SectionHeaderExtra = 5;
// A section's element is this much taller than its header and body together.
inline constexpr int SectionFrameExtra = 2;
// Body height of a section before its layout reports one.
inline constexpr int SectionInitialExpandedHeight = 160;

// Space between two stacked sections, and the margin above the first and after the widest.
inline constexpr int SectionStackGap = 3;
inline constexpr int SectionStackMargin = 4;
// The last expanded section can be scrolled up to the top, less this much.
inline constexpr int LastSectionTopSlack = 6;

// Header and body of a section placed at (x, *y) in an area of the given width; *y moves below
// the section. The body starts right under the header, where moving the section puts it too.
void ComputeSectionRects(int x, int* y, int width, int fontHeight, bool collapsed, int expandedHeight,
                         SectionBox* header, SectionBox* body);
int SectionHeaderHeight(int fontHeight);
// Height of a section's element: header, body and the frame below them.
int SectionElementHeight(const SectionBox& header, const SectionBox& body);

// One stacked child as the content size sees it.
struct StackedChild {
    int x = 0;
    int width = 0;
    int height = 0;
    bool expandedSection = false;
};

struct ContentSize {
    int width = 0;
    int height = 0;
};

// Height: every child plus the gap, and the top margin; width: the widest right edge and the
// margin. An expanded last section lower than the view adds what lets it scroll to the top.
ContentSize ComputeContentSize(const StackedChild* children, int count, int viewHeight);

// Windows keep their positions in 16 bits: a section far outside the view is parked at the edge
// of that range while its element keeps its true place.
inline constexpr int WindowCoordinateLimit = 30000;
int WindowTopFor(int top);

// Top of the first section at a scroll position.
int StackFirstTop(int position);

// The largest scroll position: content below the view's height scrolls nowhere.
int MaxScrollPosition(int contentHeight, int viewHeight);
int LimitScrollPosition(int position, int contentHeight, int viewHeight);

// Line and page steps of the scroll bar, in pixels.
inline constexpr int ScrollLineStep = 20;
inline constexpr int ScrollPageStep = 100;

// Where a scroll-bar command (SB_*) moves the content; thumbPosition is the 32-bit track or
// thumb position. The answer is limited to the scrollable range.
int ScrollPositionForCommand(int command, int current, int thumbPosition, int contentHeight, int viewHeight);

// A smooth scroll over some distance takes at most this many steps of at least 5 pixels, each
// step restacking and repainting the view.
inline constexpr int SmoothScrollMinStep = 5;
inline constexpr int SmoothScrollMaxSteps = 16;
// The signed size of each step (the last one takes the remainder); 0 for no distance.
int SmoothScrollStep(int distance);

// The section at the top of the view at a scroll position, given the stacked heights: its
// index, and in *offset how far the position lies inside its slot (height + gap). Past the end,
// the last section with the rest of the position.
int FindTopSection(const int* heights, int count, int position, int* offset);
// The scroll position that puts the section of that index, with that offset, at the top again.
int PositionOfSection(const int* heights, int index, int offset);

// The view's stored state: bit i for an expanded i-th child (the first 32 children count), and
// the scroll position in the upper 16 bits, as the stored form has it.
inline constexpr int ViewStateMaxSections = 32;
uint32_t ExpandedSectionsMask(const bool* expanded, int count);
int ViewScrollValue(int position);

// The focus follower: the position that brings a focused window into view, or current when its
// bottom edge is already inside (all coordinates in one frame, view bottom exclusive).
inline constexpr int FocusTopMargin = 4;
inline constexpr int FocusBottomMargin = 6;
int FocusFollowPosition(int current, int focusTop, int focusBottom, int viewTop, int viewBottom);

// Where a dragged section goes: the index of the first other section whose header top lies
// below the dragged one's, or count (the end) when there is none.
int SectionDropIndex(const int* headerTops, int count, int dragged);

// Moves node in list so that it stands right before `before`, or when there is none right after
// `after` (nodes found by identity, so the other nodes of the list keep their order).
Result MoveNodeBeside(PtrList* list, const void* node, const void* before, const void* after);
