// The serving side: a listening socket, its connections and the executes
// they carry.

#include "platform/dde/DdeServer.h"

#include "platform/dde/DdeInternal.h"
#include "platform/win32/user/WinUser.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace win32::dde {

namespace {

// What a client may have sent and not completed, and how many clients may
// be connected at once; beyond that a connection is dropped.
constexpr std::size_t MaxPending = 64 * 1024;
constexpr std::size_t MaxConnections = 16;

struct Connection {
    int fd;
    std::string received;
};

std::set<Server*>& liveServers() {
    static std::set<Server*> servers;
    return servers;
}

std::map<UINT_PTR, Server*>& timers() {
    static std::map<UINT_PTR, Server*> byTimer;
    return byTimer;
}

void pollFromTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (auto it = timers().find(id); it != timers().end())
        it->second->poll();
}

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// True when a live server answers on the path (a file left by a copy that
// ended does not).
bool someoneServes(const std::string& path) {
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return true;
    const sockaddr_un address = addressOf(path);
    const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return answered;
}

int listenOn(const std::string& path, ino_t& inode) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const sockaddr_un address = addressOf(path);
    auto bound = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
    bool ok = bound();
    if (!ok && errno == EADDRINUSE && !someoneServes(path)) {
        ::unlink(path.c_str());
        ok = bound();
    }
    struct stat info {};
    if (!ok || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0 || ::stat(path.c_str(), &info) != 0) {
        ::close(fd);
        return -1;
    }
    inode = info.st_ino;
    return fd;
}

} // namespace

struct Server::State {
    std::string topic;
    Handler handler;
    std::string path;
    ino_t inode = 0;
    int fd = -1;
    std::vector<Connection> connections;
    UINT_PTR timer = 0;
    std::function<bool()> busy;
    std::deque<std::string> waiting;

    void accept() {
        for (;;) {
            const int client = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0)
                return;
            if (!peerIsThisUser(client) || connections.size() >= MaxConnections) {
                ::close(client);
                continue;
            }
            connections.push_back({client, {}});
        }
    }

    // Reads what the connection sent; false when it is finished with: the
    // client closed it, or sent more than an execute may hold.
    bool read(Connection& connection, std::vector<std::string>& commands) {
        char buffer[4096];
        // A client that keeps writing gets the rest read at the next poll.
        for (std::size_t budget = 4 * MaxPending; budget >= sizeof buffer; budget -= sizeof buffer) {
            const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            connection.received.append(buffer, static_cast<std::size_t>(got));
            takeExecutes(connection.received, commands);
            if (connection.received.size() > MaxPending)
                return false;
        }
        return true;
    }

    // Each complete execute (topic, zero, command, zero) for this topic.
    void takeExecutes(std::string& data, std::vector<std::string>& commands) const {
        std::size_t start = 0;
        for (;;) {
            const std::size_t topicEnd = data.find('\0', start);
            const std::size_t commandEnd =
                topicEnd == std::string::npos ? topicEnd : data.find('\0', topicEnd + 1);
            if (commandEnd == std::string::npos)
                break;
            if (lowerCase(std::string_view(data).substr(start, topicEnd - start)) == lowerCase(topic))
                commands.push_back(data.substr(topicEnd + 1, commandEnd - topicEnd - 1));
            start = commandEnd + 1;
        }
        data.erase(0, start);
    }
};

Server::Server(std::string_view service, std::string_view topic, Handler handler)
    : m_state(std::make_unique<State>()) {
    m_state->topic = topic;
    m_state->handler = std::move(handler);
    m_state->path = socketPath(service, topic);
    if (!m_state->path.empty())
        m_state->fd = listenOn(m_state->path, m_state->inode);
    liveServers().insert(this);
}

Server::~Server() {
    liveServers().erase(this);
    if (m_state->timer) {
        timers().erase(m_state->timer);
        ::KillTimer(nullptr, m_state->timer);
    }
    for (const Connection& connection : m_state->connections)
        ::close(connection.fd);
    if (m_state->fd >= 0) {
        ::close(m_state->fd);
        // Only our own socket: another copy may have taken the name since.
        struct stat info {};
        if (::stat(m_state->path.c_str(), &info) == 0 && info.st_ino == m_state->inode)
            ::unlink(m_state->path.c_str());
    }
}

bool Server::listening() const {
    return m_state->fd >= 0;
}

void Server::poll() {
    State& s = *m_state;
    if (s.fd < 0)
        return;
    s.accept();
    std::vector<std::string> commands;
    for (std::size_t i = 0; i < s.connections.size();) {
        if (s.read(s.connections[i], commands)) {
            ++i;
            continue;
        }
        ::close(s.connections[i].fd);
        s.connections.erase(s.connections.begin() + static_cast<std::ptrdiff_t>(i));
    }
    s.waiting.insert(s.waiting.end(), commands.begin(), commands.end());
    while (!s.waiting.empty() && !(s.busy && s.busy())) {
        const std::string command = std::move(s.waiting.front());
        s.waiting.pop_front();
        // The handler may end this server: it runs on a copy, and nothing
        // of the server is touched once it has.
        const Handler handler = s.handler;
        handler(command);
        if (!liveServers().count(this))
            return;
    }
}

void Server::holdWhile(std::function<bool()> busy) {
    m_state->busy = std::move(busy);
}

void Server::pollEvery(unsigned milliseconds) {
    if (m_state->timer) {
        timers().erase(m_state->timer);
        ::KillTimer(nullptr, m_state->timer);
    }
    m_state->timer = ::SetTimer(nullptr, 0, milliseconds, pollFromTimer);
    if (m_state->timer)
        timers()[m_state->timer] = this;
}

void pollServers() {
    const std::set<Server*> servers = liveServers();
    for (Server* server : servers)
        if (liveServers().count(server))
            server->poll();
}

} // namespace win32::dde
