#pragma once
// What every panel dialog shares: the procedure all panel dialogs run under (binding, label
// colours, hot picture buttons with press-and-repeat, everything else to the panel's own
// procedure) and the dialog functions panel procedures use.
//
// A panel procedure implements a hot button like this: on WM_MOUSEMOVE it answers
// HitDialogItem for its buttons (the id when hit); on WM_LBUTTONDOWN PressHotButton (one step
// up at once) and on WM_RBUTTONDOWN PressHotButtonAlt (one step down); on WM_TIMER
// StepHotButtonTimer gives the step of each repeat (the first after a second, then ten a
// second).

#include <windows.h>

#include "base/ResultCodes.h"

class PanelDialogBinding;
class PanelElement;
class SettingNode;

// Timers of the hot buttons.
constexpr UINT_PTR HotPressTimer = 100;
constexpr UINT_PTR HotPressAltTimer = 101;
constexpr UINT_PTR HotRepeatTimer = 102;
constexpr UINT_PTR HotRepeatAltTimer = 103;
constexpr UINT_PTR HotHoverTimer = 104;
constexpr UINT HotFirstDelayMs = 1000;
constexpr UINT HotRepeatMs = 100;

// States DrawHotButton draws.
enum HotButtonState : int { HotButtonFlat = 0, HotButtonHot = 1, HotButtonPressed = 2 };

INT_PTR CALLBACK PanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Answers TRUE for the refresh message only: the template is made with it just to be measured.
INT_PTR CALLBACK MeasureDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Panel procedures call it at WM_INITDIALOG with their lParam: answers the owning element.
PanelElement* AttachPanelDialog(HWND dialog, PanelDialogBinding* binding);
PanelElement* GetPanelFromDialog(HWND dialog);
// The binding AttachPanelDialog kept in the dialog's data; none before it.
PanelDialogBinding* GetPanelBinding(HWND dialog);
INT_PTR CallPanelProcedure(PanelDialogBinding* binding, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

int HitDialogItem(HWND dialog, int x, int y, int id);
int PressHotButton(HWND dialog, int x, int y, int id);
int PressHotButtonAlt(HWND dialog, int x, int y, int id);
// +1 or -1: the step of a repeat of the timer.
int StepHotButtonTimer(HWND dialog, UINT_PTR timer);
void DrawHotButton(HWND dialog, int id, int state);
// Forgets which button is pressed or hot (a test starts from a clean state).
void ResetHotButtonState();
HWND GetPressedHotDialog();
HWND GetHotDialog();
int GetHotControlId();

// A choice combo box of a panel: the options a linked active constraint rules out are left
// out, the current one is selected and the drop-down list is as wide as its widest label.
int FillChoiceCombo(HWND dialog, SettingNode* node, int id);
// WM_DRAWITEM of an owner-drawn choice combo of a panel (the entries' data are the options).
int DrawChoiceComboItem(HWND dialog, const DRAWITEMSTRUCT* item);
// Selects the option of the combo's current entry; a failure without one.
Result ApplyChoiceCombo(HWND dialog, SettingNode* node, int id);
