#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrintingTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "glyphs/tree/Glyph.h"
#include "printing/PrintMgr.h"

namespace {

using Primitives::MVImmutableFormIdentifier;
using PrintMgmt::PrintMgr;
using PrintMgmt::PrintRequest;
using PrintMgmt::PrintRequestPtr;

// A backend that prints nothing and writes down each step of the job.
class RecordingBackend : public PrintMgmt::PrintMgrImp {
public:
    explicit RecordingBackend(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~RecordingBackend() override {
        if (m_deleted != nullptr)
            *m_deleted = true;
    }

    bool printFormForFiling(const DataMgmt::TaxFormHandle& form, bool allPages) override {
        return step("filing " + name(form) + (allPages ? " all" : ""));
    }
    bool printFormAsDisplayed(const DataMgmt::TaxFormHandle& form) override {
        return step("displayed " + name(form) + (getPrintMiniWorksheets() ? " mini" : ""));
    }
    void printFormView(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport*) override {
        step("view " + name(form));
    }
    void printReport(const GlyphMgmt::GlyphPtr&, ControlMgmt::Viewport*) override { step("report"); }
    void printScreen(const GlyphMgmt::GlyphPtr&, const std::string&, ControlMgmt::Viewport*) override {
        step("screen");
    }
    bool printGlyph(const GlyphMgmt::GlyphPtr& glyph) override {
        return step(glyph.isNull() ? "no page" : "page");
    }
    bool beginPrinting() override {
        log.push_back("begin");
        return beginSucceeds;
    }
    void endPrinting() override { log.push_back(lastJobSucceeded() ? "end" : "end aborted"); }
    void setPrintStatusText(const char* text) override { log.push_back(std::string("status ") + text); }
    void showPrintError(const std::string& text) override { log.push_back("error " + text); }

    static void enterPdfMode(bool on) { setPDFMode(on); }

    std::vector<std::string> log;
    bool beginSucceeds = true;
    // The page step of that number (from 1) fails, or throws.
    int failingStep = 0;
    int throwingStep = 0;

private:
    static std::string name(const DataMgmt::TaxFormHandle& form) {
        return std::to_string(form.getID().getImmutableID()) + "." + std::to_string(form.getCopy());
    }
    bool step(const std::string& what) {
        log.push_back(what);
        ++m_steps;
        if (m_steps == throwingStep)
            throw Exceptions::MavletException("The page could not be drawn.", "Renderer", "draw");
        return m_steps != failingStep;
    }

    bool* m_deleted;
    int m_steps = 0;
};

class PrintJobTest : public printingtest::PrintingTest {
protected:
    PrintJobTest() {
        PrintMgr::freeInstance();
        PrintMgr::getInstance()->setImp(recorder);
        // A return with Form 1040, two W-2s and the taxpayer information.
        setField(92, 1, "Pat");
        setField(92, 3, "Lee");
        setField(52, 10, "30000", 1);
        setField(52, 10, "22000", 2);
        setField(1, 1, "Pat");
    }

    PrintMgr& manager() { return *PrintMgr::getInstance(); }

