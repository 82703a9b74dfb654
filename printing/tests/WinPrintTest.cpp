#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrintingTestSupport.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/tree/Glyph.h"
#include "platform/mfc/CPrintDialog.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Printing.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "printing/PrintMgr.h"

namespace {

using Primitives::MVImmutableFormIdentifier;
using PrintMgmt::PrintMgr;
using PrintMgmt::PrintRequest;
using PrintMgmt::PrintRequestPtr;

// Runs of blanks count as one: the PDF text is read back with the blanks
// its layout suggests.
std::string collapsed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

bool contains(const std::string& text, const std::string& part) {
    return collapsed(text).find(collapsed(part)) != std::string::npos;
}

class WinPrintTest : public printingtest::PrintingTest {
protected:
    WinPrintTest() {
        setField(92, 1, "Pat");
        setField(92, 3, "Lee");
        setField(92, 7, "123-45-6789");
        setField(52, 10, "30000", 1);
        setField(52, 62, "Acme Tools", 1);
        setField(52, 10, "22000", 2);
        setField(52, 62, "Blue Cafe", 2);
        m_store.recalc(false, true);
    }

    PrintMgr& manager() { return *PrintMgr::getInstance(); }

    // A report page of numbered lines, built as the report screens build theirs.
    GlyphMgmt::GlyphPtr reportOfLines(int lines) {
        GlyphMgmt::ReportGlyphCompiler compiler{DataMgmt::TaxReturnHandle()};
        GlyphMgmt::ReportGlyph* page = compiler.createReportPage();
        for (int line = 1; line <= lines; ++line)
            compiler.addTextParagraph(1, "Report line " + std::to_string(line));
        return GlyphMgmt::GlyphPtr(page);
    }

    // The Print dialog of the program, answered by the user with the printer.
    void choosePrinterInPrintDialog(const std::string& printer) {
        CPrintDialog dialog(FALSE);
        testdriver::answerPrintDialog(printer);
        ASSERT_EQ(m_app.DoPrintDialog(&dialog), IDOK);
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(dialog.m_pd.hDevNames));
        const char* text = reinterpret_cast<const char*>(names);
        PrintMgmt::WinPrintMgrImp::setDriverName(text + names->wDriverOffset);
        PrintMgmt::WinPrintMgrImp::setDeviceName(text + names->wDeviceOffset);
        PrintMgmt::WinPrintMgrImp::setPortName(text + names->wOutputOffset);
        GlobalUnlock(dialog.m_pd.hDevNames);
        if (dialog.m_pd.hDC != nullptr)
            DeleteDC(dialog.m_pd.hDC);
    }
};

TEST_F(WinPrintTest, FormsForFilingPrintWithTheirValuesOnTheSetupPrinter) {
    manager().printForms(m_federal, 0x2);
    ASSERT_EQ(jobs().size(), 1u);
    const win32::spool::PrintedJob& job = jobs()[0];
    EXPECT_EQ(job.document, "Mavlet");
    EXPECT_EQ(job.printer, "Office Laser");
    const std::string text = jobText(job);
    for (const char* value : {"U.S. Individual Income Tax Return", "Pat", "30,000", "Acme Tools", "22,000",
                              "Blue Cafe", "Wage and Tax Statement"})
        EXPECT_TRUE(contains(text, value)) << value << "\n" << text;
    // The barcode of each copy names the form and copy.
    std::vector<std::string> barcodes;
    for (int page = 1; page <= job.pageCount(); ++page)
        for (const printingtest::ReadBarcode& barcode :
             printingtest::readBarcodes(printingtest::renderPdfPage(job.pdfPath, page, 100)))
            barcodes.push_back(barcode.text);
    EXPECT_THAT(barcodes, ::testing::Contains("52.2:p1"));
    EXPECT_FALSE(contains(text, "NOT FOR FILING"));
}

TEST_F(WinPrintTest, AJobPrintsOnThePrinterChosenInThePrintDialog) {
    choosePrinterInPrintDialog("Desk Jet");
    manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(52, false))));
    manager().printReturn(m_federal);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].printer, "Desk Jet");
    EXPECT_TRUE(contains(jobText(jobs()[0]), "Blue Cafe"));
}

TEST_F(WinPrintTest, SelectingAPrinterByNameMakesItTheApplicationsPrinter) {
    EXPECT_FALSE(manager().selectPrinter("Nowhere"));
    manager().printText("First");
    EXPECT_TRUE(manager().selectPrinter("Desk Jet"));
    manager().printText("Second");
    ASSERT_EQ(jobs().size(), 2u);
    EXPECT_EQ(jobs()[0].printer, "Office Laser");
    EXPECT_EQ(jobs()[1].printer, "Desk Jet");
}

