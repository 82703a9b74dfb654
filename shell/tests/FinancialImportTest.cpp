// Importing financial data on the running program, as a person does it from
// the File menu: a TXF file as a finance program writes it, a QIF file
// through the Quicken wizard with its preview, and files that cannot be
// imported, which leave the return as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImportProgramSupport.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "import/importers/Quicken200xImporter.h"
#include "import/importers/WinImporterFactory.h"
#include "import/wizards/FinanceManagerImportPreviewPage.h"
#include "import/wizards/ImportErrorPage.h"
#include "import/wizards/ImportPage.h"
#include "import/wizards/QuickenImportWizard.h"
#include "import/wizards/TxfImportErrorWizard.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "resources/ResourceIds.h"
#include "screens/reports/ReportNavViewport.h"
#include "screens/reports/ReportViewport.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/ReportFrames.h"
#include "toolkit/controls/win/WinDialogBoxPeer.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace testdriver;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;
using shelltest::TextCollector;

const MVImmutableFormIdentifier kForm1040(1, false);
const MVImmutableFormIdentifier kScheduleB(7, false);
const MVImmutableFormIdentifier kW2(52, false);

// Wizard buttons: the toolkit's user buttons start at 12.
constexpr int Back = 14;
constexpr int Next = 15;
constexpr int Import = 16;
constexpr int Close = IDOK;
constexpr int Cancel = IDCANCEL;

// The programs of the import format dialog.
constexpr int QuickenButton = 1139;
constexpr int OtherTxfButton = 1141;
constexpr int Version2006Button = 1146;

std::string textOf(const GlyphMgmt::GlyphPtr& page) {
    TextCollector collector;
    if (!page.isNull())
        page->accept(collector);
    return collector.text;
}

class FinancialImportTest : public shelltest::ImportProgramTest {
protected:
    void SetUp() override {
        std::filesystem::copy_file(MAVLET_QW2MV_LIBRARY, posixPath("C:\\Program Files\\Mavlet\\QW2MV.so"),
                                   std::filesystem::copy_options::overwrite_existing);
        for (const char* folder : {"C:\\Imports", "C:\\Returns", "C:\\Windows"})
            std::filesystem::create_directories(posixPath(folder));
        ASSERT_NO_FATAL_FAILURE(startRecordingImports());
    }

