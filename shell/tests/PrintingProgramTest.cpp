// Printing a return from the command line as people do it, each in a
// process of its own: several people at once, each with their own return;
// a folder that cannot be written, a read-only installation, a disk that
// fills up; a print started while the program is open on the display. What
// is printed is read back from the PDF; what went wrong is read from
// standard error and the exit status.

#include <algorithm>
#include <chrono>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramRunSupport.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/XvfbSession.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char SampleReturn[] = "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06";

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string allText(const fs::path& pdf) {
    std::string text;
    for (const std::string& page : testdriver::pdfPageTexts(pdf))
        text += page;
    return text;
}

// The PDFs, whole or partial, and the hidden files of unfinished prints, in
// and below a folder.
std::vector<fs::path> printedFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (entry->path().extension() == ".pdf" || name.find(" job.") != std::string::npos)
            found.push_back(entry->path());
    }
    return found;
}

// Every file of a folder tree with its contents.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = bytesOf(entry.path());
    return files;
}

// The sample return with another taxpayer's name and number, written by
// the data tier as the program writes returns.
void writeOtherReturn(const fs::path& path) {
    DataMgmt::TaxDataStore store(DataMgmt::TaxDataMgr::getInstance().getCatalog());
    const std::string sample = bytesOf(fs::path(MAVLET_SOURCE_DIR) / "install" / "samples" / "sample.m06");
    PersistanceMgmt::ReturnFile::readDocument(sample, store, "sample.m06");
    std::string document = PersistanceMgmt::ReturnFile::writeDocument(store);
    auto replaceAll = [&document](const std::string& from, const std::string& to) {
        for (std::size_t at = document.find(from); at != std::string::npos;
             at = document.find(from, at + to.size()))
            document.replace(at, from.size(), to);
    };
    replaceAll("value=\"John\"", "value=\"Maria\"");
    replaceAll("value=\"Sample\"", "value=\"Rivera\"");
    replaceAll("value=\"123-45-6789\"", "value=\"321-54-9876\"");
    // Read back and written again, so that its digest is its own.
    DataMgmt::TaxDataStore other(DataMgmt::TaxDataMgr::getInstance().getCatalog());
    PersistanceMgmt::ReturnFile::readDocument(document, other, path.string(),
                                              PersistanceMgmt::ReturnFile::Digest::Ignore);
    std::ofstream(path, std::ios::binary) << PersistanceMgmt::ReturnFile::writeDocument(other);
}

class PrintingProgramTest : public ::testing::Test {
protected:
    // The program run confined as the arguments before "--" say (see
    // tests/confine/Confine.cpp); the exit status 125 when it could not be.
    testdriver::ProcessResult runConfined(const programtest::ProgramInstallation& program,
                                          std::vector<std::string> confinement,
                                          const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{MAVLET_CONFINE};
        argv.insert(argv.end(), confinement.begin(), confinement.end());
        argv.push_back("--");
        argv.push_back(MAVLET_PROGRAM);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return testdriver::runProgram(argv, program.environment(), 120000);
    }

    programtest::ProgramInstallation m_program;
};

// A suite of its own: its rounds take a while.
class PeoplePrintingAtOnceTest : public PrintingProgramTest {};

// Two people share the installation and its drive C: and print at the same
// moment, each their own return to a file of their own: every round both
// end well and each PDF holds its own return, never the other's. Each
// person has their own settings and data folder, as two users of one
// machine have; what they share (the program folder, C:\TEMP, the folder
// of the files) is where one print could take the other's. At least a few
// rounds run, and more while a time of their own lasts (a busy machine
// prints many times slower); a print that does not end within its own
// bound fails the round.
TEST_F(PeoplePrintingAtOnceTest, TwoPeopleEachGetTheirOwnReturnEveryTime) {
    const testdriver::ProgramInstallation maria(m_program, "maria");
    writeOtherReturn(m_program.driveC() / "Returns" / "Maria.m06");
    constexpr int LeastRounds = 3, MostRounds = 12;
    constexpr auto RoundsStartWithin = std::chrono::seconds(150);
    constexpr int PrintBoundMs = 150000;
    const auto started = std::chrono::steady_clock::now();
    const auto timeLeft = [&] { return std::chrono::steady_clock::now() - started < RoundsStartWithin; };
    for (int round = 0; round < MostRounds && (round < LeastRounds || timeLeft()); ++round) {
        const std::string johnsFile = "John " + std::to_string(round) + ".pdf";
        const std::string mariasFile = "Maria " + std::to_string(round) + ".pdf";
        testdriver::ChildProcess john({MAVLET_PROGRAM, "-print", SampleReturn, "-printer:PDF995",
                                       "-output:C:\\Returns\\" + johnsFile, "-irs"},
                                      m_program.environment());
        testdriver::ChildProcess other({MAVLET_PROGRAM, "-print", "-file:C:\\Returns\\Maria.m06",
                                        "-printer:PDF995", "-output:C:\\Returns\\" + mariasFile, "-irs"},
                                       maria.environment());
        const auto johnEnded = john.wait(PrintBoundMs);
        const auto mariaEnded = other.wait(PrintBoundMs);
        ASSERT_FALSE(johnEnded.timedOut || mariaEnded.timedOut)
            << "round " << round << ": a print had not ended within " << PrintBoundMs / 1000 << " s";
        ASSERT_EQ(johnEnded.exitCode, 0) << "round " << round << ": " << johnEnded.err;
        ASSERT_EQ(mariaEnded.exitCode, 0) << "round " << round << ": " << mariaEnded.err;

        const std::string johns = allText(m_program.driveC() / "Returns" / johnsFile);
        const std::string marias = allText(m_program.driveC() / "Returns" / mariasFile);
        ASSERT_THAT(johns, HasSubstr("123-45-6789")) << "round " << round;
        ASSERT_THAT(marias, HasSubstr("321-54-9876")) << "round " << round;
        ASSERT_THAT(johns, Not(HasSubstr("321-54-9876"))) << "round " << round;
        ASSERT_THAT(marias, Not(HasSubstr("123-45-6789"))) << "round " << round;
    }
    // Each person's printer was set up in their own data folder.
    EXPECT_TRUE(fs::exists(m_program.userData() / "pdf995"));
    EXPECT_TRUE(fs::exists(maria.userData() / "pdf995"));
}

