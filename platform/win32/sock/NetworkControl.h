#pragma once

// What a test may change in the sockets substitute: a host table, so that
// names resolve to loopback addresses without asking any name server, and
// the answer of WSAStartup. The test driver's network part sets these.

#include "platform/win32/base/WinTypes.h"

#include <map>
#include <string>

namespace win32::network {

// Names (compared without case) and the dotted address each resolves to.
// While a table is installed, a name missing from it fails with
// WSAHOST_NOT_FOUND and no name server is asked.
void setHostTable(std::map<std::string, std::string> table);
void clearHostTable();

// Makes WSAStartup fail with `result`, or succeed granting `version`.
void setStartupAnswer(int result, WORD version);
// Back to the real answer: success, version 1.1.
void resetStartupAnswer();

} // namespace win32::network
