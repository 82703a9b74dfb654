#pragma once

// Hands a program update over to the separate update program: describes
// every installed return type in "download.cfg" in the program folder and
// starts the update program, by its installed path, without waiting for it.

#include "online/updater/Updater.h"

#include <string>

namespace UIBridgeMgmt {

class WinUpdater : public Updater {
public:
    explicit WinUpdater(DataMgmt::TaxReturnHandle taxReturn);

    // Writes "download.cfg", tells which state programs update on their own
    // and starts the update program. False only when the configuration file
    // could not be written (the user is told, and nothing is started).
    bool run() override;

    // Records the time of this update and starts the update program with
    // the command line.
    void launchUpdateProgram(const std::string& commandLine);

    // The code written after "edition=" for an installed edition's letter.
    static std::string editionCode(char letter);
    // The number of an installed version: its leading decimal integer, 0
    // when there is none, kept as 16 bits.
    static std::int16_t versionNumber(const std::string& version);

private:
    // What the update program is told after the configuration file: the
    // update server as "/N <server>" unless the program itself was given
    // one.
    std::string commandTail();
};

} // namespace UIBridgeMgmt
