#pragma once
// Which platform the library runs on, for the few places that differ between them.

enum OsKind : int {
    OsKindUnknown = -1, // not the NT platform, or the version could not be read
    OsKindNtBefore5 = 1,
    OsKindNt5OrLater = 2,
};

OsKind GetOsKind();
