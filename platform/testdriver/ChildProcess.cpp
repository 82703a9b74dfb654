/*
 * Runs a program as a child process and gathers its standard output and error through two pipes.
 * The constructor spawns the child; no thread reads the pipes, so text moves into the object when
 * a call such as running, wait or output collects it. A stream's descriptor turns to -1 at its
 * end, and the exit status is kept once the child is reaped, so later calls work from the stored
 * state. The free functions at the end build on this or stand alone as polling and PATH helpers.
 */
#include "platform/testdriver/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace testdriver {

namespace {

using SteadyClock = std::chrono::steady_clock;

int millisecondsSince(SteadyClock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
}

// The map holds one value per name, so a change replaces the inherited variable: PATH=/bin with
// the change PATH=/opt gives the single entry PATH=/opt. Changes can add or replace a variable,
// not remove one.
std::vector<std::string> mergedEnvironment(const Environment& changes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes)
        variables[name] = value;
    std::vector<std::string> result;
    for (const auto& [name, value] : variables)
        result.push_back(name + "=" + value);
    return result;
}

// The pointers lead into the strings of texts, which must stay alive and unaltered while the
// result is in use. The closing null is how the spawn call finds the end.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Reads what is there without blocking; false at the end of the stream.
bool drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0)
            return false;
        // An empty pipe or an interrupted read leaves the stream open for the next call; other
        // errors count as its end.
        return errno == EAGAIN || errno == EINTR;
    }
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, const Environment& environment) {
    int out[2], err[2];
    if (argv.empty() || pipe(out) != 0)
        return;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order added: the write ends must be duplicated onto
    // descriptors 1 and 2 before the originals are closed.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addclose(&actions, err[1]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that stopping it stops what it started.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means the child's own pid becomes the group id, which is why stop can signal -m_pid.
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> environmentTexts = mergedEnvironment(environment);
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> environmentPointers = pointers(environmentTexts);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, argvPointers.data(),
                     environmentPointers.data()) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must give up its copies of the write ends, or reading would never reach the end
    // of the stream.
    close(out[1]);
    close(err[1]);
    m_out = out[0];
    m_err = err[0];
    fcntl(m_out, F_SETFL, O_NONBLOCK);
    fcntl(m_err, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    stop();
    if (m_out >= 0)
        close(m_out);
    if (m_err >= 0)
        close(m_err);
}

void ChildProcess::collect(int timeoutMs) {
    pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
    const int count = (m_out >= 0 ? 1 : 0) + (m_err >= 0 ? 1 : 0);
    if (count == 0)
        return;
    // With standard output closed, the poll starts at the second entry, so the one entry counted
    // is the open one.
    pollfd* first = m_out >= 0 ? fds : fds + 1;
    if (poll(first, static_cast<nfds_t>(count), timeoutMs) <= 0)
        return;
    if (m_out >= 0 && !drain(m_out, m_outText)) {
        close(m_out);
        m_out = -1;
    }
    if (m_err >= 0 && !drain(m_err, m_errText)) {
        close(m_err);
        m_err = -1;
    }
}

bool ChildProcess::running() {
    if (m_pid <= 0 || m_ended)
        return false;
    // Emptying the pipes here keeps a talkative child from blocking on a full pipe and so never
    // ending.
    collect(0);
    if (waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_ended = true;
    return !m_ended;
}

ProcessResult ChildProcess::wait(int timeoutMs) {
    ProcessResult result;
    const SteadyClock::time_point start = SteadyClock::now();
    while (running() && millisecondsSince(start) < timeoutMs)
        collect(20);
    // Asked afresh, as the child may have ended just as the time ran out.
    if (running()) {
        result.timedOut = true;
        stop();
    }
    // What the program wrote last, up to the end of its streams.
    while ((m_out >= 0 || m_err >= 0) && millisecondsSince(start) < timeoutMs + 2000)
        collect(20);
    result.out = m_outText;
    result.err = m_errText;
    if (m_ended && WIFEXITED(m_status) && !result.timedOut)
        result.exitCode = WEXITSTATUS(m_status);
    return result;
}

void ChildProcess::stop() {
    if (!running())
        return;
    kill(-m_pid, SIGTERM);
    // Allows about a second (100 rounds of 10 ms) for a orderly end before the kill that can't be
    // ignored.
    for (int i = 0; i < 100 && running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (running()) {
        kill(-m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
        m_ended = true;
    }
}

const std::string& ChildProcess::output() {
    collect(0);
    return m_outText;
}

const std::string& ChildProcess::errors() {
    collect(0);
    return m_errText;
}

ProcessResult runProgram(std::vector<std::string> argv, const Environment& environment, int timeoutMs) {
    ChildProcess process(std::move(argv), environment);
    if (!process.started())
        return {};
    return process.wait(timeoutMs);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const SteadyClock::time_point start = SteadyClock::now();
    for (;;) {
        // Tested before the clock, so the condition is tried at least once, even with a time-out
        // of 0.
        if (condition())
            return true;
        if (millisecondsSince(start) >= timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool programInstalled(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path == nullptr ? "" : path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

} // namespace testdriver
