/*
 * Serves canned HTTP responses from a thread of its own, one connection for each response and in
 * their order. The constructor sets up the listener and port before it starts the thread, so url()
 * needs no lock; only the recorded requests are shared while the thread runs, and the mutex guards
 * them. Once the responses are used up, or a wait for a connection times out, the thread ends.
 */
#include "uibridge/tests/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace dialogtest {

namespace {

// Bounds a single wait, not a whole request: each further piece gets its own five seconds.
constexpr int TimeoutMs = 5000;

bool readable(int socket) {
    pollfd waiting{socket, POLLIN, 0};
    return ::poll(&waiting, 1, TimeoutMs) == 1;
}

// The head and, by its Content-Length, the body.
std::string readRequest(int connection) {
    std::string request;
    char buffer[4096];
    // As the largest value, npos keeps the loop reading until the head is complete and the real
    // length is known.
    std::size_t wanted = std::string::npos;
    while (request.size() < wanted && readable(connection)) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(got));
        const std::size_t headEnd = request.find("\r\n\r\n");
        if (headEnd != std::string::npos && wanted == std::string::npos) {
            std::size_t length = 0;
            if (const std::size_t at = request.find("Content-Length:");
                at != std::string::npos && at < headEnd)
                length = std::strtoul(request.c_str() + at + 15, nullptr, 10);
            // The 4 is the blank line's "\r\n\r\n": a head ending at 100 with a Content-Length of
            // 20 makes 124 bytes. Without that header the request ends at the blank line.
            wanted = headEnd + 4 + length;
        }
    }
    return request;
}

} // namespace

LoopbackServer::LoopbackServer(std::vector<std::string> responses) : m_responses(std::move(responses)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 4);
    // The port was left 0 for the system to pick a free one, so it has to be asked for.
    socklen_t size = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    ::shutdown(m_listener, SHUT_RDWR);
    // The shutdown wakes a thread waiting on the listener, and closing waits for the join, so the
    // thread never uses a closed descriptor.
    m_thread.join();
    ::close(m_listener);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> LoopbackServer::requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::string LoopbackServer::response(int status, const std::string& body) {
    return "HTTP/1.0 " + std::to_string(status) +
           " Status\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

void LoopbackServer::serve() {
    for (const std::string& answer : m_responses) {
        if (!readable(m_listener))
            return;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        const std::string request = readRequest(connection);
        {
            // Recorded before the answer is sent, so a caller that has its response also finds its
            // request.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
        }
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
}

} // namespace dialogtest
