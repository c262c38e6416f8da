// A library is read for its version information only; it needs no code of its own.
extern "C" __declspec(dllexport) int VersionedMarker() { return 0; }
