#pragma once
// The profile switch that points the device link at the fixed communication library of the
// system folder, and gives the device page its extra panel.

// True when the switch in the profile of the Windows folder is set.
bool IsCommProfileSwitchOn();
