// Importing the donations recorded in the donation program Gleanary on the
// running program, as a person does it: File > Import Financial
// Information..., "Gleanary", then the wizard's pages. Files the import
// refuses show the wizard's error page and leave the return as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImportProgramSupport.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/SessionProperties.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "import/importers/GleanaryImporter.h"
#include "import/importers/WinImporterFactory.h"
#include "import/wizards/GleanaryImportPages.h"
#include "import/wizards/GleanaryImportWizard.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "resources/ResourceIds.h"
#include "screens/reports/ReportNavViewport.h"
#include "screens/reports/ReportViewport.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/ReportFrames.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace testdriver;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kCash(152, false);
const MVImmutableFormIdentifier kNoncash(208, false);

constexpr int Back = 14;
constexpr int Next = 15;
constexpr int Import = 16;
constexpr int FileList = 19;
constexpr int Close = IDOK;
constexpr int Cancel = IDCANCEL;
constexpr int GleanaryButton = 1143;
constexpr char DataFolder[] = "C:\\My Documents\\Gleanary";

std::string sampleFile() {
    std::ifstream in(std::string(MAVLET_SOURCE_DIR) + "/install/samples/gleanary/Donations2006.d06",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A data file of the program with the release, version and donations given.
std::string dataFile(const std::string& release, const std::string& version, const std::string& donations,
                     const std::string& year = "2006") {
    return "<?xml version=\"1.0\"?>\n<GleanaryData Release=\"" + release + "\" DataVersion=\"" + version +
           "\">\n<TaxYear Year=\"" + year + "\">\n" + donations + "</TaxYear>\n</GleanaryData>\n";
}

std::string cash(const std::string& organization, const std::string& amount) {
    return "<CashDonation><Organization>" + organization + "</Organization><Date>04/01/2006</Date><Amount>" +
           amount + "</Amount></CashDonation>\n";
}

class GleanaryImportTest : public shelltest::ImportProgramTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(posixPath(DataFolder));
        seedRegistryString("HKEY_LOCAL_MACHINE\\Software\\Pellworth\\Gleanary\\2006", "InstallDir",
                           "C:\\Program Files\\Gleanary");
        seedRegistryString("HKEY_LOCAL_MACHINE\\Software\\Pellworth\\Gleanary\\2006", "DataDir", DataFolder);
        ASSERT_NO_FATAL_FAILURE(startRecordingImports());
    }

    std::string value(const MVImmutableFormIdentifier& form, int copy, int field) {
        return federal().formExists(form, copy)
                   ? federal().getFieldAsString(form, copy, MVImmutableIdentifier(field))
                   : "";
    }
    // Organization and amount of each filled row of the worksheet.
    std::vector<std::string> cashRows() {
        std::vector<std::string> rows;
        for (int row = 1; row <= 30; ++row)
            if (!value(kCash, 1, 7 + 3 * row).empty())
                rows.push_back(value(kCash, 1, 7 + 3 * row) + " " + value(kCash, 1, 9 + 3 * row));
        return rows;
    }
    static void chooseGleanary() {
        answerDialog(
            [](HWND dialog) {
                EXPECT_TRUE(inspect(GetDlgItem(dialog, GleanaryButton)).visible);
                click(GetDlgItem(dialog, GleanaryButton));
                click(GetDlgItem(dialog, IDOK));
            },
            {"#174", ""});
    }
    void importFromMenu() {
        chooseMenu(m_main->m_hWnd, {"File", "Import Financial Information..."});
        runUntilIdle();
    }
    WizardMgmt::GleanaryImportWizard* wizard() {
        auto* importer = dynamic_cast<ImportMgmt::GleanaryImporter*>(m_importer.get());
        return importer == nullptr ? nullptr : importer->getWizard();
    }
    std::string page() { return wizard() == nullptr ? "" : wizard()->getCurrentPageTitle(); }
    std::string pageText() {
        auto* shown = wizard() == nullptr
                          ? nullptr
                          : dynamic_cast<WizardMgmt::GleanaryImportPage*>(wizard()->getCurrentPage());
        return shown == nullptr ? "" : shown->getPlainText();
    }
    // From the welcome page to the file page, choosing the file of the list.
    void pickFile(HWND dialog, const std::string& shortName) {
        EXPECT_EQ(page(), "Welcome");
        EXPECT_FALSE(inspect(GetDlgItem(dialog, Back)).enabled);
        click(GetDlgItem(dialog, Next));
        EXPECT_EQ(page(), "Pick a File");
        HWND list = findWindow({"", "", "", FileList, dialog, false, true});
        ASSERT_NE(list, nullptr);
        const ListBoxState files = listBoxState(list);
        for (int i = 0; i < static_cast<int>(files.items.size()); ++i)
            if (files.items[static_cast<std::size_t>(i)] == shortName)
                clickListItem(list, i);
        ASSERT_EQ(listBoxState(list).selection >= 0, true) << shortName;
    }
};

