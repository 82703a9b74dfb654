#include "datatier/io/SharedFileLocks.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Settings.h"

namespace IOMgmt {

// The lock file's workings (a name of their own: the folder's sources may
// share one translation unit).
namespace SharedLockFile {

// The bytes of the lock file that the locks take: every copy that has the
// file open holds a read lock on the first, a writer a write lock on the
// second. Each copy that has the file open also holds a slot after them,
// a write lock on a record holding the name of the person who runs it.
constexpr off_t kOpenByte = 0;
constexpr off_t kWriterByte = 1;
constexpr off_t kSlotSize = 64;
constexpr int kSlots = 16;

off_t slotAt(int slot) {
    return kSlotSize * (slot + 1);
}

constexpr std::chrono::milliseconds kRetryEvery{5};
// A holder letting go holds the whole file for as long as it takes to
// remove it: an opener waits that long at most.
constexpr std::chrono::milliseconds kOpenPatience{1000};

std::optional<std::string> lockPathOf(const std::string& target) {
    const std::optional<std::string> native = win32::mapPath(target);
    if (!native || native->empty() || native->back() == '/')
        return std::nullopt;
    return *native + ".~lock";
}

bool setLock(int descriptor, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

// Whether a lock of another open description stands on the bytes.
bool heldByAnother(int descriptor, off_t start, off_t length = 1) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Takes a lock on the byte, trying again while another holds a lock in
// the way, until the patience is over: false then, with busy set.
bool lockWaiting(int descriptor, short type, off_t byte, std::chrono::milliseconds patience, bool& busy) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (setLock(descriptor, type, byte, 1))
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            busy = true;
            return false;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Opens the lock file and takes a lock with `take`, until the lock stands
// on the file the path still names (a holder that let go may have removed
// the file meanwhile): the descriptor, or -1.
int openLocked(const std::string& lockPath, const std::function<bool(int)>& take) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
        // Another person's lock file can be read, and a read lock taken on it.
        if (descriptor < 0 && errno == EACCES)
            descriptor = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
        if (descriptor < 0)
            return -1;
        struct stat held {};
        if (::fstat(descriptor, &held) != 0 || !S_ISREG(held.st_mode) || !take(descriptor)) {
            ::close(descriptor);
            return -1;
        }
        struct stat named {};
        if (::stat(lockPath.c_str(), &named) == 0 && sameFile(named, held))
            return descriptor;
        ::close(descriptor);
    }
    return -1;
}

// Gives the descriptor's locks up; the last holder removes the lock file,
// holding all of it meanwhile so that nobody takes a lock on it unseen.
void letGo(int descriptor, const std::string& lockPath) {
    if (setLock(descriptor, F_WRLCK, 0, 0)) {
        struct stat held {
        }, named{};
        if (::fstat(descriptor, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 && sameFile(held, named))
            ::unlink(lockPath.c_str());
    }
    ::close(descriptor);
}

// The name a slot holds, as far as it is a name: printable characters up
// to the first line end.
std::string nameIn(int descriptor, int slot) {
    char bytes[kSlotSize];
    const ssize_t got = ::pread(descriptor, bytes, sizeof bytes, slotAt(slot));
    std::string name;
    for (ssize_t i = 0; i < got; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c >= 0x7F)
            break;
        name += static_cast<char>(c);
    }
    return name;
}

// Takes the first free slot and writes the name into it.
void claimSlot(int descriptor, const std::string& name) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!setLock(descriptor, F_WRLCK, slotAt(slot), kSlotSize))
            continue;
        std::string record = name.substr(0, kSlotSize - 1) + "\n";
        record.resize(kSlotSize, '\0');
        [[maybe_unused]] const ssize_t written =
            ::pwrite(descriptor, record.data(), record.size(), slotAt(slot));
        return;
    }
}

// The marks this copy holds, by their lock file's identity.
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<OpenMark>>& heldMarks() {
    static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<OpenMark>> marks;
    return marks;
}

} // namespace SharedLockFile

using namespace SharedLockFile;

OpenMark::OpenMark(int descriptor, std::string lockPath)
    : m_descriptor(descriptor), m_lockPath(std::move(lockPath)), m_process(::getpid()) {}

OpenMark::~OpenMark() {
    struct stat held {};
    if (::fstat(m_descriptor, &held) == 0) {
        auto& marks = heldMarks();
        const auto entry = marks.find({held.st_dev, held.st_ino});
        if (entry != marks.end() && entry->second.expired())
            marks.erase(entry);
    }
    letGo(m_descriptor, m_lockPath);
}

std::shared_ptr<OpenMark> OpenMark::take(const std::string& target) {
    const std::optional<std::string> lockPath = lockPathOf(target);
    if (!lockPath)
        return nullptr;
    const int descriptor = openLocked(*lockPath, [](int opened) {
        bool busy = false;
        return lockWaiting(opened, F_RDLCK, kOpenByte, kOpenPatience, busy);
    });
    if (descriptor < 0)
        return nullptr;
    struct stat held {};
    ::fstat(descriptor, &held);
    auto& marks = heldMarks();
    const std::pair<dev_t, ino_t> identity{held.st_dev, held.st_ino};
    // This copy's own mark of the file, taken before, is the mark (a
    // process forked since shares the parent's, and needs its own).
    if (const auto kept = marks.find(identity); kept != marks.end())
        if (std::shared_ptr<OpenMark> mark = kept->second.lock(); mark && mark->m_process == ::getpid()) {
            ::close(descriptor);
            return mark;
        }
    claimSlot(descriptor, win32::settings::userName());
    std::shared_ptr<OpenMark> mark(new OpenMark(descriptor, *lockPath));
    marks[identity] = mark;
    return mark;
}

bool OpenMark::isOpenElsewhere(std::string& openedBy) const {
    openedBy.clear();
    if (!heldByAnother(m_descriptor, kOpenByte))
        return false;
    std::vector<std::string> names;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!heldByAnother(m_descriptor, slotAt(slot), kSlotSize))
            continue;
        const std::string name = nameIn(m_descriptor, slot);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    for (const std::string& name : names)
        openedBy += (openedBy.empty() ? "" : " and ") + name;
    return true;
}

WriterLock::WriterLock(const std::string& target, int patienceMs) {
    const std::optional<std::string> lockPath = lockPathOf(target);
    if (!lockPath)
        return;
    m_lockPath = *lockPath;
    m_descriptor = openLocked(m_lockPath, [&](int opened) {
        return lockWaiting(opened, F_WRLCK, kWriterByte, std::chrono::milliseconds(patienceMs), m_busy);
    });
}

WriterLock::~WriterLock() {
    if (m_descriptor >= 0)
        letGo(m_descriptor, m_lockPath);
}

} // namespace IOMgmt
