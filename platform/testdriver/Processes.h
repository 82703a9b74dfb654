#pragma once

// The processes and the shell of a session. Including this header installs,
// for the whole test program, a recorder in place of CreateProcessA, WinExec
// and ShellExecuteA: while a session runs, every call is recorded and
// answered, and nothing is ever started; outside a session a call fails the
// test. By default a call succeeds (CreateProcessA gives handles of a
// process that has already ended, WinExec answers 33, ShellExecuteA 42);
// scripted answers change that, each for the first later call it matches,
// and can act as the started program would. An answer still unused when the
// session ends fails the test.
//
// The session can also make a named mutex appear held by another process,
// as when another copy of the program is running.

#include "platform/testdriver/Session.h"
#include "platform/win32/kernel/Processes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testdriver {

using LaunchCall = win32::processes::Call;
// What the program asked for: the call, the command line and its arguments
// split by the Windows rules, the show state, creation flags and folder.
using LaunchRecord = win32::processes::Launch;

struct LaunchAnswer {
    // Which calls it answers: empty fields match every call. The program
    // matches the first argument (ShellExecuteA's file) without regard to
    // ASCII case, whole or by its last path component, with or without ".exe".
    std::optional<LaunchCall> call;
    std::string program;
    // In the call's own terms: for CreateProcessA the last error it fails
    // with (0: the process starts and ends at once); for WinExec and
    // ShellExecuteA the value they answer. None: the default success.
    std::optional<DWORD> result;
    // What the program does, run before the call returns.
    std::function<void(const LaunchRecord&)> effect;
};

class Processes : public SessionPart {
public:
    Processes();
    ~Processes() override;

    void answer(LaunchAnswer answer);
    // Every call so far, oldest first.
    const std::vector<LaunchRecord>& launches() const { return m_launches; }

    // Another process holds the named mutex ("Mavlet 2006") until the
    // session ends.
    void holdMutexElsewhere(const std::string& name);

    DWORD launch(const LaunchRecord& launch);

private:
    std::vector<LaunchRecord> m_launches;
    std::vector<LaunchAnswer> m_answers;
};

// The active session's processes.
Processes& processes();

bool installProcessRecorder();
inline const bool processRecorderInstalled = installProcessRecorder();

} // namespace testdriver