    long amount(const MVImmutableFormIdentifier& form, int copy, int field) {
        return federal().formExists(form, copy)
                   ? federal().getFieldValue(form, copy, MVImmutableIdentifier(field))
                   : 0;
    }
    // A filer of that filing status who typed in the W-2 of Springfield
    // Widget Works (60,450 of wages, 10,000 withheld).
    void typeTheW2(const std::string& filingStatus) {
        federal().setFieldValue(MVImmutableFormIdentifier(92, false), MVImmutableIdentifier(30), 1,
                                filingStatus, false);
        federal().getOrCreateForm(kW2, 1);
        federal().setFieldValue(kW2, MVImmutableIdentifier(62), 1, std::string("Springfield Widget Works"),
                                false);
        federal().setFieldValue(kW2, MVImmutableIdentifier(10), 1, std::string("60450"), false);
        federal().setFieldValue(kW2, MVImmutableIdentifier(11), 1, std::string("10000"), false);
    }
    // The store's import entry list, one "format:text" a line.
    std::vector<std::string> importLines() {
        std::vector<std::string> lines;
        DataMgmt::TaxDataStore& store = *model()->getTaxDataStore().getBody();
        for (auto it = store.getEntryList(DataMgmt::kEntryListImport).getIterator(); !it.atEOL(); it.next())
            lines.push_back(std::to_string(it.getEntryItem()->getFormatCode()) + ":" +
                            store.getStringPool().findString(it.getEntryItem()->getEntryStringId()));
        return lines;
    }
    // The format dialog is answered with a program (and a version).
    static void chooseFormat(int program, int version = 0) {
        answerDialog(
            [=](HWND dialog) {
                EXPECT_EQ(windowText(dialog), "Import Financial Information");
                click(GetDlgItem(dialog, program));
                if (version != 0)
                    click(GetDlgItem(dialog, version));
                click(GetDlgItem(dialog, IDOK));
            },
            {"#174", ""});
    }
    void importFromMenu() { chooseMenu(m_main->m_hWnd, {"File", "Import Financial Information..."}); }
    // The program asks whether to save the return open till now before
    // another takes its place: No. (Answers are given in the order asked.)
    void answerSaveQuestion() {
        if (model()->getTaxDataStore().isSaveNeeded())
            answerMessageBox(IDNO, {"Do you want to save existing return?"});
    }
    WizardMgmt::Quicken200xImportWizard* quickenWizard() {
        auto* importer = dynamic_cast<ImportMgmt::Quicken200xImporter*>(m_importer.get());
        return importer == nullptr ? nullptr : importer->getWizard();
    }
    std::string page() {
        WizardMgmt::Quicken200xImportWizard* wizard = quickenWizard();
        return wizard == nullptr ? "" : wizard->getCurrentPageTitle();
    }
    // The error wizard the TXF import shows in this dialog.
    static WizardMgmt::TxfImportErrorWizard* errorWizard(HWND dialog) {
        auto* peer = dynamic_cast<ControlMgmtImp::WinDialogBoxPeer*>(CWnd::FromHandlePermanent(dialog));
        return peer == nullptr ? nullptr
                               : dynamic_cast<WizardMgmt::TxfImportErrorWizard*>(peer->getDialogBox());
    }
    // A saved return of this year with the filer's first name.
    static std::string keptReturn() {
        DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        DataMgmt::TaxReturnHandle federal = store.createTaxReturn(DataMgmt::kFederalReturn);
        federal.setFieldValue(MVImmutableFormIdentifier(92, false), MVImmutableIdentifier(1), 1,
                              std::string("Kim"), false);
        // Saved as the program saves a return: its lines figured.
        DataMgmt::TaxDataMgr::getInstance().figure(store, false);
        return PersistanceMgmt::ReturnFile::writeDocument(*store.getBody());
    }
    static std::string readPosix(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// A literal with the zero bytes inside it.
template <std::size_t N> std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// As a finance program writes it: a V042 header, records closed by "^",
// lines ended by CR LF.
const std::string FinanceProgramTxf = "V042\r\nAGnuCash 2.6.21\r\nD 02/10/2007\r\n^\r\n"
                                      "TS\r\nN287\r\nC1\r\nL1\r\n$125.50\r\nPFirst Savings Bank\r\n^\r\n"
                                      "TS\r\nN286\r\nC1\r\nL1\r\n$80.25\r\nPIndex Fund\r\n^\r\n"
                                      "TS\r\nN460\r\nC1\r\nL1\r\n$52000.00\r\n^\r\n"
                                      "TS\r\nN461\r\nC1\r\nL1\r\n$6100.00\r\n^\r\n"
                                      "TS\r\nN460\r\nC2\r\nL1\r\n$18000.00\r\n^\r\n"
                                      "TS\r\nN999\r\nC1\r\nL1\r\n$5.00\r\n^\r\n"
                                      "TS\r\nN287\r\nC1\r\nL1\r\n$99999999999.00\r\nPHuge Bank\r\n^\r\n";

TEST_F(FinancialImportTest, ATxfFileFromTheMenuPostsItsItemsToTheFormsAndListsWhatCameIn) {
    writeFile("C:\\Imports\\finance.txf", FinanceProgramTxf);
    chooseFormat(OtherTxfButton);
    answerFileDialog("C:\\Imports\\finance.txf");
    importFromMenu();

    // Amounts are rounded to the fields' whole dollars; the report names
    // each as the file wrote it.
    EXPECT_EQ(amount(kScheduleB, 1, 39), 126);
    EXPECT_EQ(amount(kScheduleB, 1, 57), 80);
    EXPECT_EQ(amount(kW2, 1, 10), 52000);
    EXPECT_EQ(amount(kW2, 1, 11), 6100);
    EXPECT_EQ(amount(kW2, 2, 10), 18000);
    // The return is recalculated: the 1040's interest and dividend lines.
    EXPECT_EQ(amount(kForm1040, 1, 2081), 126);
    EXPECT_EQ(amount(kForm1040, 1, 2091), 80);
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 0);
    // Each payer's amount, then its name on its row; each W-2 marked as the
    // taxpayer's. The unknown refnum is skipped; the amount no field can
    // hold is noted as the file wrote it, and its payer takes no row.
    EXPECT_EQ(importLines(),
              (std::vector<std::string>{
                  "0:TXF Financial Data", "0:Source: C:\\Imports\\finance.txf", "6:125.50",
                  "1:First Savings Bank", "6:80.25", "1:Index Fund", "1:X", "1:52000", "1:6100", "1:X",
                  "1:18000", "3:Not imported: the return has no line for TXF reference number 999.",
                  "2:Error: Huge Bank did not pass edit test.", "2:    Value was: 99999999999.00"}));
    EXPECT_EQ(federal().getFieldAsString(kScheduleB, 1, MVImmutableIdentifier(1103)), "");

    // The import report shows what came in and what was left out.
    HWND report = nullptr;
    std::string text;
    ASSERT_NO_FATAL_FAILURE(readImportReport(report, text));
    for (const char* shown : {"Source: C:\\Imports\\finance.txf", "52000",
                              "Not imported: the return has no line for TXF reference number 999.",
                              "Error: Huge Bank did not pass edit test."})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    shoot(report, "import-report");
}

// A finance program's export as detail records (one per transaction): the
// W-2 wages and withholding, interest and dividends.
const std::string GoodTxf = "V042\r\nAFinance Program\r\nD02/10/2007\r\n^\r\n"
                            "TD\r\nN460\r\nC1\r\nL1\r\n$1500.00\r\n^\r\n"
                            "TD\r\nN461\r\nC1\r\nL1\r\n$250.00\r\n^\r\n"
                            "TD\r\nN287\r\nC1\r\nL1\r\n$321.00\r\nPFirst Savings Bank\r\n^\r\n"
                            "TD\r\nN286\r\nC1\r\nL1\r\n$456.00\r\nPIndex Fund\r\n^\r\n";

TEST_F(FinancialImportTest, DetailRecordsArriveOnTheirLinesBesideTheWageStatementTheUserTyped) {
    // A single filer who typed in the W-2 of Springfield Widget Works.
    typeTheW2("1");
    writeFile("C:\\Imports\\good.txf", GoodTxf);
    chooseFormat(OtherTxfButton);
    answerFileDialog("C:\\Imports\\good.txf");
    importFromMenu();

    // The 2006 Form 1040 worked by hand: wages 60,450 + 1,500; interest and
    // dividends from Schedule B; the standard deduction of a single filer
    // (5,150) and one exemption (3,300); the tax of the Tax Table's row for
    // 54,250-54,300 (4,220 + 25% of 54,275 - 30,650); withholding 10,000 + 250.
    const struct {
        const char* line;
        int field;
        long expected;
    } lines[] = {
        {"7", 2070, 61950}, {"8a", 2081, 321},   {"9a", 2091, 456},  {"22", 100, 62727}, {"37", 119, 62727},
        {"40", 132, 5150},  {"42", 352, 3300},   {"43", 136, 54277}, {"44", 597, 10126}, {"63", 2630, 10126},
        {"64", 168, 10250}, {"72", 2720, 10250}, {"73", 183, 124},
    };
    for (const auto& line : lines)
        EXPECT_EQ(amount(kForm1040, 1, line.field), line.expected) << "line " << line.line;
    // The typed W-2 stays as it was; the finance program's is a W-2 of its own.
    EXPECT_EQ(amount(kW2, 1, 10), 60450);
    EXPECT_EQ(amount(kW2, 2, 10), 1500);
    EXPECT_EQ(amount(kW2, 2, 11), 250);
    EXPECT_EQ(importLines(), (std::vector<std::string>{
                                 "0:TXF Financial Data", "0:Source: C:\\Imports\\good.txf", "6:321",
                                 "1:First Savings Bank", "6:456", "1:Index Fund", "1:X", "1:1500", "1:250"}));

    // The same file again lands on the same W-2: nothing doubles.
    chooseFormat(OtherTxfButton);
    answerFileDialog("C:\\Imports\\good.txf");
    importFromMenu();
    EXPECT_EQ(amount(kForm1040, 1, 2070), 61950);
    EXPECT_EQ(amount(kForm1040, 1, 2081), 321);
    EXPECT_EQ(federal().getFormCount(kW2), 2);
}

// Each source keeps a home of its own: a payer's Schedule B row, a W-2 for
// each employer (the spouse's unmarked), beside what the person typed; a
// source imported again replaces only what it brought in before.
TEST_F(FinancialImportTest, EachSourceKeepsItsOwnHomeBesideTheOthersAndWhatThePersonTyped) {
    typeTheW2("2");
    federal().getOrCreateForm(kScheduleB, 1);
    federal().setFieldValue(kScheduleB, MVImmutableIdentifier(1101), 1, std::string("Corner Credit Union"),
                            false);
    federal().setFieldValue(kScheduleB, MVImmutableIdentifier(39), 1, std::string("40"), false);
    const auto import = [&](const std::string& name, const std::string& records) {
        writeFile("C:\\Imports\\" + name, "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n" + records);
        chooseFormat(OtherTxfButton);
        answerFileDialog("C:\\Imports\\" + name);
        importFromMenu();
    };
    const std::string harbor = "TS\r\nN287\r\nC1\r\nL1\r\n$250.00\r\nPHarbor Savings\r\n^\r\n"
                               "TS\r\nN460\r\nC1\r\nL1\r\n$900.00\r\n^\r\n"
                               "TS\r\nN466\r\nC1\r\nL1\r\nPMill Street Cafe\r\n^\r\n"
                               "TS\r\nN506\r\nC1\r\nL1\r\n$500.00\r\nXShoe Shop\r\n^\r\n";
    const std::string valley = "TS\r\nN287\r\nC1\r\nL1\r\n$75.00\r\nPValley Credit Union\r\n^\r\n"
                               "TD\r\nN460\r\nC1\r\nL1\r\n$1000.00\r\nX 1/15/2006 River Road Diner\r\n^\r\n"
                               "TD\r\nN460\r\nC1\r\nL1\r\n$800.00\r\nX 2/15/2006 River Road Diner\r\n^\r\n"
                               "TD\r\nN460\r\nC1\r\nL1\r\n$2700.00\r\nXLakeside Books\r\n^\r\n";
    struct W2 {
        const char* employer;
        long wages;
        const char* taxpayers;
    };
    const auto expectHomes = [&](long harborInterest, const char* when) {
        SCOPED_TRACE(when);
        const struct {
            int name, amount;
            const char* payer;
            long interest;
        } rows[] = {{1101, 39, "Corner Credit Union", 40},
                    {1102, 1202, "Harbor Savings", harborInterest},
                    {1103, 1203, "Valley Credit Union", 75},
                    {1104, 1204, "", 0}};
        for (const auto& row : rows) {
            EXPECT_EQ(federal().getFieldAsString(kScheduleB, 1, MVImmutableIdentifier(row.name)), row.payer);
            EXPECT_EQ(amount(kScheduleB, 1, row.amount), row.interest) << row.payer;
        }
        EXPECT_EQ(amount(kForm1040, 1, 2081), 40 + harborInterest + 75);
        // The typed W-2; Mill Street Cafe named by its payer record; the
        // spouse's W-2 (N506), not marked as the taxpayer's; the paychecks
        // of one employer added up, another employer's of the same copy
        // number on a W-2 of its own.
        const W2 w2s[] = {{"Springfield Widget Works", 60450, ""},
                          {"Mill Street Cafe", 900, "X"},
                          {"Shoe Shop", 500, ""},
                          {"River Road Diner", 1800, "X"},
                          {"Lakeside Books", 2700, "X"}};
        ASSERT_EQ(federal().getFormCount(kW2), std::size(w2s));
        for (int copy = 1; copy <= static_cast<int>(std::size(w2s)); ++copy) {
            const W2& w2 = w2s[copy - 1];
            EXPECT_EQ(federal().getFieldAsString(kW2, copy, MVImmutableIdentifier(62)), w2.employer);
            EXPECT_EQ(amount(kW2, copy, 10), w2.wages) << w2.employer;
            EXPECT_EQ(federal().getFieldAsString(kW2, copy, MVImmutableIdentifier(1)), w2.taxpayers)
                << w2.employer;
        }
    };
    import("harbor.txf", harbor);
    import("valley.txf", valley);
    ASSERT_NO_FATAL_FAILURE(expectHomes(250, "both files"));
    import("valley.txf", valley);
    import("harbor.txf", harbor);
    ASSERT_NO_FATAL_FAILURE(expectHomes(250, "both files again"));
    // The bank's file of a later day: its row takes the new figure.
    import("harbor.txf", "TS\r\nN287\r\nC1\r\nL1\r\n$300.00\r\nPHarbor Savings\r\n^\r\n");
    ASSERT_NO_FATAL_FAILURE(expectHomes(300, "the bank's new figure"));

    // Past Schedule B's 14th row a payer is not imported, and the report
    // says where to enter it.
    std::string many;
    for (int payer = 1; payer <= 12; ++payer)
        many += "TS\r\nN287\r\nC1\r\nL1\r\n$1.00\r\nPBank " + std::to_string(payer) + "\r\n^\r\n";
    import("many.txf", many);
    EXPECT_EQ(federal().getFieldAsString(kScheduleB, 1, MVImmutableIdentifier(1114)), "Bank 11");
    EXPECT_EQ(amount(kForm1040, 1, 2081), 40 + 300 + 75 + 11);
    const std::vector<std::string> lines = importLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "3:Not imported: Bank 12: Schedule B's 14 rows of interest payers are taken; add it to "
              "a row on the form.");
}