TEST_F(WinPrintTest, DraftFormsPrintWithTheWatermark) {
    DataPrintMgmt::markFormDraft(52, true);
    manager().setInteractive(false);
    manager().printForms(m_federal, 0x2);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_TRUE(contains(jobText(jobs()[0]), "NOT FOR FILING"));
}

TEST_F(WinPrintTest, TheBannersListTheFormsOfTheReturn) {
    manager().printForms(m_federal, 0x1 | 0x4 | 0x8);
    ASSERT_EQ(jobs().size(), 1u);
    const std::string text = jobText(jobs()[0]);
    for (const char* line :
         {"Filing Checklist", "EXTRA COPY", "PREPARED FOR:", "Pat Lee", "SSN:", "123-45-6789",
          "EXTRA COPY OF TAX FORMS FOR YOUR RECORDS", "1.  Form 1040 - U.S. Individual Income Tax Return",
          "2.  W-2 - Wage and Tax Statement - Copy 1", "3.  W-2 - Wage and Tax Statement - Copy 2",
          "SUPPORTING FORMS WHICH CAN BE SUBMITTED TO THE IRS",
          "1.  Taxpayer Information - Taxpayer Information Worksheet", "DO NOT MAIL THIS PAGE",
          "PREPARED USING:", "Mavlet ["})
        EXPECT_TRUE(contains(text, line)) << line << "\n" << text;
}

// Pat and Sam file jointly with a daughter and a Schedule A of 8,700 (6,400
// of mortgage interest, 1,900 of real estate tax, 400 of gifts), less than
// the joint standard deduction of 10,300. Each banner lists the copies
// behind it, a worksheet by its own name; Schedule A, held but not filed,
// prints its figures marked not for filing, and the forms filed do not.
TEST_F(WinPrintTest, TheRecordsCopyListsAndMarksTheFormsItHoldsButDoesNotFile) {
    setField(92, 2, "Sam");
    setField(92, 30, "2");
    setField(1, 4011, "Amy Lee");
    setField(1, 4012, "345-67-8901");
    setField(1, 4013, "Daughter");
    setField(1, 4014, "X");
    setField(2, 257, "6400");
    setField(2, 2060, "1900");
    setField(2, 170, "400");
    m_store.recalc(false, true);
    manager().printForms(m_federal, 0x4 | 0x8);
    ASSERT_EQ(jobs().size(), 1u);
    const std::vector<std::string> pages = pageTexts(jobs()[0]);
    const std::string text = jobText(jobs()[0]);
    for (const char* line :
         {"1.  Form 1040 - U.S. Individual Income Tax Return", "4.  Schedule A - Itemized Deductions",
          "Child Tax Credit Worksheet - Child Tax Credit Worksheet"})
        EXPECT_TRUE(contains(text, line)) << line << "\n" << text;
    EXPECT_FALSE(contains(text, "-Child Tax Credit Worksheet"));
    int scheduleAPages = 0;
    for (const std::string& page : pages) {
        if (contains(page, "Schedule A (Form 1040) 2006")) {
            ++scheduleAPages;
            for (const char* figure : {"NOT FOR FILING", "6,400", "1,900", "400", "8,700"})
                EXPECT_TRUE(contains(page, figure)) << figure << "\n" << page;
        } else if (contains(page, "Form 1040 (2006)") || contains(page, "Wage and Tax Statement")) {
            EXPECT_FALSE(contains(page, "NOT FOR FILING")) << page;
        }
    }
    EXPECT_EQ(scheduleAPages, 1);
}

TEST_F(WinPrintTest, ReportsPaginateAndScreensCarryTheirTitleOnTheFirstPage) {
    manager().printReport(reportOfLines(200), nullptr);
    ASSERT_EQ(jobs().size(), 1u);
    const std::vector<std::string> report = pageTexts(jobs()[0]);
    ASSERT_GE(report.size(), 2u);
    EXPECT_TRUE(contains(report.front(), "Report line 1\n") || contains(report.front(), "Report line 1 "));
    EXPECT_TRUE(contains(report.back(), "Report line 200"));

    backend().printScreen(reportOfLines(200), "Your Tax Summary", nullptr);
    ASSERT_EQ(jobs().size(), 2u);
    const std::vector<std::string> screen = pageTexts(jobs()[1]);
    ASSERT_GE(screen.size(), 2u);
    EXPECT_TRUE(contains(screen[0], "Your Tax Summary"));
    EXPECT_FALSE(contains(screen[1], "Your Tax Summary"));
}

