/*
 * Sets what a session's program sees of the network and seeds registry values for it. The network
 * part passes its settings on to process-wide controls and resets them in its destructor; m_hosts
 * is its own copy of the name table, from which the installed one can be rebuilt. The registry
 * functions work apart from it: each opens its key by full path, makes one change and closes the
 * key.
 */
#include "platform/testdriver/Network.h"

#include "platform/win32/advapi/Registry.h"
#include "platform/win32/inet/WinInet.h"
#include "platform/win32/sock/NetworkControl.h"

#include <stdexcept>

namespace testdriver {
namespace {

// Splits "HKEY_CURRENT_USER\Software\..." into its root and the rest.
HKEY openForWriting(const std::string& keyPath) {
    // "HKEY_CURRENT_USER\Software\X" splits at index 17 into the root and "Software\X". Without a
    // backslash the whole path is the root and the rest is empty.
    std::size_t slash = keyPath.find('\\');
    std::string root = keyPath.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : keyPath.substr(slash + 1);
    HKEY rootKey = root == "HKEY_CURRENT_USER"    ? HKEY_CURRENT_USER
                   : root == "HKEY_LOCAL_MACHINE" ? HKEY_LOCAL_MACHINE
                   : root == "HKEY_CLASSES_ROOT"  ? HKEY_CLASSES_ROOT
                                                  : nullptr;
    HKEY key = nullptr;
    // RegCreateKeyExA opens an existing key or creates the missing ones, so seeding needs no
    // preparation. An unknown root throws before any call.
    if (rootKey == nullptr ||
        RegCreateKeyExA(rootKey, rest.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0)
        throw std::runtime_error("cannot open registry key " + keyPath);
    return key;
}

void setValue(const std::string& keyPath, const std::string& name, DWORD type, const void* data, DWORD size) {
    HKEY key = openForWriting(keyPath);
    LONG result = RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    // Closed before the result is examined, so the throw below does not leak the key.
    RegCloseKey(key);
    if (result != 0)
        throw std::runtime_error("cannot set registry value " + name);
}

} // namespace

Network::Network() {
    // The table is installed while still empty, so from the start no name resolves until one is
    // mapped.
    win32::network::setHostTable(m_hosts);
}

Network::~Network() {
    win32::network::setResolver(nullptr);
    win32::network::clearHostTable();
    win32::network::resetStartupAnswer();
    win32::network::resetConnectedState();
}

void Network::mapHost(const std::string& name, const std::string& address) {
    m_hosts[name] = address;
    // The whole table is handed over again, names mapped earlier included; mapping a name twice
    // keeps the last address.
    win32::network::setHostTable(m_hosts);
}

void Network::resolveThrough(win32::network::Resolver resolver) {
    win32::network::setResolver(resolver);
    // Clearing the installed table leaves m_hosts intact, so a later nullptr brings back the names
    // mapped before.
    if (resolver != nullptr)
        win32::network::clearHostTable();
    else
        win32::network::setHostTable(m_hosts);
}

void Network::setStartupAnswer(int result, WORD version) {
    win32::network::setStartupAnswer(result, version);
}

void Network::setConnectedState(BOOL connected, DWORD flags) {
    win32::network::setConnectedState(connected, flags);
}

Network& network() {
    Session* session = Session::active();
    if (session == nullptr)
        throw std::logic_error("no test session is running");
    return session->part<Network>();
}

void seedRegistryString(const std::string& keyPath, const std::string& name, const std::string& value) {
    // The size of a REG_SZ value counts the terminating NUL: "abc" is stored as 4 bytes.
    setValue(keyPath, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

void seedRegistryDword(const std::string& keyPath, const std::string& name, DWORD value) {
    setValue(keyPath, name, REG_DWORD, &value, sizeof value);
}

// A value that does not exist is no error, as the result of the deletion is not examined; a
// missing key is created on the way.
void deleteRegistryValue(const std::string& keyPath, const std::string& name) {
    HKEY key = openForWriting(keyPath);
    RegDeleteValueA(key, name.c_str());
    RegCloseKey(key);
}

} // namespace testdriver
