/*
 * Runs a small TCP server on its own thread for a single client, so that a test can talk to it
 * from the same process. The constructor binds the socket and then starts the thread. The
 * destructor writes to a pipe that the thread polls beside its socket, and joins the thread before
 * closing the descriptors it uses.
 */
#include "SockTestPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace socktest {
namespace {

constexpr int kWaitMs = 10000;

int listenOnLoopback(std::uint16_t& port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still 0 at bind, so the system picks a free one; getsockname then overwrites
    // address with the chosen port.
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s, 8) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on loopback");
    port = ntohs(address.sin_port);
    return s;
}

// Waits for the descriptor; false when the wait ends or the peer is stopped.
bool ready(int descriptor, int wake) {
    // Nothing reads the wake pipe, so a single written byte makes this wait and later ones answer
    // false.
    pollfd watched[2] = {{descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
    return ::poll(watched, 2, kWaitMs) > 0 && watched[1].revents == 0 && watched[0].revents != 0;
}

} // namespace

LoopbackPeer::LoopbackPeer(bool echo) {
    m_listener = listenOnLoopback(m_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    // The thread starts last because serve reads m_listener and m_wake.
    m_thread = std::thread(&LoopbackPeer::serve, this, echo);
}

LoopbackPeer::~LoopbackPeer() {
    (void)::write(m_wake[1], "x", 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void LoopbackPeer::serve(bool echo) {
    if (!ready(m_listener, m_wake[0]))
        return;
    int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    char buffer[1024];
    while (ready(connection, m_wake[0])) {
        ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        // Zero means the client closed its side; a negative count is an error.
        if (count <= 0)
            break;
        if (echo)
            ::send(connection, buffer, static_cast<std::size_t>(count), MSG_NOSIGNAL);
    }
    ::close(connection);
}

std::uint16_t unusedPort() {
    std::uint16_t port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

} // namespace socktest
