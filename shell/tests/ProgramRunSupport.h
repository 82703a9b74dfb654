#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testdriver/ChildProcess.h"

namespace programtest {

// The program as a person starts it, in a process of its own, on a
// platform of its own: a temporary root holding the user's folders, drive
// C: and the program folder C:\Program Files\Mavlet with the sample
// installation (and the PDF driver's helper beside it, as a build puts it).
class ProgramInstallation {
public:
    ProgramInstallation() {
        char pattern[] = "/tmp/mavlet-program-XXXXXX";
        m_root = mkdtemp(pattern);
        namespace fs = std::filesystem;
        fs::create_directories(m_root / "config" / "mavlet");
        fs::create_directories(m_root / "data");
        fs::create_directories(m_root / "runtime");
        fs::permissions(m_root / "runtime", fs::perms::owner_all);
        fs::create_directories(driveC() / "Returns");
        fs::copy(std::string(MAVLET_SOURCE_DIR) + "/install", programFolder(), fs::copy_options::recursive);
        std::ofstream(programFolder() / "pdf995" / "removeflag.exe") << "helper";
        std::ofstream ini(m_root / "config" / "mavlet" / "platform.ini");
        ini << "[Drives]\nC=" << driveC().string() << "\n"
            << "C:\\Program Files\\Mavlet=" << programFolder().string() << "\n"
            << "[Program]\nModulePath=C:\\Program Files\\Mavlet\\Mavlet.exe\n";
        // Not the first start: that one offers a program update in a dialog.
        const std::filesystem::path userData = driveC() / "Users" / userName() / "Mavlet";
        fs::create_directories(userData);
        std::ofstream(userData / "Mavlet.cfg") << "B ui_prop_update_on_start=0\n";
    }
    ~ProgramInstallation() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    ProgramInstallation(const ProgramInstallation&) = delete;
    ProgramInstallation& operator=(const ProgramInstallation&) = delete;

    std::filesystem::path driveC() const { return m_root / "drive_c"; }
    std::filesystem::path programFolder() const { return m_root / "program"; }
    // The sample return, as a path of the file system.
    std::filesystem::path sampleReturn() const { return programFolder() / "samples" / "sample.m06"; }

    // The environment the program runs in: its own settings and data, and
    // the display given ("" for none).
    testdriver::Environment environment(const std::string& display = "") const {
        return {{"XDG_CONFIG_HOME", (m_root / "config").string()},
                {"XDG_DATA_HOME", (m_root / "data").string()},
                {"XDG_CACHE_HOME", (m_root / "cache").string()},
                {"XDG_RUNTIME_DIR", (m_root / "runtime").string()},
                {"DISPLAY", display},
                // The sanitizers' account of the leaks they were told to
                // expect is not the program's output.
                {"LSAN_OPTIONS", "print_suppressions=0"}};
    }

    testdriver::ProcessResult run(std::vector<std::string> arguments, int timeoutMs = 60000) const {
        arguments.insert(arguments.begin(), MAVLET_PROGRAM);
        return testdriver::runProgram(std::move(arguments), environment(), timeoutMs);
    }

private:
    // The user's name as the program takes it for its data folder.
    static std::string userName() {
        for (const char* variable : {"USER", "LOGNAME"})
            if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
                return value;
        return "User";
    }

    std::filesystem::path m_root;
};

} // namespace programtest
