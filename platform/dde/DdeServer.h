#pragma once

// The serving side of DDE: a copy of the program that serves a service and
// topic listens on a stream socket named after them in the user's runtime
// folder ($XDG_RUNTIME_DIR/mavlet, else "run" in the settings folder). The
// folder is the user's alone (0700) and the socket too (0600); a connection
// from another user is refused. A client sends, per execute, the topic, a
// zero byte, the command and a zero byte.
//
// Servers run on the user-interface thread: they read what came when polled,
// from a timer of the window system in the running program, or at once when a
// test driver asks (pollServers).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace win32::dde {

class Server {
public:
    using Handler = std::function<void(const std::string& command)>;

    // Listens for the service and topic. Another live server of the same
    // names, or a socket that cannot be made, leaves it not listening.
    Server(std::string_view service, std::string_view topic, Handler handler);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool listening() const;

    // Takes the connections and bytes that arrived and hands each complete
    // execute for this topic to the handler, in order.
    void poll();

    // Executes wait, in order, while `busy` answers true: each poll takes
    // what arrived and hands on what waits only once `busy` answers false.
    void holdWhile(std::function<bool()> busy);

    // Polls from a timer of the window system every `milliseconds`.
    void pollEvery(unsigned milliseconds);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Polls every server of this process now.
void pollServers();

// The socket a service and topic are served on ("" when the names cannot
// make one).
std::string socketPath(std::string_view service, std::string_view topic);

} // namespace win32::dde
