#pragma once
// The sample printer as a network printer for the demo: its host is the own machine, the device
// connection is on and asked when the settings open, and its communication library reports the
// sample's installed options. When no test agent runs (PRINTERUI_TEST_COMMUNITY unset), the
// library also reports the agent's state and supplies from its script.

// Before the context is created. descriptionPath: the sample's description file.
void PrepareSampleNetworkPrinter(const wchar_t* printerName, const wchar_t* descriptionPath);
