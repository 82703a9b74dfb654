/*
 * Runs Windows process calls on POSIX. CreateProcessA and WinExec pack their arguments into a
 * Launch and give it to the installed launcher, or else to start, which finds the executable and
 * its folder and ends in spawn. A pid of 0 runs through all of this as "nothing was started": such
 * a process gets an invented id and counts as already ended. Every started child must be reaped
 * once: by a wait on its handles, by a thread of its own, or by the sweep over the unwaited list.
 */
#include "platform/win32/kernel/Processes.h"

#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/PathResolution.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/ProgramMap.h"
#include "platform/win32/kernel/Settings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace win32::processes {
namespace {

// While this is set, CreateProcessA and WinExec start nothing themselves. It is a plain pointer
// that is never deleted here, so the object must outlive its installation.
Launcher* installedLauncher = nullptr;

// Processes whose handles are all closed, or that nobody holds a handle to
// (WinExec), still to be reaped once they end, where no thread could be
// started to wait for them.
std::vector<pid_t>& unwaited() {
    static std::vector<pid_t> pids;
    return pids;
}

// Asks for each listed pid by number, because waitpid(-1) would also collect children that a
// ChildProcess still has to report on. ECHILD means there is nothing left to reap, so the pid is
// dropped too; a result of 0 means it still runs and stays listed.
void reapEnded() {
    std::erase_if(unwaited(), [](pid_t pid) {
        int status = 0;
        const pid_t reaped = waitpid(pid, &status, WNOHANG);
        return reaped == pid || (reaped < 0 && errno == ECHILD);
    });
}

// A process nobody waits for is reaped the moment it ends, by a thread that
// waits for that alone, so that a program the person closes (a calculator)
// leaves no defunct process behind while this one runs on.
void reapWhenEnded(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the pid waits here for the next reapEnded, which runs at each spawn and
        // whenever a ChildProcess is destroyed.
        unwaited().push_back(pid);
    }
}

// A started process, shared by its process and thread handles.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : m_pid(pid) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        // Closing the handles doesn't end the program. If it still runs, the duty to reap it
        // passes to a thread, since no later wait can come through this object.
        if (m_pid > 0 && !ended(false))
            reapWhenEnded(m_pid);
        reapEnded();
    }

    // Whether it has ended, waiting for that when `block` is set.
    bool ended(bool block) {
        // Once the pid is reaped the system may give it to another process, so the result is kept
        // and waitpid is not asked again. ECHILD counts as ended, an interrupted wait is repeated,
        // and 0 (possible only with WNOHANG) means still running.
        while (!m_ended) {
            int status = 0;
            const pid_t reaped = waitpid(m_pid, &status, block ? 0 : WNOHANG);
            if (reaped == m_pid || (reaped < 0 && errno == ECHILD))
                m_ended = true;
            else if (reaped == 0 || errno != EINTR)
                return false;
        }
        return true;
    }

private:
    pid_t m_pid;
    // A pid of 0 starts out as ended, which keeps it away from waitpid, where 0 would mean any
    // child of the process group. The initializer reads m_pid, so m_pid must stay declared before
    // it.
    bool m_ended = m_pid <= 0;
};

class ProcessObject : public KernelObject {
public:
    explicit ProcessObject(std::shared_ptr<ChildProcess> child) : m_child(std::move(child)) {}
    ChildProcess& child() { return *m_child; }

private:
    // Shared with the object behind the other handle, so closing one of the two leaves the other
    // able to wait.
    std::shared_ptr<ChildProcess> m_child;
};

// Ids of processes that were recorded rather than started.
DWORD nextRecordedId() {
    // The first id given out is 0x10004, the next 0x10008.
    static DWORD next = 0x10000;
    return next += 4;
}

