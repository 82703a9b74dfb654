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
    ~ProgramInstallation();
    ProgramInstallation(const ProgramInstallation&) = delete;
    ProgramInstallation& operator=(const ProgramInstallation&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    const std::filesystem::path& program() const { return m_program; }
    std::filesystem::path driveC() const { return m_root / "drive_c"; }
    std::filesystem::path programFolder() const { return m_root / "program"; }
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
    std::filesystem::path m_program;
    std::filesystem::path m_root;
};

} // namespace testdriver
