#pragma once
// The sample driver's one-shot query library: its three entries speak SNMP version 1 over UDP
// through Windows Sockets. Open takes a dotted loopback address (anything else is refused), the
// community and the port; Request sends one GetRequest for the first item (a dotted object
// identifier) and waits a bounded time for the matching GetResponse; Close ends the link.
// Outputs of a successful request: the answered identifier, the value's type and the value as
// text, each cut to 127 bytes. Every call is recorded (DoubleCallCount, DoubleGetCall).

#include <windows.h>

#include <cstdint>

inline constexpr char QueryDoubleParseResponseName[] = "QueryDoubleParseResponse";
inline constexpr char QueryDoubleEncodeRequestName[] = "QueryDoubleEncodeRequest";
inline constexpr char QueryDoubleSetPortName[] = "QueryDoubleSetPort";

// How long Request waits for the answer, in milliseconds.
inline constexpr DWORD QueryDoubleWaitMs = 1000;

// The answer's check as Request makes it: non-zero when bytes hold a GetResponse with that
// request id and community, error status 0 and one variable; its texts go to the outputs.
using QueryDoubleParseResponseFunction = int(WINAPI*)(const unsigned char* bytes, int length, int32_t requestId,
                                                      const char* community, char* output1, char* output2,
                                                      char* output3);
// The request Request sends; its length, or 0 when it does not fit or the item is not a
// dotted identifier.
using QueryDoubleEncodeRequestFunction = int(WINAPI*)(const char* community, const char* item, int32_t requestId,
                                                      unsigned char* buffer, int size);
// The port that Open uses instead of the one it is given (0: the given one), for a test agent.
using QueryDoubleSetPortFunction = void(WINAPI*)(int32_t port);
