// Where the sockets live and who may use them.

#include "platform/dde/DdeInternal.h"
#include "platform/dde/DdeServer.h"

#include "platform/win32/kernel/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace win32::dde {

namespace {

// Letters and digits stay (in lower case) and "_"; every other byte becomes
// "%XX", so no name reaches outside the folder and "-" only separates.
std::string fileNamePart(std::string_view name) {
    // Two hex digits per escaped byte keep the mapping unambiguous: "a-b" becomes "a%2Db", and a
    // "%" in the name itself becomes "%25".
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string part;
    for (const char c : lowerCase(name)) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '_') {
            part += c;
        } else {
            part += '%';
            part += Hex[byte >> 4];
            part += Hex[byte & 0x0F];
        }
    }
    return part;
}

bool madePrivate(const std::string& folder) {
    // A folder that is there already is accepted here, since the checks below apply to old and new
    // folders alike.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
    // test instead of leading elsewhere.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // A folder of this user that is open to group or others is narrowed to 0700; if that fails it
    // is not used.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string privateRuntimeFolder() {
    std::string folder;
    // An unset, empty or relative XDG_RUNTIME_DIR falls through to the settings folder.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
        folder = std::string(runtime) + "/mavlet";
    } else {
        const std::string settings = win32::settings::folder();
        std::error_code ignored;
        std::filesystem::create_directories(settings, ignored);
        folder = settings + "/run";
    }
    // An empty string tells callers that no private folder could be had.
    return madePrivate(folder) ? folder : "";
}

// The kernel supplies the peer's credentials, so the answer does not depend on anything the peer
// sends. A failed query counts as another user.
bool peerIsThisUser(int socket) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

std::string socketPath(std::string_view service, std::string_view topic) {
    if (service.empty() || topic.empty())
        return "";
    const std::string folder = privateRuntimeFolder();
    if (folder.empty())
        return "";
    std::string path = folder + "/dde-" + fileNamePart(service) + "-" + fileNamePart(topic) + ".sock";
    // Equal length is refused too, because sun_path must also hold the terminating zero.
    if (path.size() >= sizeof(sockaddr_un::sun_path))
        return "";
    return path;
}

} // namespace win32::dde
