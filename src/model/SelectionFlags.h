#pragma once
// Flags of every selection and value change: which of the propagation steps run.

constexpr int SelectRefresh = 0x01;          // refresh the bound element (and the links), notify
constexpr int SelectWriteHost = 0x02;        // write to the host, notify
constexpr int SelectUpdateLinks = 0x04;      // run the links; their result is the propagation's
constexpr int SelectSkipCheck = 0x08;        // no constraint check, so no conflict resolution
constexpr int SelectNoUndo = 0x10;           // no undo record
constexpr int SelectReadCustomSize = 0x20;   // read the paper-size custom option from the host
constexpr int SelectEvenIfUnchanged = 0x40;  // apply even when the option does not change

// The combinations callers pass.
constexpr int SelectNone = 0;                                    // paper-size re-selection
constexpr int SelectWriteAndLinks = SelectWriteHost | SelectUpdateLinks;                 // 6
constexpr int SelectUserChange = SelectRefresh | SelectWriteHost | SelectUpdateLinks;    // 7
constexpr int SelectPresetTrial = SelectSkipCheck;                                       // 8
constexpr int SelectReset = SelectUserChange | SelectSkipCheck;                          // 15
constexpr int SelectRereadOne = SelectNoUndo;                                            // 16
constexpr int SelectSilent = SelectSkipCheck | SelectNoUndo;                             // 24
constexpr int SelectRollBack = SelectReset | SelectNoUndo;                               // 31
constexpr int SelectReadFromHost = SelectReset | SelectReadCustomSize;                   // 47
constexpr int SelectPaperFromHost = SelectUserChange | SelectReadCustomSize;             // 39
