/*
 * Wraps one Winsock stream socket and translates Winsock error codes to text. startupWinsock has
 * to succeed before connect, since Winsock refuses to create a socket until then. m_socket carries
 * the open state, with 0 for closed, and the other methods test it first. The ordinary time-out
 * and the optional deadline share one socket option, SO_RCVTIMEO, so receive and setDeadline
 * adjust it between them. Error codes are returned as 16-bit values, and getErrorText gives their
 * text.
 */
#include "online/internet/SocketIO.h"

#include <algorithm>

#include "platform/win32/sock/WinSock.h"

#include <cstring>

namespace InternetMgmt {
namespace {

constexpr std::int16_t kTimedOut = WSAETIMEDOUT;
bool winsockStarted = false;

struct ErrorText {
    int code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {10035, "WSAEWOULDBLOCK"},
    {10036, "In Progress"},
    {10037, "WSAEALREADY"},
    {10038, "Not a Socket"},
    {10039, "WSAEDESTADDRREQ"},
    {10040, "WSAEMSGSIZE"},
    {10041, "WSAEPROTOTYPE"},
    {10042, "WSAENOPROTOOPT"},
    {10043, "Protocol Not Supported"},
    {10044, "Socket Type Not Supported"},
    {10045, "Extended Socket Option Not Supported"},
    {10046, "WSAEPFNOSUPPORT"},
    {10047, "WSAEAFNOSUPPORT"},
    {10048, "Address In Use"},
    {10049, "Address Not Available"},
    {10050, "Network Is Down"},
    {10051, "Network Is Unreachable"},
    {10052, "Network Reset"},
    {10053, "Connection Aborted"},
    {10054, "Connection Reset (timed out)"},
    {10055, "WSAENOBUFS"},
    {10056, "WSAEISCONN"},
    {10057, "WSAENOTCONN"},
    {10058, "WSAESHUTDOWN"},
    {10059, "Too Many References"},
    {10060, "Timed Out"},
    {10061, "Connection Refused"},
    {10062, "WSAELOOP"},
    {10063, "WSAENAMETOOLONG"},
    {10064, "Host Not Responding"},
    {10065, "Host Unreachable"},
    {10066, "WSAENOTEMPTY"},
    {10067, "WSAEPROCLIM"},
    {10068, "WSAEUSERS"},
    {10069, "WSAEDQUOT"},
    {10070, "WSAESTALE"},
    {10071, "WSAEREMOTE"},
    {10091, "System not ready"},
    {10092, "Version not supported"},
    {10093, "Winsock not initialized"},
    {10101, "WSAEDISCON"},
    {10102, "WSAENOMORE"},
    {10103, "WSAECANCELLED"},
    {10104, "Invalid proc-table"},
    {10105, "Invalid provider"},
    {10106, "Provider failed init"},
    {10107, "System call failure"},
    {10108, "Service not found"},
    {10109, "Type not found"},
    {10110, "WSA_E_NO_MORE"},
    {10111, "WSA_E_CANCELLED"},
    {10112, "Refused"},
    {11001, "Host not found"},
    {11002, "Host down or unreachable"},
    {11003, "Non-recoverable error during host lookup"},
    {11004, "Valid name, no data record of requested type"},
};

SOCKET handleOf(std::uintptr_t socket) {
    return static_cast<SOCKET>(socket);
}

} // namespace

SocketIO::~SocketIO() = default;

std::int16_t SocketIO::connect(const std::string& host, std::uint16_t port) {
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET)
        return static_cast<std::int16_t>(WSAGetLastError());
    // Stored before the connection is attempted, so that close releases the handle after a failure
    // too. The caller has to close after an error as well as after success.
    m_socket = s;

    ULONG address = inet_addr(host.c_str());
    // inet_addr answers INADDR_NONE for a text that is not a dotted address, and the text is then
    // looked up as a name.
    if (address == INADDR_NONE) {
        hostent* entry = gethostbyname(host.c_str());
        if (entry == nullptr)
            return static_cast<std::int16_t>(WSAGetLastError());
        if (entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr)
            return kTimedOut;
        // The entry belongs to Winsock and may be overwritten by the thread's next lookup, so the
        // address is copied out. It is already in network byte order and needs no htonl, unlike
        // the port.
        std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    }

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = address;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
        return 0;
    int error = WSAGetLastError();
    // These codes mean the connection is still being made, which counts as success here.
    if (error == WSAEWOULDBLOCK || error == WSAEINPROGRESS)
        return 0;
    return static_cast<std::int16_t>(error);
}

