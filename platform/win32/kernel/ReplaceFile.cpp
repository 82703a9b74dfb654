/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * order carries the guarantee: permissions and bytes are set, the file is flushed and closed, and
 * only then is it renamed and its folder flushed. A failure before or at the rename removes the
 * temporary file and leaves the target untouched.
 */
#include "platform/win32/kernel/ReplaceFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32::files {

// One write may take only part of the bytes, so the rest is offered again. An interrupted call is
// repeated; a write of 0 bytes counts as an error, or the loop might never end.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool folderReachesDisk(const std::string& posixFolder) {
    const int folder = ::open(posixFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

// Each byte gives two digits, the high half first: 0xA7 becomes "a7".
std::string randomSuffix() {
    unsigned char random[8];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        return "";
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : random) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

// "/a/b" gives "/a"; "/a" gives "/", which the plain substring would leave empty.
std::string folderOf(const std::string& posixPath) {
    const std::size_t slash = posixPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : posixPath.substr(0, slash);
}

bool replaceFile(const std::string& posixPath, std::string_view bytes) {
    // Through a link, as writing the file in place would go.
    std::string target = posixPath;
    struct stat info {};
    if (::lstat(posixPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(posixPath.c_str(), resolved) == nullptr)
            return false;
        target = resolved;
    }
    // Refills info for the resolved target; its mode is used again below when the permissions are
    // copied.
    const bool existed = ::stat(target.c_str(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode))
        return false;

    std::string temporary;
    int descriptor = -1;
    // Only a name already taken is worth another try with a new suffix; any other error ends the
    // call.
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        const std::string suffix = randomSuffix();
        if (suffix.empty())
            return false;
        temporary = target + ".~" + suffix + ".tmp";
        // Exclusive: an existing file, or a link planted under the name, fails.
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return false;
    }
    if (descriptor < 0)
        return false;
    bool sound = (!existed || ::fchmod(descriptor, info.st_mode & 07777) == 0) &&
                 writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // The close stands first so that it runs even after a failed step; its own error counts as
    // well.
    sound = ::close(descriptor) == 0 && sound;
    if (!sound || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new name itself is made durable too; if that fails the complete
    // file is in place all the same.
    folderReachesDisk(folderOf(target));
    return true;
}

} // namespace win32::files
