// The sample driver's one-shot query library (see QueryDouble.h).
//
// The messages are those of SnmpCodec.h.

#include "QueryDouble.h"

#include <winsock.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DoubleKit.h"
#include "SnmpCodec.h"
#include "base/EntryPointNames.h"

namespace {

constexpr size_t OutputSize = 128;
constexpr size_t MaxCommunity = 64;

DoubleKit& Kit()
{
    static DoubleKit kit;
    return kit;
}

// Zero means no override, and QueryOpen then uses the port it was given.
int32_t& PortOverride()
{
    static int32_t port = 0;
    return port;
}

// Only the port override goes back here; open links and the handle counter stay.
void ResetDouble() { PortOverride() = 0; }

// Copying a Link copies the socket's number, and nothing closes it on destruction. QueryClose is
// what releases it.
struct Link {
    SOCKET socket = INVALID_SOCKET;
    sockaddr_in peer = {};
    std::string community;
};

std::map<int32_t, Link>& Links()
{
    static std::map<int32_t, Link> links;
    return links;
}

// Starts at 1, so the 0 that QueryClose leaves in a caller's handle matches no link.
int32_t& NextHandle()
{
    static int32_t next = 1;
    return next;
}

// A null output is skipped, so a caller may leave out texts it does not need. A 200-byte text is
// cut to 127 bytes with the zero at index 127.
void PutOutput(char* output, const std::string& text)
{
    if (output == nullptr) {
        return;
    }
    size_t length = text.size() < OutputSize - 1 ? text.size() : OutputSize - 1;
    std::memcpy(output, text.data(), length);
    output[length] = 0;
}

int ParseResponse(const unsigned char* bytes, int length, int32_t requestId, const char* community, char* output1,
                  char* output2, char* output3)
{
    std::vector<snmp::Variable> variables;
    if (bytes == nullptr || length <= 0 || community == nullptr ||
        !snmp::DecodeGetResponse(bytes, static_cast<size_t>(length), requestId, community, &variables)) {
        return 0;
    }
    PutOutput(output1, variables[0].name);
    PutOutput(output2, variables[0].type);
    PutOutput(output3, variables[0].text);
    return 1;
}

bool IsLoopback(const sockaddr_in& address) { return (ntohl(address.sin_addr.s_addr) >> 24) == 127; }

// QueryOpen records its call before checking the arguments, so null texts are replaced here.
const char* Shown(const char* text) { return text != nullptr ? text : "(none)"; }

} // namespace

#include "DoubleControl.inc"

extern "C" {

__declspec(dllexport) int WINAPI QueryDoubleParseResponse(const unsigned char* bytes, int length, int32_t requestId,
                                                          const char* community, char* output1, char* output2,
                                                          char* output3)
{
    return ParseResponse(bytes, length, requestId, community, output1, output2, output3);
}

__declspec(dllexport) int WINAPI QueryDoubleEncodeRequest(const char* community, const char* item, int32_t requestId,
                                                          unsigned char* buffer, int size)
{
    std::string request;
    if (community == nullptr || item == nullptr || buffer == nullptr ||
        !snmp::EncodeGetRequest(community, {item}, requestId, &request)) {
        return 0;
    }
    if (request.size() > static_cast<size_t>(size)) {
        return 0;
    }
    std::memcpy(buffer, request.data(), request.size());
    return static_cast<int>(request.size());
}

// Takes effect at the next QueryOpen; links already open keep the port stored in their peer.
__declspec(dllexport) void WINAPI QueryDoubleSetPort(int32_t port) { PortOverride() = port; }

__declspec(dllexport) int32_t WINAPI QueryOpen(int32_t* handle, const char* address, const char* community,
                                               int32_t port)
{
    Kit().Record(L"QueryOpen(%hs,%hs,%d)", Shown(address), Shown(community), port);
    if (handle == nullptr || address == nullptr || community == nullptr || community[0] == 0 ||
        std::strlen(community) >= MaxCommunity) {
        return 0;
    }
    Link link;
    link.peer.sin_family = AF_INET;
    link.peer.sin_addr.s_addr = inet_addr(address);
    link.peer.sin_port = htons(static_cast<u_short>(PortOverride() != 0 ? PortOverride() : port));
    // Only the own machine is ever asked.
    if (address[0] == 0 || link.peer.sin_addr.s_addr == INADDR_NONE || !IsLoopback(link.peer)) {
        return 0;
    }
    WSADATA data;
    // Each successful WSAStartup needs its own WSACleanup: below when the socket fails, otherwise
    // in QueryClose.
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return 0;
    }
    link.socket = socket(AF_INET, SOCK_DGRAM, 0);
    if (link.socket == INVALID_SOCKET) {
        WSACleanup();
        return 0;
    }
    link.community = community;
    *handle = NextHandle()++;
    Links()[*handle] = link;
    return 1;
}

__declspec(dllexport) int32_t WINAPI QueryRequest(int32_t* handle, const char* const* items, int32_t count,
                                                  char* output1, char* output2, char* output3)
{
    Kit().Record(L"QueryRequest(%hs,%d)", items != nullptr && items[0] != nullptr ? items[0] : "(none)", count);
    if (handle == nullptr || items == nullptr || items[0] == nullptr || count != 1) {
        return 0;
    }
    auto found = Links().find(*handle);
    if (found == Links().end()) {
        return 0;
    }
    Link& link = found->second;
    int32_t requestId = 0x01000000 + static_cast<int32_t>(GetTickCount() & 0x00FFFFFF);
    std::string request;
    if (!snmp::EncodeGetRequest(link.community, {items[0]}, requestId, &request)) {
        return 0;
    }
    if (sendto(link.socket, request.data(), static_cast<int>(request.size()), 0,
               reinterpret_cast<const sockaddr*>(&link.peer), sizeof link.peer) != static_cast<int>(request.size())) {
        return 0;
    }
    DWORD deadline = GetTickCount() + QueryDoubleWaitMs;
    unsigned char answer[snmp::MaxMessage];
    for (;;) {
        DWORD now = GetTickCount();
        if (static_cast<int32_t>(deadline - now) <= 0) {
            return 0; // no answer in time: a wrong community is not answered at all
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(link.socket, &readable);
        timeval wait = {static_cast<long>((deadline - now) / 1000), static_cast<long>(((deadline - now) % 1000) * 1000)};
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0) {
            return 0;
        }
        sockaddr_in from = {};
        int fromLength = sizeof from;
        int received = recvfrom(link.socket, reinterpret_cast<char*>(answer), snmp::MaxMessage, 0,
                                reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received <= 0) {
            return 0;
        }
        // Answers of anyone but the peer, or to another request, are not ours.
        if (from.sin_addr.s_addr == link.peer.sin_addr.s_addr && from.sin_port == link.peer.sin_port &&
            ParseResponse(answer, received, requestId, link.community.c_str(), output1, output2, output3) != 0) {
            return 1;
        }
    }
}

__declspec(dllexport) int32_t WINAPI QueryClose(int32_t* handle)
{
    Kit().Record(L"QueryClose()");
    if (handle == nullptr) {
        return 0;
    }
    auto found = Links().find(*handle);
    if (found == Links().end()) {
        return 0;
    }
    // The socket closes while Winsock is still started, and the entry is erased last because found
    // refers to it. Clearing the handle makes a second close return 0.
    closesocket(found->second.socket);
    WSACleanup();
    Links().erase(found);
    *handle = 0;
    return 1;
}

} // extern "C"
