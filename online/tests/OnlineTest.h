#pragma once

// The fixture of the client's tests: a platform session where "localhost"
// resolves to 127.0.0.1 and nothing else resolves, the test authority is
// the trusted-certificate file, the configuration is set up with no proxy,
// and the PAC stand-in is found in its build folder.

#include "TestPeers.h"

#include "platform/testdriver/SessionTest.h"

#include <string>
#include <vector>

namespace IOMgmt {
class FileNamePtr;
}
namespace InternetMgmt {
class InternetConnection;
}
namespace DataMgmt {
class MavletConfiguration;
}

namespace onlinetest {

class OnlineTest : public testdriver::SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static DataMgmt::MavletConfiguration& configuration();
    // "C:\downloads\<name>", a file the test lets the client write.
    static IOMgmt::FileNamePtr downloadFile(const std::string& name);
    static std::string contents(const IOMgmt::FileNamePtr& file);
    static std::string url(const std::string& scheme, std::uint16_t port, const std::string& path,
                           const std::string& host = "localhost");
    // The texts a connection recorded, oldest first (up to the first empty one).
    static std::vector<std::string> errorTexts(InternetMgmt::InternetConnection& connection);
    // The Windows path of the trusted-certificate file.
    static std::string trustedCertificateFile();
};

// A folder of files for nginx to serve.
struct WebSite {
    TempFolder folder;
    std::string write(const std::string& name, const std::string& bytes) const {
        return folder.write(name, bytes);
    }
};

} // namespace onlinetest
