#pragma once

// The outside world of a session as the network and the registry show it:
// a host table that maps names to loopback addresses (no name server is
// asked while it is installed), the answers of WSAStartup and
// InternetGetConnectedState, and registry values seeded for the program to
// read. Everything is put back when the session ends.

#include "platform/testdriver/Session.h"
#include "platform/win32/base/WinTypes.h"
#include "platform/win32/sock/NetworkControl.h"

#include <map>
#include <string>

namespace testdriver {

class Network : public SessionPart {
public:
    Network();
    ~Network() override;

    // A name the program may look up; only the table's names resolve.
    void mapHost(const std::string& name, const std::string& address = "127.0.0.1");
    // Names go to this resolver instead of the table (still no name server);
    // nullptr puts the table back.
    void resolveThrough(win32::network::Resolver resolver);
    void setStartupAnswer(int result, WORD version);
    void setConnectedState(BOOL connected, DWORD flags);

private:
    std::map<std::string, std::string> m_hosts;
};

// The active session's network part.
Network& network();

// Registry values for the program to read, by full key path
// ("HKEY_CURRENT_USER\Software\...").
void seedRegistryString(const std::string& keyPath, const std::string& name, const std::string& value);
void seedRegistryDword(const std::string& keyPath, const std::string& name, DWORD value);
void deleteRegistryValue(const std::string& keyPath, const std::string& name);

} // namespace testdriver
