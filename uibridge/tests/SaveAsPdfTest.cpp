// Save As PDF through the call-back: the name proposed, the documents sent
// to the PDF output in order, and what happens when the driver fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "uibridge/PdfOutput.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/tests/DialogTestSupport.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

// The proposed PDF name turns the dot before the extension into an underscore and then gets .pdf:
// Taxes.m06 becomes Taxes_m06.pdf.
const char* const kSaved = "C:\\Users\\Pat\\Returns\\Taxes.m06";
const char* const kPdf = "C:\\Users\\Pat\\Returns\\Taxes_m06.pdf";

// The PDF output of the tests: records every call as a line and writes the
// output file when the output is finished, as the driver would.
class RecordingPdfOutput : public PdfOutput {
public:
    // The call is recorded before the throw, so a failed start still leaves "init" in the list. An
    // empty initFailure means success.
    bool intializePDFPrinter(bool) override {
        calls.push_back("init");
        if (!initFailure.empty())
            throw Exceptions::MavletException(initFailure);
        return true;
    }
    bool selectPDFPrinter() override {
        calls.push_back("select");
        return selectable;
    }
    // Not added to calls, so the expected sequences say nothing about when the path is set. It
    // must be set before finishPDFOutput, which writes to it.
    void setPDFOutputFile(const std::string& path) override { outputFile = path; }
    void setPDFCombineDocuments(bool combine) override { calls.push_back(combine ? "combine" : "new file"); }
    bool finishPDFOutput() override {
        // Writes the new text even after a failed print, so a test that still finds the old text
        // in the target proves that the caller protected that file.
        calls.push_back("finish");
        testdriver::writeFile(outputFile, "%PDF-1.4 new");
        return true;
    }
    // Form IDs and kinds share one list, which keeps their order across both calls and lets a test
    // ask what was queued first.
    void addFormRequest(const Primitives::MVImmutableFormIdentifier& formId) override {
        requests.push_back(formId.getImmutableID());
    }
    void addKindRequest(std::int32_t kind) override { requests.push_back(kind); }
    void printReturn(DataMgmt::TaxReturnHandle& taxReturn) override {
        // The line shows the switches as they stand at the moment of printing: type 1 with
        // worksheets off and warnings on gives "print 1 filing warn".
        calls.push_back("print " + std::to_string(taxReturn.getType()) +
                        (worksheets ? " as displayed" : " filing") + (warnDrafts ? " warn" : ""));
        ++printed;
    }
    // Prints count from 1, so failingPrint 1 fails the first and -1 fails none. Only that one
    // print reads as failed: after the next one the answer is true again, so the caller has to ask
    // after each print.
    bool lastJobSucceeded() const override { return printed != failingPrint; }
    void setPrintMiniWorksheets(bool on) override { worksheets = on; }
    // Itemized lists must follow the worksheets switch, and the worksheets switch must be set
    // first, or this check compares with the previous pass.
    void setPrintItemizedLists(bool on) override { EXPECT_EQ(on, worksheets); }
    void setWarnUnapprovedFormsInPdf(bool warn) override { warnDrafts = warn; }

    std::vector<std::string> calls;
    std::vector<std::int32_t> requests;
    std::string outputFile;
    std::string initFailure;
    bool selectable = true;
    int printed = 0;
    int failingPrint = -1;
    bool worksheets = false;
    bool warnDrafts = false;
};

class SaveAsPdfTest : public ReturnTest {
protected:
    SaveAsPdfTest() { setPdfOutput(&m_output); }
    // Withdraws the pointer while m_output still exists, since members are destroyed after this
    // body.
    ~SaveAsPdfTest() override { setPdfOutput(nullptr); }

    // A saved return with a federal and a state return.
    DataMgmt::TaxDataStoreHandle twoReturns() {
        // The file is written before the two returns are created, so they exist only in the store
        // in memory. Their types, 1 and 5, reappear in the recorded print lines.
        DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
        store.createTaxReturn(1);
        store.createTaxReturn(5);
        store.populationComplete();
        return store;
    }

    // Answers the file-name dialog with OK on the name offered, which is recorded.
    void acceptOfferedName(std::string* offered = nullptr, std::string* caption = nullptr) {
        // The lambda copies the pointers and runs only when the dialog opens, so the caller's
        // strings must outlive the save call. Both texts are read before the click on OK, while
        // the dialog is still up.
        testdriver::answerDialog([=](HWND dialog) {
            if (offered != nullptr)
                *offered = testdriver::editState(control(dialog, IDC_FILE_NAME)).text;
            if (caption != nullptr)
                *caption = testdriver::inspect(dialog).text;
            clickControl(dialog, IDOK);
        });
    }

