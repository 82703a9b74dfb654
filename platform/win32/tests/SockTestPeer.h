#pragma once

// A loopback peer for the sockets tests, written with the POSIX calls (kept
// out of the tests' own files, which use the Winsock names).

#include <cstdint>
#include <thread>

namespace socktest {

// Listens on 127.0.0.1 and serves one connection: echoes what it receives,
// or (silent) receives without answering, until the client closes.
class LoopbackPeer {
public:
    explicit LoopbackPeer(bool echo);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    std::uint16_t port() const { return m_port; }

private:
    void serve(bool echo);

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::thread m_thread;
};

// A loopback port where nothing listens.
std::uint16_t unusedPort();

} // namespace socktest