// An import page names where a form copy's data came from: a W-2 the
// import wrote a text into says "Import".
TEST_F(FinancialImportTest, AnImportPageNamesWhereAFormCopysDataCameFrom) {
    writeFile("C:\\Imports\\w2.txf", "V042\r\nAFinance Program\r\n^\r\n"
                                     "TS\r\nN460\r\nC1\r\nL1\r\n$900.00\r\nXMill Street Cafe\r\n^\r\n");
    chooseFormat(OtherTxfButton);
    answerFileDialog("C:\\Imports\\w2.txf");
    importFromMenu();
    WizardMgmt::ImportPage page(nullptr, "Preview");
    EXPECT_EQ(page.getImportSourceName(federal().getTaxForm(kW2, 1)), "Import");

    // By the copy's property: nothing for none, 0 or 4.
    DataMgmt::TaxFormHandle typed = federal().getOrCreateForm(kW2, 2);
    EXPECT_EQ(page.getImportSourceName(typed), "");
    const struct {
        std::int8_t source;
        const char* name;
    } sources[] = {{0, ""}, {1, "2000"}, {2, "Auto-Entry"}, {3, "Import"}, {4, ""}};
    for (const auto& source : sources) {
        typed.getClientProperties()->setMVInt8Property("formprop_import_source", source.source);
        EXPECT_EQ(page.getImportSourceName(typed), source.name) << int(source.source);
    }
    EXPECT_EQ(page.getImportSourceName(DataMgmt::TaxFormHandle()), "");
}

