/*
 * Carries out IPv4 TCP calls and name look-ups with POSIX sockets, and answers 0 or a Winsock
 * error number. Results such as descriptors and byte counts come back through reference
 * parameters. errno passes through errorFromErrno, so it must be read before another call can
 * change it. Connecting, sending and receiving first ask runBlockedWork whether the window system
 * has work; if so they wait in short slices between runs of it, otherwise they block in the plain
 * system call.
 */
#include "platform/win32/sock/PosixSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace win32 {
// The window system's work while the thread is blocked (kernel/Clock.h,
// whose Windows names are kept out of this file).
std::optional<std::uint32_t> runBlockedWork();
} // namespace win32

namespace win32::posixsock {
namespace {

// Winsock error values (kept here as numbers: WinSock.h may not be included
// beside the POSIX headers).
constexpr int kInterrupted = 10004;
constexpr int kBadDescriptor = 10038;
constexpr int kInvalid = 10022;
constexpr int kTooManyFiles = 10024;
constexpr int kWouldBlock = 10035;
constexpr int kInProgress = 10036;
constexpr int kAlready = 10037;
constexpr int kNoProtocolOption = 10042;
constexpr int kProtocolUnsupported = 10043;
constexpr int kFamilyUnsupported = 10047;
constexpr int kAddressInUse = 10048;
constexpr int kAddressNotAvailable = 10049;
constexpr int kNetworkDown = 10050;
constexpr int kNetworkUnreachable = 10051;
constexpr int kConnectionAborted = 10053;
constexpr int kConnectionReset = 10054;
constexpr int kNoBuffers = 10055;
constexpr int kConnected = 10056;
constexpr int kNotConnected = 10057;
constexpr int kShutdown = 10058;
constexpr int kTimedOut = 10060;
constexpr int kRefused = 10061;
constexpr int kHostUnreachable = 10065;
constexpr int kSystemCallFailure = 10107;
// These four come from resolve alone; errorFromErrno never gives them.
constexpr int kHostNotFound = 11001;
constexpr int kTryAgain = 11002;
constexpr int kNoRecovery = 11003;
constexpr int kNoData = 11004;

int lastError() {
    return errorFromErrno(errno);
}

int setTimeout(int descriptor, int option, std::uint32_t milliseconds) {
    // Splits the time into whole seconds and microseconds: 2500 ms becomes 2 s and 500000. A value
    // of 0 means no time-out.
    timeval value{};
    value.tv_sec = milliseconds / 1000;
    value.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    return ::setsockopt(descriptor, SOL_SOCKET, option, &value, sizeof value) == 0 ? 0 : lastError();
}

// Milliseconds of a socket's time-out option; 0 means none.
long timeoutOf(int descriptor, int option) {
    timeval value{};
    socklen_t size = sizeof value;
    if (::getsockopt(descriptor, SOL_SOCKET, option, &value, &size) != 0)
        return 0;
    return static_cast<long>(value.tv_sec) * 1000 + static_cast<long>(value.tv_usec / 1000);
}

// While the window system has work to do as the thread blocks (a clip
// plays), a call that would block waits for its socket in slices and lets
// the work run between them. 0 once the socket is ready (or at once when
// there is no such work: the call then blocks whole); kTimedOut when the
// socket's time-out option (none: 0) ran out first.
int waitBlocked(int descriptor, short events, int timeoutOption) {
    // With no work pending the caller's own system call blocks, and the time-out set on the socket
    // applies there.
    std::optional<std::uint32_t> slice = runBlockedWork();
    if (!slice)
        return 0;
    const long timeout = timeoutOption != 0 ? timeoutOf(descriptor, timeoutOption) : 0;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // poll takes -1 as no limit; it stays so only when there is neither a time-out nor a
        // slice.
        long wait = -1;
        if (timeout > 0) {
            // What is left is worked out afresh each round: with a time-out of 1000 ms, 990 spent
            // and a slice of 30, the wait is 10.
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
            if (spent >= timeout)
                return kTimedOut;
            wait = timeout - static_cast<long>(spent);
        }
        if (slice)
            wait = wait < 0 ? static_cast<long>(*slice) : std::min(wait, static_cast<long>(*slice));
        pollfd waiting{descriptor, events, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(wait));
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return 0; // the call itself tells what the socket has
        // Inside the loop, work runs only when poll's wait ran out; a signal just starts another
        // round. When the work has ended, slice is empty and the next poll waits for the socket or
        // the time-out alone.
        if (ready == 0)
            slice = runBlockedWork();
    }
}

// connect without blocking the work: the attempt goes on while the work
// runs, and its outcome is the socket's error.
int connectBlocked(int descriptor, const sockaddr_in& target) {
    // The flags are kept so the socket can go back to its former mode once the attempt is over.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0)
        return lastError();
    int error = 0;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            // With no time-out option waitBlocked can only answer 0, so its result is not needed.
            waitBlocked(descriptor, POLLOUT, 0);
            socklen_t size = sizeof error;
            // SO_ERROR puts the outcome of the attempt into error: 0 when connected, or for
            // instance ECONNREFUSED, which becomes 10061.
            if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                error = errno;
        }
    }
    ::fcntl(descriptor, F_SETFL, flags);
    // error is a copy, so the fcntl above cannot disturb it through errno.
    return errorFromErrno(error);
}

} // namespace

