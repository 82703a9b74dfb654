// The generic services that open no dialog of their own: the standard file
// dialog's filter and answer, GUID texts and the companion program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datatier/filenames/FileNameDictionary.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/Guids.h"
#include "platform/testdriver/Processes.h"
#include "platform/win32/kernel/Errors.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

using namespace UIBridgeMgmt;

// Runs the generic services against the test driver's file dialog, GUID source and process
// launcher, and compares what those recorded with what the caller got back. A scripted answer is
// set before the call that needs it, since the service asks for it while it runs. The newest
// record is read afterwards, with back(), because the records pile up over the calls of a test.
class GenericServicesTest : public dialogtest::ReturnTest {};

TEST_F(GenericServicesTest, FileDialogPatternsAreFormedAlikeAndOnlyASaveDialogOffersAllFiles) {
    // The three short patterns give the same text filter, spaces included, while the default
    // extension stays exactly as passed: txt, .txt or *.txt. A first pattern of *.* yields no
    // default extension at all.
    const struct {
        const char* pattern;
        unsigned char open;
        std::vector<std::pair<std::string, std::string>> filters;
        const char* defaultExtension;
    } cases[] = {
        {"txt", 1, {{"Text files (*.txt) ", " *.txt"}}, "txt"},
        {".txt", 1, {{"Text files (*.txt) ", " *.txt"}}, ".txt"},
        {"*.txt", 0, {{"Text files (*.txt) ", " *.txt"}, {"All files (*.*)", "*.*"}}, "*.txt"},
        // A complete filter is taken as it is; a name typed without an
        // extension gets its first pattern's.
        {"Returns|*.m06|Text|*.txt||", 1, {{"Returns", "*.m06"}, {"Text", "*.txt"}}, "m06"},
        {"All|*.*||", 1, {{"All", "*.*"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        testdriver::cancelFileDialog();
        // The name holds a folder here, which the dialog takes as its initial directory.
        IOMgmt::FileNamePtr file(new IOMgmt::FileName("C:\\Users"));
        EXPECT_FALSE(m_generic.getFileName("Export", "Text files", c.pattern, file, "", c.open));
        const testdriver::FileDialogRecord& shown = testdriver::fileDialogs().back();
        EXPECT_EQ(shown.filters, c.filters);
        EXPECT_EQ(shown.open, c.open != 0);
        EXPECT_EQ(shown.title, "Export");
        EXPECT_EQ(shown.defaultExtension, c.defaultExtension);
        EXPECT_EQ(shown.initialDir, "C:\\Users");
        // The two flags exclude each other: with open set a missing file is refused and no
        // overwrite question is asked, with open 0 it is the other way round.
        EXPECT_EQ(shown.flags & OFN_OVERWRITEPROMPT, c.open ? 0u : DWORD(OFN_OVERWRITEPROMPT));
        EXPECT_EQ(shown.flags & OFN_FILEMUSTEXIST, c.open ? DWORD(OFN_FILEMUSTEXIST) : 0u);
        EXPECT_EQ(file->getDisplayName(-1), "C:\\Users"); // Cancel leaves the file alone
    }
}

TEST_F(GenericServicesTest, TheChosenFileComesBackInTheCallersFileName) {
    testdriver::answerFileDialog("C:\\Users\\export.txt");
    IOMgmt::FileNamePtr file(new IOMgmt::FileName("C:\\Users"));
    // The file object is input and output at once: it supplies the folder and is then overwritten
    // with the chosen path. The suggested name travels separately, as "export".
    EXPECT_TRUE(m_generic.getFileName("Export", "Text files", "txt", file, "export", 0));
    EXPECT_EQ(testdriver::fileDialogs().back().fileName, "export");
    EXPECT_EQ(file->getDisplayName(-1), "C:\\Users\\export.txt");
}

TEST_F(GenericServicesTest, GuidTextsWithAndWithoutBracesAndNoneForTheNullGuid) {
    // The same GUID comes twice so that both spellings can be compared on one value; the null GUID
    // is third, for the empty text.
    testdriver::setGuidSequence(
        {GUID{0x0A1B2C3D, 0x4E5F, 0xABCD, {0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD}},
         GUID{0x0A1B2C3D, 0x4E5F, 0xABCD, {0xEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD}}, GUID{}});
    EXPECT_EQ(m_generic.createGUIDString(true), "{0A1B2C3D-4E5F-ABCD-EF01-23456789ABCD}");
    // Without braces the third group is written in lower case.
    EXPECT_EQ(m_generic.createGUIDString(false), "0A1B2C3D4E5Fabcd"
                                                 "EF0123456789ABCD");
    EXPECT_EQ(m_generic.createGUIDString(true), "");
    // The three scripted GUIDs are used up by now, so the value cannot be foretold and only its
    // form is checked: 8 + 4 + 4 + 16 digits make 32, with no hyphens or braces.
    const std::string random = m_generic.createGUIDString(false);
    EXPECT_EQ(random.size(), 32u);
    EXPECT_EQ(random.find_first_not_of("0123456789ABCDEFabcdef"), std::string::npos);
}

TEST_F(GenericServicesTest, TheCompanionProgramGetsEachArgumentWholeAndAFailedStartIsReported) {
    const std::string program = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                    .getFileNameDictionary()
                                    .getCompanionProgram()
                                    ->getDisplayName(-1);
    testdriver::Processes& processes = testdriver::processes();
    // The path contains blanks and quotation marks, so it arrives as a single argument only if the
    // command line quotes and escapes it. The closing 1 brings the /free switch.
    EXPECT_TRUE(m_generic.launchCompanionProgram(0, "C:\\My Returns\\Pat \"2006\".m06", 1));
    ASSERT_EQ(processes.launches().size(), 1u);
    const testdriver::LaunchRecord& started = processes.launches().back();
    EXPECT_EQ(started.arguments,
              (std::vector<std::string>{program, "/free", "C:\\My Returns\\Pat \"2006\".m06"}));
    EXPECT_EQ(started.creationFlags, DWORD(NORMAL_PRIORITY_CLASS));

    // An empty text must add no empty argument, and 0 no switch, which leaves the program alone on
    // the command line.
    EXPECT_TRUE(m_generic.launchCompanionProgram(0, "", 0));
    EXPECT_EQ(processes.launches().back().arguments, std::vector<std::string>{program});

    // Set only now, so that the two launches above still succeed.
    testdriver::LaunchAnswer missing;
    missing.call = testdriver::LaunchCall::CreateProcess;
    missing.result = ERROR_FILE_NOT_FOUND;
    processes.answer(missing);
    EXPECT_FALSE(m_generic.launchCompanionProgram(0, "/x", 0));
}

} // namespace
