/*
 * Answers the connection query from an in-process override when one is set, and otherwise from the
 * Network settings, which are looked up on each call. Setting or resetting the override therefore
 * takes effect at the next query.
 */
#include "platform/win32/inet/WinInet.h"

#include "platform/win32/kernel/Settings.h"

#include <optional>
#include <string>

namespace {

struct ConnectedState {
    BOOL connected;
    DWORD flags;
};

std::optional<ConnectedState>& override() {
    static std::optional<ConnectedState> state;
    return state;
}

// A decimal or 0x-prefixed number of the settings, or the fallback.
DWORD settingNumber(const char* key, DWORD fallback) {
    std::optional<std::string> text = win32::settings::value("Network", key);
    if (!text.has_value() || text->empty())
        return fallback;
    try {
        // Base 0 takes the base from the prefix, so "0x10" gives 16 and "010" gives 8. Text
        // without a leading number, or one too large, throws and yields the fallback.
        return static_cast<DWORD>(std::stoul(*text, nullptr, 0));
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

namespace win32::network {

void setConnectedState(BOOL connected, DWORD flags) {
    override() = ConnectedState{connected, flags};
}

void resetConnectedState() {
    override().reset();
}

} // namespace win32::network

BOOL InternetGetConnectedState(LPDWORD flags, DWORD reserved) {
    ConnectedState state{TRUE, INTERNET_CONNECTION_LAN};
    if (override().has_value()) {
        state = *override();
    } else {
        state.connected = settingNumber("Connected", 1) != 0 ? TRUE : FALSE;
        state.flags = settingNumber("Flags", INTERNET_CONNECTION_LAN);
    }
    if (flags != nullptr)
        *flags = state.flags;
    return state.connected;
}
