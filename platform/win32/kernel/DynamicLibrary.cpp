/*
 * Carries the Windows library calls over to dlopen, dlsym and dlclose, with the dlopen handle
 * itself serving as the HMODULE. A name becomes a list of candidate files, and open takes the
 * first one that dlopen accepts. Two static tables guard the handles: FreeLibrary accepts those
 * with an outstanding LoadLibraryA count, GetProcAddress those that a load or a lookup has
 * answered.
 */
#include "platform/win32/kernel/DynamicLibrary.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Settings.h"

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr DWORD kProcNotFound = 127;

// Handles given out by LoadLibraryA and not yet freed, with their counts.
std::map<void*, int>& loaded() {
    static std::map<void*, int> handles;
    return handles;
}

// Every handle LoadLibraryA or GetModuleHandleA ever answered: a library may
// stay resident after its last FreeLibrary, and GetModuleHandleA then finds it.
std::set<void*>& known() {
    static std::set<void*> handles;
    return handles;
}

bool hasFolder(const std::string& name) {
    return name.find_first_of("\\/:") != std::string::npos;
}

std::string lastComponent(const std::string& name) {
    std::size_t slash = name.find_last_of("\\/:");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// "X.dll" or "X" gives "X.so"; any other extension is replaced as well.
std::string sharedObjectName(const std::string& fileName) {
    // Only the last dot counts, and a leading dot starts no extension: "a.b.dll" gives "a.b.so",
    // ".dll" gives ".dll.so".
    std::size_t dot = fileName.rfind('.');
    std::string base = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    return base + ".so";
}

// Order decides which file wins: the real executable's folder, then the mapped folder of
// win32::modulePath(), then the settings' folders. A folder that cannot be found out is left out.
std::vector<std::string> searchFolders() {
    std::vector<std::string> folders;
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        folders.push_back(executable.parent_path().string());
    std::string module = win32::modulePath();
    std::size_t slash = module.find_last_of('\\');
    if (slash != std::string::npos) {
        if (std::optional<std::string> folder = win32::mapPath(module.substr(0, slash)))
            folders.push_back(*folder);
    }
    if (std::optional<std::string> path = win32::settings::value("Libraries", "Path")) {
        std::size_t start = 0;
        // With "/a;/b:" start ends up equal to the size of 6 after the last separator; the piece
        // is then empty, is skipped, and the missing next separator ends the loop.
        while (start <= path->size()) {
            std::size_t end = path->find_first_of(":;", start);
            std::string folder =
                path->substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!folder.empty())
                folders.push_back(folder);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    return folders;
}

// The files a library name may stand for, in search order.
std::vector<std::string> candidates(const std::string& name) {
    std::vector<std::string> files;
    // A name with a folder gets one candidate at most and never falls back to the search folders.
    if (hasFolder(name)) {
        if (std::optional<std::string> mapped = win32::mapPath(name)) {
            std::filesystem::path path(*mapped);
            files.push_back((path.parent_path() / sharedObjectName(path.filename().string())).string());
        }
        return files;
    }
    std::string fileName = sharedObjectName(lastComponent(name));
    for (const std::string& folder : searchFolders())
        files.push_back(folder + "/" + fileName);
    return files;
}

// Each success adds a dlopen reference, with RTLD_NOLOAD too, so the caller must record it or give
// it back with dlclose.
HMODULE open(const std::string& name, int mode) {
    for (const std::string& file : candidates(name)) {
        if (void* handle = dlopen(file.c_str(), mode))
            return reinterpret_cast<HMODULE>(handle);
    }
    return nullptr;
}

} // namespace

HMODULE LoadLibraryA(LPCSTR name) {
    if (name == nullptr || *name == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // RTLD_NOW makes a library with unresolved functions fail here and not at its first call.
    HMODULE module = open(name, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // dlopen answers the same handle for a library already open, so a second load makes the count
    // 2 and two FreeLibrary calls are due.
    ++loaded()[module];
    known().insert(module);
    return module;
}

HMODULE LoadLibraryExA(LPCSTR path, HANDLE file, DWORD flags) {
    return LoadLibraryA(path);
}

HMODULE GetModuleHandleA(LPCSTR name) {
    if (name == nullptr)
        return win32::programInstance();
    HMODULE module = open(name, RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // RTLD_NOLOAD counted a reference; the library stays loaded through the others.
    dlclose(module);
    known().insert(module);
    return module;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // The lookup in known() keeps a value that never came from dlopen away from dlsym.
    if (module == nullptr || name == nullptr || known().count(module) == 0) {
        SetLastError(module == nullptr ? ERROR_INVALID_HANDLE : kProcNotFound);
        return nullptr;
    }
    void* symbol = dlsym(module, name);
    if (symbol == nullptr) {
        SetLastError(kProcNotFound);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
    // A handle obtained through GetModuleHandleA alone has no entry here, so freeing it fails and
    // takes no reference from anyone.
    auto entry = loaded().find(module);
    if (entry == loaded().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Dropping the entry at zero makes one FreeLibrary too many fail with ERROR_INVALID_HANDLE
    // before it reaches dlclose.
    if (--entry->second == 0)
        loaded().erase(entry);
    dlclose(module);
    return TRUE;
}
