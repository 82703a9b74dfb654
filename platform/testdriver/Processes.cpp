/*
 * Stands in for the system's process starter: a launch goes from the recorder to the active
 * session's Processes, which logs it and answers it from a list of scripted answers or with a
 * default success. Answers are tried in the order they were added, and each is used up by the
 * launch it matches. Outside a session the recorder fails the test and refuses the launch.
 */
#include "platform/testdriver/Processes.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/NamedMutex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace testdriver {
namespace {

std::string comparable(std::string program) {
    // Lowering comes first so that ".EXE" is recognised as well: "RemoveFlag.EXE" becomes
    // "removeflag". A name that is just ".exe" is kept.
    std::transform(program.begin(), program.end(), program.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (program.size() > 4 && program.ends_with(".exe"))
        program.resize(program.size() - 4);
    return program;
}

bool matches(const LaunchAnswer& answer, const LaunchRecord& launch) {
    if (answer.call && *answer.call != launch.call)
        return false;
    if (answer.program.empty())
        return true;
    const std::string wanted = comparable(answer.program);
    const std::string program = launch.arguments.empty() ? "" : launch.arguments.front();
    // "C:\Tools\removeflag.exe" thus matches an answer for "removeflag", by its part after the
    // last separator.
    const std::size_t folder = program.find_last_of("\\/");
    return comparable(program) == wanted ||
           (folder != std::string::npos && comparable(program.substr(folder + 1)) == wanted);
}

DWORD defaultAnswer(LaunchCall call) {
    // Each call reports success in its own way: WinExec with a value above 31, ShellExecuteA with
    // one above 32, and CreateProcess here with error 0.
    switch (call) {
    case LaunchCall::WinExec:
        return 33;
    case LaunchCall::ShellExecute:
        return 42;
    case LaunchCall::CreateProcess:
        break;
    }
    return ERROR_SUCCESS;
}

DWORD refusedAnswer(LaunchCall call) {
    return call == LaunchCall::ShellExecute ? 2 : ERROR_FILE_NOT_FOUND;
}

class Recorder final : public win32::processes::Launcher {
public:
    DWORD launch(const win32::processes::Launch& launch) override {
        // Checked here because processes() throws without a session, and the exception would pass
        // through the program's own launch call.
        if (Session::active() == nullptr) {
            ADD_FAILURE() << "A program was started outside a test session: " << launch.commandLine;
            return refusedAnswer(launch.call);
        }
        return processes().launch(launch);
    }
};

} // namespace

Processes::Processes() = default;

Processes::~Processes() {
    win32::clearMutexesHeldElsewhere();
    // Catches a program that did not start what the test expected.
    if (!m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " scripted launch answer(s) were never used";
}

void Processes::answer(LaunchAnswer answer) {
    m_answers.push_back(std::move(answer));
}

void Processes::holdMutexElsewhere(const std::string& name) {
    win32::setMutexHeldElsewhere(name, true);
}

DWORD Processes::launch(const LaunchRecord& launch) {
    // Logged before matching, so an effect already finds its own launch in launches().
    m_launches.push_back(launch);
    const auto found = std::find_if(m_answers.begin(), m_answers.end(),
                                    [&](const LaunchAnswer& a) { return matches(a, launch); });
    if (found == m_answers.end())
        return defaultAnswer(launch.call);
    // Taken out of the list before its effect runs: the effect may add answers, which can move the
    // list's storage, or start a program itself, which must not match this answer again.
    const LaunchAnswer answer = std::move(*found);
    m_answers.erase(found);
    if (answer.effect)
        answer.effect(launch);
    return answer.result.value_or(defaultAnswer(launch.call));
}

Processes& processes() {
    Session* session = Session::active();
    if (session == nullptr)
        throw std::logic_error("no test session is running");
    return session->part<Processes>();
}

bool installProcessRecorder() {
    // Static, because the launcher keeps the pointer after this function returns. The result
    // exists only to initialise the header's variable, which triggers the installation at program
    // start.
    static Recorder recorder;
    win32::processes::setLauncher(&recorder);
    return true;
}

} // namespace testdriver