// Files that cannot be imported show the import error page and change
// nothing: the return's fields, its import report and its saved file stay
// as they were.
TEST_F(FinancialImportTest, FilesThatCannotBeImportedShowTheErrorPageAndChangeNothing) {
    std::string noise(4096, '\0');
    std::uint32_t seed = 2006;
    for (char& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    noise[0] = '\x7f';
    // What the page says: its heading and what it names.
    const struct {
        const char* name;
        std::string bytes;
        const char* heading;
        const char* says;
    } cases[] = {
        {"empty", "", "Input File Error",
         "The file C:\\Imports\\bad.txf is empty: it holds nothing to import."},
        {"blank lines", "\r\n \r\n\r\n", "Input File Error", "is empty"},
        {"random bytes", noise, "File Format Error", "The file format was not valid."},
        {"no header", "TS\r\nN287\r\nC1\r\nL1\r\n$125.50\r\n^\r\n", "File Format Error", "not valid"},
        {"a QIF file", "!Type:Bank\r\nD01/31'06\r\nT12.40\r\n^\r\n", "File Format Error", "not valid"},
        {"a header alone", "V042\r\nAFinance Program\r\n^\r\n", "File Contains No Valid 2006 Information",
         "No valid information"},
        // A W-2 of reference numbers of no year's list: the numbers are named.
        {"unknown refnums only",
         "V042\r\n^\r\nTS\r\nN9460\r\nC1\r\n$52,000.00\r\n^\r\nTS\r\nN9461\r\nC1\r\n$6,000.00\r\n^\r\n",
         "Input File Error", "TXF reference numbers that Mavlet does not know (9460, 9461)"},
    };
    writeFile("C:\\Returns\\Kept.m06", keptReturn());
    answerSaveQuestion();
    answerFileDialog("C:\\Returns\\Kept.m06");
    chooseMenu(m_main->m_hWnd, {"File", "Open Saved Return..."});
    runUntilIdle();
    click(findWindow({"", "", "", 5502, m_main->m_hWnd, false, true})); // the Federal tab
    const std::string saved = readPosix(posixPath("C:\\Returns\\Kept.m06"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("C:\\Imports\\bad.txf", c.bytes);
        chooseFormat(OtherTxfButton);
        answerFileDialog("C:\\Imports\\bad.txf");
        answerDialog(
            [&](HWND dialog) {
                auto* wizard = errorWizard(dialog);
                ASSERT_NE(wizard, nullptr);
                ASSERT_NE(wizard->getErrorPage(), nullptr);
                EXPECT_EQ(wizard->getErrorPage()->getHeading(), c.heading);
                // ... and the page shows it.
                const std::string shown = textOf(wizard->getErrorPage()->getContentGlyph());
                EXPECT_NE(shown.find(c.heading), std::string::npos) << shown;
                EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
                EXPECT_TRUE(inspect(GetDlgItem(dialog, Back)).visible);
                EXPECT_TRUE(inspect(GetDlgItem(dialog, Cancel)).visible);
                EXPECT_FALSE(inspect(GetDlgItem(dialog, Next)).visible);
                if (c.bytes.empty())
                    shoot(dialog, "txf-error");
                click(GetDlgItem(dialog, Cancel));
            },
            {resources::EmptyDialog, ""});
        importFromMenu();
        runUntilIdle();
        EXPECT_EQ(amount(kScheduleB, 1, 39), 0);
        EXPECT_EQ(
            federal().getFieldAsString(MVImmutableFormIdentifier(92, false), 1, MVImmutableIdentifier(1)),
            "Kim");
        EXPECT_TRUE(importLines().empty());
        EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 1);
    }
    EXPECT_EQ(readPosix(posixPath("C:\\Returns\\Kept.m06")), saved);
}

TEST_F(FinancialImportTest, BackOnTheErrorPageChoosesAnotherFile) {
    writeFile("C:\\Imports\\empty.txf", "");
    writeFile("C:\\Imports\\good.txf", GoodTxf);
    chooseFormat(OtherTxfButton);
    answerFileDialog("C:\\Imports\\empty.txf");
    answerDialog([](HWND dialog) { click(GetDlgItem(dialog, Back)); }, {resources::EmptyDialog, ""});
    answerFileDialog("C:\\Imports\\good.txf");
    importFromMenu();
    ASSERT_GE(fileDialogs().size(), 2u);
    // The dialog offers the format's own files and every file.
    const std::vector<std::pair<std::string, std::string>> filters{{"TXF files (*.TXF)", "*.TXF"},
                                                                   {"All files (*.*)", "*.*"}};
    EXPECT_EQ(fileDialogs().back().filters, filters);
    EXPECT_EQ(amount(kForm1040, 1, 2070), 1500);
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 0);
}