void SocketIO::setTimeout(std::uint16_t seconds) {
    // 30 seconds give 15000 milliseconds in each direction. The largest argument, 65535, still
    // fits the DWORD before the division.
    DWORD milliseconds = static_cast<DWORD>(seconds) * 1000 / 2;
    m_timeoutMilliseconds = milliseconds;
    // Without an open socket the value is just remembered, and connect does not apply it. Call
    // this after connect for the time-out to reach both directions.
    if (!isOpen())
        return;
    const char* value = reinterpret_cast<const char*>(&milliseconds);
    if (setsockopt(handleOf(m_socket), SOL_SOCKET, SO_SNDTIMEO, value, sizeof milliseconds) == 0)
        setsockopt(handleOf(m_socket), SOL_SOCKET, SO_RCVTIMEO, value, sizeof milliseconds);
}

void SocketIO::setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) {
    m_deadline = deadline;
    // receive may have shortened the socket's time-out to fit the old deadline, so the ordinary
    // one is put back.
    if (!deadline)
        applyReceiveTimeout(m_timeoutMilliseconds);
}

void SocketIO::applyReceiveTimeout(unsigned long milliseconds) {
    if (!isOpen())
        return;
    DWORD value = static_cast<DWORD>(milliseconds);
    setsockopt(handleOf(m_socket), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&value),
               sizeof value);
}

std::int16_t SocketIO::receive(char* buffer, std::uint16_t length, int& count) {
    count = 0;
    if (!isOpen())
        return kTimedOut;
    if (m_deadline) {
        // Rounded up, because a remainder of 0.4 ms cut to 0 would be passed on as "no time-out"
        // and the receive could wait forever.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*m_deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            // No socket call failed here, so the error is set by hand for lastSocketErrorText to
            // report the time-out.
            WSASetLastError(kTimedOut);
            return kTimedOut;
        }
        const unsigned long wait = static_cast<unsigned long>(left);
        // The shorter limit wins: with a time-out of 15000 and 4000 ms left, the wait is 4000. A
        // time-out of 0 means none and must not win the comparison, so the remaining time is used
        // alone.
        applyReceiveTimeout(m_timeoutMilliseconds == 0 ? wait : std::min(m_timeoutMilliseconds, wait));
    }
    int result = ::recv(handleOf(m_socket), buffer, length, 0);
    if (result == SOCKET_ERROR)
        return static_cast<std::int16_t>(WSAGetLastError());
    // A result of 0 means that the peer closed the stream. It is returned as success with count 0,
    // so callers must look at count as well.
    count = result;
    return 0;
}

std::int16_t SocketIO::send(const char* buffer, std::uint16_t length, int& count) {
    count = 0;
    if (!isOpen())
        return kTimedOut;
    int result = ::send(handleOf(m_socket), buffer, length, 0);
    if (result == SOCKET_ERROR)
        return static_cast<std::int16_t>(WSAGetLastError());
    // A stream socket may accept fewer bytes than offered; the caller sends the rest, starting at
    // count. The deadline does not apply to sending.
    count = result;
    return 0;
}

void SocketIO::close() {
    if (!isOpen())
        return;
    closesocket(handleOf(m_socket));
    // Makes a second close do nothing. The time-out and the deadline are kept.
    m_socket = 0;
}

std::string SocketIO::getErrorText(int code) {
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == code)
            return entry.text;
    }
    return "Unknown Socket Error";
}

int startupWinsock() {
    if (winsockStarted)
        return 0;
    WSADATA data;
    if (WSAStartup(0x0101, &data) != 0)
        return 1;
    if (data.wVersion != 0x0101) {
        // WSAStartup succeeded, so it must be balanced even though the granted version is refused.
        // winsockStarted stays false and the next call tries again.
        WSACleanup();
        return 1;
    }
    winsockStarted = true;
    return 0;
}

std::string lastSocketErrorText() {
    return SocketIO::getErrorText(WSAGetLastError());
}

} // namespace InternetMgmt
