#pragma once
// Control, string and icon ids of the preset selector, the preset manager and the preset name
// dialog. The sample driver's resource script includes this header, so the templates and the
// code cannot drift apart.

// Preset manager.
#define PRESET_MANAGER_LIST 1459
#define PRESET_MANAGER_NEW 4
#define PRESET_MANAGER_DELETE 5
#define PRESET_MANAGER_IMPORT 6
#define PRESET_MANAGER_EXPORT 8
#define PRESET_MANAGER_DEVICE_QUERY 1027

// Preset name dialog.
#define PRESET_NAME_EDIT 1460

// Strings of the resource library.
#define PRESET_CHANGED_PROMPT_STRING 63
#define PRESET_CAPTION_STRING 65
#define PRESET_NAME_CLASH_STRING 66
#define PRESET_DELETE_CAPTION_STRING 68
#define PRESET_NOT_DELETABLE_STRING 69
#define PRESET_NAME_IS_MODIFIED_STRING 70
#define PRESET_NAME_TITLE_STRING 79
#define PRESET_NAME_IS_DEFAULTS_STRING 80
#define PRESET_IMPORT_REST_STRING 95
#define PRESET_IMPORT_TITLE_STRING 96
#define PRESET_EXPORT_TITLE_STRING 97
#define PRESET_FILTER_STRING 98
#define PRESET_ALL_FILES_STRING 99
#define PRESET_DEFAULTS_STRING 12115
#define PRESET_DEFAULTS_MODIFIED_STRING 12116

// Icons of the resource library: a preset, and a preset of the second kind.
#define PRESET_ICON 548
#define PRESET_SECOND_KIND_ICON 549
