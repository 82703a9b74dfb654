#include "datatier/io/SafeFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datatier/io/Disk.h"
#include "datatier/io/WinPath.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/ReplaceFile.h"

namespace IOMgmt::SafeFiles {

using win32::files::folderOf;
using win32::files::folderReachesDisk;
using win32::files::randomSuffix;
using win32::files::writeAll;

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// The name a ReplacingFile gives the temporary file of a target named
// `name`: the name, ".~", sixteen hexadecimal digits, ".tmp".
bool isTemporaryName(const std::string& entry, const std::string& name) {
    constexpr std::size_t kDigits = 16;
    if (entry.size() != name.size() + 2 + kDigits + 4 || entry.compare(0, name.size(), name) != 0 ||
        entry.compare(name.size(), 2, ".~") != 0 || entry.compare(entry.size() - 4, 4, ".tmp") != 0)
        return false;
    const std::string digits = entry.substr(name.size() + 2, kDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string::npos;
}

long long modifiedNanoseconds(const struct stat& info) {
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

} // namespace

ReadStatus readRegular(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    const std::optional<std::string> native = win32::mapPath(path);
    if (!native)
        return ReadStatus::Missing;
    // Non-blocking, so that opening a FIFO does not wait for a writer; the
    // descriptor is checked before anything is read.
    const Descriptor file(::open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadStatus::Missing;
        return errno == EACCES || errno == EPERM ? ReadStatus::Forbidden : ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return ReadStatus::Failed;
    if (!S_ISREG(info.st_mode))
        return ReadStatus::NotRegular;
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit)
        return ReadStatus::TooLarge;
    // One byte more than the file holds shows a file that grew while it was read.
    const std::size_t most = limit < SIZE_MAX ? limit + 1 : limit;
    bytes.resize(std::min(static_cast<std::size_t>(info.st_size) + 1, most));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled == most) {
                bytes.clear();
                return ReadStatus::TooLarge;
            }
            bytes.resize(std::min(most, filled + std::max<std::size_t>(filled, 4096)));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes.clear();
            return ReadStatus::Failed;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return ReadStatus::Read;
}

ReplacingFile::ReplacingFile(const std::string& target, bool makeFolder) : m_target(target) {
    const std::string folder = WinPath::folderPart(target, false);
    if (makeFolder)
        Disk::createDirectories(folder);
    const std::string name = WinPath::lastComponent(target);
    if (name.empty())
        return;
    for (int attempt = 0; attempt < 16 && m_descriptor < 0; ++attempt) {
        const std::string suffix = randomSuffix();
        if (suffix.empty())
            return;
        const std::string temporary = WinPath::join(folder, name + ".~" + suffix + ".tmp");
        const std::optional<std::string> native = win32::mapPath(temporary);
        if (!native)
            return;
        // Exclusive: an existing file, or a link planted under the name, fails.
        const int descriptor =
            ::open(native->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            m_error = errno;
            return;
        }
        // The user's umask may not take the owner's own rights away.
        if (::fchmod(descriptor, kOwnerOnly) != 0) {
            m_error = errno;
            ::close(descriptor);
            ::unlink(native->c_str());
            return;
        }
        m_descriptor = descriptor;
        m_temporary = temporary;
    }
}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::write(std::string_view bytes) {
    if (m_failed || m_descriptor < 0)
        return false;
    errno = 0;
    if (m_stream != nullptr)
        m_failed = std::fwrite(bytes.data(), 1, bytes.size(), m_stream) != bytes.size();
    else
        m_failed = !writeAll(m_descriptor, bytes);
    if (m_failed)
        noteError(errno != 0 ? errno : ENOSPC);
    return !m_failed;
}

std::FILE* ReplacingFile::stream() {
    if (m_stream == nullptr && m_descriptor >= 0 && !m_failed) {
        m_stream = ::fdopen(m_descriptor, "wb");
        m_failed = m_stream == nullptr;
    }
    return m_stream;
}

bool ReplacingFile::closeWritten() {
    bool sound = !m_failed && m_descriptor >= 0;
    errno = 0;
    if (m_stream != nullptr) {
        sound = sound && std::fflush(m_stream) == 0 && std::ferror(m_stream) == 0;
        sound = sound && ::fsync(m_descriptor) == 0;
        sound = std::fclose(m_stream) == 0 && sound;
        m_stream = nullptr;
    } else if (m_descriptor >= 0) {
        sound = sound && ::fsync(m_descriptor) == 0;
        sound = ::close(m_descriptor) == 0 && sound;
    }
    if (!sound && m_descriptor >= 0)
        noteError(errno);
    m_descriptor = -1;
    return sound;
}

void ReplacingFile::noteError(int error) {
    if (m_error == 0)
        m_error = error;
}

void ReplacingFile::discard() {
    closeWritten();
    if (!m_temporary.empty())
        Disk::deleteFile(m_temporary);
    m_temporary.clear();
}

bool ReplacingFile::commit() {
    return commit(Disk::replaceFile);
}

bool ReplacingFile::commit(const ReplaceStep& replace) {
    if (m_temporary.empty()) {
        discard();
        return false;
    }
    if (!closeWritten()) {
        discard();
        return false;
    }
    errno = 0;
    if (!replace(m_temporary, m_target)) {
        noteError(errno != 0 ? errno : EACCES);
        discard();
        return false;
    }
    m_temporary.clear();
    // The new name itself is made durable too; if that fails the complete
    // file is in place all the same.
    if (const std::optional<std::string> native = win32::mapPath(m_target))
        folderReachesDisk(folderOf(*native));
    return true;
}

std::vector<LeftTemporary> leftTemporaries(const std::string& target) {
    const std::string folder = WinPath::folderPart(target, false);
    const std::string name = WinPath::lastComponent(target);
    const std::optional<std::string> nativeFolder = win32::mapPath(folder);
    if (name.empty() || !nativeFolder)
        return {};
    struct stat targetInfo {};
    const std::optional<std::string> nativeTarget = win32::mapPath(target);
    const bool hasTarget = nativeTarget && ::lstat(nativeTarget->c_str(), &targetInfo) == 0;
    std::vector<std::pair<long long, LeftTemporary>> found;
    DIR* entries = ::opendir(nativeFolder->c_str());
    if (entries == nullptr)
        return {};
    while (const dirent* entry = ::readdir(entries)) {
        const std::string entryName = entry->d_name;
        struct stat info {};
        if (!isTemporaryName(entryName, name) ||
            ::fstatat(::dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        LeftTemporary left;
        left.path = WinPath::join(folder, entryName);
        left.newerThanTarget = !hasTarget || modifiedNanoseconds(info) >= modifiedNanoseconds(targetInfo);
        found.emplace_back(modifiedNanoseconds(info), std::move(left));
    }
    ::closedir(entries);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& one, const auto& other) { return one.first < other.first; });
    std::vector<LeftTemporary> oldestFirst;
    for (auto& [modified, left] : found)
        oldestFirst.push_back(std::move(left));
    return oldestFirst;
}

bool finishReplacing(const std::string& temporary, const std::string& target) {
    if (!Disk::replaceFile(temporary, target))
        return false;
    if (const std::optional<std::string> native = win32::mapPath(target))
        folderReachesDisk(folderOf(*native));
    return true;
}

bool writeReplacing(const std::string& target, std::string_view bytes) {
    int error = 0;
    return writeReplacing(target, bytes, error);
}

bool writeReplacing(const std::string& target, std::string_view bytes, int& error) {
    ReplacingFile file(target, true);
    const bool written = file.write(bytes) && file.commit();
    error = written ? 0 : file.error();
    return written;
}

bool copyReplacing(const std::string& source, const std::string& target) {
    const std::optional<std::string> native = win32::mapPath(source);
    if (!native)
        return false;
    const Descriptor in(::open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    ReplacingFile out(target);
    char piece[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.get(), piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return out.commit();
        if (!out.write(std::string_view(piece, static_cast<std::size_t>(got))))
            return false;
    }
}

} // namespace IOMgmt::SafeFiles