// Records the return has no place for are left out, each kind with a line
// of the import report that says which and why; the rest is imported.
TEST_F(FinancialImportTest, RecordsTheReturnCannotTakeAreLeftOutWithALineSayingWhy) {
    std::string file = "V042\r\nAFinance Program\r\n^\r\n"
                       "TS\r\nN287\r\nC1\r\nL1\r\n$40.00\r\nPFirst Savings Bank\r\n^\r\n"
                       "TS\r\nN460\r\nC1\r\nL1\r\n$-1500.00\r\n^\r\n"
                       "TS\r\nN286\r\nC1\r\nL1\r\n$99999999999.00\r\nPIndex Fund\r\n^\r\n";
    // Some 50 MB of records of a refnum the return has no entry for.
    const std::string unknown = "TS\r\nN999\r\nC1\r\nL1\r\n$5.00\r\n^\r\n";
    file.reserve(file.size() + (50u << 20) + unknown.size());
    while (file.size() < (50u << 20))
        file += unknown;
    file += "TS\r\nN287\r\nC1\r\nL1\r\n$2.00\r\nSecond Bank\r\n^\r\n";
    writeFile("C:\\Imports\\huge.txf", file);
    chooseFormat(OtherTxfButton);
    answerFileDialog("C:\\Imports\\huge.txf");
    importFromMenu();
    // The last record names no payer (its "Second Bank" line is no P line):
    // its interest gets a row of its own, named after the file.
    EXPECT_EQ(amount(kScheduleB, 1, 39), 40);
    EXPECT_EQ(amount(kScheduleB, 1, 1202), 2);
    EXPECT_EQ(federal().getFieldAsString(kScheduleB, 1, MVImmutableIdentifier(1102)), "huge.txf");
    EXPECT_EQ(amount(kForm1040, 1, 2081), 42);
    EXPECT_EQ(amount(kScheduleB, 1, 57), 0);
    EXPECT_FALSE(federal().formExists(kW2, 1) && amount(kW2, 1, 10) != 0);
    EXPECT_EQ(
        importLines(),
        (std::vector<std::string>{
            "0:TXF Financial Data", "0:Source: C:\\Imports\\huge.txf", "6:40", "1:First Savings Bank",
            "3:Not imported: Wages, tips, other compensation (TXF reference number 460): its amount, "
            "-1500.00, is negative, and its line takes no negative amount.",
            "2:Error: Index Fund did not pass edit test.", "2:    Value was: 99999999999.00",
            "3:Not imported: the return has no line for TXF reference number 999.", "6:2", "1:huge.txf"}));
}

// A QIF export whose interest and dividend categories are tax-related.
const std::string FinanceProgramQif =
    "!Type:Cat\r\n"
    "NInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
    "NDiv Income\r\nDDividends\r\nT\r\nI\r\nR286\r\n^\r\n"
    "NSalary\r\nDSecond job\r\nT\r\nI\r\nR460\r\n^\r\n"
    "NGroceries\r\nE\r\n^\r\n"
    "!Type:Bank\r\n"
    "D01/31'06\r\nT12.40\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
    "D6/30/2006\r\nT1,020.10\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
    "D12/29/2005\r\nT500.00\r\nLInterest Inc\r\n^\r\n"
    "D3/15/2006\r\nT-84.00\r\nPMarket\r\nLGroceries\r\n^\r\n"
    "D9/15/2006\r\nT200.00\r\nSDiv Income\r\n$150.00\r\nSGroceries\r\n$50.00\r\n^\r\n"
    "D3/31/2006\r\nT1,500.00\r\nPCorner Bakery\r\nLSalary\r\n^\r\n";

TEST_F(FinancialImportTest, AQifFileGoesThroughTheQuickenWizardItsPreviewAndImport) {
    writeFile("C:\\Imports\\household.qif", FinanceProgramQif);
    writeFile("C:\\Windows\\QUICKEN.INI", "[RecentFiles]\r\n1=C:\\Imports\\household.qif\r\n");
    chooseFormat(QuickenButton, Version2006Button);
    std::vector<std::string> pages;
    answerDialog(
        [&](HWND dialog) {
            EXPECT_EQ(windowText(dialog), "Quicken 2006 Import");
            pages.push_back(page());
            shoot(dialog, "quicken-welcome");
            click(GetDlgItem(dialog, Next));
            pages.push_back(page());
            HWND list = findWindow({"", "", "", 19, nullptr, false, true});
            ASSERT_NE(list, nullptr);
            const ListBoxState files = listBoxState(list);
            EXPECT_EQ(files.items, std::vector<std::string>{"household.qif"});
            EXPECT_EQ(files.selection, 0);
            shoot(dialog, "quicken-pick-a-file");
            click(GetDlgItem(dialog, Next));
            pages.push_back(page());
            auto* preview = dynamic_cast<WizardMgmt::FinanceManagerImportPreviewPage*>(
                quickenWizard()->findPage("Preview"));
            ASSERT_NE(preview, nullptr);
            // Each payer's name and amount; the W-2's mark, employer and wages.
            ASSERT_EQ(preview->getItems().size(), 7u);
            EXPECT_EQ(preview->getCheckBoxes()->getCount(), 7);
            EXPECT_TRUE(inspect(GetDlgItem(dialog, Import)).visible);
            shoot(dialog, "quicken-preview");
            // Nothing reached the return before Import.
            EXPECT_EQ(amount(kScheduleB, 1, 39), 0);
            click(GetDlgItem(dialog, Import));
            pages.push_back(page());
            EXPECT_TRUE(inspect(GetDlgItem(dialog, Close)).visible);
            EXPECT_FALSE(inspect(GetDlgItem(dialog, Cancel)).visible);
            shoot(dialog, "quicken-done");
            click(GetDlgItem(dialog, Close));
        },
        {resources::EmptyDialog, ""});
    importFromMenu();
    EXPECT_EQ(pages, (std::vector<std::string>{"Welcome", "Pick a File", "Preview", "Done"}));
    // 12.40 + 1,020.10 of 2006 (the 2005 deposit is outside the year); the split's dividend.
    EXPECT_EQ(amount(kScheduleB, 1, 39), 1033);
    EXPECT_EQ(amount(kScheduleB, 1, 57), 150);
    EXPECT_EQ(amount(kForm1040, 1, 2081), 1033);
    // The wages category is the W-2's wages (refnum 460), and Form 1040's line 7.
    EXPECT_EQ(amount(kW2, 1, 10), 1500);
    EXPECT_EQ(amount(kForm1040, 1, 2070), 1500);
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 0);
    // The import report names the format and the file above what came in.
    const std::vector<std::string> lines = importLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "0:Quicken Financial Data");
    EXPECT_EQ(lines[1], "0:Source: C:\\Imports\\household.qif");
    // Each row names what came in before its amount: the payee of the
    // interest, the category of the dividend that has none, the employer.
    HWND report = nullptr;
    std::string text;
    ASSERT_NO_FATAL_FAILURE(readImportReport(report, text));
    for (const char* row :
         {"First Savings Bank1032.50", "Dividends150", "Corner Bakery: Wages, tips, other compensation1500"})
        EXPECT_NE(text.find(row), std::string::npos) << row << " in " << text;
    shoot(report, "quicken-import-report");
    EXPECT_EQ(federal().getFieldAsString(MVImmutableFormIdentifier(92, false), 1, MVImmutableIdentifier(586)),
              "1");
}

