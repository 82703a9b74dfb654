#pragma once

#include <string>

#include "platform/testdriver/ProgramInstallation.h"

namespace programtest {

// The program built beside these tests, on the sample installation of this
// tree.
class ProgramInstallation : public testdriver::ProgramInstallation {
public:
    ProgramInstallation()
        : testdriver::ProgramInstallation(MAVLET_PROGRAM, std::string(MAVLET_SOURCE_DIR) + "/install") {}
};

} // namespace programtest
