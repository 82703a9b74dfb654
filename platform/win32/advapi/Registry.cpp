/*
 * Implements the registry calls on a tree of keys held in memory, which is parsed from a text file
 * and saved back after a change. A call gets the shared Store through store(), turns the caller's
 * handle into a key path, and works on the hive by that path. Handles stand for paths and not for
 * key objects, so a key is looked up anew at each use and may be gone by then. Changes are made in
 * the hive first and then saved; a failed save marks the store as not loaded, so the next call
 * starts again from the file.
 */
#include "platform/win32/advapi/Registry.h"

#include "platform/win32/advapi/RegistryFile.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/ReplaceFile.h"
#include "platform/win32/kernel/Settings.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using win32::registry::Hive;
using win32::registry::StoredKey;
using win32::registry::StoredValue;

// A reload replaces file and hive but leaves openKeys and nextHandle alone, so handles opened
// earlier stay known and resolve against the new hive.
struct Store {
    bool loaded = false;
    unsigned settingsGeneration = 0;
    std::string file;
    Hive hive;
    // Open keys by handle; handles count up and are never given out twice.
    std::map<HKEY, std::string> openKeys;
    ULONG_PTR nextHandle = 0x1000;
};

// Parses the file on first use, when the settings generation has moved, and after save() has
// cleared loaded. A missing file reads as empty text and gives an empty hive. A reload replaces
// the hive, so no StoredKey pointer may be kept from one call of store() to the next.
Store& store() {
    static Store current;
    unsigned generation = win32::settings::generation();
    if (!current.loaded || current.settingsGeneration != generation) {
        current.loaded = true;
        current.settingsGeneration = generation;
        current.file = win32::settings::path("registry.reg");
        std::ifstream in(current.file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        current.hive = win32::registry::parseStore(text.str());
    }
    return current;
}

// Whether the store's file already holds exactly these bytes.
bool holdsAlready(const std::string& file, const std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // Asking for one byte more than expected shows up a longer file: for 10 bytes it asks for 11,
    // and a 12-byte file then yields 11 and compares unequal.
    std::string held(bytes.size() + 1, '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    held.resize(static_cast<std::size_t>(in.gcount()));
    return held == bytes;
}

// Replaces the store's file in one step, so a reader never sees half a
// store; a file that already holds the store is left as it is. When it
// cannot be written, the store is read again from the file, which still
// holds what it held, and the change fails.
LONG save(Store& s) {
    const std::string bytes = win32::registry::formatStore(s.hive);
    if (holdsAlready(s.file, bytes))
        return static_cast<LONG>(ERROR_SUCCESS);
    std::error_code ignored;
    // The error is dropped because the result of replaceFile alone decides whether the save
    // succeeded.
    std::filesystem::create_directories(std::filesystem::path(s.file).parent_path(), ignored);
    if (win32::files::replaceFile(s.file, bytes))
        return static_cast<LONG>(ERROR_SUCCESS);
    // The reload waits for the next store() call; until then s.hive still holds the change that
    // failed.
    s.loaded = false;
    return static_cast<LONG>(ERROR_ACCESS_DENIED);
}

const char* rootName(HKEY key) {
    if (key == HKEY_CLASSES_ROOT)
        return "HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER)
        return "HKEY_CURRENT_USER";
    if (key == HKEY_LOCAL_MACHINE)
        return "HKEY_LOCAL_MACHINE";
    return nullptr;
}

// The full path of a root or an open key, false for an unknown handle.
bool pathOf(Store& s, HKEY key, std::string& path) {
    if (const char* root = rootName(key)) {
        path = root;
        return true;
    }
    auto entry = s.openKeys.find(key);
    if (entry == s.openKeys.end())
        return false;
    path = entry->second;
    return true;
}

// A null or empty subKey, or one made only of slashes, gives the parent itself, which callers
// detect by comparing the two paths. "/Software//App/" under HKEY_CURRENT_USER gives
// HKEY_CURRENT_USER\Software\App.
std::string childPath(const std::string& parent, LPCSTR subKey) {
    std::string relative = win32::registry::normalizePath(subKey == nullptr ? "" : subKey);
    return relative.empty() ? parent : parent + "\\" + relative;
}

// The full paths of a key and of its sub-key; false for an unknown handle.
bool resolve(Store& s, HKEY key, LPCSTR subKey, std::string& parent, std::string& path) {
    if (!pathOf(s, key, parent))
        return false;
    path = childPath(parent, subKey);
    return true;
}

// Opening the same path twice gives two handles, such as 0x1000 and 0x1008, and each is closed on
// its own.
HKEY openHandle(Store& s, const std::string& path) {
    HKEY handle = reinterpret_cast<HKEY>(s.nextHandle);
    s.nextHandle += 8;
    s.openKeys[handle] = path;
    return handle;
}

// Sets error only when it returns null, so callers return error just in that case.
StoredKey* keyOf(Store& s, HKEY key, LONG& error) {
    std::string path;
    if (!pathOf(s, key, path)) {
        error = static_cast<LONG>(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // An empty store has no entry for a root, so it is made on demand; a query on it then reports
    // a missing value, not a missing key.
    if (rootName(key) != nullptr)
        return &s.hive.create(path);
    StoredKey* found = s.hive.find(path);
    if (found == nullptr)
        error = static_cast<LONG>(ERROR_FILE_NOT_FOUND); // deleted while open
    return found;
}

bool isStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

} // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result) {
    if (result == nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    Store& s = store();
    std::string parent, path;
    if (!resolve(s, key, subKey, parent, path))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    // A root opens without a stored entry. Any other path must exist, including the handle's own
    // key when subKey is empty, as it may have been deleted since.
    if (rootName(key) == nullptr || path != parent) {
        if (s.hive.find(path) == nullptr)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    }
    *result = openHandle(s, path);
    return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
    Store& s = store();
    LONG error = 0;
    StoredKey* stored = keyOf(s, key, error);
    if (stored == nullptr)
        return error;
    const StoredValue* value = stored->findValue(valueName == nullptr ? "" : valueName);
    if (value == nullptr)
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    // Works on a copy, so the zero added below goes to the caller and not into the store. A string
    // set as the 3 bytes "abc" comes back as 4.
    std::string bytes = value->data;
    if (isStringType(value->type) && (bytes.empty() || bytes.back() != '\0'))
        bytes += '\0';
    if (type != nullptr)
        *type = value->type;
    if (data != nullptr && size == nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    if (size == nullptr)
        return static_cast<LONG>(ERROR_SUCCESS);
    // size carries the buffer's room in and the needed size out, so the room is saved before it is
    // overwritten. With room 2 for 4 bytes, the caller gets 4 and an untouched buffer.
    DWORD room = *size;
    *size = static_cast<DWORD>(bytes.size());
    if (data == nullptr)
        return static_cast<LONG>(ERROR_SUCCESS);
    if (room < bytes.size())
        return ERROR_MORE_DATA;
    std::memcpy(data, bytes.data(), bytes.size());
    return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY key) {
    if (rootName(key) != nullptr)
        return static_cast<LONG>(ERROR_SUCCESS);
    return store().openKeys.erase(key) != 0 ? static_cast<LONG>(ERROR_SUCCESS)
                                            : static_cast<LONG>(ERROR_INVALID_HANDLE);
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR className, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
    if (result == nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    Store& s = store();
    std::string parent, path;
    if (!resolve(s, key, subKey, parent, path))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    // Must be asked before create(), which would make the answer true every time.
    bool existed = s.hive.find(path) != nullptr;
    if (!existed) {
        s.hive.create(path);
        // Saving comes before the handle is given out, so on failure result stays null and no
        // handle is left open.
        if (const LONG error = save(s); error != static_cast<LONG>(ERROR_SUCCESS))
            return error;
    }
    if (disposition != nullptr)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = openHandle(s, path);
    return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    if (data == nullptr && size > 0)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    Store& s = store();
    LONG error = 0;
    StoredKey* stored = keyOf(s, key, error);
    if (stored == nullptr)
        return error;
    StoredValue value;
    value.name = valueName == nullptr ? "" : valueName;
    value.type = type;
    value.data.assign(reinterpret_cast<const char*>(data), size);
    // The search ignores case, so setting "PATH" over "Path" replaces that value in its place and
    // takes the new spelling.
    if (StoredValue* existing = stored->findValue(value.name))
        *existing = value;
    else
        stored->values.push_back(value);
    return save(s);
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    Store& s = store();
    std::string parent, path;
    if (!resolve(s, key, subKey, parent, path))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    // An empty subKey names the handle's own key and is answered as not found; a key is deleted
    // only by its name below another.
    if (path == parent || s.hive.find(path) == nullptr)
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    // Hive::erase removes a single entry, so sub-keys would stay behind without their parent.
    if (s.hive.hasSubKeys(path))
        return static_cast<LONG>(ERROR_ACCESS_DENIED);
    // Handles still open on this key keep its path and answer ERROR_FILE_NOT_FOUND until the key
    // is created again.
    s.hive.erase(path);
    return save(s);
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
    Store& s = store();
    LONG error = 0;
    StoredKey* stored = keyOf(s, key, error);
    if (stored == nullptr)
        return error;
    std::string name = valueName == nullptr ? "" : valueName;
    for (auto value = stored->values.begin(); value != stored->values.end(); ++value) {
        if (win32::registry::upperCase(value->name) == win32::registry::upperCase(name)) {
            // Erasing invalidates the iterator, so the loop is left at once; names are unique
            // within a key, so one match is enough.
            stored->values.erase(value);
            return save(s);
        }
    }
    return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
}
