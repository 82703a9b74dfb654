// Runs a program in a corner of the file system made hostile for a test:
//
//   mavlet-confine [--read-only <folder>]... [--small-disk <folder> <bytes>]...
//                  [--file-size <bytes>] -- <program> <arguments>...
//
// --read-only makes the folder read-only for the program (the superuser
// included) and --small-disk puts a small empty disk of its own on the
// folder, both in a mount namespace of the program's own, which nobody else
// sees; --file-size caps the size of every file the program writes (a
// write beyond it fails as on a full disk). Exits with 125, saying why on
// standard error, when it cannot set the program up so; otherwise the
// program takes its place.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int CannotConfine = 125;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "mavlet-confine: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(CannotConfine);
}

void writeFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        fail(std::string("cannot write ") + path);
    close(fd);
}

// A mount namespace of our own, in a user namespace of our own when we may
// not make one otherwise; the user and group stay those we are.
void enterOwnNamespace() {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            fail("cannot make a mount namespace");
        writeFile("/proc/self/setgroups", "deny");
        writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
        writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        fail("cannot keep the mounts to ourselves");
}

// The flags a bind mount must keep when it is made read-only.
unsigned long keptFlags(const char* folder) {
    struct statvfs info {};
    if (statvfs(folder, &info) != 0)
        fail(std::string("cannot read the mount of ") + folder);
    unsigned long flags = 0;
    if (info.f_flag & ST_NOSUID)
        flags |= MS_NOSUID;
    if (info.f_flag & ST_NODEV)
        flags |= MS_NODEV;
    if (info.f_flag & ST_NOEXEC)
        flags |= MS_NOEXEC;
    if (info.f_flag & ST_NOATIME)
        flags |= MS_NOATIME;
    if (info.f_flag & ST_NODIRATIME)
        flags |= MS_NODIRATIME;
    if (info.f_flag & ST_RELATIME)
        flags |= MS_RELATIME;
    return flags;
}

void makeReadOnly(const char* folder) {
    if (mount(folder, folder, nullptr, MS_BIND | MS_REC, nullptr) != 0)
        fail(std::string("cannot bind ") + folder);
    if (mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | keptFlags(folder), nullptr) != 0)
        fail(std::string("cannot make ") + folder + " read-only");
}

void putSmallDisk(const char* folder, const char* bytes) {
    const std::string options = std::string("size=") + bytes;
    if (mount("mavlet-small-disk", folder, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        fail(std::string("cannot put a small disk on ") + folder);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> readOnly;
    std::vector<std::pair<const char*, const char*>> smallDisks;
    const char* fileSize = nullptr;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--read-only") == 0 && at + 1 < argc)
            readOnly.push_back(argv[++at]);
        else if (std::strcmp(argv[at], "--small-disk") == 0 && at + 2 < argc) {
            smallDisks.emplace_back(argv[at + 1], argv[at + 2]);
            at += 2;
        } else if (std::strcmp(argv[at], "--file-size") == 0 && at + 1 < argc)
            fileSize = argv[++at];
        else {
            std::fprintf(stderr, "mavlet-confine: unknown argument %s\n", argv[at]);
            return CannotConfine;
        }
    }
    if (at + 1 >= argc) {
        std::fprintf(stderr, "mavlet-confine: no program after --\n");
        return CannotConfine;
    }
    if (!readOnly.empty() || !smallDisks.empty())
        enterOwnNamespace();
    for (const char* folder : readOnly)
        makeReadOnly(folder);
    for (const auto& [folder, bytes] : smallDisks)
        putSmallDisk(folder, bytes);
    if (fileSize != nullptr) {
        // A write past the cap fails rather than ending the program.
        signal(SIGXFSZ, SIG_IGN);
        const rlim_t cap = std::strtoull(fileSize, nullptr, 10);
        const rlimit limit{cap, cap};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            fail("cannot cap the file size");
    }
    execv(argv[at + 1], argv + at + 1);
    fail(std::string("cannot start ") + argv[at + 1]);
}
