#pragma once

// What the help tests share: a copy of the sample installation with an empty
// help folder for the federal return ("help\us"), the configuration, and a
// data store holding a new federal return.

#include <string>

#include "datatier/model/TaxDataStoreHandle.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace helptest {

extern const char* const kInstallation;

class HelpDataTest : public controlstest::ControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The POSIX folder of the installed federal help.
    static std::string helpFolder();
    static void writeHelpFile(const std::string& name, const std::string& text);
    static std::string readHelpFile(const std::string& name);

    DataMgmt::TaxDataStoreHandle store;
};

} // namespace helptest
