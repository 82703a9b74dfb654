#pragma once

#include <chrono>
#include <string>

namespace IOMgmt {

// An advisory lock that serialises the writers of one file, between the
// program's processes and within one. The lock is a file of its own in the
// user's runtime folder ($XDG_RUNTIME_DIR/mavlet/files, else "locks" in the
// platform's settings folder), named after the target's folder (device and
// inode, so every path to the folder finds the same lock) and its name; the
// target's folder itself gets nothing. The lock ends with this object or
// with the process.
class FileLock {
public:
    // Takes the lock of the target (a Windows path), waiting up to the
    // patience for a writer holding it; makes the target's folder when
    // missing.
    explicit FileLock(const std::string& target);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool isHeld() const { return m_descriptor >= 0; }
    // Another writer held the lock for the whole wait.
    bool isBusy() const { return m_busy; }

    // How long a writer waits for the lock (three seconds unless set).
    static void setPatience(std::chrono::milliseconds patience);
    static std::chrono::milliseconds getPatience();

private:
    int m_descriptor = -1;
    bool m_busy = false;
};

} // namespace IOMgmt
