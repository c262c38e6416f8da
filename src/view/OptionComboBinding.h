#pragma once
// Combo boxes of hand-made dialogs bound to a feature without an element: every option is
// listed (constrained ones too), the entries carry their options as item data.

#include <windows.h>

#include "base/ResultCodes.h"

class Feature;
class OptionItem;

// Fills combo box id of the dialog with the node's options and selects the current one.
// 1, or 0 for a null node.
int FillOptionComboAll(HWND dialog, Feature* node, int id);
// Selects the option of the combo box's current entry as a user change; 0, or 0x80000000 for
// a null node or a combo box without a selection.
Result ApplyOptionComboPlain(HWND dialog, Feature* node, int id);
// The dialog item's window rectangle in the dialog's client coordinates; 1, or 0.
int GetDialogItemRect(HWND dialog, int id, RECT* out);
// Choice lists leave out an option that an active rule with the link flag excludes.
bool IsLeftOutOfChoiceList(OptionItem* option);
// Appends an entry with the option's label as its text and the option as its item data.
void AddOptionComboEntry(HWND combo, OptionItem* option);
// The entry of a combo box whose item data is the option, or CB_ERR.
int FindComboEntryOfOption(HWND combo, const OptionItem* option);
