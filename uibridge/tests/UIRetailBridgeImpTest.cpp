/*
 * Tests how the retail bridge opens a text file in the word processor registered under App Paths.
 * Each test seeds registry strings through the test driver, calls openTextFileInWordPad, then
 * checks the launch records held by the session's Processes part.
 */
#include <gtest/gtest.h>

#include "datatier/io/FileName.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/Session.h"
#include "uibridge/UIGenericBridgeImp.h"
#include "uibridge/UIRetailBridgeImp.h"

namespace {

constexpr char AppPaths[] =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WORDPAD.EXE";
constexpr char CurrentVersion[] = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion";

class UIRetailBridgeImpTest : public ::testing::Test {
protected:
    UIRetailBridgeImpTest() : m_retail(&m_generic) {}

    const std::vector<testdriver::LaunchRecord>& launches() {
        return m_session.part<testdriver::Processes>().launches();
    }

    // Members are built in declaration order and destroyed in reverse, so the session outlives
    // both bridges, and m_generic exists before m_retail receives its address.
    testdriver::Session m_session;
    UIBridgeMgmt::UIGenericBridgeImp m_generic;
    UIBridgeMgmt::UIRetailBridgeImp m_retail;
};

TEST_F(UIRetailBridgeImpTest, OpensATextFileInTheRegisteredWordProcessorAsOneArgument) {
    // The seeded path is quoted and holds %ProgramFiles%; the launch must show it unquoted and
    // expanded.
    testdriver::seedRegistryString(AppPaths, "", "\"%ProgramFiles%\\Windows NT\\Accessories\\WORDPAD.EXE\"");
    testdriver::seedRegistryString(CurrentVersion, "ProgramFilesDir", "C:\\Program Files");
    m_retail.openTextFileInWordPad(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\My Files\\README.txt")));

    // ASSERT stops the test here, since indexing an empty list below would be undefined.
    ASSERT_EQ(launches().size(), 1u);
    const testdriver::LaunchRecord& launch = launches()[0];
    EXPECT_EQ(launch.call, testdriver::LaunchCall::CreateProcess);
    EXPECT_EQ(launch.application, "C:\\Program Files\\Windows NT\\Accessories\\WORDPAD.EXE");
    EXPECT_EQ(launch.arguments,
              (std::vector<std::string>{"C:\\Program Files\\Windows NT\\Accessories\\WORDPAD.EXE",
                                        "C:\\My Files\\README.txt"}));
}

TEST_F(UIRetailBridgeImpTest, StartsNothingWithoutARegisteredWordProcessorOrForANameThatCouldSplit) {
    m_retail.openTextFileInWordPad(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\README.txt")));
    EXPECT_TRUE(launches().empty());

    // With an editor registered, an empty launch list now depends on the file name alone.
    testdriver::seedRegistryString(AppPaths, "", "C:\\Tools\\editor.exe");
    // Wrapped in quotes, this name would read as two arguments, C:\a and C:\other.txt.
    m_retail.openTextFileInWordPad(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\a\" \"C:\\other.txt")));
    EXPECT_TRUE(launches().empty());
}

} // namespace