    RecordingBackend* recorder = new RecordingBackend();
};

TEST_F(PrintJobTest, TheManagerIsOneObjectUntilFreedAndOwnsItsBackend) {
    EXPECT_EQ(PrintMgr::getInstance(), PrintMgr::getInstance());
    bool deleted = false;
    PrintMgr::freeInstance();
    EXPECT_EQ(PrintMgr::getInstance()->getImp(), nullptr);
    PrintMgr::getInstance()->setImp(new RecordingBackend(&deleted));
    PrintMgr::freeInstance();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(PrintMgr::getInstance()->getImp(), nullptr);
}

TEST_F(PrintJobTest, RequestsCarryTheirKindOrForm) {
    const PrintRequest banner(PrintRequest::kExtraCopyBanner);
    EXPECT_EQ(banner.getKind(), 5001);
    EXPECT_EQ(banner.getFormId().getImmutableID(), 0);
    const PrintRequest form(MVImmutableFormIdentifier(52, false));
    EXPECT_EQ(form.getKind(), 0);
    EXPECT_EQ(form.getFormId().getImmutableID(), 52);
}

TEST_F(PrintJobTest, AWholeReturnPrintsInItsFixedOrder) {
    manager().printForms(m_federal, 0x1 | 0x2 | 0x4 | 0x8 | 0x10);
    const std::vector<std::string> expected{"begin", "status Cover Page", "page",
                                            // The forms for filing never carry mini-worksheets.
                                            "filing 1.1", "filing 52.1", "filing 52.2", "status Extra Copy",
                                            "page", "displayed 1.1 mini", "displayed 52.1 mini",
                                            "displayed 52.2 mini", "status Supporting Forms", "page",
                                            "displayed 92.1 mini", "end"};
    EXPECT_EQ(recorder->log, expected);
    EXPECT_TRUE(recorder->getPrintRequests().empty());
    EXPECT_FALSE(recorder->getPrintMiniWorksheets());
    EXPECT_FALSE(recorder->getPrintAllCopies());
    EXPECT_FALSE(recorder->getUseSetupPrinter());
}

TEST_F(PrintJobTest, FlagWordsChooseThePartsOfTheJob) {
    struct Case {
        std::int32_t flags;
        std::vector<std::string> log;
    } cases[] = {
        {0, {"begin", "end"}},
        // Bits above 0x3F are ignored.
        {0x40 | 0x80, {"begin", "end"}},
        {0x4, {"begin", "status Extra Copy", "page", "filing 1.1", "filing 52.1", "filing 52.2", "end"}},
        {0x4 | 0x10,
         {"begin", "status Extra Copy", "page", "displayed 1.1 mini", "displayed 52.1 mini",
          "displayed 52.2 mini", "end"}},
        // Form 92, a worksheet without a filing layout, prints on the page
        // as the forms do.
        {0x8, {"begin", "status Supporting Forms", "page", "filing 92.1", "end"}},
    };
    for (const Case& c : cases) {
        recorder->log.clear();
        manager().printForms(m_federal, c.flags);
        EXPECT_EQ(recorder->log, c.log) << "flags " << c.flags;
    }
}

TEST_F(PrintJobTest, SupportingFormsWithoutAnyQueueNoBanner) {
    DataMgmt::TaxDataStoreHandle store(
        DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(m_store.getBody()->getCatalog())));
    DataMgmt::TaxReturnHandle fresh = store.createTaxReturn(DataMgmt::kFederalReturn);
    manager().printForms(fresh, 0x8);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(manager().countPages(fresh, 0x8), 0);
}

TEST_F(PrintJobTest, PageCountsMultiplyThePerFormCountsWithoutLayingOut) {
    const DataMgmt::TaxFormDescHandle f1040 =
        m_federal.getTaxFormDescriptor(MVImmutableFormIdentifier(1, false));
    const DataMgmt::TaxFormDescHandle w2 =
        m_federal.getTaxFormDescriptor(MVImmutableFormIdentifier(52, false));
    const DataMgmt::TaxFormDescHandle info =
        m_federal.getTaxFormDescriptor(MVImmutableFormIdentifier(92, false));
    const int filing = f1040.getPageCount() + 2 * w2.getPageCount();
    const int filingMini = f1040.getPageCountMiniWks() + 2 * w2.getPageCountMiniWks();
    struct Case {
        std::int32_t flags;
        int pages;
    } cases[] = {
        {0, 0},
        {0x1, 1},
        {0x2, filing},
        {0x2 | 0x40, filing},
        // The extra copy counts its banner; the supporting forms do not.
        {0x4, 1 + filing},
        {0x2 | 0x4, 1 + 2 * filing},
        {0x8, info.getPageCount()},
        {0x8 | 0x10, info.getPageCountMiniWks()},
        {0x1 | 0x2 | 0x10, 1 + filingMini},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager().countPages(m_federal, c.flags), c.pages) << "flags " << c.flags;
    EXPECT_GT(filing, 2);
}

TEST_F(PrintJobTest, ItemizedListsFollowTheirFormAndAreCounted) {
    DataMgmt::FormField& wages = m_federal.getTaxForm(MVImmutableFormIdentifier(52, false), 2)
                                     .getFormField(Primitives::MVImmutableIdentifier(10))
                                     .body("test");
    wages.itemized = true;
    wages.items = {DataMgmt::ItemizedItem("Job", 2000000), DataMgmt::ItemizedItem("Bonus", 200000)};
    EXPECT_EQ(manager().countItemizedListPages(m_federal, MVImmutableFormIdentifier(52, false)), 1);
    EXPECT_EQ(manager().countItemizedListPages(m_federal, MVImmutableFormIdentifier(7, false)), 0);
    EXPECT_EQ(manager().countPages(m_federal, 0x2 | 0x20), manager().countPages(m_federal, 0x2) + 1);

    manager().printForms(m_federal, 0x2 | 0x20);
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"begin", "filing 1.1", "filing 52.1", "filing 52.2", "page", "end"}));
}

