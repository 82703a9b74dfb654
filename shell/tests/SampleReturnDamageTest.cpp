// The shipped sample return damaged one bit at a time, 300 ways over the
// whole file: printed from the command line, each damaged copy is refused
// with the reason on standard error and nothing printed; opened in the
// program, each is refused with a message. Never does a damaged copy print
// or open with other figures.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/win32/spool/Printers.h"
#include "shell/MavletRetailWin.h"

namespace {

using ::testing::HasSubstr;

constexpr char kDamaged[] = "C:\\Returns\\Damaged.m06";
constexpr int kCopies = 300;

std::string sampleBytes() {
    std::ifstream in(std::string(MAVLET_SOURCE_DIR) + "/install/samples/sample.m06", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sample with one bit changed: copies spread over every part of the
// file, the digest line included, each bit of a byte in turn.
std::string damagedCopy(const std::string& sample, int copy) {
    std::string bytes = sample;
    const std::size_t at = static_cast<std::size_t>(copy) * 7919 % bytes.size();
    bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ (1u << (copy % 8)));
    return bytes;
}

class SampleReturnDamageTest : public shelltest::ShellTest {
protected:
    SampleReturnDamageTest() {
        win32::spool::PrinterSettings office;
        office.name = "Office Laser";
        testdriver::setPrinters({office});
        testdriver::makeFolder("C:\\Returns");
    }

    // Runs the program with the arguments to its end; its exit status.
    int runProgram(std::vector<std::string> arguments) {
        m_session.setCommandLine(std::move(arguments));
        ::testing::internal::CaptureStderr();
        int status = -99;
        {
            MavletRetailWin application;
            if (application.InitInstance())
                status = application.Run();
        }
        m_errors = ::testing::internal::GetCapturedStderr();
        return status;
    }

    std::string m_errors;
};

TEST_F(SampleReturnDamageTest, PrintedFromTheCommandLineEachDamagedCopyIsRefused) {
    const std::string sample = sampleBytes();
    ASSERT_NE(sample.find("<?mavlet-digest sha256=\""), std::string::npos) << "the sample carries its digest";
    testdriver::writeFile(kDamaged, sample);
    ASSERT_EQ(runProgram({"-print", std::string("-file:") + kDamaged, "-irs"}), 0) << m_errors;
    ASSERT_EQ(testdriver::printedJobs().size(), 1u) << "the undamaged sample prints";
    win32::spool::clearPrintedJobs();

    for (int copy = 0; copy < kCopies; ++copy) {
        testdriver::writeFile(kDamaged, damagedCopy(sample, copy));
        EXPECT_NE(runProgram({"-print", std::string("-file:") + kDamaged, "-irs"}), 0) << "copy " << copy;
        EXPECT_THAT(m_errors, HasSubstr(std::string("the return ") + kDamaged + " cannot be opened: "))
            << "copy " << copy;
        EXPECT_THAT(m_errors, HasSubstr(" is damaged")) << "copy " << copy;
        EXPECT_TRUE(testdriver::printedJobs().empty()) << "copy " << copy << " printed";
        win32::spool::clearPrintedJobs();
    }
}

TEST_F(SampleReturnDamageTest, OpenedInTheProgramEachDamagedCopyIsRefusedWithAMessage) {
    const std::string sample = sampleBytes();
    testdriver::writeFile(kDamaged, sample);
    m_session.setCommandLine({std::string("-file:") + kDamaged});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    const DataMgmt::TaxDataStoreHandle clean = application.getPresentationModel()->getTaxDataStore();
    ASSERT_EQ(clean.getDisplayName(-1), kDamaged);
    EXPECT_TRUE(testdriver::messageBoxes().empty()) << "the sample opens without a word";

    // The sample carries its digest, so every change of it is a damage:
    // none of the copies even reaches the question about a file without one.
    for (int copy = 0; copy < kCopies; ++copy) {
        testdriver::writeFile(kDamaged, damagedCopy(sample, copy));
        const std::size_t before = testdriver::messageBoxes().size();
        testdriver::answerMessageBox(IDOK, {std::string("The return file ") + kDamaged + " is damaged"});
        DataMgmt::TaxDataMgrHandle::getInstance().openTaxDataStore(
            application.getPresentationModel()->getTaxDataStore(), kDamaged);
        ASSERT_EQ(testdriver::messageBoxes().size(), before + 1) << "copy " << copy << ": nothing was said";
        EXPECT_TRUE(application.getPresentationModel()->getTaxDataStore() == clean)
            << "copy " << copy << " opened";
    }
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_EQ(application.Run(), 0);
}

} // namespace
