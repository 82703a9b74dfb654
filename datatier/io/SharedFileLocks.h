#pragma once

#include <memory>
#include <string>

// Locks that every copy of the program shares on a file, whoever runs it and
// whatever its settings and runtime folders: they live in a lock file beside
// the file, "<name>.~lock", so that two people sharing a folder of returns
// find each other's. Each lock is held by one open description of the lock
// file and ends with it, or with its process: a program that was killed
// holds nothing, and its lock file blocks nobody. The last holder to let go
// removes the lock file. Paths are Windows paths of the platform's path
// space.
namespace IOMgmt {

// The mark of a copy of the program that has the file open. A copy holds
// one mark a file, however often it opens it; the mark is shared until its
// last holder drops it.
class OpenMark {
public:
    OpenMark(const OpenMark&) = delete;
    OpenMark& operator=(const OpenMark&) = delete;
    ~OpenMark();

    // Marks the file open in this copy. Null when the lock file cannot be
    // made or opened (a folder that may not be written, say): the file is
    // then opened unmarked.
    static std::shared_ptr<OpenMark> take(const std::string& target);

    // Whether another copy has the file open now too, with the names of the
    // people running the copies that have it ("Robin", "Robin and Kim"; ""
    // when not known).
    bool isOpenElsewhere(std::string& openedBy) const;

private:
    explicit OpenMark(int descriptor, std::string lockPath);

    int m_descriptor;
    std::string m_lockPath; // native
    int m_process;          // the process that took it
};

// The lock of the one writer replacing the file. Writers wait for each
// other, up to the patience given.
class WriterLock {
public:
    WriterLock(const std::string& target, int patienceMs);
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock();

    bool isHeld() const { return m_descriptor >= 0; }
    // Another writer held the lock for the whole wait. (A lock file that
    // cannot be made is neither held nor busy: nothing shares it.)
    bool isBusy() const { return m_busy; }

private:
    int m_descriptor = -1;
    std::string m_lockPath; // native
    bool m_busy = false;
};

} // namespace IOMgmt
