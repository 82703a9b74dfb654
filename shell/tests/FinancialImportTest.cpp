// Importing financial data on the running program, as a person does it from
// the File menu: a TXF file as a finance program writes it, a QIF file
// through the Quicken wizard with its preview, and files that cannot be
// imported, which leave the return as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
#include "import/wizards/QuickenImportWizard.h"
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
    WizardMgmt::Quicken200xImportWizard* quickenWizard() {
        auto* importer = dynamic_cast<ImportMgmt::Quicken200xImporter*>(m_importer.get());
        return importer == nullptr ? nullptr : importer->getWizard();
    }
    std::string page() {
        WizardMgmt::Quicken200xImportWizard* wizard = quickenWizard();
        return wizard == nullptr ? "" : wizard->getCurrentPageTitle();
    }
};

std::string textOf(const GlyphMgmt::GlyphPtr& page) {
    TextCollector collector;
    if (!page.isNull())
        page->accept(collector);
    return collector.text;
}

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

    // Amounts are rounded to the fields' whole dollars.
    EXPECT_EQ(amount(kScheduleB, 1, 39), 126);
    EXPECT_EQ(amount(kScheduleB, 1, 57), 80);
    EXPECT_EQ(amount(kW2, 1, 10), 52000);
    EXPECT_EQ(amount(kW2, 1, 11), 6100);
    EXPECT_EQ(amount(kW2, 2, 10), 18000);
    // The return is recalculated: the 1040's interest and dividend lines.
    EXPECT_EQ(amount(kForm1040, 1, 2081), 126);
    EXPECT_EQ(amount(kForm1040, 1, 2091), 80);
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 0);
    // The unknown refnum is skipped; the amount no field can hold is noted.
    EXPECT_EQ(
        importLines(),
        (std::vector<std::string>{
            "0:TXF Financial Data", "0:Source: C:\\Imports\\finance.txf", "6:126", "6:80", "1:52000",
            "1:6100", "1:18000", "3:Not imported: the return has no entry for TXF reference number 999.",
            "2:Error: Huge Bank did not pass edit test.", "2:    Value was: 99999999999"}));

    // The import report shows what came in and what was left out.
    runUntilIdle();
    HWND report = findWindow({"Mavlet Report2006", "", "", {}, nullptr, true});
    ASSERT_NE(report, nullptr);
    auto* frame = dynamic_cast<SecondaryFrame*>(
        m_application.getWindowRegistry().findWindow(UIBridgeMgmt::ReportWindowId));
    ASSERT_NE(frame, nullptr);
    auto* viewport = dynamic_cast<UIMgmt::ReportNavViewport*>(frame->getView()->getViewport());
    ASSERT_NE(viewport, nullptr);
    const std::string text = textOf(viewport->getReportPane()->getGlyph());
    for (const char* shown : {"Source: C:\\Imports\\finance.txf", "52000",
                              "Not imported: the return has no entry for TXF reference number 999.",
                              "Error: Huge Bank did not pass edit test."})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    shoot(report, "import-report");
}

TEST_F(FinancialImportTest, FilesThatAreNoTxfLeaveTheReturnAsItWas) {
    const std::string cases[] = {
        bytes("\x7f\x45\x4c\x46\x02\x01\x01\x00garbage\x00\xff"), // binary garbage
        "TS\r\nN287\r\nC1\r\nL1\r\n$125.50\r\n^\r\n",             // no header
        "",                                                       // empty
    };
    for (const std::string& bytes : cases) {
        writeFile("C:\\Imports\\bad.txf", bytes);
        chooseFormat(OtherTxfButton);
        answerFileDialog("C:\\Imports\\bad.txf");
        importFromMenu();
        EXPECT_EQ(amount(kScheduleB, 1, 39), 0);
        EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 1);
        for (const std::string& line : importLines())
            EXPECT_EQ(line[0], '0') << line; // only the import's source, no value
    }
}

// A QIF export whose interest and dividend categories are tax-related.
const std::string FinanceProgramQif =
    "!Type:Cat\r\n"
    "NInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
    "NDiv Income\r\nDDividends\r\nT\r\nI\r\nR286\r\n^\r\n"
    "NGroceries\r\nE\r\n^\r\n"
    "!Type:Bank\r\n"
    "D01/31'06\r\nT12.40\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
    "D6/30/2006\r\nT1,020.10\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
    "D12/29/2005\r\nT500.00\r\nLInterest Inc\r\n^\r\n"
    "D3/15/2006\r\nT-84.00\r\nPMarket\r\nLGroceries\r\n^\r\n"
    "D9/15/2006\r\nT200.00\r\nSDiv Income\r\n$150.00\r\nSGroceries\r\n$50.00\r\n^\r\n";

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
            ASSERT_EQ(preview->getItems().size(), 2u);
            EXPECT_EQ(preview->getCheckBoxes()->getCount(), 2);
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
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_import_status"), 0);
    EXPECT_EQ(federal().getFieldAsString(MVImmutableFormIdentifier(92, false), 1, MVImmutableIdentifier(586)),
              "1");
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
            EXPECT_EQ(quickenWizard()->getErrorPage()->getHeading(),
                      "File Contains No Valid 2006 Information");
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

// Last year's return of this program: names, address, a dependent; or a
// return of the same for another year.
std::string lastYearsReturn(int taxYear = 2005) {
    DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    DataMgmt::TaxReturnHandle federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    const MVImmutableFormIdentifier info(92, false);
    const std::pair<int, std::string> values[] = {
        {1, "Ann"}, {3, "Lee"}, {20, "1 Main St"}, {22, "Springfield"}};
    for (const auto& [field, value] : values)
        federal.setFieldValue(info, MVImmutableIdentifier(field), 1, value, false);
    federal.setFieldValue(kForm1040, MVImmutableIdentifier(4011), 1, std::string("Sam Lee"), false);
    return PersistanceMgmt::ReturnFile::writeDocument(*store.getBody(), taxYear);
}

TEST_F(FinancialImportTest, LastYearsReturnFromTheMenuStartsThisYearsReturn) {
    writeFile("C:\\Returns\\Lee.m05", lastYearsReturn());
    answerFileDialog("C:\\Returns\\Lee.m05");
    chooseMenu(m_main->m_hWnd, {"File", "Import Last Year's Tax Data..."});
    const MVImmutableFormIdentifier info(92, false);
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(1)), "Ann");
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(22)), "Springfield");
    EXPECT_EQ(federal().getFieldAsString(kForm1040, 1, MVImmutableIdentifier(4011)), "Sam Lee");
    EXPECT_EQ(federal().getFieldAsString(info, 1, MVImmutableIdentifier(33279)), "Ann Lee 2006 Tax Return");
    EXPECT_TRUE(federal().getFieldBool(info, 1, MVImmutableIdentifier(632)));
    EXPECT_FALSE(federal().getFieldBool(info, 1, MVImmutableIdentifier(633)));
    EXPECT_TRUE(federal().getTaxForm(info, 1).getFormField(MVImmutableIdentifier(1)).isLLYLoaded());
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

} // namespace
