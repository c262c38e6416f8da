#pragma once
// The orientation panel: a combo box of the two orientation words, a box that adds the
// rotation (or switches the third orientation switch where the description has it), two boxes
// of the other two switches and a picture of the resulting page; holding the picture steps
// through the combo box's entries. What each control shows and what each choice selects are
// the tables below.

#include <windows.h>

// How the panel reads its mode and features: kind 1 or 2 is setting C 1 or 2; the third switch's
// state is 0 without that feature, 1 when it is on and 2 when it is off.
constexpr int Switch3Absent = 0;
constexpr int Switch3On = 1;
constexpr int Switch3Off = 2;

// The combo box's entries: entry 0 carries 0 (landscape), entry 1 carries 1 (portrait).
constexpr int OrientationEntryLandscape = 0;
constexpr int OrientationEntryPortrait = 1;

// A state of the rotation box's enabling: left as it is, disabled or enabled.
enum class BoxEnabling { Keep, Disable, Enable };

// What the controls show for an orientation value; entry -1 for a value no row knows.
struct OrientationLoad {
    int entry;
    bool rotateTicked;
    BoxEnabling rotateEnabling;
};
OrientationLoad OrientationLoadFor(bool kindOneOrTwo, int switch3State, int orientation);

// What a choice selects: the orientation value, the third switch's state (Switch3Absent: not
// touched) and the rotation box's enabling.
struct OrientationChoice {
    int orientation;
    int switch3State;
    BoxEnabling rotateEnabling;
};
OrientationChoice OrientationChoiceFor(bool kindOneOrTwo, int switch3State, int entryData, bool rotateTicked);

// The picture's icon; 0 for an orientation value no row knows.
int OrientationIcon(bool kindOneOrTwo, int orientation, int switch3State, bool switch2On, bool switch1Ticked);

INT_PTR CALLBACK OrientationPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
