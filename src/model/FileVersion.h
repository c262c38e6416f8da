#pragma once
// The fixed version numbers of a file's version information.

#include <windows.h>

// The file's fixed version information into *out; false when the file has none (or cannot be
// read). The path should be a full one: a bare name is searched for along the search path.
bool ReadFixedFileVersion(const wchar_t* path, VS_FIXEDFILEINFO* out);
