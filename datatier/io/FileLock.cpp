#include "datatier/io/FileLock.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datatier/io/Disk.h"
#include "datatier/io/WinPath.h"
#include "platform/openssl/OpenSsl.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Settings.h"

namespace IOMgmt {

namespace {

std::chrono::milliseconds thePatience{3000};

constexpr std::chrono::milliseconds kRetryEvery{5};

// Makes each missing level of the folder below base, private to the user.
bool makePrivateFolders(const std::string& base, const std::string& below) {
    std::string path = base;
    for (std::size_t at = 0; at <= below.size();) {
        const std::size_t slash = below.find('/', at);
        const std::size_t end = slash == std::string::npos ? below.size() : slash;
        path += "/" + below.substr(at, end - at);
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        at = end + 1;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> lockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
        if (makePrivateFolders(runtime, "mavlet/files"))
            return std::string(runtime) + "/mavlet/files";
        return std::nullopt;
    }
    const std::string settings = win32::settings::folder();
    ::mkdir(settings.c_str(), 0700);
    if (makePrivateFolders(settings, "locks/files"))
        return settings + "/locks/files";
    return std::nullopt;
}

// The lock file's name: a digest of the folder's identity and the file's name.
std::optional<std::string> lockName(const std::string& nativeTarget) {
    const std::size_t slash = nativeTarget.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : nativeTarget.substr(0, slash);
    const std::string name = slash == std::string::npos ? nativeTarget : nativeTarget.substr(slash + 1);
    struct stat info {};
    if (name.empty() || ::stat(folder.c_str(), &info) != 0)
        return std::nullopt;
    const std::string identity = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + name;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    openssl::SHA256(reinterpret_cast<const unsigned char*>(identity.data()), identity.size(), digest);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text + ".lock";
}

} // namespace

FileLock::FileLock(const std::string& target) {
    Disk::createDirectories(WinPath::folderPart(target, false));
    const std::optional<std::string> native = win32::mapPath(target);
    if (!native)
        return;
    const std::optional<std::string> folder = lockFolder();
    const std::optional<std::string> name = lockName(*native);
    if (!folder || !name)
        return;
    const std::string path = *folder + "/" + *name;
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + thePatience;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            m_descriptor = descriptor;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            m_busy = errno == EWOULDBLOCK;
            ::close(descriptor);
            return;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

FileLock::~FileLock() {
    // Closing gives the lock up; the lock file stays, since another writer
    // may have it open and be waiting for it.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void FileLock::setPatience(std::chrono::milliseconds patience) {
    thePatience = patience;
}

std::chrono::milliseconds FileLock::getPatience() {
    return thePatience;
}

} // namespace IOMgmt