TEST_F(WinPrintTest, OnlyTheFirstPageOfAScreenMakesRoomForItsTitle) {
    win32::spool::setPageJournals(true);
    // Where a line of text was drawn on a page, in printer pixels.
    auto topOf = [](const win32::spool::PrintedJob& job, int page, const std::string& text) {
        for (const win32::gdi::JournalEntry& entry :
             job.pageJournals[static_cast<std::size_t>(page)]->entries())
            if (entry.text.rfind(text, 0) == 0 && entry.coords.size() >= 2)
                return static_cast<int>(entry.coords[1]);
        return -1;
    };
    manager().printReport(reportOfLines(200), nullptr);
    backend().printScreen(reportOfLines(200), "Your Tax Summary", nullptr);
    ASSERT_EQ(jobs().size(), 2u);
    const win32::spool::PrintedJob& report = jobs()[0];
    const win32::spool::PrintedJob& screen = jobs()[1];
    ASSERT_GE(screen.pageCount(), 2);

    // 150 screen pixels at 600 printer dots an inch for 96 screen pixels.
    const int reportTop = topOf(report, 0, "Report");
    ASSERT_GE(reportTop, 0);
    EXPECT_NEAR(topOf(screen, 0, "Report") - reportTop, 150 * 600 / 96, 2);
    // Nothing is lost where the pages were cut: every line printed.
    for (const win32::spool::PrintedJob* job : {&report, &screen}) {
        std::set<std::string> numbers;
        for (int page = 0; page < job->pageCount(); ++page)
            for (const win32::gdi::JournalEntry& entry :
                 job->pageJournals[static_cast<std::size_t>(page)]->entries())
                if (entry.function == "TextOutA" && !entry.text.empty() &&
                    entry.text.find_first_not_of("0123456789") == std::string::npos)
                    numbers.insert(entry.text);
        EXPECT_EQ(numbers.size(), 200u) << job->document;
    }
}

// A report or a screen taller than the paper goes on over the next sheet
// between its lines: every line printed once, whole, inside the printable
// area of its sheet, the last line among them.
TEST_F(WinPrintTest, ReportsAndScreensGoOnOverTheNextSheetBetweenLines) {
    // The border of 75 printer pixels at 600 dpi that the printer cannot
    // print, in points.
    constexpr double Border = 9;
    constexpr int Lines = 200;
    const struct {
        const char* what;
        const char* title; // a screen's title line, or none for a report
    } cases[] = {{"report", nullptr}, {"screen", "Your Tax Summary"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t job = jobs().size();
        if (c.title == nullptr)
            manager().printReport(reportOfLines(Lines), nullptr);
        else
            backend().printScreen(reportOfLines(Lines), c.title, nullptr);
        ASSERT_EQ(jobs().size(), job + 1);
        const std::vector<testdriver::PdfPage> pages = testdriver::pdfPageWords(jobs()[job].pdfPath);
        ASSERT_GE(pages.size(), 2u);
        std::vector<int> printed(Lines + 1, 0);
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const std::vector<testdriver::PdfWord>& words = pages[n].words;
            for (std::size_t i = 0; i < words.size(); ++i) {
                const testdriver::PdfWord& word = words[i];
                EXPECT_TRUE(word.top >= Border && word.bottom <= pages[n].height - Border)
                    << "sheet " << n + 1 << ": \"" << word.text << "\" at " << word.top << "-" << word.bottom;
                if (i >= 2 && words[i - 2].text == "Report" && words[i - 1].text == "line")
                    ++printed[static_cast<std::size_t>(std::stoi(word.text))];
            }
        }
        for (int line = 1; line <= Lines; ++line)
            EXPECT_EQ(printed[static_cast<std::size_t>(line)], 1) << "Report line " << line;
    }
}

TEST_F(WinPrintTest, AnEmptyPagePrintsNothingAndSucceeds) {
    manager().printReport(GlyphMgmt::GlyphPtr(), nullptr);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].pageCount(), 0);
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

TEST_F(WinPrintTest, MemoTextKeepsEveryCharacterOfItsLines) {
    manager().printText("Call the bank\nBring the W-2s\r\nDone");
    ASSERT_EQ(jobs().size(), 1u);
    const std::string text = jobText(jobs()[0]);
    for (const char* line : {"Call the bank", "Bring the W-2s", "Done"})
        EXPECT_TRUE(contains(text, line)) << line << "\n" << text;
}

