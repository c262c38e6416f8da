#pragma once
// Windows Sockets for the span of one name resolution. Starting them here rather than when the
// library is loaded keeps the loader lock out of it; the platform counts the starts.

class SocketsSession {
public:
    SocketsSession();
    ~SocketsSession();
    SocketsSession(const SocketsSession&) = delete;
    SocketsSession& operator=(const SocketsSession&) = delete;

    bool Started() const { return started_; }

private:
    bool started_ = false;
};
