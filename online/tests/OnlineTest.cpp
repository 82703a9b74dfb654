/*
 * Builds the simulated machine the client tests run on and gives them shared helpers. SetUp maps
 * localhost, names the folder of the PAC library, installs the test authority and makes the
 * download folder before it creates the configuration singleton, which TearDown frees. Files live
 * in two worlds: readPosixFile reads the real disk, while downloadFile and contents work with
 * paths on the simulated Windows drive.
 */
#include "OnlineTest.h"

#include "online/internet/InternetConnection.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Network.h"

#include <fstream>
#include <sstream>

namespace onlinetest {
namespace {

// Reads in binary, so that no line end is changed on the way. A file that can't be opened gives an
// empty string, not an error.
std::string readPosixFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

void OnlineTest::SetUp() {
    testdriver::network().mapHost("localhost");
    session.setSetting("Libraries", "Path", MAVLET_PAC_STANDIN_DIR);
    testdriver::writeFile(trustedCertificateFile(), readPosixFile(certificates().authority));
    testdriver::makeFolder("C:\\downloads");
    // The singleton has to exist before configuration() can hand it out just below.
    DataMgmt::MavletConfiguration::initInstance(
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    configuration().setStringProperty(DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
}

void OnlineTest::TearDown() {
    DataMgmt::MavletConfiguration::freeInstance();
}

DataMgmt::MavletConfiguration& OnlineTest::configuration() {
    return DataMgmt::MavletConfiguration::getInstance();
}

IOMgmt::FileNamePtr OnlineTest::downloadFile(const std::string& name) {
    return IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\downloads\\" + name));
}

std::string OnlineTest::contents(const IOMgmt::FileNamePtr& file) {
    return testdriver::readFile(file->getDisplayName(-1));
}

std::string OnlineTest::url(const std::string& scheme, std::uint16_t port, const std::string& path,
                            const std::string& host) {
    return scheme + "://" + host + ":" + std::to_string(port) + path;
}

// The cap of 1000 keeps the loop finite if getError() never answers with an empty text, and the
// 16-bit index far from overflow.
std::vector<std::string> OnlineTest::errorTexts(InternetMgmt::InternetConnection& connection) {
    std::vector<std::string> texts;
    for (std::int16_t index = 0; index < 1000; ++index) {
        std::string text = connection.getError(index);
        if (text.empty())
            break;
        texts.push_back(text);
    }
    return texts;
}

std::string OnlineTest::trustedCertificateFile() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance()
        .getFileNameDictionary()
        .getTrustedCAFile()
        ->getDisplayName(-1);
}

} // namespace onlinetest
