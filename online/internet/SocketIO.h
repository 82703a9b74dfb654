#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace InternetMgmt {

// A blocking Windows Sockets stream socket with send and receive time-outs.
// Results are Winsock error codes (0 success). The destructor leaves the
// socket alone: the owner closes it first.
class SocketIO {
public:
    SocketIO() = default;
    virtual ~SocketIO();
    SocketIO(const SocketIO&) = delete;
    SocketIO& operator=(const SocketIO&) = delete;

    // A dotted address or a name; the first address of a name is used.
    std::int16_t connect(const std::string& host, std::uint16_t port);
    // Half the seconds, in milliseconds, each way; 0 means no time-out.
    void setTimeout(std::uint16_t seconds);
    // A moment after which no receive waits any longer, however the peer
    // dribbles its bytes: each receive waits at most until then, and one
    // asked for later fails as timed out. None: only the time-out counts.
    void setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline);
    // One receive or send; the count may be 0 at the end of the stream.
    // Every receive of the connection, the TLS layer's too, comes here.
    std::int16_t receive(char* buffer, std::uint16_t length, int& count);
    std::int16_t send(const char* buffer, std::uint16_t length, int& count);
    void close();
    bool isOpen() const { return m_socket != 0; }
    // The handle the TLS layer reads and writes through; 0 when none.
    std::uintptr_t getHandle() const { return m_socket; }

    static std::string getErrorText(int code);

private:
    void applyReceiveTimeout(unsigned long milliseconds);

    std::uintptr_t m_socket = 0;
    unsigned long m_timeoutMilliseconds = 0;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
};

// Starts Windows Sockets 1.1 once per process: 0 on success, 1 when it could
// not be started or another version was granted (then it is tried again at
// the next call).
int startupWinsock();

// The text of the last socket error of this thread.
std::string lastSocketErrorText();

} // namespace InternetMgmt
