#pragma once
// What the tool library double shares with the tests: the environment variable naming the file
// it records its calls in.

inline constexpr char ToolRecordVariableName[] = "PRINTERUI_TOOL_RECORD";
