/*
 * Speaks both sides of DDE for a test: sendDdeExecute() is a short-lived client, and DdeListener
 * is a server that records what it receives. Servers take in commands when polled, so both sides
 * poll explicitly instead of waiting for a timer.
 */
#include "platform/testdriver/Dde.h"

#include "platform/dde/DdeServer.h"
#include "platform/dde/Ddeml.h"
#include "platform/win32/user/UserHooks.h"

namespace testdriver {

bool sendDdeExecute(const std::string& service, const std::string& topic, const std::string& command) {
    DWORD instance = 0;
    if (DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return false;
    HSZ serviceName = DdeCreateStringHandleA(instance, service.c_str(), CP_WINANSI);
    HSZ topicName = DdeCreateStringHandleA(instance, topic.c_str(), CP_WINANSI);
    HCONV conversation = DdeConnect(instance, serviceName, topicName, nullptr);
    bool sent = false;
    if (conversation) {
        // The transaction takes a non-const pointer, so it gets a copy. The size includes the
        // terminating NUL.
        std::string data = command;
        DWORD result = 0;
        sent =
            DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()), static_cast<DWORD>(data.size() + 1),
                                 conversation, nullptr, 0, XTYP_EXECUTE, TIMEOUT_ASYNC, &result) != nullptr;
        DdeDisconnect(conversation);
    }
    DdeUninitialize(instance);
    if (sent) {
        // The asynchronous transaction did not wait for an answer, so the command is taken in
        // here.
        win32::dde::pollServers();
        win32::user::pumpUntilIdle();
    }
    return sent;
}

// The callback captures this, so the object must stay in place. m_commands is declared before
// m_server and therefore outlives it.
DdeListener::DdeListener(std::string service, std::string topic)
    : m_server(std::make_unique<win32::dde::Server>(
          service, topic, [this](const std::string& command) { m_commands.push_back(command); })) {}

DdeListener::~DdeListener() = default;

bool DdeListener::listening() const {
    return m_server->listening();
}

const std::vector<std::string>& DdeListener::commands() {
    m_server->poll();
    return m_commands;
}

} // namespace testdriver