// The same Quicken file imported again after its W-2 was deleted would bring
// the W-2 back: the person is asked first, and No leads back to the file
// page with nothing imported and no error to report.
TEST_F(FinancialImportTest, AQuickenFileThatWouldBringBackADeletedW2AsksFirstAndNoChangesNothing) {
    writeFile("C:\\Imports\\household.qif", FinanceProgramQif);
    writeFile("C:\\Windows\\QUICKEN.INI", "[RecentFiles]\r\n1=C:\\Imports\\household.qif\r\n");
    const auto importThroughTheWizard = [&](bool answeredNo) {
        chooseFormat(QuickenButton, Version2006Button);
        answerDialog(
            [&](HWND dialog) {
                click(GetDlgItem(dialog, Next));
                if (answeredNo)
                    answerMessageBox(IDNO, {"brings back what you deleted"});
                click(GetDlgItem(dialog, Next));
                if (answeredNo) {
                    EXPECT_EQ(page(), "Pick a File");
                    shoot(dialog, "quicken-declined");
                    click(GetDlgItem(dialog, Cancel));
                    return;
                }
                click(GetDlgItem(dialog, Import));
                click(GetDlgItem(dialog, Close));
            },
            {resources::EmptyDialog, ""});
        importFromMenu();
    };
    importThroughTheWizard(false);
    ASSERT_EQ(federal().getFormCount(kW2), 1);
    DataMgmt::TaxDataMgrHandle::getInstance().deleteFormCopy(federal(), federal().getTaxFormDescriptor(kW2),
                                                             1);
    ASSERT_EQ(federal().getFormCount(kW2), 0);
    const int interest = amount(kScheduleB, 1, 39);

    importThroughTheWizard(true);
    ASSERT_FALSE(messageBoxes().empty());
    const std::string question = messageBoxes().back().text;
    EXPECT_NE(question.find("Importing C:\\Imports\\household.qif again"), std::string::npos) << question;
    EXPECT_NE(question.find("W-2 of Corner Bakery"), std::string::npos) << question;
    for (const auto& box : messageBoxes())
        EXPECT_EQ(box.text.find("Error importing data"), std::string::npos) << box.text;
    EXPECT_EQ(federal().getFormCount(kW2), 0);
    EXPECT_EQ(amount(kScheduleB, 1, 39), interest);
}

// The preview's royalty-and-rental page (kind 18): its text, its buttons,
// and Back to the file page. (This installation carries no form of rental
// and royalty income, so no file leads there; the wizard shows it as the
// preview does.)
TEST_F(FinancialImportTest, TheRoyaltyAndRentalPageSaysWhatToChangeAndBackGoesToTheFilePage) {
    writeFile("C:\\Imports\\household.qif", FinanceProgramQif);
    writeFile("C:\\Windows\\QUICKEN.INI", "[RecentFiles]\r\n1=C:\\Imports\\household.qif\r\n");
    chooseFormat(QuickenButton, Version2006Button);
    std::vector<std::string> pages;
    answerDialog(
        [&](HWND dialog) {
            click(GetDlgItem(dialog, Next));
            WizardMgmt::Quicken200xImportWizard* wizard = quickenWizard();
            ASSERT_NE(wizard, nullptr);
            auto* pick = dynamic_cast<WizardMgmt::ImportPage*>(wizard->findPage("Pick a File"));
            wizard->showErrorPage(18, " and from the Accounts & Bills", pick);
            runUntilIdle();
            pages.push_back(page());
            const std::string text = textOf(wizard->getErrorPage()->getContentGlyph());
            for (const char* shown :
                 {"Royalty Form Copy Matches Rental Form Copy",
                  "indicate that the form copy number for Royalty income matches the form copy number for "
                  "Rental "
                  "income.",
                  "To do this, start Microsoft Money and from the Accounts & Bills menu, select Categories & "
                  "Payees."})
                EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
            EXPECT_TRUE(inspect(GetDlgItem(dialog, Back)).visible);
            EXPECT_TRUE(inspect(GetDlgItem(dialog, Cancel)).visible);
            EXPECT_FALSE(inspect(GetDlgItem(dialog, Next)).visible);
            EXPECT_FALSE(inspect(GetDlgItem(dialog, Import)).visible);
            shoot(dialog, "royalty-and-rental");
            click(GetDlgItem(dialog, Back));
            pages.push_back(page());
            click(GetDlgItem(dialog, Cancel));
        },
        {resources::EmptyDialog, ""});
    importFromMenu();
    EXPECT_EQ(pages, (std::vector<std::string>{"Error", "Pick a File"}));
    EXPECT_TRUE(importLines().empty());
}

