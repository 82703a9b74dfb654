/*
 * Builds a throwaway installation under a temporary root so that the real program can run as a
 * child process. The constructor creates the folders, copies the installation and writes a
 * platform.ini that maps Windows paths to them; environment() then points the child at those
 * settings, and run() starts it. A second person can be added on the same drive and program folder
 * with a separate root.
 */
#include "platform/testdriver/ProgramInstallation.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

namespace testdriver {

namespace fs = std::filesystem;

namespace {

// The user's name as the program takes it for its data folder.
std::string userName() {
    // The first variable that is set and not empty wins, USER before LOGNAME.
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return value;
    return "User";
}

} // namespace

ProgramInstallation::ProgramInstallation(fs::path program, const fs::path& installation)
    : m_program(std::move(program)) {
    // The root comes first, as the other folders lie in it, and the settings come last, as they
    // record both the drive and the program folder.
    makeRoot();
    m_driveC = m_root / "drive_c";
    m_programFolder = m_root / "program";
    fs::create_directories(m_driveC / "Returns");
    fs::copy(installation, m_programFolder, fs::copy_options::recursive);
    // Written after the copy, so it replaces a helper the installation brought. The stream creates
    // no folders, so the copy has to contain pdf995.
    std::ofstream(m_programFolder / "pdf995" / "removeflag.exe") << "helper";
    writePlatformSettings();
}

// Only the root is new; the drive and program folder still lie in the shared object's root and
// vanish with it. This person's data folder is made on the shared drive, so it outlasts this
// object.
ProgramInstallation::ProgramInstallation(const ProgramInstallation& shared, const std::string& person)
    : m_program(shared.m_program), m_driveC(shared.m_driveC), m_programFolder(shared.m_programFolder),
      m_person(person) {
    makeRoot();
    writePlatformSettings();
}

void ProgramInstallation::makeRoot() {
    // mkdtemp writes the final name over the X's, hence a writable array and not a literal.
    char pattern[] = "/tmp/mavlet-program-XXXXXX";
    m_root = mkdtemp(pattern);
    fs::create_directories(m_root / "config" / "mavlet");
    fs::create_directories(m_root / "data");
    fs::create_directories(m_root / "runtime");
    // A runtime folder is expected to be accessible to its owner alone.
    fs::permissions(m_root / "runtime", fs::perms::owner_all);
}

void ProgramInstallation::writePlatformSettings() {
    std::ofstream ini(m_root / "config" / "mavlet" / "platform.ini");
    ini << "[Drives]\nC=" << m_driveC.string() << "\n"
        << "C:\\Program Files\\Mavlet=" << m_programFolder.string() << "\n"
        << "[Program]\nModulePath=C:\\Program Files\\Mavlet\\Mavlet.exe\n";
    // Not the first start: that one offers a program update in a dialog.
    fs::create_directories(userData());
    // The folder must exist before the stream opens the file in it.
    std::ofstream(userData() / "Mavlet.cfg") << "B ui_prop_update_on_start=0\n";
}

ProgramInstallation::~ProgramInstallation() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

fs::path ProgramInstallation::userData() const {
    // Must name the same user as the child sees, or the configuration lands in a folder the
    // program does not read; environment() passes the person as USER and LOGNAME for that reason.
    return driveC() / "Users" / (m_person.empty() ? userName() : m_person) / "Mavlet";
}

Environment ProgramInstallation::environment(const std::string& display) const {
    Environment environment{{"XDG_CONFIG_HOME", (m_root / "config").string()},
                            {"XDG_DATA_HOME", (m_root / "data").string()},
                            {"XDG_CACHE_HOME", (m_root / "cache").string()},
                            {"XDG_RUNTIME_DIR", (m_root / "runtime").string()},
                            {"DISPLAY", display},
                            // The sanitizers' account of the leaks they were told to expect
                            // is not the program's output.
                            {"LSAN_OPTIONS", "print_suppressions=0"}};
    if (!m_person.empty()) {
        environment.emplace_back("USER", m_person);
        environment.emplace_back("LOGNAME", m_person);
    }
    return environment;
}

ProcessResult ProgramInstallation::run(std::vector<std::string> arguments, int timeoutMs) const {
    // The program's path goes in front, ahead of the caller's arguments.
    arguments.insert(arguments.begin(), m_program.string());
    return runProgram(std::move(arguments), environment(), timeoutMs);
}

} // namespace testdriver
