#pragma once

// The POSIX side of the sockets substitute, kept apart from WinSock.h so
// that the two sets of names never meet in one source file. Failures answer
// the Winsock error code of what went wrong (0 on success).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win32::posixsock {

int openStream(int& descriptor);
int closeDescriptor(int descriptor);
// Address and port in network byte order.
int connectTo(int descriptor, std::uint32_t address, std::uint16_t port);
int sendSome(int descriptor, const char* buffer, std::size_t length, std::size_t& sent);
int receiveSome(int descriptor, char* buffer, std::size_t length, std::size_t& received);
// Milliseconds; 0 means no time-out.
int setSendTimeout(int descriptor, std::uint32_t milliseconds);
int setReceiveTimeout(int descriptor, std::uint32_t milliseconds);
// The IPv4 addresses of a name, in network byte order, as the resolver gives them.
int resolve(const std::string& name, std::vector<std::uint32_t>& addresses);

std::uint16_t hostToNetwork(std::uint16_t value);
std::uint16_t networkToHost(std::uint16_t value);

// The Winsock code for an errno value.
int errorFromErrno(int error);

} // namespace win32::posixsock
