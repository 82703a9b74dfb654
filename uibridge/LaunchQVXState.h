#pragma once

#include <string>

namespace UIBridgeMgmt {

// Starts the separately installed program of a state on a state return
// file. The program reads which file to work on from "Sbr.cfg" in the
// installation folder (the lines "/D" + the file's folder and "/F" + its
// base name) and the file's companion ".sbr" file, whose first line comes to
// name the file; then it is started, and nothing waits for it.
class LaunchQVXState {
public:
    LaunchQVXState() = default;
    virtual ~LaunchQVXState() = default;

    // The state's abbreviation must be two letters: it becomes part of the
    // program's path ("State\XX\mvwinXX.exe" in the installation folder),
    // which is run by that path alone, never through a command line a
    // shell reads. Always false, as the caller does not read it.
    bool launch(const std::string& abbreviation, const std::string& stateFile);
};

} // namespace UIBridgeMgmt