TEST_F(FinancialImportTest, AnUnreadableQuickenFileShowsTheErrorPageAndChangesNothing) {
    writeFile("C:\\Imports\\broken.qif", bytes("\x00\x01\x02\x03 not a qif file"));
    writeFile("C:\\Windows\\QUICKEN.INI", "[RecentFiles]\r\n1=C:\\Imports\\broken.qif\r\n");
    chooseFormat(QuickenButton, Version2006Button);
    answerDialog(
        [&](HWND dialog) {
            click(GetDlgItem(dialog, Next));
            answerMessageBox(IDOK, {"Error importing data."});
            click(GetDlgItem(dialog, Next));
            EXPECT_EQ(page(), "Error");
            ASSERT_FALSE(messageBoxes().empty());
            EXPECT_EQ(messageBoxes().back().text,
                      "Error importing data.\n\nThis Quicken file is invalid (corrupt).");
            // The page says what failed, not that the file held nothing of the year.
            EXPECT_EQ(quickenWizard()->getErrorPage()->getHeading(), "Input File Error");
            EXPECT_EQ(quickenWizard()->getErrorPage()->getDetail(),
                      "This Quicken file is invalid (corrupt).");
            EXPECT_TRUE(inspect(GetDlgItem(dialog, Back)).visible);
            EXPECT_FALSE(inspect(GetDlgItem(dialog, Next)).visible);
            shoot(dialog, "quicken-error");
            click(GetDlgItem(dialog, Back));
            EXPECT_EQ(page(), "Pick a File");
            click(GetDlgItem(dialog, Cancel));
        },
        {resources::EmptyDialog, ""});
    importFromMenu();
    EXPECT_EQ(amount(kScheduleB, 1, 39), 0);
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 1);
}

// Last year's return of this program: names, address, a dependent, a W-2
// with its employer, wages and withholding, and some interest; or a return
// of the same for another year.
std::string lastYearsReturn(int taxYear = 2005) {
    DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    DataMgmt::TaxReturnHandle federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    const MVImmutableFormIdentifier info(92, false);
    const std::pair<int, std::string> values[] = {{1, "Ann"},        {3, "Lee"},          {7, "123-45-6789"},
                                                  {20, "1 Main St"}, {22, "Springfield"}, {24, "62701"}};
    for (const auto& [field, value] : values)
        federal.setFieldValue(info, MVImmutableIdentifier(field), 1, value, false);
    federal.setFieldValue(kForm1040, MVImmutableIdentifier(4011), 1, std::string("Sam Lee"), false);
    federal.setFieldValue(kForm1040, MVImmutableIdentifier(4013), 1, std::string("Son"), false);
    federal.getOrCreateForm(kW2, 1);
    const std::pair<int, std::string> w2[] = {
        {62, "Acme Tools"}, {61, "12-3456789"}, {10, "60450"}, {11, "10000"}};
    for (const auto& [field, value] : w2)
        federal.setFieldValue(kW2, MVImmutableIdentifier(field), 1, value, false);
    federal.setFieldValue(kScheduleB, MVImmutableIdentifier(39), 1, std::string("321"), false);
    return PersistanceMgmt::ReturnFile::writeDocument(*store.getBody(), taxYear);
}

TEST_F(FinancialImportTest, LastYearsReturnFromTheMenuStartsThisYearsReturnWithWhatCarriesOver) {
    writeFile("C:\\Returns\\Lee.m05", lastYearsReturn());
    answerSaveQuestion();
    answerFileDialog("C:\\Returns\\Lee.m05");
    chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
    const MVImmutableFormIdentifier info(92, false);
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(1)), "Ann");
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(22)), "Springfield");
    EXPECT_EQ(federal().getFieldAsString(kForm1040, 1, MVImmutableIdentifier(4011)), "Sam Lee");
    EXPECT_EQ(federal().getFieldAsString(kForm1040, 1, MVImmutableIdentifier(4013)), "Son");
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(33279)), "Ann Lee 2006 Tax Return");
    EXPECT_TRUE(federal().getFieldBool(info, 1, MVImmutableIdentifier(632)));
    EXPECT_FALSE(federal().getFieldBool(info, 1, MVImmutableIdentifier(633)));
    EXPECT_TRUE(federal().getTaxForm(info, 1).getFormField(MVImmutableIdentifier(1)).isLLYLoaded());
    // The employer comes over; last year's wages and withholding do not.
    ASSERT_TRUE(federal().formExists(kW2, 1));
    EXPECT_EQ(federal().getFieldAsString(kW2, 1, MVImmutableIdentifier(62)), "Acme Tools");
    EXPECT_EQ(federal().getFieldAsString(kW2, 1, MVImmutableIdentifier(61)), "12-3456789");
    for (const auto& [form, field] :
         {std::pair{kW2, 10}, {kW2, 11}, {kScheduleB, 39}, {kForm1040, 2070}, {kForm1040, 168}})
        EXPECT_EQ(amount(form, 1, field), 0) << form.getImmutableID() << "." << field;

    // This year's wages of that employer fill the W-2 that came over.
    writeFile("C:\\Imports\\acme.txf", "V042\r\nAFinance Program\r\n^\r\n"
                                       "TS\r\nN460\r\nC1\r\nL1\r\n$41000.00\r\nXAcme Tools\r\n^\r\n");
    chooseFormat(OtherTxfButton);
    answerFileDialog("C:\\Imports\\acme.txf");
    importFromMenu();
    EXPECT_EQ(federal().getFormCount(kW2), 1);
    EXPECT_EQ(amount(kW2, 1, 10), 41000);
}

