/*
 * Balances each successful WSAStartup with one WSACleanup, so sessions can nest; a failed start is
 * not cleaned up.
 */
#include "device/SocketsSession.h"

#include <winsock.h>

namespace {
constexpr WORD SocketsVersion = MAKEWORD(1, 1);
}

SocketsSession::SocketsSession()
{
    WSADATA data;
    started_ = WSAStartup(SocketsVersion, &data) == 0;
}

SocketsSession::~SocketsSession()
{
    if (started_) {
        WSACleanup();
    }
}
