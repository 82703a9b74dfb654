// The platform a started copy of the program finds: a folder of the
// benchmark's own under the temporary folder holding drive C:, the user's
// configuration, data and runtime folders, and the program's settings
// naming the build's installation (the folder beside the program) as the
// program's folder. Removed again when the benchmark ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testdriver/ChildProcess.h"
#include "platform/win32/kernel/Settings.h"

namespace bench {

class ProgramPlatform {
public:
    explicit ProgramPlatform(const std::string& name)
        : m_root(std::filesystem::temp_directory_path() / name),
          m_program(std::filesystem::path(MAVLET_PROGRAM).parent_path()) {
        namespace fs = std::filesystem;
        fs::remove_all(m_root);
        fs::create_directories(m_root / "config" / "mavlet");
        fs::create_directories(driveC());
        fs::create_directories(m_root / "runtime");
        fs::permissions(m_root / "runtime", fs::perms::owner_all);
        std::ofstream(m_root / "config" / "mavlet" / "platform.ini")
            << "[Drives]\nC=" << driveC().string() << "\n"
            << "C:\\Program Files\\Mavlet=" << m_program.string() << "\n"
            << "[Program]\nModulePath=C:\\Program Files\\Mavlet\\Mavlet.exe\n";
        // Not the first start, which offers a program update in a dialog.
        std::string user = "User";
        for (const char* variable : {"USER", "LOGNAME"})
            if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
                user = value;
                break;
            }
        fs::create_directories(driveC() / "Users" / user / "Mavlet");
        std::ofstream(driveC() / "Users" / user / "Mavlet" / "Mavlet.cfg") << "B ui_prop_update_on_start=0\n";
    }
    ~ProgramPlatform() { std::filesystem::remove_all(m_root); }
    ProgramPlatform(const ProgramPlatform&) = delete;
    ProgramPlatform& operator=(const ProgramPlatform&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path driveC() const { return m_root / "drive_c"; }
    // The build's installation.
    const std::filesystem::path& programFolder() const { return m_program; }

    // What a started copy is given; the display's name when it has one.
    testdriver::Environment environment(const std::string& display = "") const {
        testdriver::Environment environment = {{"XDG_CONFIG_HOME", (m_root / "config").string()},
                                               {"XDG_DATA_HOME", (m_root / "data").string()},
                                               {"XDG_RUNTIME_DIR", (m_root / "runtime").string()}};
        if (!display.empty())
            environment.emplace_back("DISPLAY", display);
        return environment;
    }
    // The same platform for this process and the copies it starts, with no
    // display.
    void useInThisProcess() const {
        for (const auto& [name, value] : environment())
            setenv(name.c_str(), value.c_str(), 1);
        unsetenv("DISPLAY");
        win32::settings::reload();
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_program;
};

} // namespace bench