TEST_F(FinancialImportTest, LastYearsReturnOverAReturnWithUnsavedEntriesAsksFirst) {
    writeFile("C:\\Returns\\Lee.m05", lastYearsReturn());
    const MVImmutableFormIdentifier info(92, false);
    federal().setFieldValue(info, MVImmutableIdentifier(1), 1, std::string("Kim"), false);
    ASSERT_TRUE(model()->getTaxDataStore().isSaveNeeded());
    // Cancel keeps the open return, and no file is asked for.
    answerMessageBox(IDCANCEL, {"Do you want to save existing return?"});
    chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(1)), "Kim");
    EXPECT_TRUE(fileDialogs().empty());
    // No goes on without saving.
    answerMessageBox(IDNO, {"Do you want to save existing return?"});
    answerFileDialog("C:\\Returns\\Lee.m05");
    chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(1)), "Ann");
}

// A file that cannot be last year's return opens no store: the person is
// told why, the password is asked for (as for a protected file), and Cancel
// ends the load.
TEST_F(FinancialImportTest, ALastYearsReturnThatCannotBeTakenSaysWhyAndChangesNothing) {
    federal().setFieldValue(MVImmutableFormIdentifier(92, false), MVImmutableIdentifier(1), 1,
                            std::string("Kim"), false);
    std::string damaged = lastYearsReturn();
    damaged[damaged.find("Springfield")] = 'X';
    const struct {
        std::string bytes;
        const char* told;
    } cases[] = {
        {damaged, "Lee.m05 is damaged: its contents differ from what was saved."},
        {lastYearsReturn(2006), "Lee.m05 holds a 2006 return, not last year's (2005) return."},
    };
    for (const auto& c : cases) {
        writeFile("C:\\Returns\\Lee.m05", c.bytes);
        answerSaveQuestion();
        answerFileDialog("C:\\Returns\\Lee.m05");
        answerMessageBox(IDOK, {c.told});
        answerDialog([](HWND dialog) {
            answerMessageBox(IDOK, {"Password Verification Failed!"});
            click(GetDlgItem(dialog, IDCANCEL));
        });
        chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
        EXPECT_EQ(
            federal().getFieldAsString(MVImmutableFormIdentifier(92, false), 1, MVImmutableIdentifier(1)),
            "Kim")
            << c.told;
    }
}

// Without the other program's conversion library (none is installed with
// the program) its return of last year cannot be converted: the person is
// told so in plain words, and the return stays as it was.
TEST_F(FinancialImportTest, WithoutItsConversionLibraryAnotherProgramsReturnIsRefusedSayingWhy) {
    const MVImmutableFormIdentifier info(92, false);
    federal().setFieldValue(info, MVImmutableIdentifier(1), 1, std::string("Kim"), false);
    writeFile("C:\\Returns\\Lee.tax2005", "TT2MV32 0\n" + lastYearsReturn());
    answerSaveQuestion();
    answerFileDialog("C:\\Returns\\Lee.tax2005");
    answerMessageBox(IDOK, {"This file cannot be converted: converting a 2005 TurboTax file needs TurboTax's "
                            "conversion library (TT2MV32.DLL), and it is not installed with Mavlet."});
    chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(1)), "Kim");
}

// Another program's return of last year goes through its converter, which
// the tests script: the file's first line says what the converter answers.
TEST_F(FinancialImportTest, AnotherProgramsReturnIsConvertedAndAPasswordIsAskedWhenItNeedsOne) {
    std::ifstream library(MAVLET_TT2MV32_STANDIN, std::ios::binary);
    std::ostringstream bytes;
    bytes << library.rdbuf();
    writeFile("C:\\Program Files\\Mavlet\\TT2MV32.so", bytes.str());
    const MVImmutableFormIdentifier info(92, false);
    const struct {
        const char* script;
        const char* message; // what the user is told
    } refused[] = {
        {"Some other program's file", "Selected file is not a 2005 TurboTax file."},
        {"TT2MV32 -4", "There was a problem converting your file [-4]."},
        {"TT2MV32 -12", "There was a problem converting your file [-12]."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.script);
        writeFile("C:\\Returns\\Lee.tax2005", std::string(c.script) + "\n" + lastYearsReturn());
        answerSaveQuestion();
        answerFileDialog("C:\\Returns\\Lee.tax2005");
        answerMessageBox(IDOK, {c.message});
        chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
        EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(1)), "");
    }

    // A protected file: the password is asked for, and a wrong one is asked again.
    writeFile("C:\\Returns\\Lee.tax2005", "TT2MV32 0 tiger\n" + lastYearsReturn());
    answerSaveQuestion();
    answerFileDialog("C:\\Returns\\Lee.tax2005");
    int asked = 0;
    for (const char* typed : {"lion", "tiger"})
        answerDialog([&asked, typed](HWND dialog) {
            ++asked;
            click(GetDlgItem(dialog, 1152));
            type(typed);
            click(GetDlgItem(dialog, IDOK));
        });
    chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(1)), "Ann");
    EXPECT_FALSE(federal().getFieldBool(info, 1, MVImmutableIdentifier(632)));
    EXPECT_TRUE(federal().getFieldBool(info, 1, MVImmutableIdentifier(633)));
    EXPECT_EQ(amount(kW2, 1, 10), 0);
    // A plain ".tax" file is no other program's return of last year: it is
    // loaded as a return of this program, which it is not.
    writeFile("C:\\Returns\\Old.tax", "TT2MV32 0\n" + lastYearsReturn());
    answerSaveQuestion();
    answerFileDialog("C:\\Returns\\Old.tax");
    answerMessageBox(IDOK, {"Old.tax is damaged"});
    answerDialog([](HWND dialog) {
        answerMessageBox(IDOK, {"Password Verification Failed!"});
        click(GetDlgItem(dialog, IDCANCEL));
    });
    chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
    EXPECT_TRUE(messageBoxes().empty() || messageBoxes().back().text.find("converting") == std::string::npos);
}

} // namespace