TEST_F(PrintJobTest, DraftFormsAreConfirmedBeforeAnythingPrints) {
    DataPrintMgmt::markFormDraft(52, true);
    m_ui.answers = {2};
    manager().printForms(m_federal, 0x2 | 0x10 | 0x20);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(
        m_ui.messages[0].text,
        "You are about to print draft forms that have not been\nfinalized by the IRS.  Do not file these "
        "draft forms. To see\nif an update with the final forms is available, choose\nUpdate Mavlet from "
        "the Tools menu.");
    EXPECT_EQ(m_ui.messages[0].type, 18);
    EXPECT_EQ(m_ui.messages[0].helpKey, "PrintUnapprovedForms#IRS");
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_TRUE(recorder->getPrintRequests().empty());
    EXPECT_FALSE(recorder->getPrintMiniWorksheets());
    EXPECT_FALSE(recorder->getPrintItemizedLists());

    // OK prints them.
    manager().printForms(m_federal, 0x2);
    EXPECT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(recorder->log.front(), "begin");
}

TEST_F(PrintJobTest, PdfOutputSpeaksOfSavingAndAsksOnlyWhenTold) {
    DataPrintMgmt::markFormDraft(1, true);
    RecordingBackend::enterPdfMode(true);
    PrintMgmt::PrintMgrImp::setWarnUnapprovedFormsInPdf(false);
    manager().printForms(m_federal, 0x2);
    EXPECT_TRUE(m_ui.messages.empty());

    PrintMgmt::PrintMgrImp::setWarnUnapprovedFormsInPdf(true);
    manager().printForms(m_federal, 0x2);
    RecordingBackend::enterPdfMode(false);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text.rfind("You are about to save draft forms", 0), 0u);
}

TEST_F(PrintJobTest, PrintingOneFormByIdWarnsAboutThatForm) {
    DataPrintMgmt::markFormDraft(52, true);
    m_ui.answers = {2};
    EXPECT_FALSE(manager().printFormById(m_federal, MVImmutableFormIdentifier(52, false)));
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(recorder->log.empty());

    EXPECT_TRUE(manager().printFormById(m_federal, MVImmutableFormIdentifier(52, false)));
    // Without the all-copies option only the first copy prints.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "filing 52.1 all", "end"}));
}

TEST_F(PrintJobTest, AJobThatCannotOpenThePrinterLeavesNothingForTheNext) {
    recorder->beginSucceeds = false;
    manager().printForms(m_federal, 0x2 | 0x10 | 0x20);
    EXPECT_TRUE(recorder->getPrintRequests().empty());
    EXPECT_FALSE(recorder->getPrintMiniWorksheets());
    EXPECT_FALSE(recorder->getPrintItemizedLists());
    EXPECT_FALSE(recorder->getUseSetupPrinter());
    EXPECT_FALSE(recorder->lastJobSucceeded());

    // The next job prints only what it queues.
    recorder->beginSucceeds = true;
    recorder->log.clear();
    manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(92, false))));
    manager().printReturn(m_federal);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "filing 92.1", "end"}));
}

TEST_F(PrintJobTest, OnlyTheJobThatQueuedFormsForFilingDropsMiniWorksheets) {
    manager().printForms(m_federal, 0x2);
    recorder->log.clear();
    manager().setPrintMiniWorksheets(true);
    manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(1, false))));
    manager().printReturn(m_federal);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "displayed 1.1 mini", "end"}));
}