TEST_F(GleanaryImportTest, TheSampleFileFromTheMenuGoesThroughTheWizardIntoTheReturn) {
    writeFile(std::string(DataFolder) + "\\Donations2006.d06", sampleFile());
    writeFile(std::string(DataFolder) + "\\notes.txt", "not a data file");
    writeFile(std::string(DataFolder) + "\\Donations2005.d05",
              dataFile("2005", "1", cash("Old", "1"), "2005"));
    chooseGleanary();
    std::vector<std::string> pages;
    answerDialog(
        [&](HWND dialog) {
            EXPECT_EQ(windowText(dialog), "Gleanary 2006 Data Import");
            shoot(dialog, "gleanary-welcome");
            pages.push_back(page());
            // Next without a file chosen only asks for one.
            click(GetDlgItem(dialog, Next));
            HWND list = findWindow({"", "", "", FileList, dialog, false, true});
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(listBoxState(list).items,
                      (std::vector<std::string>{"Donations2005.d05", "Donations2006.d06"}));
            answerMessageBox(IDOK, {"Please select a Gleanary file from the list box."});
            click(GetDlgItem(dialog, Next));
            pages.push_back(page());
            clickListItem(list, 1);
            shoot(dialog, "gleanary-pick-a-file");
            click(GetDlgItem(dialog, Next));
            pages.push_back(page());
            EXPECT_TRUE(inspect(GetDlgItem(dialog, Close)).visible);
            EXPECT_NE(pageText().find("green"), std::string::npos);
            shoot(dialog, "gleanary-done");
            click(GetDlgItem(dialog, Close));
        },
        {resources::EmptyDialog, ""});
    importFromMenu();
    EXPECT_EQ(pages, (std::vector<std::string>{"Welcome", "Pick a File", "Done"}));
    EXPECT_EQ(cashRows(),
              (std::vector<std::string>{"St. Mark's Food Pantry 250", "Riverside Animal Shelter 126",
                                        "Public Radio of the Valley 1,000"}));
    EXPECT_EQ(value(kCash, 1, 11), "03/12/2006");
    EXPECT_EQ(value(kNoncash, 1, 1), "Goodwill Industries");
    EXPECT_EQ(value(kNoncash, 1, 2), "Men's clothing, two bags");
    EXPECT_EQ(value(kNoncash, 2, 4), "340");
    EXPECT_TRUE(federal().getTaxForm(kCash, 1).getFormField(MVImmutableIdentifier(12)).isImported());
    EXPECT_EQ(
        federal().getTaxForm(kCash, 1).getClientProperties()->getStringProperty("formprop_import_filename"),
        std::string(DataFolder) + "\\Donations2006.d06");
    EXPECT_EQ(value(MVImmutableFormIdentifier(92, false), 1, 588), "1");

    // The import report lists what came in, with the form fields to change it.
    HWND report = nullptr;
    std::string text;
    ASSERT_NO_FATAL_FAILURE(readImportReport(report, text));
    EXPECT_NE(text.find("This report shows your imports from Gleanary"), std::string::npos);
    EXPECT_NE(text.find("Organization 2"), std::string::npos) << text;
    shoot(report, "gleanary-report");
}

