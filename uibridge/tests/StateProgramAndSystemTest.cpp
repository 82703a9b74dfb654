// The data tier's request to start a state's own program, and its questions
// about the computer, as the program's bridge answers them.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "datatier/utils/UtilitiesMgr.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/Processes.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps each \r\n as it is on disk, so line ends are compared too. A file that cannot
// be opened gives an empty string, not an error.
std::string readBytes(const std::string& windowsPath) {
    std::ifstream in(testdriver::posixPath(windowsPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StateProgramTest : public dialogtest::ReturnTest {
protected:
    StateProgramTest() {
        // The base constructor has just freed this instance, so it is created again here; the base
        // destructor frees it after the test.
        Utils::UtilitiesMgr::initInstance(0, nullptr, "");
        fs::create_directories(testdriver::posixPath("C:\\Returns\\CA"));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the test starts. Its two lines let a test tell a replaced first line from a kept second
        // one.
        std::ofstream(testdriver::posixPath("C:\\Returns\\CA\\Pat.sbr"), std::ios::binary)
            << "old first line\r\nsecond line\r\n";
    }
    static testdriver::Processes& processes() { return testdriver::processes(); }
};

TEST_F(StateProgramTest, HandsTheFileOverAndStartsTheStatesProgramByItsPath) {
    m_dataBridge.launchStateProgram("CA", "C:\\Returns\\CA\\Pat.cas");

    EXPECT_EQ(readBytes("C:\\Program Files\\Mavlet\\Sbr.cfg"), "/DC:\\Returns\\CA\\\r\n/FPat\r\n");
    // Only the first line of the .sbr file beside the return is replaced, by the quoted path and
    // an empty quoted field; the second line must survive. The next check makes sure no .tmp file
    // stays behind.
    EXPECT_EQ(readBytes("C:\\Returns\\CA\\Pat.sbr"), "\"C:\\Returns\\CA\\Pat.cas\",\"\"\r\nsecond line\r\n");
    EXPECT_FALSE(fs::exists(testdriver::posixPath("C:\\Returns\\CA\\Pat.tmp")));
    ASSERT_EQ(processes().launches().size(), 1u);
    const testdriver::LaunchRecord& started = processes().launches().front();
    EXPECT_EQ(started.application, "C:\\Program Files\\Mavlet\\State\\CA\\mvwinCA.exe");
    // The program's own path is the only argument: the return's path travels in the two files, not
    // on the command line.
    EXPECT_EQ(started.arguments, std::vector<std::string>{"C:\\Program Files\\Mavlet\\State\\CA\\mvwinCA.exe"});
}

// The abbreviation becomes part of a program's path: anything but two
// letters starts nothing and writes nothing.
TEST_F(StateProgramTest, AnythingButTwoLettersStartsNothing) {
    // Covers wrong lengths (none, one, three) and pairs of the right length with a character that
    // is no letter, among them a dot and a backslash that would change the path.
    for (const char* abbreviation : {"", "C", "CAL", "..", "C\\", "1A"}) {
        m_dataBridge.launchStateProgram(abbreviation, "C:\\Returns\\CA\\Pat.cas");
        EXPECT_TRUE(processes().launches().empty()) << abbreviation;
    }
    // Checked once after the loop, which is enough for all six values because nothing in between
    // removes or restores a file.
    EXPECT_FALSE(fs::exists(testdriver::posixPath("C:\\Program Files\\Mavlet\\Sbr.cfg")));
    EXPECT_EQ(readBytes("C:\\Returns\\CA\\Pat.sbr"), "old first line\r\nsecond line\r\n");
}

using SystemInformationTest = dialogtest::ReturnTest;

TEST_F(SystemInformationTest, AnswersFromTheRegistry) {
    // Asked first with nothing seeded, so the true answers further down can only come from the
    // keys added in between.
    EXPECT_FALSE(m_dataBridge.isActiveSetupComponentInstalled());
    EXPECT_FALSE(m_dataBridge.isDotNetFramework11Installed());
    EXPECT_EQ(m_dataBridge.getNorwentRegistryValue(), "");

    const std::string components = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Active Setup\\Installed Components\\";
    testdriver::seedRegistryString(components + "{FDC11A6F-17D1-48f9-9EA3-9051954BAA24}", "", "x");
    testdriver::seedRegistryString("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\NET Framework Setup\\NDP\\v1.1.4322",
                                   "", "x");
    // 64 characters is the longest value that comes back whole; the later seed overwrites this one
    // with a single character more.
    testdriver::seedRegistryString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Norwent\\2005", "02", std::string(64, 'n'));
    EXPECT_TRUE(m_dataBridge.isActiveSetupComponentInstalled()) << "the second key alone is enough";
    EXPECT_TRUE(m_dataBridge.isDotNetFramework11Installed());
    EXPECT_EQ(m_dataBridge.getNorwentRegistryValue(), std::string(64, 'n'));

    // A longer value does not fit the buffer and reads as none.
    testdriver::seedRegistryString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Norwent\\2005", "02", std::string(65, 'n'));
    EXPECT_EQ(m_dataBridge.getNorwentRegistryValue(), "");

    // The folder comes with its closing backslash, so a file name can be appended directly.
    EXPECT_EQ(m_dataBridge.getWindowsDirectory(), "C:\\WINDOWS\\");
    EXPECT_EQ(m_dataBridge.getWindowsVersionName(), "Windows XP") << "the platform's default NT 5.1";
}

} // namespace