    bool save(DataMgmt::TaxDataStoreHandle& store) {
        return m_userInterface.saveReturnAsPDF(store, store.getID());
    }

    RecordingPdfOutput m_output;
};

TEST_F(SaveAsPdfTest, EveryReturnGoesTwiceIntoOneCombinedFile) {
    DataMgmt::TaxDataStoreHandle store = twoReturns();
    std::string offered, caption;
    acceptOfferedName(&offered, &caption);

    ASSERT_TRUE(save(store));
    EXPECT_EQ(caption, "Save As PDF");
    // Only the file's own name loses its dot; the folders keep theirs.
    EXPECT_EQ(offered, "Taxes_m06");
    // Two returns in two passes make four prints, each with its own select. Only the first starts
    // a new file and the other three are combined into it. The draft warning is on for the filing
    // pass and off for the displayed one.
    const std::vector<std::string> expected = {"init",
                                               "select",
                                               "new file",
                                               "print 1 filing warn",
                                               "select",
                                               "combine",
                                               "print 1 as displayed",
                                               "select",
                                               "combine",
                                               "print 5 filing warn",
                                               "select",
                                               "combine",
                                               "print 5 as displayed",
                                               "finish"};
    EXPECT_EQ(m_output.calls, expected);
    // Each pass queues the cover page and the supporting-forms banner, also
    // for a return without supporting forms.
    int covers = 0, banners = 0;
    for (std::int32_t request : m_output.requests) {
        // Each comparison adds 0 or 1. Two returns times two passes give the four expected of each
        // kind.
        covers += request == PdfOutput::CoverPage;
        banners += request == PdfOutput::SupportingFormsBanner;
    }
    EXPECT_EQ(covers, 4);
    EXPECT_EQ(banners, 4);
    EXPECT_EQ(m_output.requests.front(), PdfOutput::CoverPage);
    EXPECT_EQ(testdriver::readFile(kPdf), "%PDF-1.4 new");
}

TEST_F(SaveAsPdfTest, FailuresAreReportedAndAnExistingFileIsKept) {
    struct Case {
        const char* what;
        std::string initFailure;
        bool selectable;
        int failingPrint;
        bool dialogShown;
        std::string message;
    };
    // The first case fails before the file dialog, so no dialog answer may be queued for it. The
    // last has an empty message: its first print fails and no further box is expected.
    const Case cases[] = {
        {"driver not ready", "PDF virtual printer is not installed.", true, -1, false,
         "PDF virtual printer is not installed."},
        {"printer not selectable", "", false, -1, true,
         "Mavlet is unable to save your return as a PDF file."},
        {"a page failed", "", true, 1, true, ""},
    };
    for (const Case& c : cases) {
        // Written anew in each round, so that every case starts with an existing file to lose.
        testdriver::writeFile(kPdf, "%PDF-1.4 old");
        DataMgmt::TaxDataStoreHandle store = twoReturns();
        // Assigning over the member clears its calls and counters but keeps its address, which is
        // the one given to setPdfOutput.
        m_output = RecordingPdfOutput();
        m_output.initFailure = c.initFailure;
        m_output.selectable = c.selectable;
        m_output.failingPrint = c.failingPrint;
        if (c.dialogShown) {
            testdriver::answerDialog([](HWND dialog) { clickControl(dialog, IDOK); });
            // Answers are queued before save is called, in the order the boxes come up: file
            // dialog, replace question, then the failure message.
            testdriver::answerMessageBox(IDYES, box("Do you want to replace it?"));
        }
        if (!c.message.empty())
            testdriver::answerMessageBox(IDOK, box(c.message));
        EXPECT_FALSE(save(store)) << c.what;
        // Nothing left in the queue proves that each expected dialog and message really appeared.
        EXPECT_EQ(testdriver::pendingAnswers(), 0u) << c.what;
        EXPECT_EQ(testdriver::readFile(kPdf), "%PDF-1.4 old") << c.what;
        // Once past the dialog, the output is finished even when the printer could not be selected
        // or a page failed.
        if (c.dialogShown)
            EXPECT_EQ(m_output.calls.back(), "finish") << c.what;
    }
}

TEST_F(SaveAsPdfTest, CancellingTheFileDialogPrintsNothing) {
    DataMgmt::TaxDataStoreHandle store = twoReturns();
    testdriver::answerDialog([](HWND dialog) { clickControl(dialog, IDCANCEL); });
    EXPECT_FALSE(save(store));
    // The driver is started before the name is asked for, so "init" is there even when the user
    // cancels, but no select or finish follows.
    EXPECT_EQ(m_output.calls, std::vector<std::string>{"init"});
    EXPECT_FALSE(std::filesystem::exists(testdriver::posixPath(kPdf)));
}

} // namespace
