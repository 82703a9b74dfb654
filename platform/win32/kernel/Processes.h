#pragma once

// Starting other programs. A command line is split into arguments by the
// Windows rules (win32::splitCommandLine) and the program gets them as its
// argument vector, converted to UTF-8; no shell ever sees them. The first
// word names the program: the program map (ProgramMap.h) is asked first;
// otherwise a word with a folder is taken in the path space, the Linux
// executable being the file without ".exe" or, failing that, the file as
// named. A bare name that the map does not know is not found. A started
// program runs in the current directory (or the folder given) and is
// reaped when it ends.
//
// A launcher may stand in for all of this: the test driver's recorder.

#include "platform/win32/base/WinTypes.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/KernelTypes.h"

#include <string>
#include <vector>

// WinExec answers it for a file that is not a program.

constexpr DWORD CREATE_NEW_CONSOLE = 0x00000010;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

namespace win32::processes {

enum class Call { CreateProcess, WinExec, ShellExecute };

// A request to start a program or to open something, as the call gave it.
struct Launch {
    Call call = Call::CreateProcess;
    // CreateProcessA's and WinExec's command line; for ShellExecuteA the file
    // and, after a blank, the parameters when there are any.
    std::string commandLine;
    // The command line split by the Windows rules; for ShellExecuteA the
    // file, then its parameters split.
    std::vector<std::string> arguments;
    std::string application; // CreateProcessA's application name
    std::string verb;        // ShellExecuteA's verb, file and parameters
    std::string file;
    std::string parameters;
    std::string folder; // the working folder given
    // The show state; for CreateProcessA the start-up record's, -1 when it
    // gives none.
    int show = -1;
    DWORD creationFlags = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Answers in the call's own terms: for CreateProcessA the error it fails
    // with, ERROR_SUCCESS for a process that started (and has already
    // ended); for WinExec and ShellExecuteA the value they answer.
    virtual DWORD launch(const Launch& launch) = 0;
};

// Puts a launcher in place of starting programs (nullptr: start them again);
// answers the one it replaces.
Launcher* setLauncher(Launcher* launcher);
Launcher* launcher();

// Starts a POSIX program (searched in PATH when the name has no "/") with
// these arguments, the first being its own name, without waiting for it.
// Answers ERROR_SUCCESS or the Windows error.
DWORD startDetached(const std::string& program, const std::vector<std::string>& arguments);

} // namespace win32::processes

// No environment block (environment NULL: the caller's), no inherited
// handles. The process and thread handles are closed with CloseHandle.
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                    LPPROCESS_INFORMATION processInformation);

// Sets cb and zeros the rest: nothing of it has a meaning here.
void GetStartupInfoA(LPSTARTUPINFOA startupInfo);

// Waits for a process (its process or thread handle) to end.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Starts without waiting: above 31 when started; else 0, ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND or ERROR_BAD_FORMAT.
UINT WinExec(LPCSTR commandLine, UINT show);

// The version record of the settings, by default Windows NT 5.1 build 2600
// with no service pack:
//   [Version] Major=5 Minor=1 Build=2600 Platform=2 ServicePack=
// dwOSVersionInfoSize must be the structure's size.
BOOL GetVersionExA(LPOSVERSIONINFOA versionInfo);
