#include "platform/win32/kernel/NamedMutex.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/PathResolution.h"
#include "platform/win32/kernel/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace win32 {
namespace {

// A name this process holds: its locked file and the handles open to it.
struct HeldName {
    int descriptor = -1;
    int handles = 0;
};

// By lock file path, so that a new runtime folder is a new name space.
std::map<std::string, HeldName>& heldHere() {
    static std::map<std::string, HeldName> names;
    return names;
}

std::set<std::string, std::less<>>& heldElsewhere() {
    static std::set<std::string, std::less<>> names;
    return names;
}

class MutexObject : public KernelObject {
public:
    // An empty path for a handle that holds nothing.
    explicit MutexObject(std::string lockPath) : m_lockPath(std::move(lockPath)) {}
    MutexObject(const MutexObject&) = delete;
    MutexObject& operator=(const MutexObject&) = delete;
    ~MutexObject() override {
        const auto held = heldHere().find(m_lockPath);
        if (held == heldHere().end() || --held->second.handles > 0)
            return;
        // Closing the file gives the lock up; the file stays, since another
        // process may have it open and be waiting to lock it.
        close(held->second.descriptor);
        heldHere().erase(held);
    }

private:
    std::string m_lockPath;
};

std::string lockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/')
        return std::string(runtime) + "/mavlet";
    return settings::folder() + "/locks";
}

// The name as a file name: letters, digits, blanks and "-_" stay, every
// other byte becomes "%XX", so no name can reach outside the folder.
std::string lockFileName(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string file;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            c == ' ' || c == '-' || c == '_') {
            file += c;
        } else {
            file += '%';
            file += Hex[byte >> 4];
            file += Hex[byte & 0x0F];
        }
    }
    return file + ".lock";
}

HANDLE giveHandle(std::string lockPath, DWORD lastError) {
    HANDLE handle = addKernelObject(std::make_unique<MutexObject>(std::move(lockPath)));
    SetLastError(lastError);
    return handle;
}

HANDLE failWith(int error, const std::string& posixPath) {
    SetLastError(detail::errorFromErrno(error, posixPath));
    return nullptr;
}

} // namespace

void setMutexHeldElsewhere(std::string_view name, bool held) {
    if (held)
        heldElsewhere().emplace(name);
    else if (const auto found = heldElsewhere().find(name); found != heldElsewhere().end())
        heldElsewhere().erase(found);
}

void clearMutexesHeldElsewhere() {
    heldElsewhere().clear();
}

} // namespace win32

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL, LPCSTR name) {
    using namespace win32;
    if (name == nullptr || *name == '\0')
        return giveHandle("", ERROR_SUCCESS);
    const std::string folder = lockFolder();
    const std::string path = folder + "/" + lockFileName(name);
    if (const auto held = heldHere().find(path); held != heldHere().end()) {
        ++held->second.handles;
        return giveHandle(path, ERROR_ALREADY_EXISTS);
    }
    if (heldElsewhere().contains(std::string_view(name)))
        return giveHandle("", ERROR_ALREADY_EXISTS);
    if (!detail::makeFolders(folder))
        return failWith(errno, folder);
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return failWith(errno, path);
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        if (error == EWOULDBLOCK)
            return giveHandle("", ERROR_ALREADY_EXISTS);
        return failWith(error, path);
    }
    heldHere().emplace(path, HeldName{descriptor, 1});
    return giveHandle(path, ERROR_SUCCESS);
}
