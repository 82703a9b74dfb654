#pragma once

// The program as a person starts it, in a process of its own, on a
// platform of its own: a temporary root holding the user's folders, drive
// C: and the program folder C:\Program Files\Mavlet with a copy of an
// installation (and the PDF driver's helper beside it, as a build puts it).
// Everything goes when the object goes.

#include "platform/testdriver/ChildProcess.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testdriver {

class ProgramInstallation {
public:
    // program: the program's executable; installation: the folder to copy
    // as the program folder.
    ProgramInstallation(std::filesystem::path program, const std::filesystem::path& installation);
    // Another person on the same installation and drive C:, as on a shared
    // machine: settings, data and runtime folders of their own and their own
    // user name, so their own data folder C:\Users\<person>\Mavlet. The
    // shared installation must outlive it.
    ProgramInstallation(const ProgramInstallation& shared, const std::string& person);
    ~ProgramInstallation();
    ProgramInstallation(const ProgramInstallation&) = delete;
    ProgramInstallation& operator=(const ProgramInstallation&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    const std::filesystem::path& program() const { return m_program; }
    const std::filesystem::path& driveC() const { return m_driveC; }
    const std::filesystem::path& programFolder() const { return m_programFolder; }
    // The user's data folder, C:\Users\<user>\Mavlet.
    std::filesystem::path userData() const;
    // The sample return, as a path of the file system.
    std::filesystem::path sampleReturn() const { return programFolder() / "samples" / "sample.m06"; }

    // The environment the program runs in: its own settings and data, and
    // the display given ("" for none).
    Environment environment(const std::string& display = "") const;

    // Runs the program to its end with these arguments and no display.
    ProcessResult run(std::vector<std::string> arguments, int timeoutMs = 60000) const;

private:
    // The platform's own folders under the root, and its map of drive C:
    // and the program folder, with the data folder of the person.
    void makeRoot();
    void writePlatformSettings();

    std::filesystem::path m_program;
    std::filesystem::path m_root;
    std::filesystem::path m_driveC;
    std::filesystem::path m_programFolder;
    std::string m_person; // empty: the user running the tests
};

} // namespace testdriver
