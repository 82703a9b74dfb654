#pragma once

// The fixture of the updater's tests: an installation in the session's
// program folder "C:\Program Files\Mavlet" holding only what the updater
// reads (the installation's settings and the return types of the form
// catalog), and the program's configuration made from it.

#include "platform/testdriver/Processes.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/WindowSession.h"

#include <string>

namespace DataMgmt {
class TaxReturnDescHandle;
}

namespace onlinetest {

class UpdaterTest : public testdriver::SessionTest {
protected:
    static constexpr const char kProgramFolder[] = "C:\\Program Files\\Mavlet";
    static constexpr const char kCatalog[] = "return|1|us|Federal|2006.1.0\n"
                                             "return|5|ca|California|1.0\n";

    void SetUp() override;
    void TearDown() override;

    // Writes the installation and reads the configuration from it: the
    // catalog's "return" lines, and the promotion code and campaign id.
    void install(const std::string& catalog, const std::string& promoCode = "",
                 const std::string& campaignId = "");

    // The installed return type with that abbreviation.
    static DataMgmt::TaxReturnDescHandle installedType(const std::string& abbreviation);
};

} // namespace onlinetest