TEST_F(WinPrintTest, AnItemizedStatementListsItsRowsAndTotal) {
    DataMgmt::FormFieldHandle wages = m_federal.getTaxForm(MVImmutableFormIdentifier(52, false), 2)
                                          .getFormField(Primitives::MVImmutableIdentifier(10));
    manager().printItemizedList(
        wages, "", {DataMgmt::ItemizedItem("Regular pay", 2000000), DataMgmt::ItemizedItem("Bonus", 200050)});
    ASSERT_EQ(jobs().size(), 1u);
    const std::string text = jobText(jobs()[0]);
    for (const char* part :
         {"RE:", "2006 Tax Returns", "Pat Lee", "123-45-6789", "Copy 2", "TITLE:", "NO TITLE", "1.",
          "Regular pay", "20,000.00", "2.", "Bonus", "2,000.50", "TOTAL:", "22,000.50"})
        EXPECT_TRUE(contains(text, part)) << part;
}

// A list of many pages, printed after its form and from the list's editor:
// every row once, in order, the header only above the first and the total
// only below the last; each page but the last as full as the one before.
TEST_F(WinPrintTest, ALongItemizedListPrintsEveryRowOnceInOrderOnFullPages) {
    constexpr int Rows = 400;
    DataMgmt::FormFieldHandle wages = m_federal.getTaxForm(MVImmutableFormIdentifier(52, false), 1)
                                          .getFormField(Primitives::MVImmutableIdentifier(10));
    DataMgmt::FormField& body = wages.body("test");
    body.itemized = true;
    for (int row = 1; row <= Rows; ++row)
        body.items.emplace_back("Pay period " + std::to_string(row), 7500);
    const std::string total = "30,000.00"; // 400 x 75.00

    for (const bool fromTheEditor : {false, true}) {
        SCOPED_TRACE(fromTheEditor ? "from the editor" : "after its form");
        win32::spool::clearPrintedJobs();
        if (fromTheEditor)
            manager().printItemizedList(wages, "Pay", body.items);
        else
            manager().printForms(m_federal, PrintMgmt::PrintFormsToFile | PrintMgmt::PrintItemizedLists);
        ASSERT_EQ(jobs().size(), 1u);
        std::vector<std::string> pages = pageTexts(jobs()[0]);
        // The statement's pages: after the first W-2's, before the second's.
        while (!pages.empty() && !contains(pages.front(), "TITLE:"))
            pages.erase(pages.begin());
        while (!pages.empty() && contains(pages.back(), "Wage and Tax Statement"))
            pages.pop_back();
        ASSERT_GT(pages.size(), 3u);
        int next = 1;
        std::vector<int> rowsOnPage;
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const std::string& text = pages[page];
            EXPECT_EQ(contains(text, "TITLE:"), page == 0) << page;
            EXPECT_EQ(contains(text, "TOTAL:"), page + 1 == pages.size()) << page;
            int rows = 0;
            for (std::size_t at = text.find("Pay period "); at != std::string::npos;
                 at = text.find("Pay period ", at + 1)) {
                EXPECT_EQ(std::stoi(text.substr(at + 11)), next) << "page " << page;
                ++next;
                ++rows;
            }
            rowsOnPage.push_back(rows);
        }
        EXPECT_EQ(next, Rows + 1);
        EXPECT_TRUE(contains(pages.back(), total)) << pages.back();
        for (std::size_t page = 2; page + 1 < rowsOnPage.size(); ++page)
            EXPECT_EQ(rowsOnPage[page], rowsOnPage[1]) << "page " << page;
        EXPECT_GT(rowsOnPage[1], 40);
    }
}

// A list longer than a million items is refused with a message, from the
// return's print and from the editor's, and nothing is printed.
TEST_F(WinPrintTest, AListTooLongToPrintIsRefusedWithAMessage) {
    DataMgmt::FormFieldHandle wages = m_federal.getTaxForm(MVImmutableFormIdentifier(52, false), 1)
                                          .getFormField(Primitives::MVImmutableIdentifier(10));
    DataMgmt::FormField& body = wages.body("test");
    body.itemized = true;
    body.items.assign(1000001, DataMgmt::ItemizedItem("Tip", 100));

    testdriver::answerMessageBox(IDOK, {"The itemized list of W-2, line 1 holds 1,000,001 items, too many to "
                                        "print: an itemized list prints with at most 1,000,000 items."});
    manager().printForms(m_federal, PrintMgmt::PrintFormsToFile | PrintMgmt::PrintItemizedLists);
    EXPECT_TRUE(jobs().empty());
    EXPECT_FALSE(backend().lastJobSucceeded());

    testdriver::answerMessageBox(IDOK, {"holds 1,000,001 items, too many to print"});
    manager().printItemizedList(wages, "", body.items);
    EXPECT_TRUE(jobs().empty());
}