// The process and the thread handle are separate kernel objects over one ChildProcess, so waiting
// on either waits for the same program. Both ids are the same number for that reason.
void giveHandles(pid_t pid, LPPROCESS_INFORMATION information) {
    auto child = std::make_shared<ChildProcess>(pid);
    const DWORD id = pid > 0 ? static_cast<DWORD>(pid) : nextRecordedId();
    information->hProcess = addKernelObject(std::make_unique<ProcessObject>(child));
    information->hThread = addKernelObject(std::make_unique<ProcessObject>(child));
    information->dwProcessId = id;
    information->dwThreadId = id;
}

DWORD errorFromSpawn(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    // The file was found but can't be run as a program. WinExec passes this code on to its caller
    // unchanged.
    case EACCES:
    case ENOEXEC:
    case EISDIR:
        return ERROR_BAD_FORMAT;
    case ENOMEM:
    case EAGAIN:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Takes the arguments as the complete argv, program name first, and sets pid only on success. The
// spawn functions return the error number instead of setting errno.
DWORD spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::optional<std::string>& folder, pid_t& pid) {
    reapEnded();
    std::vector<char*> argv;
    // argv needs writable strings, so the arguments are copied. The pointers go into this copy,
    // which must not grow once they are taken and must live until the spawn call returns.
    std::vector<std::string> texts(arguments);
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (folder)
        posix_spawn_file_actions_addchdir_np(&actions, folder->c_str());
    // No handle is inherited: the program gets only the standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The program starts with no signal blocked, whatever this one blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The signal mask set above has no effect without this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    // A name without a slash is searched for in PATH; one with a slash is used as a path.
    const int error = program.find('/') == std::string::npos
                          ? posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ)
                          : posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? ERROR_SUCCESS : errorFromSpawn(error);
}

struct Target {
    DWORD error = ERROR_SUCCESS;
    ProgramTarget program;
};

bool hasExeExtension(const std::string& name) {
    // At least one character must precede the extension: "a.exe" passes, ".exe" alone doesn't.
    if (name.size() <= 4 || name[name.size() - 4] != '.')
        return false;
    std::string extension = name.substr(name.size() - 3);
    for (char& c : extension)
        c = static_cast<char>(c | 0x20);
    return extension == "exe";
}