struct Hostile {
    const char* what;
    std::vector<std::string> confinement; // with "{C}" for drive C's folder, "{P}" for the program's
    const char* output;
    const char* message; // on standard error
};

class PrintingFailureTest : public PrintingProgramTest, public ::testing::WithParamInterface<Hostile> {};

// Whatever keeps the PDF from being written whole where asked is told on
// standard error, the status is not 0 and no PDF is left, whole or partial.
TEST_P(PrintingFailureTest, SaysWhyAndLeavesNoPdf) {
    const Hostile& hostile = GetParam();
    fs::create_directories(m_program.driveC() / "Locked");
    fs::create_directories(m_program.driveC() / "Small");
    std::vector<std::string> confinement;
    for (std::string part : hostile.confinement) {
        if (part.rfind("{C}", 0) == 0)
            part = m_program.driveC().string() + part.substr(3);
        confinement.push_back(part);
    }
    const auto result = runConfined(m_program, confinement,
                                    {"-print", SampleReturn, "-printer:PDF995",
                                     std::string("-output:") + hostile.output, "-cover", "-irs", "-support"});
    if (result.exitCode == 125 && result.err.find("mavlet-confine") != std::string::npos)
        GTEST_SKIP() << result.err;
    EXPECT_NE(result.exitCode, 0) << result.err;
    EXPECT_FALSE(result.timedOut);
    EXPECT_THAT(result.err, HasSubstr(hostile.message));
    EXPECT_THAT(printedFiles(m_program.driveC()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, PrintingFailureTest,
    ::testing::Values(Hostile{"ReadOnlyOutputFolder",
                              {"--read-only", "{C}/Locked"},
                              "C:\\Locked\\Out.pdf",
                              "the folder C:\\Locked of the output file cannot be written"},
                      Hostile{"FullDisk",
                              {"--small-disk", "{C}/Small", "40k"},
                              "C:\\Small\\Out.pdf",
                              "There is not enough space on the disk."},
                      Hostile{"FilesCappedInSize",
                              {"--file-size", "40000"},
                              "C:\\Returns\\Out.pdf",
                              "There is not enough space on the disk."}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.what); });

// Nothing the print needs is kept in the installation: a person who may not
// write it prints all the same, and it stays as it was.
TEST_F(PrintingProgramTest, AReadOnlyInstallationPrintsAndStaysAsItWas) {
    const auto before = snapshot(m_program.programFolder());
    const auto result =
        runConfined(m_program, {"--read-only", m_program.programFolder().string()},
                    {"-print", SampleReturn, "-printer:PDF995", "-output:C:\\Returns\\Out.pdf", "-irs"});
    if (result.exitCode == 125 && result.err.find("mavlet-confine") != std::string::npos)
        GTEST_SKIP() << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(allText(m_program.driveC() / "Returns" / "Out.pdf"), HasSubstr("123-45-6789"));
    EXPECT_EQ(snapshot(m_program.programFolder()), before);
}

// A print started while the program is open on the display prints in a
// process of its own and ends; the open window goes on as it was, showing
// the return it showed, asking nothing.
TEST_F(PrintingProgramTest, APrintWhileTheProgramIsOpenLeavesTheWindowAlone) {
    if (!testdriver::XvfbSession::installed())
        GTEST_SKIP() << "Xvfb is not installed: scripts/install-deps installs it";
    testdriver::XvfbSession x;
    ASSERT_TRUE(x.available()) << x.problem();
    testdriver::ChildProcess open({MAVLET_PROGRAM, SampleReturn}, m_program.environment(x.displayName()));
    const auto window = x.waitForWindow("sample - Mavlet 2006");
    ASSERT_TRUE(window) << open.errors();
    const std::vector<testdriver::XWindowInfo> windowsBefore = x.windows();

    writeOtherReturn(m_program.driveC() / "Returns" / "Maria.m06");
    const auto printed = testdriver::runProgram({MAVLET_PROGRAM, "-print", "-file:C:\\Returns\\Maria.m06",
                                                 "-printer:PDF995", "-output:C:\\Returns\\Maria.pdf", "-irs"},
                                                m_program.environment(x.displayName()), 120000);
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_THAT(printed.err, Not(HasSubstr("already running")));
    EXPECT_THAT(allText(m_program.driveC() / "Returns" / "Maria.pdf"), HasSubstr("321-54-9876"));

    // The open program shows the same return and no question came up.
    EXPECT_TRUE(open.running());
    EXPECT_FALSE(x.waitForWindow("Maria", 1000));
    const auto still = x.waitForWindow("sample - Mavlet 2006", 1000);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->id, window->id);
    // No window came; the splash may have gone meanwhile.
    for (const testdriver::XWindowInfo& now : x.windows())
        EXPECT_TRUE(std::any_of(windowsBefore.begin(), windowsBefore.end(),
                                [&now](const testdriver::XWindowInfo& was) { return was.id == now.id; }))
            << now.name;
}

} // namespace
