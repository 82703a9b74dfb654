#pragma once

// The connection state of the Internet functions: whether the machine is
// online and how (modem, LAN, proxy). It is the platform settings' answer
// ([Network] Connected=1, Flags=2 by default: connected through a LAN) unless
// a test set another.

#include "platform/win32/base/WinTypes.h"

constexpr DWORD INTERNET_CONNECTION_MODEM = 0x01;
constexpr DWORD INTERNET_CONNECTION_LAN = 0x02;
constexpr DWORD INTERNET_CONNECTION_PROXY = 0x04;
constexpr DWORD INTERNET_CONNECTION_MODEM_BUSY = 0x08;

BOOL InternetGetConnectedState(LPDWORD flags, DWORD reserved);

namespace win32::network {

// The answer of InternetGetConnectedState until resetConnectedState.
void setConnectedState(BOOL connected, DWORD flags);
void resetConnectedState();

} // namespace win32::network
