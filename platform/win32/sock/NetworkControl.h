#pragma once

// What the sockets substitute offers beyond the Windows calls: a look-up
// begun ahead of the gethostbyname that will want it; and what a test may
// change: a host table, so that names resolve to loopback addresses without
// asking any name server, the resolver itself, and the answer of WSAStartup.
// The test driver's network part sets these.

#include "platform/win32/base/WinTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace win32::network {

// Names (compared without case) and the dotted address each resolves to.
// While a table is installed, a name missing from it fails with
// WSAHOST_NOT_FOUND and no name server is asked.
void setHostTable(std::map<std::string, std::string> table);
void clearHostTable();

// Begins to look a name up beside the caller. The next gethostbyname of that
// name (compared without case), on any thread, answers what this look-up
// found, waiting for it if need be, instead of asking again; later ones ask
// as before. Nothing is begun for a dotted address, while a host table is
// installed, or while an earlier look-up ahead has not been taken.
void lookUpAhead(const std::string& name);

// The resolver gethostbyname asks while no host table is installed: the
// IPv4 addresses of a name in network byte order, or a Windows Sockets
// error. nullptr is the system's own.
using Resolver = int (*)(const std::string& name, std::vector<std::uint32_t>& addresses);
void setResolver(Resolver resolver);

// Makes WSAStartup fail with `result`, or succeed granting `version`.
void setStartupAnswer(int result, WORD version);
// Back to the real answer: success, version 1.1.
void resetStartupAnswer();

} // namespace win32::network