// The return to send as the Print dialog queues it: Form 1040 and both
// W-2s in the filing layout whatever else is ticked, each W-2 followed by
// its itemized list when those are ticked. The same forms queued for one's
// records follow the mini-worksheet option.
TEST_F(PrintJobTest, TheReturnToSendPrintsForFilingWhateverElseIsTicked) {
    DataMgmt::FormField& wages = m_federal.getTaxForm(MVImmutableFormIdentifier(52, false), 2)
                                     .getFormField(Primitives::MVImmutableIdentifier(10))
                                     .body("test");
    wages.itemized = true;
    wages.items = {DataMgmt::ItemizedItem("Job", 2000000), DataMgmt::ItemizedItem("Bonus", 200000)};
    auto queueTheReturn = [this] {
        for (const int form : {1, 52})
            manager().addPrintRequest(
                PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(form, false))));
    };
    const struct {
        bool toSend, miniWorksheets, itemizedLists;
        std::vector<std::string> log;
    } cases[] = {
        {true, false, false, {"begin", "filing 1.1", "filing 52.1", "filing 52.2", "end"}},
        {true, true, false, {"begin", "filing 1.1", "filing 52.1", "filing 52.2", "end"}},
        {true, false, true, {"begin", "filing 1.1", "filing 52.1", "filing 52.2", "page", "end"}},
        {true, true, true, {"begin", "filing 1.1", "filing 52.1", "filing 52.2", "page", "end"}},
        {false,
         true,
         false,
         {"begin", "displayed 1.1 mini", "displayed 52.1 mini", "displayed 52.2 mini", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toSend ? "to send" : "for one's records") +
                     (c.miniWorksheets ? ", mini-worksheets" : "") + (c.itemizedLists ? ", itemized" : ""));
        recorder->log.clear();
        queueTheReturn();
        manager().setPrintForFiling(c.toSend);
        manager().setPrintForRecords(!c.toSend);
        manager().setPrintMiniWorksheets(c.miniWorksheets);
        manager().setPrintItemizedLists(c.itemizedLists);
        manager().printReturn(m_federal);
        EXPECT_EQ(recorder->log, c.log);
        EXPECT_FALSE(recorder->getFormsForFilingQueued()) << "the next job is not the return to send";
    }
}

// A job the person declines at the draft-forms warning leaves nothing
// queued or ticked: the next print, Form 1040 alone, prints for filing.
TEST_F(PrintJobTest, ADeclinedJobLeavesNothingTickedForTheNext) {
    DataPrintMgmt::markFormDraft(52, true);
    const std::function<void()> declined[] = {
        [&] { manager().printSelectedForms(m_federal); },
        [&] { manager().printFormById(m_federal, MVImmutableFormIdentifier(52, false)); },
        [&] { manager().printReturn(m_federal); },
    };
    for (std::size_t at = 0; at < std::size(declined); ++at) {
        SCOPED_TRACE(at);
        manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(52, false))));
        manager().setPrintMiniWorksheets(true);
        manager().setPrintItemizedLists(true);
        manager().setPrintAllCopies(true);
        manager().setPrintForFiling(true);
        m_ui.answers = {2};
        recorder->log.clear();
        declined[at]();
        EXPECT_TRUE(recorder->log.empty());
        EXPECT_TRUE(recorder->getPrintRequests().empty());
        EXPECT_FALSE(recorder->getPrintMiniWorksheets());
        EXPECT_FALSE(recorder->getPrintItemizedLists());
        EXPECT_FALSE(recorder->getPrintAllCopies());
        EXPECT_FALSE(recorder->getFormsForFilingQueued());

        EXPECT_TRUE(manager().printFormById(m_federal, MVImmutableFormIdentifier(1, false)));
        EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "filing 1.1 all", "end"}));
    }
}

TEST_F(PrintJobTest, AFailedPageEndsTheJobAndAnErrorIsReported) {
    recorder->failingStep = 2;
    manager().printForms(m_federal, 0x2);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "filing 1.1", "filing 52.1", "end aborted"}));

    // An error of the data tier stops the job with its message, and the
    // document is abandoned rather than left looking complete.
    recorder->failingStep = 0;
    recorder->throwingStep = 4;
    recorder->log.clear();
    manager().printForms(m_federal, 0x2);
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"begin", "filing 1.1", "filing 52.1",
                                        "error The page could not be drawn.\n (see Renderer::draw())",
                                        "end aborted"}));
    EXPECT_FALSE(recorder->lastJobSucceeded());
}

