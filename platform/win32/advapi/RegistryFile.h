#pragma once

// The registry's store: keys by full path ("HKEY_CURRENT_USER\Software\...")
// holding typed values, kept in a text file in the REGEDIT4 form:
//
//   [HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings]
//   "ProxyEnable"=dword:00000001
//   "ProxyServer"="proxy.example:8080"
//   @="the default value"
//   "Other"=hex(3):01,02,03
//
// Paths and value names compare without case (ASCII). Nothing here touches
// the disk or keeps global state, so a stand-in library can read the same
// file the platform writes.

#include "platform/win32/base/WinTypes.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace win32::registry {

constexpr DWORD kTypeString = 1;
constexpr DWORD kTypeDword = 4;

struct StoredValue {
    std::string name; // "" is the key's default value
    DWORD type = 0;
    std::string data; // the bytes as stored; strings end with their zero
};

struct StoredKey {
    std::string path; // as first written, "\" separated, root name first
    std::vector<StoredValue> values;

    StoredValue* findValue(std::string_view name);
    const StoredValue* findValue(std::string_view name) const;
};

class Hive {
public:
    StoredKey* find(std::string_view path);
    const StoredKey* find(std::string_view path) const;
    // The key, made with every missing key above it.
    StoredKey& create(std::string_view path);
    // Removes one key; its sub-keys must be gone already.
    bool erase(std::string_view path);
    bool hasSubKeys(std::string_view path) const;

    // Keys in path order (case folded), each parent before its children.
    std::vector<const StoredKey*> keys() const;

private:
    std::map<std::string, StoredKey> m_keys; // by upper-case path
};

// A path with "/" taken as "\", runs of separators collapsed and no
// separator at either end.
std::string normalizePath(std::string_view path);
std::string upperCase(std::string_view text);

// Reads the text of a store file; lines it cannot read are skipped.
Hive parseStore(std::string_view text);
std::string formatStore(const Hive& hive);

// A string value's text (up to its first zero), or "" when the value is
// missing or not a string.
std::string stringValue(const Hive& hive, std::string_view keyPath, std::string_view valueName);

// Where the platform keeps the store: "registry.reg" in the settings folder,
// which is $XDG_CONFIG_HOME/mavlet (or ~/.config/mavlet). Stand-ins that read
// the store find it with this alone.
std::string defaultStoreFile();

} // namespace win32::registry
