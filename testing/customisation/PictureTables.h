#pragma once
// The sample printer's picture as the customisation library delivers it: its body, the parts
// drawn while an option is chosen, and the hot spots that choose them. A test may put tables
// of its own in their place (DoubleSetPictureLayout); the double's reset brings the sample's back.

#include <cstdint>

// The panel-layout entry's answer: the three tables and their counts, each count in the slot
// of a pointer.
int32_t AnswerPictureLayout(void** items, void** itemCount, void** second, void** secondCount, void** hotSpots,
                            void** hotSpotCount);
void ResetPictureLayout();