// Sets exists when a regular file is there and never clears it, so a caller trying several names
// learns whether one of them was present though not executable.
bool isExecutableFile(const std::string& posixPath, bool& exists) {
    struct stat info {};
    if (stat(posixPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    exists = true;
    return access(posixPath.c_str(), X_OK) == 0;
}

// The executable for the first word of a command line.
Target resolveProgram(const std::string& word) {
    // The program map comes first and may answer for a bare name. Without an entry, a word with no
    // "\", "/" or ":" is not found, as no search path is tried for it.
    if (auto mapped = mappedProgram(word))
        return {ERROR_SUCCESS, std::move(*mapped)};
    if (word.find_first_of("\\/:") == std::string::npos)
        return {ERROR_FILE_NOT_FOUND, {}};
    // The Linux program is the file without ".exe"; the file itself may do.
    std::vector<std::string> names;
    // "C:\APPS\CALC.EXE" is tried as "C:\APPS\CALC" and then as given.
    if (hasExeExtension(word))
        names.push_back(word.substr(0, word.size() - 4));
    names.push_back(word);
    bool exists = false;
    std::optional<std::string> lastPath;
    for (const std::string& name : names) {
        const auto posix = mapPath(name);
        if (!posix)
            return {GetLastError(), {}};
        if (isExecutableFile(*posix, exists))
            return {ERROR_SUCCESS, {*posix, false}};
        lastPath = posix;
    }
    // The list holds at least the word itself, so lastPath is set once the loop runs out.
    return {exists ? ERROR_BAD_FORMAT : detail::notFoundError(*lastPath), {}};
}

// The POSIX folder a program starts in: the one given, else the current
// directory (nullopt: where this process runs).
std::optional<std::string> startFolder(const std::string& windowsFolder, DWORD& error) {
    // Writes error only on failure, so the caller must start it at ERROR_SUCCESS. A given folder
    // that can't be used is an error, whereas an unusable current directory just gives nullopt.
    if (!windowsFolder.empty()) {
        const auto posix = mapPath(windowsFolder);
        struct stat info {};
        if (!posix || stat(posix->c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            error = ERROR_DIRECTORY;
        return posix;
    }
    char current[MAX_PATH + 1];
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    // A length of the buffer size or more means the path didn't fit and the buffer holds no usable
    // text.
    return length > 0 && length < sizeof current ? mapPath(current) : std::nullopt;
}

std::vector<std::string> utf8Arguments(const std::string& executable,
                                       const std::vector<std::string>& arguments) {
    // The executable replaces the first word and is already a POSIX path, so only the words after
    // it are converted: {"CALC.EXE", "a.txt"} becomes {executable, "a.txt"}.
    std::vector<std::string> converted{executable};
    for (std::size_t i = 1; i < arguments.size(); ++i)
        converted.push_back(ansiToUtf8(arguments[i]));
    return converted;
}

void noteNotStarted(const Launch& launch) {
    std::fprintf(stderr, "Not started (record only): %s\n", launch.commandLine.c_str());
}

// Starts the program of a command line; pid stays 0 when the program map
// wants nothing started.
DWORD start(const Launch& launch, pid_t& pid) {
    pid = 0;
    const std::string& word = launch.application.empty() ? launch.arguments.front() : launch.application;
    Target target = resolveProgram(word);
    if (target.error != ERROR_SUCCESS)
        return target.error;
    DWORD error = ERROR_SUCCESS;
    const auto folder = startFolder(launch.folder, error);
    if (error != ERROR_SUCCESS)
        return error;
    // Checked after the program and the folder, so a program that is only recorded still fails for
    // a missing folder.
    if (target.program.recordOnly) {
        noteNotStarted(launch);
        return ERROR_SUCCESS;
    }
    return spawn(target.program.executable, utf8Arguments(target.program.executable, launch.arguments),
                 folder, pid);
}

int readNumber(const char* key, int fallback) {
    const auto text = settings::value("Version", key);
    // strtoul would read an empty text as a valid 0, so it is caught here.
    if (!text || text->empty())
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text->c_str(), &end, 10);
    // The whole text must be a number that fits an int. "5.1" stops at the dot and "-1" wraps to a
    // huge value, so both give the fallback.
    return *end == '\0' && value <= 0x7FFFFFFF ? static_cast<int>(value) : fallback;
}

} // namespace

// Returns the previous launcher so that the caller can put it back; null returns to starting
// programs directly.
Launcher* setLauncher(Launcher* launcher) {
    return std::exchange(installedLauncher, launcher);
}

Launcher* launcher() {
    return installedLauncher;
}

// Bypasses the launcher, the program map and path mapping: program is a POSIX path or a name in
// PATH, and the arguments must include the program name as their first entry.
DWORD startDetached(const std::string& program, const std::vector<std::string>& arguments) {
    pid_t pid = 0;
    const DWORD error = spawn(program, arguments, std::nullopt, pid);
    if (error == ERROR_SUCCESS)
        reapWhenEnded(pid);
    return error;
}

} // namespace win32::processes

using win32::processes::Call;
using win32::processes::Launch;

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD creationFlags, LPVOID environment, LPCSTR currentDirectory,
                    LPSTARTUPINFOA startupInfo, LPPROCESS_INFORMATION processInformation) {
    if ((applicationName == nullptr && commandLine == nullptr) || processInformation == nullptr ||
        environment != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Launch launch;
    launch.call = Call::CreateProcess;
    launch.application = applicationName != nullptr ? applicationName : "";
    // Quoting keeps an application path with spaces as one word when the line is split again.
    launch.commandLine = commandLine != nullptr ? commandLine : win32::quoteArgument(launch.application);
    launch.arguments = win32::splitCommandLine(launch.commandLine);
    launch.folder = currentDirectory != nullptr ? currentDirectory : "";
    if (startupInfo != nullptr && (startupInfo->dwFlags & STARTF_USESHOWWINDOW) != 0)
        launch.show = startupInfo->wShowWindow;
    launch.creationFlags = creationFlags;

    pid_t pid = 0;
    // A launcher leaves pid at 0, so its processes get handles on which a wait succeeds at once.
    const DWORD error = win32::processes::launcher() != nullptr ? win32::processes::launcher()->launch(launch)
                                                                : win32::processes::start(launch, pid);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    win32::processes::giveHandles(pid, processInformation);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

void GetStartupInfoA(LPSTARTUPINFOA startupInfo) {
    if (startupInfo == nullptr)
        return;
    std::memset(startupInfo, 0, sizeof *startupInfo);
    startupInfo->cb = sizeof *startupInfo;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    auto* process = win32::findKernelObjectAs<win32::processes::ProcessObject>(handle);
    if (process == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    win32::processes::ChildProcess& child = process->child();
    if (milliseconds == INFINITE)
        return child.ended(true) ? WAIT_OBJECT_0 : WAIT_FAILED;
    // waitpid has no time limit, so the child is polled every millisecond. The check comes before
    // the deadline test, so a timeout of 0 still looks once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!child.ended(false)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WAIT_OBJECT_0;
}

UINT WinExec(LPCSTR commandLine, UINT show) {
    if (commandLine == nullptr)
        return ERROR_FILE_NOT_FOUND;
    Launch launch;
    launch.call = Call::WinExec;
    launch.commandLine = commandLine;
    launch.arguments = win32::splitCommandLine(launch.commandLine);
    launch.show = static_cast<int>(show);
    // The launcher's result is returned as it is, so for this call it must follow WinExec's
    // convention, where values above 31 mean success, and not the ERROR_SUCCESS that
    // CreateProcessA expects.
    if (auto* launcher = win32::processes::launcher())
        return launcher->launch(launch);

    constexpr UINT Started = 33;
    pid_t pid = 0;
    const DWORD error = win32::processes::start(launch, pid);
    // WinExec hands out no handle, so no ChildProcess would ever reap this pid. A recorded program
    // leaves it at 0 and still reports Started.
    if (pid > 0)
        win32::processes::reapWhenEnded(pid);
    if (error == ERROR_SUCCESS)
        return Started;
    // Other codes become 0, since one above 31, such as ERROR_INVALID_NAME (123), would read as
    // success.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_BAD_FORMAT ? error
                                                                                                       : 0;
}

BOOL GetVersionExA(LPOSVERSIONINFOA versionInfo) {
    // The size must match exactly, so the longer extended form of the structure is refused as
    // well.
    if (versionInfo == nullptr || versionInfo->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    versionInfo->dwMajorVersion = static_cast<DWORD>(win32::processes::readNumber("Major", 5));
    versionInfo->dwMinorVersion = static_cast<DWORD>(win32::processes::readNumber("Minor", 1));
    versionInfo->dwBuildNumber = static_cast<DWORD>(win32::processes::readNumber("Build", 2600));
    versionInfo->dwPlatformId =
        static_cast<DWORD>(win32::processes::readNumber("Platform", static_cast<int>(VER_PLATFORM_WIN32_NT)));
    const std::string servicePack = win32::settings::value("Version", "ServicePack").value_or("");
    // Cuts the text to leave room for a final zero, which the memset supplies because string::copy
    // writes none.
    const std::size_t length = std::min(servicePack.size(), sizeof versionInfo->szCSDVersion - 1);
    std::memset(versionInfo->szCSDVersion, 0, sizeof versionInfo->szCSDVersion);
    servicePack.copy(versionInfo->szCSDVersion, length);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