TEST_F(WinPrintTest, AFormPrintedAsDisplayedWithMiniWorksheetsCarriesTheWatermark) {
    win32::spool::setPageJournals(true);
    // The watermark's three words, drawn at the top right of a page.
    auto watermarkWords = [](const win32::spool::PrintedJob& job, int page) {
        std::vector<std::string> words;
        for (const win32::gdi::JournalEntry& entry :
             job.pageJournals[static_cast<std::size_t>(page)]->entries())
            if (entry.function == "TextOutA" &&
                (entry.text == "Not" || entry.text == "For" || entry.text == "Filing"))
                words.push_back(entry.text);
        return words;
    };
    const std::vector<std::string> watermark{"Not", "For", "Filing"};

    choosePrinterInPrintDialog("Desk Jet");
    manager().setPrintMiniWorksheets(true);
    manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(92, false))));
    manager().printReturn(m_federal);
    ASSERT_EQ(jobs().size(), 1u);
    ASSERT_GT(jobs()[0].pageCount(), 0);
    for (int page = 0; page < jobs()[0].pageCount(); ++page)
        EXPECT_EQ(watermarkWords(jobs()[0], page), watermark) << page;
    EXPECT_TRUE(contains(jobText(jobs()[0]), "Pat"));

    // Accepted and without mini-worksheets: no watermark.
    manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(92, false))));
    manager().printReturn(m_federal);
    ASSERT_EQ(jobs().size(), 2u);
    for (int page = 0; page < jobs()[1].pageCount(); ++page)
        EXPECT_TRUE(watermarkWords(jobs()[1], page).empty()) << page;
}

// Form 1040 as displayed is taller than a sheet on its first page (the rows
// that stand on the screen only) and on its second (the mini-worksheets):
// each page of the form is drawn smaller to stand whole on one sheet, as
// the copy for filing does.
TEST_F(WinPrintTest, EachPageOfAFormPrintedAsDisplayedStandsWholeOnOneSheet) {
    setField(1, 119, "60450");
    choosePrinterInPrintDialog("Desk Jet");
    for (bool miniWorksheets : {true, false}) {
        SCOPED_TRACE(miniWorksheets ? "with mini-worksheets" : "without");
        win32::spool::clearPrintedJobs();
        manager().setPrintMiniWorksheets(miniWorksheets);
        manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(1, false))));
        manager().printReturn(m_federal);
        ASSERT_EQ(jobs().size(), 1u);
        const std::vector<std::string> pages = pageTexts(jobs()[0]);
        ASSERT_EQ(pages.size(), 2u);
        // Lines 24 and 37 and the page's footer stand on page 1; page 2 begins at its heading.
        EXPECT_TRUE(contains(pages[0], "Attach Form 2106 or 2106-EZ")) << pages[0];
        EXPECT_TRUE(contains(pages[0], "This is your adjusted gross income")) << pages[0];
        EXPECT_TRUE(contains(pages[0], "Cat. No. 11320B")) << pages[0];
        EXPECT_FALSE(contains(pages[0], "Page 2")) << pages[0];
        EXPECT_TRUE(contains(pages[1], "Amount from line 37 (adjusted gross income)")) << pages[1];
    }
}

TEST_F(WinPrintTest, ADocumentThatCannotStartIsReportedAndPrintsNothing) {
    testdriver::injectPrintFailures({true, 0, 0});
    testdriver::answerMessageBox(IDOK, {"The print job could not be started."});
    manager().printForms(m_federal, 0x2);
    EXPECT_TRUE(jobs().empty());
    EXPECT_FALSE(backend().lastJobSucceeded());
}

TEST_F(WinPrintTest, APageThePrinterRefusesAbortsTheDocument) {
    testdriver::injectPrintFailures({false, 0, 2});
    manager().printForms(m_federal, 0x2);
    EXPECT_TRUE(jobs().empty());
    EXPECT_FALSE(backend().lastJobSucceeded());

    // The next job is not affected.
    testdriver::injectPrintFailures({});
    manager().printForms(m_federal, 0x2);
    EXPECT_EQ(jobs().size(), 1u);
}

TEST_F(WinPrintTest, WithoutAnyPrinterTheSetupMessageIsShown) {
    testdriver::setPrinters({});
    testdriver::answerMessageBox(IDOK, {"Unable to setup printer selected by Print Setup Dialog"});
    manager().printForms(m_federal, 0x2);
    EXPECT_TRUE(jobs().empty());
}

} // namespace
