// The Money import from the running program's menu: the finance program's
// tax-partner library reads an OFX statement file; the wizard shows its
// pages in order, lists the file's accounts, previews the interest and
// dividends and posts them into the return.

#include <gtest/gtest.h>

#include <string>

#include "RunningProgramSupport.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "import/money/Money2002ImportWizard.h"
#include "import/tests/MoneyTestSupport.h"
#include "import/wizards/ImportErrorPage.h"
#include "import/wizards/ImportPage.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Dde.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/ToggleListBox.h"
#include "toolkit/controls/win/WinDialogBoxPeer.h"

namespace {

using namespace testdriver;

constexpr int Back = 14;
constexpr int Next = 15;
constexpr int Accept = 16;
constexpr int Close = 1;
constexpr int Cancel = 2;

// The page's text as it is shown: the words of its text glyphs, with the
// words the wizard's values put in.
std::string textOf(const GlyphMgmt::GlyphPtr& content) {
    shelltest::TextCollector collector;
    if (!content.isNull())
        content->accept(collector);
    return collector.text;
}

class MoneyImportProgramTest : public shelltest::RunningProgramTest {
protected:
    long amount(int form, int field) {
        const Primitives::MVImmutableFormIdentifier id(form, false);
        return federal().formExists(id, 1) ? federal().getFieldValue(id, 1, field) : 0;
    }
    static WizardMgmt::Money2002ImportWizard* wizardOf(HWND dialog) {
        auto* peer = dynamic_cast<ControlMgmtImp::WinDialogBoxPeer*>(CWnd::FromHandlePermanent(dialog));
        return peer == nullptr ? nullptr
                               : dynamic_cast<WizardMgmt::Money2002ImportWizard*>(peer->getDialogBox());
    }
    static void press(HWND dialog, int id) {
        HWND button = GetDlgItem(dialog, id);
        ASSERT_NE(button, nullptr) << id;
        click(button);
    }
    // File > Import Financial Information..., Microsoft Money of 2007 (the
    // first program and version of the format dialog).
    static void chooseMoneyFormat() {
        answerDialog(
            [](HWND dialog) {
                click(GetDlgItem(dialog, 1137));
                click(GetDlgItem(dialog, IDOK));
            },
            {"#174", ""});
    }
    void importFromMenu() { chooseMenu(m_main->m_hWnd, {"File", "Import Financial Information..."}); }
};

TEST_F(MoneyImportProgramTest, ImportsTheStatementsInterestAndDividends) {
    moneytest::installMoney(16);
    writeFile("C:\\Data\\Statements2006.ofx", moneytest::kStatements);
    seedRegistryString("HKEY_CURRENT_USER\\Software\\Microsoft\\Money\\16.0", "CurrentFile",
                       "C:\\Data\\Statements2006.ofx");
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    std::vector<std::string> pages;
    chooseMoneyFormat();
    answerDialog([&](HWND dialog) {
        WizardMgmt::Money2002ImportWizard* wizard = wizardOf(dialog);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(inspect(dialog).text, "Money 2007 Import");
        pages.push_back(wizard->getCurrentPageTitle());
        press(dialog, Next);
        pages.push_back(wizard->getCurrentPageTitle());
        // The finance program's most recent file is proposed.
        auto* files = dynamic_cast<WizardMgmt::Money2002ImpFileSelectPage*>(wizard->getCurrentPage());
        ASSERT_NE(files, nullptr);
        ASSERT_GE(files->getListBox()->getCurSel(), 0);
        EXPECT_EQ(files->getListBox()->getString(files->getListBox()->getCurSel()), "Statements2006.ofx");
        press(dialog, Next);
        pages.push_back(wizard->getCurrentPageTitle());
        auto* accounts = dynamic_cast<WizardMgmt::Money2002ImpAcctFilterPage*>(wizard->getCurrentPage());
        ASSERT_NE(accounts, nullptr);
        ASSERT_EQ(accounts->getAccounts()->getCount(), 2);
        EXPECT_EQ(accounts->getAccounts()->getString(0), "CHECKING 000123");
        EXPECT_TRUE(accounts->getAccounts()->isItemToggled(0));
        saveWindowPng(dialog, "money-import-accounts.png");
        press(dialog, Next);
        pages.push_back(wizard->getCurrentPageTitle());
        saveWindowPng(dialog, "money-import-preview.png");
        // The preview names the program, its version and the file, beside the banner.
        auto* preview = dynamic_cast<WizardMgmt::ImportPage*>(wizard->getCurrentPage());
        ASSERT_NE(preview, nullptr);
        const std::string text = textOf(preview->getContentGlyph());
        for (const char* shown :
             {"Money 2007 Import is about to begin", "imported from Statements2006.ofx. We've preselected"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
        GraphicsMgmt::Size image(0, 0);
        preview->getImageSize(image);
        EXPECT_GT(image.width, 0);
        // Nothing is posted before Import.
        EXPECT_EQ(amount(7, 39), 0);
        press(dialog, Accept);
        pages.push_back(wizard->getCurrentPageTitle());
        press(dialog, Close);
    });
    importFromMenu();
    EXPECT_EQ(pages, (std::vector<std::string>{"Welcome", "Pick a File", "Select your accounts", "Preview",
                                               "Done"}));
    // 12.40 and 1,200.10 of interest in 2006 (not the 9.99 of 2005), 88.00 of
    // dividends: 1,212.50 added with its cents, rounded once to 1,213.
    EXPECT_EQ(amount(7, 39), 1213);
    EXPECT_EQ(amount(7, 57), 88);
}

// A second copy started with "-money:<file>" hands the command to the
// running copy by DDE; the running copy starts the Money import with that
// file proposed, whatever file the finance program used last.
TEST_F(MoneyImportProgramTest, AMoneyCommandFromASecondCopyImportsItsFile) {
    moneytest::installMoney(16);
    writeFile("C:\\Data\\Statements2006.ofx", moneytest::kStatements);
    writeFile("C:\\Imports\\Bank2006.ofx", moneytest::kStatements);
    seedRegistryString("HKEY_CURRENT_USER\\Software\\Microsoft\\Money\\16.0", "CurrentFile",
                       "C:\\Data\\Statements2006.ofx");
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    std::vector<std::string> pages;
    answerDialog([&](HWND dialog) {
        WizardMgmt::Money2002ImportWizard* wizard = wizardOf(dialog);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(inspect(dialog).text, "Money 2007 Import");
        pages.push_back(wizard->getCurrentPageTitle());
        press(dialog, Next);
        pages.push_back(wizard->getCurrentPageTitle());
        auto* files = dynamic_cast<WizardMgmt::Money2002ImpFileSelectPage*>(wizard->getCurrentPage());
        ASSERT_NE(files, nullptr);
        ASSERT_GE(files->getListBox()->getCurSel(), 0);
        EXPECT_EQ(files->getListBox()->getString(files->getListBox()->getCurSel()), "Bank2006.ofx");
        EXPECT_EQ(wizard->getWizardValue(5), "C:\\Imports");
        for (const char* page : {"Select your accounts", "Preview"}) {
            press(dialog, Next);
            pages.push_back(wizard->getCurrentPageTitle());
            EXPECT_EQ(pages.back(), page);
        }
        press(dialog, Accept);
        pages.push_back(wizard->getCurrentPageTitle());
        press(dialog, Close);
    });
    // The service is named after the program file, as a second copy knows it.
    ASSERT_TRUE(sendDdeExecute(m_application.m_pszExeName, "System", "-money:C:\\Imports\\Bank2006.ofx"));
    EXPECT_EQ(pages, (std::vector<std::string>{"Welcome", "Pick a File", "Select your accounts", "Preview",
                                               "Done"}));
    EXPECT_EQ(amount(7, 39), 1213);
    EXPECT_EQ(amount(7, 57), 88);
}

// Browse on "Pick a File": the file chosen in another folder is listed
// with that folder's files and chosen, and the import reads it there.
TEST_F(MoneyImportProgramTest, BrowseFindsTheFileInAnotherFolder) {
    moneytest::installMoney(16);
    writeFile("C:\\Data\\Statements2006.ofx", "not a statement");
    writeFile("C:\\Imports\\Bank2006.ofx", moneytest::kStatements);
    writeFile("C:\\Imports\\Card2006.qfx", moneytest::kStatements);
    writeFile("C:\\Imports\\notes.txt", "");
    seedRegistryString("HKEY_CURRENT_USER\\Software\\Microsoft\\Money\\16.0", "CurrentFile",
                       "C:\\Data\\Statements2006.ofx");
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    chooseMoneyFormat();
    answerDialog([&](HWND dialog) {
        WizardMgmt::Money2002ImportWizard* wizard = wizardOf(dialog);
        ASSERT_NE(wizard, nullptr);
        press(dialog, Next);
        auto* files = dynamic_cast<WizardMgmt::Money2002ImpFileSelectPage*>(wizard->getCurrentPage());
        ASSERT_NE(files, nullptr);
        answerFileDialog("C:\\Imports\\Bank2006.ofx", {"", "Import Money 2007 data from..."});
        HWND browse = findControl(dialog, wizard->getUserButtonIdBase() + 8);
        ASSERT_NE(browse, nullptr);
        click(browse);
        ASSERT_EQ(fileDialogs().size(), 1u);
        ASSERT_FALSE(fileDialogs()[0].filters.empty());
        EXPECT_EQ(fileDialogs()[0].filters[0].first.rfind("Money 2007 file", 0), 0u);
        std::vector<std::string> listed;
        for (int i = 0; i < files->getListBox()->getCount(); ++i)
            listed.push_back(files->getListBox()->getString(i));
        EXPECT_EQ(listed, (std::vector<std::string>{"Bank2006.ofx", "Card2006.qfx"}));
        ASSERT_GE(files->getListBox()->getCurSel(), 0);
        EXPECT_EQ(files->getListBox()->getString(files->getListBox()->getCurSel()), "Bank2006.ofx");
        EXPECT_EQ(wizard->getWizardValue(5), "C:\\Imports");
        files->getPasswordBox()->setText("secret");
        saveWindowPng(dialog, "money-import-browsed.png");
        press(dialog, Next);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Select your accounts");
        press(dialog, Next);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Preview");
        press(dialog, Accept);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Done");
        press(dialog, Close);
    });
    importFromMenu();
    EXPECT_EQ(amount(7, 39), 1213);
    EXPECT_EQ(amount(7, 57), 88);
}

// A statement saved as ".txt" (a browser's "Save as text"), chosen with
// Browse among all files, is listed and chosen, and the finance program
// reads it; an empty file is named as empty, and Back returns to the
// choice.
TEST_F(MoneyImportProgramTest, AStatementSavedAsTextIsListedWhenChosenAndAnEmptyFileIsNamed) {
    moneytest::installMoney(16);
    writeFile("C:\\Imports\\statement.txt", moneytest::kStatements);
    writeFile("C:\\Imports\\download.ofx", "");
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    chooseMoneyFormat();
    answerDialog([&](HWND dialog) {
        WizardMgmt::Money2002ImportWizard* wizard = wizardOf(dialog);
        ASSERT_NE(wizard, nullptr);
        press(dialog, Next);
        auto* files = dynamic_cast<WizardMgmt::Money2002ImpFileSelectPage*>(wizard->getCurrentPage());
        ASSERT_NE(files, nullptr);
        HWND browse = findControl(dialog, wizard->getUserButtonIdBase() + 8);
        ASSERT_NE(browse, nullptr);
        const auto listed = [&] {
            std::vector<std::string> names;
            for (int i = 0; i < files->getListBox()->getCount(); ++i)
                names.push_back(files->getListBox()->getString(i));
            return names;
        };
        answerFileDialog("C:\\Imports\\download.ofx", {"", "Import Money 2007 data from..."});
        click(browse);
        press(dialog, Next);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Error");
        EXPECT_EQ(wizard->getErrorPage()->getHeading(), "Input File Error");
        EXPECT_EQ(wizard->getErrorPage()->getDetail(),
                  "The file C:\\Imports\\download.ofx is empty: it holds nothing to import.");
        press(dialog, Back);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Pick a File");

        answerFileDialog("C:\\Imports\\statement.txt", {"", "Import Money 2007 data from..."});
        click(browse);
        EXPECT_EQ(listed(), (std::vector<std::string>{"download.ofx", "statement.txt"}));
        ASSERT_GE(files->getListBox()->getCurSel(), 0);
        EXPECT_EQ(files->getListBox()->getString(files->getListBox()->getCurSel()), "statement.txt");
        press(dialog, Next);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Select your accounts");
        press(dialog, Next);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Preview");
        press(dialog, Accept);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Done");
        press(dialog, Close);
    });
    importFromMenu();
    EXPECT_EQ(amount(7, 39), 1213);
    EXPECT_EQ(amount(7, 57), 88);
}

// A file the finance program's library cannot read does not pass "Pick a
// File" as if it had opened: the error page says so, naming the file (not
// the finance program, which is no older than the file), Back returns to
// the choice, and nothing comes into the return.
TEST_F(MoneyImportProgramTest, AFileTheLibraryCannotReadStopsOnTheErrorPage) {
    moneytest::installMoney(16);
    writeFile("C:\\Data\\Statements2006.ofx", "not a statement");
    seedRegistryString("HKEY_CURRENT_USER\\Software\\Microsoft\\Money\\16.0", "CurrentFile",
                       "C:\\Data\\Statements2006.ofx");
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    chooseMoneyFormat();
    answerDialog([&](HWND dialog) {
        WizardMgmt::Money2002ImportWizard* wizard = wizardOf(dialog);
        ASSERT_NE(wizard, nullptr);
        press(dialog, Next);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Pick a File");
        press(dialog, Next);
        ASSERT_EQ(wizard->getCurrentPageTitle(), "Error");
        // The file is what is wrong, and the page names it.
        EXPECT_EQ(wizard->getErrorPage()->getErrorKind(), 1);
        EXPECT_EQ(wizard->getErrorPage()->getHeading(), "Input File Error");
        EXPECT_NE(textOf(wizard->getErrorPage()->getContentGlyph())
                      .find("The finance program cannot read C:\\Data\\Statements2006.ofx"),
                  std::string::npos)
            << textOf(wizard->getErrorPage()->getContentGlyph());
        saveWindowPng(dialog, "money-import-unreadable.png");
        press(dialog, Back);
        EXPECT_EQ(wizard->getCurrentPageTitle(), "Pick a File");
        press(dialog, Cancel);
    });
    importFromMenu();
    EXPECT_EQ(amount(7, 39), 0);
    EXPECT_EQ(amount(7, 57), 0);
}

} // namespace
