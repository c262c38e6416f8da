#pragma once
// The files of presets: the seed file beside the description file and the files the user
// imports and exports, opened by path; and the one-argument messages of the preset dialogs.

#include <windows.h>

#include <cstddef>

#include "base/ResultCodes.h"

// Replaces the extension of the path's file name (everything from its last '.') by the
// suffix; a name without an extension gets the suffix appended. Dots of folder names are left
// alone. A failure when the result does not fit.
Result ReplaceFileExtension(wchar_t* path, size_t pathSize, const wchar_t* suffix);

// The file for reading, or created (emptied) for writing; HFILE_ERROR when it cannot be
// opened or its path has no ANSI form.
HFILE OpenPresetFile(const wchar_t* path, bool forWriting);

// The format with the argument put in place of its first "%s" (or "%ls"); "%%" becomes "%".
// Nothing else of the format is interpreted, so neither a driver's string nor a preset's name
// can make it read arguments that are not there. Always terminated.
void InsertMessageArgument(const wchar_t* format, const wchar_t* argument, wchar_t* out, size_t outSize);
