// One GetRequest to an agent of the own machine (see SnmpClient.h).

#include "SnmpClient.h"

#include <winsock.h>

namespace snmp {

bool IsLoopbackAddress(const char* address)
{
    if (address == nullptr || address[0] == 0) {
        return false;
    }
    unsigned long parsed = inet_addr(address);
    return parsed != INADDR_NONE && (ntohl(parsed) >> 24) == 127;
}

bool Get(const char* address, const std::string& community, const std::vector<std::string>& items,
         std::vector<Variable>* variables, DWORD waitMs)
{
    variables->clear();
    std::string request;
    int32_t requestId = 0x01000000 + static_cast<int32_t>(GetTickCount() & 0x00FFFFFF);
    if (!IsLoopbackAddress(address) || !EncodeGetRequest(community, items, requestId, &request)) {
        return false;
    }
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return false;
    }
    bool answered = false;
    SOCKET link = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = inet_addr(address);
    peer.sin_port = htons(AgentPort);
    if (link != INVALID_SOCKET &&
        sendto(link, request.data(), static_cast<int>(request.size()), 0, reinterpret_cast<const sockaddr*>(&peer),
               sizeof peer) == static_cast<int>(request.size())) {
        DWORD deadline = GetTickCount() + waitMs;
        unsigned char answer[MaxMessage];
        while (!answered) {
            DWORD now = GetTickCount();
            if (static_cast<int32_t>(deadline - now) <= 0) {
                break;
            }
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(link, &readable);
            timeval wait = {static_cast<long>((deadline - now) / 1000), static_cast<long>(((deadline - now) % 1000) * 1000)};
            if (select(0, &readable, nullptr, nullptr, &wait) <= 0) {
                break;
            }
            sockaddr_in from = {};
            int fromLength = sizeof from;
            int received = recvfrom(link, reinterpret_cast<char*>(answer), MaxMessage, 0,
                                    reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (received <= 0) {
                break;
            }
            // Answers of anyone but the agent, or to another request, are not ours; a refusal
            // of this request ends the wait.
            if (from.sin_addr.s_addr != peer.sin_addr.s_addr || from.sin_port != peer.sin_port) {
                continue;
            }
            int32_t refused = 0;
            answered = DecodeGetResponse(answer, static_cast<size_t>(received), requestId, community, variables, &refused);
            if (refused != 0) {
                break;
            }
        }
    }
    if (link != INVALID_SOCKET) {
        closesocket(link);
    }
    WSACleanup();
    return answered;
}

} // namespace snmp
