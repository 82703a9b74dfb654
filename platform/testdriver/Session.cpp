/*
 * Gives each test a private platform: a temporary root with its own drive C:, settings file,
 * environment variables and virtual clock. The constructor saves the process-wide state it
 * replaces, and the destructor runs the cleanups, drops the parts and then puts that state back.
 * One session can run at a time, found through a global pointer. Settings changed during the test
 * are written to the root's platform.ini and reloaded at once, so the platform code sees them
 * through its normal path.
 */
#include "platform/testdriver/Session.h"

// Nothing outside the program is really started while a session is alive:
// the recorder answers for every process and shell launch.
#include "platform/testdriver/Processes.h"

#include "platform/browser/TaskQueue.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/IniFile.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/Printers.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace testdriver {
namespace {

Session* activeSession = nullptr;

// The user's folders that the session points into its root.
constexpr const char* IsolatedVariables[][2] = {
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_CACHE_HOME", "cache"},
    {"XDG_RUNTIME_DIR", "run"},
};

constexpr const char* ProgramFolder = "C:\\Program Files\\Mavlet";

std::string makeRoot() {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is used only when it is an absolute path; mkdtemp then fills in the X's inside the
    // string itself.
    std::string pattern =
        std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/mavlet-session-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("Cannot make the session's temporary folder " + pattern);
    return pattern;
}

// Makes a folder of the session owner-only; a folder that exists already
// (a test may map one of the source tree) is left as it is.
void makeFolder(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return;
    std::filesystem::create_directories(path, error);
    if (error)
        throw std::runtime_error("Cannot make the folder " + path + ": " + error.message());
    // Only the last folder is narrowed; parents created on the way keep their default permissions.
    chmod(path.c_str(), 0700);
}

// Removes the root even where a test took the owner's write bit away.
void removeRoot(const std::string& root) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Access is added before the iterator moves on, since that step opens the folder. Links
        // are skipped, as changing permissions through one would reach a folder outside the root.
        if (it->is_directory(error) && !it->is_symlink(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(root, error);
}

std::string driveKey(char drive) {
    // Both 'c' and 'C' give "C:", so a drive has one entry however it is written.
    const char letter = static_cast<char>(drive >= 'a' && drive <= 'z' ? drive - 'a' + 'A' : drive);
    return std::string{letter, ':'};
}

} // namespace

// The settings of this session, and the process-wide values from before it that restore() puts
// back.
struct Session::State {
    win32::IniFile settings;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    win32::TimeSource* previousTimeSource = nullptr;
    std::string previousDirectory;
    std::vector<std::string> previousArguments;
    std::shared_ptr<const win32::ResourceTableState> previousResources;
};

Session::Session() : m_root(makeRoot()), m_state(std::make_unique<State>()) {
    // The root exists by now, so it is removed by hand. restore() would be wrong here: it would
    // clear the pointer and the state of the session that is still running.
    if (activeSession != nullptr) {
        removeRoot(m_root);
        throw std::logic_error("A test session is already running.");
    }
    try {
        begin();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the changes made so far are undone
        // here.
        restore();
        throw;
    }
}

void Session::begin() {
    State& state = *m_state;
    for (const auto& [variable, folder] : IsolatedVariables) {
        const char* value = std::getenv(variable);
        // The old value is saved before it is replaced. An unset variable is kept as nullopt,
        // apart from an empty one, so that restore() can unset it again.
        state.environment.emplace_back(variable,
                                       value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        makeFolder(m_root + "/" + folder);
        setenv(variable, (m_root + "/" + folder).c_str(), 1);
    }
    makeFolder(m_root + "/config/mavlet");
    const std::string driveC = m_root + "/drive_c";
    for (const char* folder : {"/WINDOWS", "/TEMP", "/Program Files/Mavlet"})
        makeFolder(driveC + folder);
    state.settings.setValue("Drives", "C:", driveC);
    state.settings.setValue("Folders", "Windows", "C:\\WINDOWS");
    state.settings.setValue("Folders", "Temp", "C:\\TEMP");
    state.settings.setValue("Program", "ModulePath", std::string(ProgramFolder) + "\\Mavlet.exe");
    // The program's own printer prints to a file it asks for; a test prints
    // on paper (into the data folder) unless it sets a printer up so.
    state.settings.setValue("Printers", "Names", "Mavlet Printer");
    state.settings.setValue("Printer:Mavlet Printer", "Port", "LPT1:");

    char directory[MAX_PATH];
    // A result of MAX_PATH or more means the path did not fit; the empty string then makes
    // restore() go to C:\.
    state.previousDirectory = GetCurrentDirectoryA(MAX_PATH, directory) < MAX_PATH ? directory : "";
    state.previousArguments = win32::programArguments();
    state.previousResources = win32::saveResourceTable();
    state.previousTimeSource = win32::setTimeSource(&m_clock);
    activeSession = this;

    writeSettings();
    // Tests look at the pages they print.
    win32::spool::setKeepPrintedPages(true);
    win32::setProgramArguments({});
    // Comes after writeSettings(), which makes the new mapping of C: known.
    SetCurrentDirectoryA("C:\\");
    // The test starts without an error left over from the setup calls.
    SetLastError(ERROR_SUCCESS);
}

Session::~Session() {
    // Last added, first run. Each cleanup leaves the list before it is called, so it may add
    // another, which then runs next. The session and its parts are still usable at this point.
    while (!m_cleanups.empty()) {
        const std::function<void()> cleanup = std::move(m_cleanups.back());
        m_cleanups.pop_back();
        cleanup();
    }
    // Removed one by one from the back, so a part goes before those added earlier. Their
    // destructors still find the session active.
    while (!m_parts.empty())
        m_parts.pop_back();
    // What a browser posted and nobody ran belongs to this test's pages.
    browser::discardPostedTasks();
    restore();
}

void Session::restore() {
    State& state = *m_state;
    win32::restoreResourceTable(state.previousResources);
    win32::setTimeSource(state.previousTimeSource);
    // The variables must be back before the reload below, so that the settings are looked up in
    // the user's own folder and not in the root about to be deleted.
    for (const auto& [variable, value] : state.environment) {
        if (value)
            setenv(variable.c_str(), value->c_str(), 1);
        else
            unsetenv(variable.c_str());
    }
    win32::settings::reload();
    win32::setProgramArguments(state.previousArguments);
    // Tried only after the reload, when drive paths have their old meaning again.
    if (state.previousDirectory.empty() || !SetCurrentDirectoryA(state.previousDirectory.c_str()))
        SetCurrentDirectoryA("C:\\");
    SetLastError(ERROR_SUCCESS);
    // Pages printed by a test that never looked at them do not reach the next.
    win32::spool::clearPrintedJobs();
    win32::spool::setKeepPrintedPages(false);
    win32::spool::setOutputFilePrompts(true);
    removeRoot(m_root);
    activeSession = nullptr;
}

Session* Session::active() {
    return activeSession;
}

// Gives "" for a drive that is not mapped.
std::string Session::driveRoot(char drive) const {
    return m_state->settings.value("Drives", driveKey(drive)).value_or("");
}

std::string Session::mapDrive(char drive) {
    const std::string key = driveKey(drive);
    // For 'D' or 'd' the key is "D:" and the folder ends in "/drive_d".
    const std::string folder = m_root + "/drive_" + static_cast<char>(key[0] - 'A' + 'a');
    makeFolder(folder);
    m_state->settings.setValue("Drives", key, folder);
    writeSettings();
    return folder;
}

void Session::mapFolder(std::string_view windowsFolder, const std::string& posixFolder) {
    makeFolder(posixFolder);
    // Folder mappings share the section with the drives: the key is a whole Windows path instead
    // of a drive letter.
    m_state->settings.setValue("Drives", windowsFolder, posixFolder);
    writeSettings();
}

void Session::setSetting(std::string_view section, std::string_view key, std::string_view value) {
    m_state->settings.setValue(section, key, value);
    writeSettings();
}

void Session::setModulePath(std::string_view windowsPath) {
    setSetting("Program", "ModulePath", windowsPath);
}

void Session::setCommandLine(std::vector<std::string> arguments) {
    win32::setProgramArguments(std::move(arguments));
}

void Session::addCleanup(std::function<void()> cleanup) {
    // Kept until the session is destroyed.
    m_cleanups.push_back(std::move(cleanup));
}

SessionPart* Session::findPart(const void* key) const {
    for (const auto& [partKey, part] : m_parts) {
        // Keys are compared as addresses, so a part is found only with the very pointer it was
        // added under.
        if (partKey == key)
            return part.get();
    }
    return nullptr;
}

void Session::addPart(const void* key, std::unique_ptr<SessionPart> part) {
    // Does not look for an existing entry; with a repeated key, findPart would keep returning the
    // first part.
    m_parts.emplace_back(key, std::move(part));
}

void Session::writeSettings() {
    const std::string file = m_root + "/config/mavlet/platform.ini";
    // The whole file is written anew on each change, and the reload follows only a successful
    // save.
    if (!m_state->settings.save(file))
        throw std::runtime_error("Cannot write the session's settings " + file);
    win32::settings::reload();
    // The module path and __argv follow the settings at once.
    win32::programArguments();
}

} // namespace testdriver