TEST_F(PrintJobTest, ASingleFormPrintsForFilingWithAllItsPages) {
    manager().printSingleForm(m_federal.getTaxForm(MVImmutableFormIdentifier(52, false), 2), nullptr);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "filing 52.2 all", "end"}));
}

TEST_F(PrintJobTest, SelectedFormsPrintEveryCopyForFiling) {
    manager().setPrintAllCopies(true);
    manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(52, false))));
    manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(92, false))));
    manager().printSelectedForms(m_federal);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "filing 52.1 all", "filing 52.2 all",
                                                       "filing 92.1 all", "end"}));
}

// Pat's W-2 is the first; the second, not marked as Pat's, is the spouse's.
// Filed jointly the whole return holds both; filed separately the spouse's
// is the other taxpayer's: neither sent, nor in the copy for one's records,
// nor counted in the Print dialog's estimate, until the two file jointly again.
TEST_F(PrintJobTest, ASeparateReturnPrintsNoneOfTheOtherTaxpayersForms) {
    setField(92, 2, "Sam");
    setField(52, 1, "X", 1);
    const MVImmutableFormIdentifier w2(52, false);
    const struct {
        const char* status;
        std::vector<std::string> log;
        int w2Pages;
    } cases[] = {
        {"2",
         {"begin", "filing 1.1", "filing 52.1", "filing 52.2", "status Extra Copy", "page",
          "displayed 1.1 mini", "displayed 52.1 mini", "displayed 52.2 mini", "status Supporting Forms",
          "page", "displayed 92.1 mini", "end"},
         2},
        {"3",
         {"begin", "filing 1.1", "filing 52.1", "status Extra Copy", "page", "displayed 1.1 mini",
          "displayed 52.1 mini", "status Supporting Forms", "page", "displayed 92.1 mini", "end"},
         1},
        {"2",
         {"begin", "filing 1.1", "filing 52.1", "filing 52.2", "status Extra Copy", "page",
          "displayed 1.1 mini", "displayed 52.1 mini", "displayed 52.2 mini", "status Supporting Forms",
          "page", "displayed 92.1 mini", "end"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("filing status ") + c.status);
        setField(92, 30, c.status);
        recorder->log.clear();
        manager().printForms(m_federal, 0x2 | 0x4 | 0x8 | 0x10);
        EXPECT_EQ(recorder->log, c.log);
        const int perCopy = DataPrintMgmt::countFilingPages(m_federal.getTaxForm(w2, 1), false);
        EXPECT_EQ(recorder->countReturnPages(m_federal, w2, false, false), c.w2Pages * perCopy);
        EXPECT_EQ(DataPrintMgmt::isNotForFiling(m_federal.getTaxForm(w2, 2)), c.w2Pages == 1);
    }
}

// Pat and Sam file jointly (W-2s of 30,000 and 22,000) with 6,400 of
// mortgage interest, 1,900 of real estate tax and 400 of gifts on Schedule
// A: 8,700, less than the joint standard deduction of 10,300, so the return
// does not file Schedule A but holds it for one's records. The copy to send
// leaves it out; the extra copy and the Print dialog's records copy hold it
// (the page printers mark it not for filing), and the extra copy holds the
// California return's Form 540 behind the federal forms.
TEST_F(PrintJobTest, TheCopyForOnesRecordsHoldsTheFormsHeldButNotFiled) {
    setField(92, 2, "Sam");
    setField(92, 30, "2");
    setField(2, 257, "6400");
    setField(2, 2060, "1900");
    setField(2, 170, "400");
    m_store.recalc(false, true);
    const MVImmutableFormIdentifier scheduleA(2, false), form540(10297, false);
    ASSERT_EQ(m_federal.getFieldValue(scheduleA, 1, 2280), 8700);
    ASSERT_EQ(m_federal.getFieldValue(MVImmutableFormIdentifier(1, false), 1, 132), 10300);

    const std::vector<std::string> extraCopy{"status Extra Copy", "page",        "filing 1.1",
                                             "filing 52.1",       "filing 52.2", "filing 2.1"};
    auto job = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> log{"begin"};
        for (const auto& part : parts)
            log.insert(log.end(), part.begin(), part.end());
        log.push_back("end");
        return log;
    };
    const std::vector<std::string> toSend{"filing 1.1", "filing 52.1", "filing 52.2"};
    const std::vector<std::string> supporting{"status Supporting Forms", "page", "filing 92.1"};
    struct Case {
        std::int32_t flags;
        std::vector<std::string> log;
    } cases[] = {
        {0x2, job({toSend})},
        {0x4, job({extraCopy})},
        {0x4 | 0x8, job({extraCopy, supporting})},
        {0x1 | 0x2 | 0x4 | 0x8, job({{"status Cover Page", "page"}, toSend, extraCopy, supporting})},
    };
    for (const Case& c : cases) {
        recorder->log.clear();
        manager().printForms(m_federal, c.flags);
        EXPECT_EQ(recorder->log, c.log) << "flags " << c.flags;
    }

    // The Print dialog's records copy queues Schedule A among the forms; the
    // copy to send prints none of it.
    for (const bool forRecords : {true, false}) {
        recorder->log.clear();
        for (const int form : {1, 52, 2})
            manager().addPrintRequest(
                PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(form, false))));
        manager().setPrintForRecords(forRecords);
        manager().printReturn(m_federal);
        EXPECT_EQ(recorder->log, forRecords ? job({toSend, {"filing 2.1"}}) : job({toSend}));
        EXPECT_FALSE(recorder->getPrintForRecords());
    }
    const std::uint16_t aPages = DataPrintMgmt::countFilingPages(m_federal.getTaxForm(scheduleA, 1), false);
    EXPECT_EQ(recorder->countReturnPages(m_federal, scheduleA, false, false, true), aPages);
    EXPECT_EQ(recorder->countReturnPages(m_federal, scheduleA, false, false, false), 0);

    // With California's return the extra copy holds its Form 540 last.
    DataMgmt::TaxReturnHandle california = m_store.createTaxReturn(5);
    m_store.recalc(false, true);
    ASSERT_EQ(california.getFormCount(form540), 1);
    recorder->log.clear();
    manager().printForms(m_federal, 0x4);
    std::vector<std::string> withCalifornia = extraCopy;
    withCalifornia.push_back("filing 10297.1");
    EXPECT_EQ(recorder->log, job({withCalifornia}));
    const auto pages = [this](int form) {
        return m_store.getTaxReturn(form == 10297 ? 5 : 1)
            .getTaxFormDescriptor(MVImmutableFormIdentifier(form, false))
            .getPageCount();
    };
    EXPECT_EQ(manager().countPages(m_federal, 0x4), 1 + pages(1) + 2 * pages(52) + pages(2) + pages(10297));

    // A banner with nothing behind it that prints (Schedule B, which the
    // return does not hold) is left out.
    for (const std::int32_t banner : {PrintRequest::kExtraCopyBanner, PrintRequest::kSupportingFormsBanner}) {
        recorder->log.clear();
        manager().addPrintRequest(PrintRequestPtr(new PrintRequest(banner)));
        manager().addPrintRequest(PrintRequestPtr(new PrintRequest(MVImmutableFormIdentifier(7, false))));
        manager().printReturn(m_federal);
        EXPECT_EQ(recorder->log, job({})) << banner;
    }
}

TEST_F(PrintJobTest, TextAndItemizedStatementsGoToTheReportPrinter) {
    manager().printText("Call the bank.\nBring the W-2s.");
    manager().printItemizedList(m_federal.getTaxForm(MVImmutableFormIdentifier(52, false), 1)
                                    .getFormField(Primitives::MVImmutableIdentifier(10)),
                                "Tips", {});
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"report", "report"}));
}

TEST_F(PrintJobTest, FieldIdMarkersShowTheNumberWithinTheWidth) {
    struct Case {
        int id;
        int width;
        const char* marker;
    } cases[] = {{123, 6, "123..x"}, {123456, 4, "1234"}, {7, 1, "7"}, {45, 3, "45x"}, {5, 0, ""}};
    for (const Case& c : cases) {
        std::string marker;
        recorder->formatFieldIdMarker(c.id, static_cast<std::uint8_t>(c.width), marker);
        EXPECT_EQ(marker, c.marker) << c.id << " " << c.width;
    }
}

} // namespace