TEST_F(GleanaryImportTest, ImportingAgainReplacesWhatTheFirstImportBroughtAndKeepsTheUsersChanges) {
    writeFile(std::string(DataFolder) + "\\Gifts.d06",
              dataFile("2006", "1", cash("Food Bank", "100") + cash("Library", "40") + cash("Museum", "60")));
    chooseGleanary();
    answerDialog(
        [&](HWND dialog) {
            pickFile(dialog, "Gifts.d06");
            click(GetDlgItem(dialog, Next));
            click(GetDlgItem(dialog, Close));
        },
        {resources::EmptyDialog, ""});
    importFromMenu();
    ASSERT_EQ(cashRows().size(), 3u);
    // The user corrects the library's gift: that row is the user's now.
    federal().setFieldValue(kCash, MVImmutableIdentifier(15), 1, std::string("45"), false);
    federal().getBody()->findCopy(152, 1)->findField(15)->imported = false;

    writeFile(std::string(DataFolder) + "\\Gifts.d06", dataFile("2006", "1", cash("Food Bank", "150")));
    chooseGleanary();
    std::vector<std::string> pages;
    answerDialog(
        [&](HWND dialog) {
            pickFile(dialog, "Gifts.d06");
            click(GetDlgItem(dialog, Next));
            pages.push_back(page());
            EXPECT_NE(pageText().find("Re-importing for Gleanary"), std::string::npos) << pageText();
            shoot(dialog, "gleanary-reimport");
            click(GetDlgItem(dialog, Next));
            pages.push_back(page());
            EXPECT_NE(pageText().find("were not replaced by this import"), std::string::npos);
            click(GetDlgItem(dialog, Close));
        },
        {resources::EmptyDialog, ""});
    importFromMenu();
    EXPECT_EQ(pages, (std::vector<std::string>{"Reimport", "Done"}));
    EXPECT_EQ(cashRows(), (std::vector<std::string>{"Food Bank 150", "Library 45"}));
}

struct RefusedFile {
    const char* name;
    std::string bytes;
    int kind;
    const char* title;
    std::vector<std::string> says = {}; // parts of the page's text
};

TEST_F(GleanaryImportTest, AFileTheImportRefusesShowsTheErrorPageAndChangesNothing) {
    const RefusedFile files[] = {
        {"damaged.d06", "<?xml version=\"1.0\"?><GleanaryData Release=\"2006\"><TaxYear", 2,
         "File Format Error"},
        {"binary.d06", std::string("\x7f\x45\x4c\x46\x02\x01\x00\xff", 8), 2, "File Format Error"},
        {"other.d06", "<?xml version=\"1.0\"?><Invoice/>", 1, "Input File Error"},
        {"amount.d06", dataFile("2006", "1", cash("Food Bank", "12x")), 1, "Input File Error"},
        {"newer.d06", dataFile("2006", "2", cash("Food Bank", "1")), 15, "Mavlet must be Updated"},
        {"older.d06", dataFile("2006", "0", cash("Food Bank", "1")), 13, "Update Gleanary 2006"},
        // Versions compare as numbers: "09" is nine, past this program's "1".
        {"numbered.d06", dataFile("2006", "09", cash("Food Bank", "1")), 15, "Mavlet must be Updated"},
        {"lastyear.d06", dataFile("2005", "1", cash("Food Bank", "1")), 9,
         "Import your file into Gleanary 2006"},
        {"noyear.d06", dataFile("2006", "1", cash("Food Bank", "1"), "2005"), 11, "File cannot be imported"},
        {"empty.d06", dataFile("2006", "1", ""), 10, "No Charitable Data Found"},
        // A file of a year still to come: the page's text for a kind it has
        // no words of its own for, with the reason in brackets.
        {"future.d06",
         dataFile("2007", "1", cash("Food Bank", "1")),
         7,
         "errorType not found",
         {"Error Type not handled in GleanaryImpErrPage::onPageActivate.",
          "[File version is greater than current year - shouldn't be possible.]"}},
    };
    for (const RefusedFile& file : files) {
        SCOPED_TRACE(file.name);
        writeFile(std::string(DataFolder) + "\\" + file.name, file.bytes);
        chooseGleanary();
        answerDialog(
            [&](HWND dialog) {
                pickFile(dialog, file.name);
                click(GetDlgItem(dialog, Next));
                if (page() == "Here we go")
                    click(GetDlgItem(dialog, Import));
                EXPECT_EQ(page(), "Gleanary Import Error");
                EXPECT_EQ(wizard()->getErrorPage()->getErrorKind(), file.kind);
                EXPECT_EQ(wizard()->getErrorPage()->getErrorTitle(), file.title);
                for (const std::string& part : file.says)
                    EXPECT_NE(pageText().find(part), std::string::npos) << pageText();
                EXPECT_TRUE(inspect(GetDlgItem(dialog, Back)).enabled);
                if (file.kind == 2)
                    shoot(dialog, "gleanary-error");
                click(GetDlgItem(dialog, Back));
                EXPECT_EQ(page(), "Pick a File");
                click(GetDlgItem(dialog, Cancel));
            },
            {resources::EmptyDialog, ""});
        importFromMenu();
        EXPECT_TRUE(cashRows().empty());
        EXPECT_FALSE(federal().formExists(kNoncash, 1));
        EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 1);
        std::filesystem::remove(posixPath(std::string(DataFolder) + "\\" + file.name));
    }
}

