// The import preview's check of rental and royalty income, in the running
// program: a finance program's file whose rental and royalty income go to
// the same copy of the rental schedule cannot bring both in, and the
// preview sends the person to the page that says what to change; Back
// there returns to the file page. The installation carries no rental
// schedule, so the test gives it one with its two lines and the tax lines
// of the finance programs' categories that go there.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ImportProgramSupport.h"
#include "import/importers/Quicken200xImporter.h"
#include "import/wizards/ImportErrorPage.h"
#include "import/wizards/QuickenImportWizard.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "resources/ResourceIds.h"
#include "shell/MavletRetailWin.h"

namespace {

using namespace testdriver;

constexpr int PreviewBack = 14, PreviewNext = 15, PreviewImport = 16;
constexpr int QuickenProgram = 1139, Quicken2006 = 1146;

// A Quicken export with the year's rent and royalties under categories
// whose tax lines are Schedule E's rents (326) and royalties (327), both
// of the first property.
std::string rentalQif(bool rent, bool royalties) {
    std::string qif = "!Type:Cat\r\n"
                      "NRent Income\r\nDRents received\r\nT\r\nI\r\nR326\r\n^\r\n"
                      "NRoyalty Income\r\nDRoyalties received\r\nT\r\nI\r\nR327\r\n^\r\n"
                      "!Type:Bank\r\n";
    if (rent)
        qif += "D03/01/2006\r\nT1,200.00\r\nPTenant\r\nLRent Income\r\n^\r\n";
    if (royalties)
        qif += "D04/01/2006\r\nT300.00\r\nPPublisher\r\nLRoyalty Income\r\n^\r\n";
    return qif;
}

class WizardPreviewProgramTest : public shelltest::ImportProgramTest {
protected:
    void SetUp() override {
        std::filesystem::copy_file(MAVLET_QW2MV_LIBRARY, posixPath("C:\\Program Files\\Mavlet\\QW2MV.so"),
                                   std::filesystem::copy_options::overwrite_existing);
        for (const char* folder : {"C:\\Imports", "C:\\Windows"})
            std::filesystem::create_directories(posixPath(folder));
        // The rental schedule (form 15) with its rents (field 467) and
        // royalties (field 217), and the tax lines that go there.
        std::ofstream(posixPath("C:\\Program Files\\Mavlet\\forms\\catalog.txt"), std::ios::app)
            << "\nform|15|1|8||Schedule E|Supplemental Income and Loss\n"
               "field|467|F|10|1||3|Rents received\n"
               "field|217|F|10|2||4|Royalties received\n";
        std::ofstream(posixPath("C:\\Program Files\\Mavlet\\tables\\txftokens.txt"), std::ios::app)
            << "326|1|15|467|1\n327|1|15|217|1\n";
        ASSERT_NO_FATAL_FAILURE(startRecordingImports());
    }
    WizardMgmt::Quicken200xImportWizard* quickenWizard() {
        auto* importer = dynamic_cast<ImportMgmt::Quicken200xImporter*>(m_importer.get());
        return importer == nullptr ? nullptr : importer->getWizard();
    }
};

// Rent and royalties on the same copy go to the royalty-and-rental page;
// either alone goes to the preview. Back on that page returns to the file.
TEST_F(WizardPreviewProgramTest, RentAndRoyaltiesOnOneCopyGoToThePageThatSaysWhatToChange) {
    const struct {
        bool rent, royalties;
        const char* page;
    } cases[] = {
        {true, true, "Error"},
        {true, false, "Preview"},
        {false, true, "Preview"},
    };
    for (const auto& c : cases) {
        const std::string name =
            std::string(c.rent ? "rent" : "") + (c.royalties ? "royalties" : "") + ".qif";
        writeFile("C:\\Imports\\" + name, rentalQif(c.rent, c.royalties));
        writeFile("C:\\Windows\\QUICKEN.INI", "[RecentFiles]\r\n1=C:\\Imports\\" + name + "\r\n");
        answerDialog(
            [](HWND dialog) {
                click(GetDlgItem(dialog, QuickenProgram));
                click(GetDlgItem(dialog, Quicken2006));
                click(GetDlgItem(dialog, IDOK));
            },
            {"#174", ""});
        std::vector<std::string> pages;
        int kind = 0;
        answerDialog(
            [&](HWND dialog) {
                WizardMgmt::Quicken200xImportWizard* wizard = quickenWizard();
                ASSERT_NE(wizard, nullptr);
                click(GetDlgItem(dialog, PreviewNext));
                ASSERT_EQ(wizard->getCurrentPageTitle(), "Pick a File");
                click(GetDlgItem(dialog, PreviewNext));
                pages.push_back(wizard->getCurrentPageTitle());
                kind = wizard->getErrorPage()->getErrorKind();
                if (pages.back() == "Error") {
                    EXPECT_FALSE(inspect(GetDlgItem(dialog, PreviewImport)).visible);
                    saveWindowPng(dialog, "rent-and-royalties.png");
                    click(GetDlgItem(dialog, PreviewBack));
                    pages.push_back(wizard->getCurrentPageTitle());
                } else {
                    EXPECT_TRUE(inspect(GetDlgItem(dialog, PreviewImport)).visible);
                }
                click(GetDlgItem(dialog, IDCANCEL));
            },
            {resources::EmptyDialog, ""});
        chooseMenu(m_main->m_hWnd, {"File", "Import Financial Information..."});
        ASSERT_FALSE(pages.empty()) << name;
        EXPECT_EQ(pages.front(), c.page) << name;
        if (pages.front() == std::string("Error")) {
            EXPECT_EQ(kind, 18) << name;
            EXPECT_EQ(pages, (std::vector<std::string>{"Error", "Pick a File"})) << name;
        }
    }
    // Nothing came in.
    EXPECT_FALSE(federal().formExists(Primitives::MVImmutableFormIdentifier(15, false), 1));
}

} // namespace
