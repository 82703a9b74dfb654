#pragma once

// Real programs started by a test: the program under test as a process of
// its own, an X server, the X tools that act as a user. Each runs with the
// test's environment and the changes given, its output collected; nothing is
// left running when the object goes. Waits are bounded: a program that does
// not end in time is stopped and reported as timed out.

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testdriver {

using Environment = std::vector<std::pair<std::string, std::string>>;

struct ProcessResult {
    int exitCode = -1; // -1 when it did not end by itself
    bool timedOut = false;
    std::string out; // standard output
    std::string err; // standard error
};

class ChildProcess {
public:
    // Starts the program (argv[0] is its path, or a name looked up in PATH)
    // with the test's environment changed by `environment`.
    ChildProcess(std::vector<std::string> argv, const Environment& environment = {});
    // Stops the program when it still runs (SIGTERM, then SIGKILL).
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    bool running();
    // Waits at most timeoutMs for the program to end; its exit code, or -1
    // when it was still running (it is then stopped) or ended by a signal.
    ProcessResult wait(int timeoutMs);
    // Stops the program now.
    void stop();
    // What it wrote so far.
    const std::string& output();
    const std::string& errors();

private:
    void collect(int timeoutMs);

    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    int m_status = 0;
    bool m_ended = false;
    std::string m_outText;
    std::string m_errText;
};

// Runs a program to its end, at most timeoutMs.
ProcessResult runProgram(std::vector<std::string> argv, const Environment& environment = {},
                         int timeoutMs = 60000);

// Polls the condition (every few milliseconds of real time) until it holds
// or timeoutMs has passed; answers whether it held. For waits on other
// programs, which no virtual clock drives.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

// Whether a program can be found in PATH.
bool programInstalled(const std::string& name);

} // namespace testdriver