TEST_F(GleanaryImportTest, AReturnWithoutRoomShowsThePartialImportPageAndImportsWhatFits) {
    for (int row = 1; row <= 29; ++row)
        federal().setFieldValue(kCash, MVImmutableIdentifier(7 + 3 * row), 1, "Church " + std::to_string(row),
                                false);
    writeFile(std::string(DataFolder) + "\\Gifts.d06",
              dataFile("2006", "1", cash("Food Bank", "100") + cash("Library", "40")));
    chooseGleanary();
    answerDialog(
        [&](HWND dialog) {
            pickFile(dialog, "Gifts.d06");
            click(GetDlgItem(dialog, Next));
            EXPECT_EQ(page(), "Here we go");
            EXPECT_NE(pageText().find("Ready for Partial Import from Gleanary"), std::string::npos);
            EXPECT_TRUE(inspect(GetDlgItem(dialog, Import)).visible);
            shoot(dialog, "gleanary-partial");
            click(GetDlgItem(dialog, Import));
            EXPECT_EQ(page(), "Done");
            click(GetDlgItem(dialog, Close));
        },
        {resources::EmptyDialog, ""});
    importFromMenu();
    EXPECT_EQ(value(kCash, 1, 97), "Food Bank");
    EXPECT_EQ(value(kCash, 1, 99), "100");
    EXPECT_EQ(cashRows().size(), 30u);
}

TEST_F(GleanaryImportTest, LastYearsFileWithoutThisYearsProgramAsksForWhatItsLockYearNeeds) {
    // Only last year's edition of the program is installed.
    deleteRegistryValue("HKEY_LOCAL_MACHINE\\Software\\Pellworth\\Gleanary\\2006", "InstallDir");
    const struct {
        const char* lockYear;
        int kind;
        const char* title;
    } cases[] = {
        {"", 12, "Run Import Again After Updating Gleanary"},
        {"2006", 14, "Update Your Gleanary"},
        {"2005", 8, "Install Gleanary 2006"},
    };
    writeFile(std::string(DataFolder) + "\\Gifts.d06", dataFile("2005", "1", cash("Food Bank", "1")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockYear);
        seedRegistryString("HKEY_LOCAL_MACHINE\\Software\\Pellworth\\Gleanary\\2005-06", "LockYear",
                           c.lockYear);
        chooseGleanary();
        answerDialog(
            [&](HWND dialog) {
                pickFile(dialog, "Gifts.d06");
                click(GetDlgItem(dialog, Next));
                EXPECT_EQ(page(), "Gleanary Import Error");
                EXPECT_EQ(wizard()->getErrorPage()->getErrorKind(), c.kind);
                EXPECT_EQ(wizard()->getErrorPage()->getErrorTitle(), c.title);
                click(GetDlgItem(dialog, Cancel));
            },
            {resources::EmptyDialog, ""});
        importFromMenu();
        EXPECT_TRUE(cashRows().empty());
    }
}

TEST_F(GleanaryImportTest, BrowseListsTheChosenFilesFolderAndTheImportReadsFromThere) {
    std::filesystem::create_directories(posixPath("C:\\Backup"));
    writeFile("C:\\Backup\\Gifts.d06", dataFile("2006", "1", cash("Food Bank", "75")));
    writeFile("C:\\Backup\\Other.d05", dataFile("2006", "1", cash("Museum", "5")));
    writeFile(std::string(DataFolder) + "\\Gifts.d06", dataFile("2006", "1", cash("Library", "20")));
    chooseGleanary();
    answerDialog(
        [&](HWND dialog) {
            click(GetDlgItem(dialog, Next));
            answerFileDialog("C:\\Backup\\Gifts.d06");
            click(findWindow({"", "", "", 20, dialog, false, true}));
            HWND list = findWindow({"", "", "", FileList, dialog, false, true});
            ASSERT_NE(list, nullptr);
            const ListBoxState files = listBoxState(list);
            EXPECT_EQ(files.items, (std::vector<std::string>{"Gifts.d06", "Other.d05"}));
            EXPECT_EQ(files.selection, 0);
            click(GetDlgItem(dialog, Next));
            EXPECT_EQ(page(), "Done");
            click(GetDlgItem(dialog, Close));
        },
        {resources::EmptyDialog, ""});
    importFromMenu();
    EXPECT_EQ(cashRows(), std::vector<std::string>{"Food Bank 75"});
    EXPECT_EQ(
        federal().getTaxForm(kCash, 1).getClientProperties()->getStringProperty("formprop_import_filename"),
        "C:\\Backup\\Gifts.d06");
}

} // namespace
