#include "datatier/io/FileStamp.h"

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

#include "platform/win32/kernel/PathSpace.h"

namespace IOMgmt {

namespace {

// How long after a change a file's times can still equal those of a second
// change: a clock tick on local file systems, two seconds on the coarsest.
constexpr std::int64_t kStampTimeGrain = 2'000'000'000;

std::int64_t stampNanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<FileStamp> FileStamp::of(const std::string& windowsPath) {
    const std::optional<std::string> native = win32::mapPath(windowsPath);
    struct stat info {};
    if (!native || ::stat(native->c_str(), &info) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.m_path = *native;
    stamp.m_device = info.st_dev;
    stamp.m_inode = info.st_ino;
    stamp.m_size = info.st_size;
    stamp.m_modified = stampNanoseconds(info.st_mtim);
    stamp.m_changed = stampNanoseconds(info.st_ctim);
    return stamp;
}

bool FileStamp::isOf(const std::string& windowsPath) const {
    const std::optional<std::string> native = win32::mapPath(windowsPath);
    return native && *native == m_path;
}

bool FileStamp::hasSameContentAs(const FileStamp& other) const {
    return m_path == other.m_path && m_device == other.m_device && m_inode == other.m_inode &&
           m_size == other.m_size && m_modified == other.m_modified;
}

bool FileStamp::isSettled() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::max(m_modified, m_changed) + kStampTimeGrain < stampNanoseconds(now);
}

} // namespace IOMgmt