int errorFromErrno(int error) {
    switch (error) {
    case 0:
        return 0;
    case EINTR:
        return kInterrupted;
    case EBADF:
    case ENOTSOCK:
        return kBadDescriptor;
    case EINVAL:
        return kInvalid;
    case EMFILE:
    case ENFILE:
        return kTooManyFiles;
    // A blocking call only gives these when its time-out ran out, which
    // Winsock reports as a timed-out call.
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Compiled only where the two values differ, because equal case labels are an error.
    case EWOULDBLOCK:
#endif
        return kTimedOut;
    case EINPROGRESS:
        return kInProgress;
    case EALREADY:
        return kAlready;
    case ENOPROTOOPT:
        return kNoProtocolOption;
    case EPROTONOSUPPORT:
        return kProtocolUnsupported;
    case EAFNOSUPPORT:
        return kFamilyUnsupported;
    case EADDRINUSE:
        return kAddressInUse;
    case EADDRNOTAVAIL:
        return kAddressNotAvailable;
    case ENETDOWN:
        return kNetworkDown;
    case ENETUNREACH:
        return kNetworkUnreachable;
    case ECONNABORTED:
        return kConnectionAborted;
    case ECONNRESET:
        return kConnectionReset;
    case ENOBUFS:
    case ENOMEM:
        return kNoBuffers;
    case EISCONN:
        return kConnected;
    case ENOTCONN:
        return kNotConnected;
    case EPIPE:
    case ESHUTDOWN:
        return kShutdown;
    case ETIMEDOUT:
        return kTimedOut;
    case ECONNREFUSED:
        return kRefused;
    case EHOSTUNREACH:
        return kHostUnreachable;
    default:
        return kSystemCallFailure;
    }
}

int openStream(int& descriptor) {
    // Close-on-exec keeps the socket from passing to programs this process starts.
    descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return lastError();
    // Descriptor 0 would read as "no socket" to callers that keep 0 for none.
    if (descriptor == 0) {
        // Copies the socket to the lowest free descriptor from 1 up.
        int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 1);
        // Read before close, which may change errno.
        int error = moved < 0 ? lastError() : 0;
        ::close(descriptor);
        descriptor = moved;
        if (moved < 0)
            return error;
    }
    return 0;
}

int closeDescriptor(int descriptor) {
    // Not retried after a signal: Linux has released the descriptor by then, and a second close
    // could hit one opened by another thread.
    return ::close(descriptor) == 0 ? 0 : lastError();
}

int connectTo(int descriptor, std::uint32_t address, std::uint16_t port) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Port and address are stored as given, so both must already be in network byte order.
    target.sin_port = port;
    target.sin_addr.s_addr = address;
    if (runBlockedWork())
        return connectBlocked(descriptor, target);
    while (::connect(descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        if (errno != EINTR)
            return lastError();
    }
    return 0;
}

int sendSome(int descriptor, const char* buffer, std::size_t length, std::size_t& sent) {
    sent = 0;
    if (int waited = waitBlocked(descriptor, POLLOUT, SO_SNDTIMEO); waited != 0)
        return waited;
    for (;;) {
        // MSG_NOSIGNAL turns a send to a closed connection into EPIPE, reported as kShutdown,
        // instead of a SIGPIPE that by default ends the process. The count may be less than
        // length, and the caller must send the rest.
        ssize_t count = ::send(descriptor, buffer, length, MSG_NOSIGNAL);
        if (count >= 0) {
            sent = static_cast<std::size_t>(count);
            return 0;
        }
        if (errno != EINTR)
            return lastError();
    }
}

int receiveSome(int descriptor, char* buffer, std::size_t length, std::size_t& received) {
    received = 0;
    if (int waited = waitBlocked(descriptor, POLLIN, SO_RCVTIMEO); waited != 0)
        return waited;
    for (;;) {
        ssize_t count = ::recv(descriptor, buffer, length, 0);
        // A count of 0 with no error means the peer has closed its side, when length is above 0.
        if (count >= 0) {
            received = static_cast<std::size_t>(count);
            return 0;
        }
        if (errno != EINTR)
            return lastError();
    }
}

int setSendTimeout(int descriptor, std::uint32_t milliseconds) {
    return setTimeout(descriptor, SO_SNDTIMEO, milliseconds);
}

int setReceiveTimeout(int descriptor, std::uint32_t milliseconds) {
    return setTimeout(descriptor, SO_RCVTIMEO, milliseconds);
}

int resolve(const std::string& name, std::vector<std::uint32_t>& addresses) {
    addresses.clear();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type avoids getting each address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answer = nullptr;
    int result = ::getaddrinfo(name.c_str(), nullptr, &hints, &answer);
    switch (result) {
    case 0:
        break;
    case EAI_AGAIN:
        return kTryAgain;
    case EAI_FAIL:
        return kNoRecovery;
#ifdef EAI_NODATA
    // Not defined on every system, hence the guard.
    case EAI_NODATA:
        return kNoData;
#endif
    case EAI_SYSTEM:
        return lastError();
    default:
        return kHostNotFound;
    }
    for (const addrinfo* entry = answer; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr)
            continue;
        std::uint32_t address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
        bool known = false;
        // Repeated addresses are dropped, keeping the order of the answer.
        for (std::uint32_t seen : addresses)
            known = known || seen == address;
        if (!known)
            addresses.push_back(address);
    }
    ::freeaddrinfo(answer);
    return addresses.empty() ? kNoData : 0;
}

std::uint16_t hostToNetwork(std::uint16_t value) {
    // On a little-endian machine 80, 0x0050, becomes 0x5000; a big-endian one leaves it unchanged.
    return htons(value);
}

std::uint16_t networkToHost(std::uint16_t value) {
    return ntohs(value);
}

} // namespace win32::posixsock
