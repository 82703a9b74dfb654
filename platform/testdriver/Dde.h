#pragma once

// DDE as another copy of the program speaks it: handing an execute to the
// program's own DDE server, and listening for what the program sends to a
// copy that serves a service and topic. Both go through the real sockets.

#include <memory>
#include <string>
#include <vector>

namespace win32::dde {
class Server;
}

namespace testdriver {

// Sends the execute as another copy would, then lets the servers of this
// process take it at once (as their timer would) and runs the program until
// idle. False when nothing serves the service and topic.
bool sendDdeExecute(const std::string& service, const std::string& topic, const std::string& command);

// Serves a service and topic for as long as it lives, recording each
// execute it receives.
class DdeListener {
public:
    DdeListener(std::string service, std::string topic);
    ~DdeListener();
    DdeListener(const DdeListener&) = delete;
    DdeListener& operator=(const DdeListener&) = delete;

    bool listening() const;
    // The commands received so far (what arrived is taken first).
    const std::vector<std::string>& commands();

private:
    std::vector<std::string> m_commands;
    std::unique_ptr<win32::dde::Server> m_server;
};

} // namespace testdriver
