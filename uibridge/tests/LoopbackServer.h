#pragma once

// A scripted HTTP server on 127.0.0.1 for the tests of the services that
// fetch and post: it answers each connection with the next canned
// response and records the requests. Every wait is bounded; the destructor
// stops it.

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dialogtest {

class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<std::string> responses);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const;
    // The requests received so far, head and body.
    std::vector<std::string> requests();

    // A whole response with the status and body.
    static std::string response(int status, const std::string& body);

private:
    void serve();

    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::vector<std::string> m_responses;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace dialogtest
