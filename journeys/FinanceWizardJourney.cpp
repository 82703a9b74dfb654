// The finance program's import wizard as a person meets it: a file page
// that chooses only what the person chose (the sample statements of the
// installation are listed, never chosen for them, also after a restart);
// a preview that shows a line several payments add up to once, with its
// total, and the payments under it; what cannot be imported listed without
// a check box; and the ways in from outside: the program started with
// "-money" and no file, a finance program asking by DDE, and a second copy
// started in the statement's folder naming it by a relative name; and in
// Auto Entry, the hand over a link of a wizard page and the texts of its
// error page.

#include "import/tests/PartnerAnswers.h"
#include "journeys/ImportSteps.h"

#include "platform/dde/Ddeml.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

// Last, so that the X headers' macros (None, Bool, Status) reach none of the headers above.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

// Riverside Bank's statement of a savings account: two interest payments
// of 60.00.
std::string riverside() {
    return statementsOf("Riverside Bank", {{"88001", {"60.00", "60.00"}}});
}

// The sample return with Riverside Bank's 120 of interest, worked by hand
// from the 2006 Form 1040 and its tax table:
//   line 8a taxable interest                                   120
//   line 37 adjusted gross income  60,450 + 120 =           60,570
//   line 43 taxable income  60,570 - 5,150 - 3,300 =        52,120
//   line 44 tax (table row 52,100-52,150:
//           4,220 + 25% of 52,125 - 30,650 = 9,588.75)       9,589
//   line 74a refund  10,000 - 9,589 =                          411
const char* const RiversideRefundPageLines[] = {
    "Adjusted gross income (line 37) 60570", "Taxable income (line 43) 52120", "Tax (line 44) 9589",
    "Total payments (line 72) 10000",        "Refund (line 74a) 411",
};

// The sample return with the interest of fourteen payers (the one paid
// twice with one payment left out, the fifteenth payer not imported):
//   line 8a taxable interest  20 + 13 x 10 =                   150
//   line 37 adjusted gross income  60,450 + 150 =           60,600
//   line 43 taxable income  60,600 - 5,150 - 3,300 =        52,150
//   line 44 tax (table row 52,150-52,200:
//           4,220 + 25% of 52,175 - 30,650 = 9,601.25)       9,601
//   line 74a refund  10,000 - 9,601 =                          399
const char* const FourteenPayersRefundPageLines[] = {
    "Adjusted gross income (line 37) 60600", "Taxable income (line 43) 52150", "Tax (line 44) 9601",
    "Total payments (line 72) 10000",        "Refund (line 74a) 399",
};

class FinanceWizardSession : public ImportSteps {
protected:
    // The view of the preview's table: the smaller of the wizard's two.
    static const Shown* previewTable(const Screen& shown) {
        const Shown* table = nullptr;
        for (const Shown& s : shown.all())
            if (s.kind == "window" && s.text == "Viewport" && s.visible() && s.height() > 0 &&
                (table == nullptr || s.height() < table->height()))
                table = &s;
        return table;
    }
    // One row of the preview's table as drawn: its cells from the left, and
    // its check box when it has one.
    struct Row {
        std::vector<std::string> cells;
        std::optional<Shown> box;
    };
    // The preview's table: the texts and boxes the wizard draws in its
    // smaller view, row by row from the top.
    std::vector<Row> previewRows(const XWindowInfo& wizard) {
        const Screen shown = describe(wizard);
        const Shown* table = previewTable(shown);
        std::vector<Row> rows;
        if (table == nullptr)
            return rows;
        const auto inside = [&](const Shown& s) {
            return s.kind == "element" && s.centreX() > table->left && s.centreX() < table->right &&
                   s.centreY() > table->top && s.centreY() < table->bottom;
        };
        std::map<int, Row> byTop;
        std::vector<Shown> boxes;
        for (const Shown& s : shown.all()) {
            if (!inside(s))
                continue;
            if (s.klass == "checkbox") {
                boxes.push_back(s);
                continue;
            }
            // Cells of a row stand within a few pixels of one another.
            auto row = std::find_if(byTop.begin(), byTop.end(),
                                    [&](const auto& r) { return std::abs(r.first - s.top) < 6; });
            if (row == byTop.end())
                row = byTop.emplace(s.top, Row{}).first;
            row->second.cells.push_back(s.text);
        }
        for (auto& [top, row] : byTop)
            rows.push_back(row);
        for (const Shown& box : boxes) {
            auto row = byTop.begin();
            for (std::size_t i = 0; row != byTop.end(); ++row, ++i)
                if (std::abs(row->first - box.top) < 12) {
                    rows[i].box = box;
                    break;
                }
        }
        return rows;
    }
    static std::string describeRows(const std::vector<Row>& rows) {
        std::string text;
        for (const Row& row : rows) {
            for (const std::string& cell : row.cells)
                text += "[" + cell + "]";
            text += row.box ? (row.box->checked() ? " [x]\n" : " [ ]\n") : "\n";
        }
        return text;
    }
    // A text the wizard draws (a page's paragraph, a report's line), waited for.
    std::optional<Shown> waitForText(const XWindowInfo& wizard, const std::string& text) {
        return waitForShown(
            [&](const Shown& s) { return s.kind == "element" && s.klass == "text" && s.text == text; },
            wizard);
    }
    // "Pick a File" of the finance program's wizard, as shown: the files
    // listed, and which is chosen.
    std::optional<XWindowInfo> atPickAFile(const XWindowInfo& wizard) {
        EXPECT_TRUE(waitForButton(wizard, BrowseButton)) << describe(wizard).texts();
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "listitem" && s.text == "Statements2006.ofx"; }, wizard))
            << describe(wizard).texts();
        waitForDrawn(wizard);
        return wizard;
    }
    std::vector<std::string> chosenFiles(const XWindowInfo& wizard) {
        std::vector<std::string> chosen;
        const Screen shown = describe(wizard);
        for (const Shown& s : shown.all())
            if (s.kind == "listitem" && s.selected())
                chosen.push_back(s.text);
        return chosen;
    }
    // The finance program, as it asks a running copy to import its file:
    // an execute on the program's DDE service (named after its file) and
    // topic "System", in the program's runtime folder.
    bool askByDde(const std::string& command) {
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        const std::string kept = before != nullptr ? before : "";
        setenv("XDG_RUNTIME_DIR", (installation().root() / "runtime").c_str(), 1);
        DWORD instance = 0;
        bool sent = false;
        if (DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0) == DMLERR_NO_ERROR) {
            HSZ service =
                DdeCreateStringHandleA(instance, installation().program().stem().c_str(), CP_WINANSI);
            HSZ topic = DdeCreateStringHandleA(instance, "System", CP_WINANSI);
            if (HCONV conversation = DdeConnect(instance, service, topic, nullptr)) {
                std::string data = command;
                DWORD transaction = 0;
                sent = DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()),
                                            static_cast<DWORD>(data.size() + 1), conversation, nullptr, 0,
                                            XTYP_EXECUTE, TIMEOUT_ASYNC, &transaction) != nullptr;
                DdeDisconnect(conversation);
            }
            DdeFreeStringHandle(instance, service);
            DdeFreeStringHandle(instance, topic);
            DdeUninitialize(instance);
        }
        if (before != nullptr)
            setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        return sent;
    }
    // A second copy of the program started in a folder with these
    // arguments, run to its end (it hands them over and ends).
    testdriver::ProcessResult startASecondCopyIn(const std::filesystem::path& folder,
                                                 const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{installation().program().string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        testdriver::ProcessResult result =
            testdriver::runProgram(argv, installation().environment(x().displayName()), WaitMs);
        std::filesystem::current_path(before);
        return result;
    }
    // The wizard that a command opened, shown, taken from its welcome page
    // to "Pick a File" with `file` chosen there.
    std::optional<XWindowInfo> wizardOn(const std::string& file) {
        const auto wizard = waitForWindow("Money 2007 Import");
        EXPECT_TRUE(wizard);
        if (!wizard)
            return wizard;
        waitForDrawn(*wizard);
        clickControl(*wizard, NextButton);
        EXPECT_TRUE(waitForShown(
            [&](const Shown& s) { return s.kind == "listitem" && s.text == file && s.selected(); }, *wizard))
            << describe(*wizard).texts();
        EXPECT_EQ(chosenFiles(*wizard), std::vector<std::string>{file});
        return wizard;
    }
    void cancelTheWizard(const XWindowInfo& wizard) {
        clickControl(wizard, CancelButton);
        EXPECT_TRUE(waitForWindowGone("Money 2007 Import"));
    }

    // From "Pick a File" with its file chosen: Next to the file's accounts,
    // Next to the preview.
    void onToThePreview(const XWindowInfo& wizard, const std::string& account) {
        clickControl(wizard, NextButton);
        ASSERT_TRUE(
            waitForShown([&](const Shown& s) { return s.kind == "listitem" && s.text == account; }, wizard))
            << describe(wizard).texts();
        clickControl(wizard, NextButton);
        ASSERT_NO_FATAL_FAILURE(waitForThePreview(wizard));
    }
};

// The file page lists the installation's sample statements but chooses
// none of them: Next says to choose one and stays until the person does. The person's own
// statement, found with Browse, shows in the preview as the line it adds
// up to (Schedule B's first payer, 120) with its two payments of 60 under
// it; it comes into the return, which is saved, opened again by a new
// start and printed; the wizard again chooses nothing for the person.
TEST_F(FinanceWizardSession, TheWizardChoosesOnlyThePersonsFileAndItsPreviewShowsEachLineOnce) {
    writeImport("riverside.ofx", riverside());
    auto wizard = startFreshAndOpenWizard(MoneyButton, "Money 2007 Import");
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(atPickAFile(*wizard));
    screenshot("nothing-chosen");
    EXPECT_TRUE(chosenFiles(*wizard).empty()) << describe(*wizard).texts();
    // Next says how to choose one, and stays.
    clickControl(*wizard, NextButton);
    const std::string said = answerMessage("Choose your Money file in the list", "OK", "choose-a-file");
    EXPECT_THAT(said, HasSubstr("Choose your Money file in the list, or click Browse to find it.")) << said;
    EXPECT_TRUE(waitForText(*wizard, "Select your Money 2007 File.")) << "Next left the file page";
    EXPECT_TRUE(chosenFiles(*wizard).empty());

    clickControl(*wizard, BrowseButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Money 2007 data from", "C:\\Imports\\riverside.ofx"));
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text == "riverside.ofx" && s.selected(); },
        *wizard))
        << describe(*wizard).texts();
    ASSERT_NO_FATAL_FAILURE(onToThePreview(*wizard, "SAVINGS 88001"));
    const std::vector<Row> rows = previewRows(*wizard);
    const struct {
        std::vector<std::string> cells;
        bool box;
    } expected[] = {
        {{"Interest payer 1", "Riverside Bank"}, true},
        {{"Interest from payer 1", "120"}, false},
        {{"    Riverside Bank", "60"}, true},
        {{"    Riverside Bank", "60"}, true},
    };
    ASSERT_EQ(rows.size(), std::size(expected)) << describeRows(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].cells, expected[i].cells) << describeRows(rows);
        EXPECT_EQ(rows[i].box.has_value(), expected[i].box) << describeRows(rows);
        if (rows[i].box)
            EXPECT_TRUE(rows[i].box->checked()) << describeRows(rows);
    }
    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport("riverside"));

    ASSERT_NO_FATAL_FAILURE(exitSavingAndStartAgain());
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(RiversideRefundPageLines));
    // Printed, Form 1040 carries the same figures (worked above).
    const auto printed = printTheReturn("60,570");
    ASSERT_TRUE(printed) << "no printed return with the adjusted gross income of 60,570";
    const std::string form = pdfText(keep(*printed, "printed.pdf"));
    for (const char* line : {"8a +120\n", "37 +60,570\n", "43 +52,120\n", "44 +9,589\n", "74a +411\n"})
        EXPECT_TRUE(std::regex_search(form, std::regex(line))) << line << " is not printed:\n" << form;
    wizard = openWizard(MoneyButton, "Money 2007 Import");
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(atPickAFile(*wizard));
    screenshot("nothing-chosen-after-restart");
    EXPECT_TRUE(chosenFiles(*wizard).empty()) << describe(*wizard).texts();
    clickControl(*wizard, CancelButton);
    EXPECT_TRUE(waitForWindowGone("Money 2007 Import"));
    expectAnswering();
}

// The ways in from outside. Started with "-money" and no file, the program
// says so and opens the finance program's wizard on "temp.mny" of the
// folder it works in; a second copy started in a statement's folder with
// "-money:" and the statement's bare name hands it to the running copy,
// which opens the wizard on the statement there (not in its own current
// folder), and the statement comes into the return; the finance program
// asks the running copy by DDE to import its file, and the wizard opens on
// that file.
TEST_F(FinanceWizardSession, TheFinanceWizardOpensOnTheFileACommandNames) {
    installFinancePartner();
    writeImport("riverside.ofx", riverside());
    // The program works in drive C:'s root (its start folder is none of
    // the drives'), where the finance program left temp.mny.
    std::ofstream(installation().driveC() / "temp.mny", std::ios::binary)
        << statementsOf("Lakeshore Credit Union", {{"77001", {"40.00"}}});
    start({"-file:" + installation().sampleReturn().string(), "-money"});
    const auto said = waitForMessage("Invalid command line parameter - no file name provided.");
    ASSERT_TRUE(said);
    EXPECT_THAT(*said, HasSubstr("Parameter syntax: -money:{fileName}"));
    EXPECT_THAT(*said, HasSubstr("About to start the Money Import Wizard"));
    screenshot("no-file-named");
    key("Return");
    auto wizard = wizardOn("temp.mny");
    ASSERT_TRUE(wizard);
    ASSERT_NO_FATAL_FAILURE(onToThePreview(*wizard, "SAVINGS 77001"));
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "element" && s.text.find("imported from temp.mny.") != std::string::npos;
        },
        *wizard))
        << describe(*wizard).texts();
    cancelTheWizard(*wizard);

    // The program's current folder is still drive C:'s root: the statement
    // is found in the folder the second copy was started in.
    const testdriver::ProcessResult second = startASecondCopyIn(imports(), {"-money:riverside.ofx"});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    wizard = wizardOn("riverside.ofx");
    ASSERT_TRUE(wizard);
    screenshot("handed-over");
    ASSERT_NO_FATAL_FAILURE(onToThePreview(*wizard, "SAVINGS 88001"));
    // An import a command asks for raises no report window.
    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));

    ASSERT_TRUE(askByDde("[MSMoneyImport(C:\\Imports\\riverside.ofx)]"));
    wizard = wizardOn("riverside.ofx");
    ASSERT_TRUE(wizard);
    screenshot("asked-by-dde");
    cancelTheWizard(*wizard);
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(RiversideRefundPageLines));
    expectAnswering();
}

// A bank's statements of fifteen savings accounts (a family's and a club's
// it keeps the books of), each a payer's row of its own, named with its
// account; the first account paid twice. Schedule B has rows for fourteen
// payers: the preview lists the fifteenth without a check box, saying why;
// the account paid twice stands once with its total and both payments under
// it. The person clears one of them: the rest comes into the return.
TEST_F(FinanceWizardSession, ThePreviewListsWhatItCannotImportWithoutACheckBox) {
    const std::string first = "9000101", fourteenth = "9000114", fifteenth = "9000115";
    const std::string ofx = statementsOf("Harbor Bank", {{first.c_str(), {"20.00", "30.00"}},
                                                         {"9000102", {"10.00"}},
                                                         {"9000103", {"10.00"}},
                                                         {"9000104", {"10.00"}},
                                                         {"9000105", {"10.00"}},
                                                         {"9000106", {"10.00"}},
                                                         {"9000107", {"10.00"}},
                                                         {"9000108", {"10.00"}},
                                                         {"9000109", {"10.00"}},
                                                         {"9000110", {"10.00"}},
                                                         {"9000111", {"10.00"}},
                                                         {"9000112", {"10.00"}},
                                                         {"9000113", {"10.00"}},
                                                         {fourteenth.c_str(), {"10.00"}},
                                                         {fifteenth.c_str(), {"10.00"}}});
    writeImport("fifteen.ofx", ofx);
    auto wizard = startFreshAndOpenWizard(MoneyButton, "Money 2007 Import");
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(atPickAFile(*wizard));
    clickControl(*wizard, BrowseButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Money 2007 data from", "C:\\Imports\\fifteen.ofx"));
    ASSERT_NO_FATAL_FAILURE(onToThePreview(*wizard, "SAVINGS " + first));

    std::vector<Row> rows = previewRows(*wizard);
    ASSERT_GE(rows.size(), 4u) << describeRows(rows);
    const std::vector<std::vector<std::string>> harbor{{"Interest payer 1", "Harbor Bank (Savings 0101)"},
                                                       {"Interest from payer 1", "50"},
                                                       {"    Harbor Bank (Savings 0101)", "20"},
                                                       {"    Harbor Bank (Savings 0101)", "30"}};
    for (std::size_t i = 0; i < harbor.size(); ++i)
        EXPECT_EQ(rows[i].cells, harbor[i]) << describeRows(rows);
    ASSERT_TRUE(rows[3].box && rows[3].box->checked()) << describeRows(rows);
    click(*rows[3].box);
    ASSERT_TRUE(testdriver::waitUntil(
        [&] {
            const std::vector<Row> now = previewRows(*wizard);
            return now.size() > 3 && now[3].box && !now[3].box->checked();
        },
        WaitMs))
        << describeRows(previewRows(*wizard));
    screenshot("a-payment-cleared");

    // The last rows, scrolled to with the wheel.
    const auto lastRow = [&] {
        const std::vector<Row> now = previewRows(*wizard);
        return !now.empty() && !now.back().cells.empty() &&
               now.back().cells.front() == "Harbor Bank (Savings 0115)";
    };
    const Screen shown = describe(*wizard);
    const Shown* table = previewTable(shown);
    ASSERT_NE(table, nullptr) << shown.texts();
    const auto turnTheWheel = [&] {
        expectInputSent(x().movePointer(table->centreX(), table->centreY()), "the pointer over the table");
        expectInputSent(x().clickButton(5), "the wheel");
        waitForDrawn(*wizard);
    };
    for (int turn = 0; turn < 40 && !lastRow(); ++turn)
        turnTheWheel();
    ASSERT_TRUE(lastRow()) << describeRows(previewRows(*wizard));
    // On to the end of the table, where the row's reason shows whole.
    for (int turn = 0; turn < 3; ++turn)
        turnTheWheel();
    rows = previewRows(*wizard);
    ASSERT_TRUE(lastRow()) << describeRows(rows);
    screenshot("not-imported");
    const Row& notImported = rows.back();
    EXPECT_FALSE(notImported.box) << describeRows(rows);
    ASSERT_EQ(notImported.cells.size(), 2u) << describeRows(rows);
    EXPECT_THAT(notImported.cells[1],
                HasSubstr("Not imported: Schedule B's 14 rows of interest payers are taken"));
    const Row& before = rows[rows.size() - 2];
    EXPECT_EQ(before.cells, (std::vector<std::string>{"Harbor Bank (Savings 0114)", "10"}))
        << describeRows(rows);
    EXPECT_TRUE(before.box && before.box->checked()) << describeRows(rows);

    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport("fifteen"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(FourteenPayersRefundPageLines));
    expectAnswering();
}

// The pointer's picture as the X server shows it, read as a person sees
// it: whatever window it is over, whoever set it.
struct PointerPicture {
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const PointerPicture&) const = default;
};

class PointerWatch {
public:
    explicit PointerWatch(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
        int event = 0, error = 0;
        m_fixes = m_display != nullptr && XFixesQueryExtension(m_display, &event, &error);
    }
    ~PointerWatch() {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    PointerWatch(const PointerWatch&) = delete;
    PointerWatch& operator=(const PointerWatch&) = delete;

    bool available() const { return m_fixes; }
    PointerPicture now() {
        PointerPicture picture;
        if (!m_fixes)
            return picture;
        if (XFixesCursorImage* image = XFixesGetCursorImage(m_display)) {
            picture = {
                image->width, image->height, image->xhot, image->yhot,
                std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height)};
            XFree(image);
        }
        return picture;
    }
    // The pictures of cursors of the X cursor font, as the server shows
    // them over a small window of the watch's own at (x, y), the pointer
    // moved there by `moveTo`; nothing for a picture that did not show.
    std::vector<std::optional<PointerPicture>> fontCursors(const std::vector<unsigned>& shapes, int x, int y,
                                                           const std::function<void(int, int)>& moveTo) {
        std::vector<std::optional<PointerPicture>> pictures;
        if (!m_fixes)
            return pictures;
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        const ::Window window =
            XCreateWindow(m_display, DefaultRootWindow(m_display), x, y, 40, 40, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(m_display, window);
        XSync(m_display, False);
        PointerPicture last = now();
        bool inside = false;
        for (unsigned shape : shapes) {
            const Cursor cursor = XCreateFontCursor(m_display, shape);
            XDefineCursor(m_display, window, cursor);
            XSync(m_display, False);
            if (!inside) {
                moveTo(x + 20, y + 20);
                inside = true;
            }
            std::optional<PointerPicture> shown;
            testdriver::waitUntil(
                [&] {
                    const PointerPicture picture = now();
                    if (picture == last)
                        return false;
                    shown = picture;
                    return true;
                },
                10000);
            if (shown)
                last = *shown;
            pictures.push_back(shown);
            XFreeCursor(m_display, cursor);
        }
        XDestroyWindow(m_display, window);
        XSync(m_display, False);
        return pictures;
    }

private:
    Display* m_display;
    bool m_fixes = false;
};

// A bank of the Auto Entry partners: its sign-on page shows its terms
// behind a link; its forms are not ready yet (status 14600), and its
// message names the customer number by the placeholder it keeps for it.
const char PrairieBank[] = "Prairie Savings";
std::string prairiePartners() {
    return "<ICE_PARTNERS><ICE_PARTNER><ID>9</ID><NAME>" + std::string(PrairieBank) +
           "</NAME><WEBADDR>www.prairie.example</WEBADDR>"
           "<AGREEMENT><A HREF=\"http://www.prairie.example/terms\">The terms of Prairie Savings</A> "
           "apply when you sign on.</AGREEMENT><LOGO>http://127.0.0.1:" +
           std::to_string(onlinetest::closedPort()) +
           "/logo.bmp</LOGO><PROMPT_FIELDS><USERID>Customer number</USERID><PASSWORD>PIN</PASSWORD>"
           "</PROMPT_FIELDS><DOCTYPES><FORM_1099>YES</FORM_1099></DOCTYPES></ICE_PARTNER></ICE_PARTNERS>";
}
std::string prairieNotReady() {
    return "<ICE_RESPONSE>" + importtest::partnerStatus("SIGNONMSGSRSV1", 0) +
           importtest::partnerStatus("TAX1099TRNRS", 14600,
                                     "Your forms are on their way. Sign on with your <Userid> in February.") +
           "</ICE_RESPONSE>";
}

// Auto Entry of a bank's 1099s before they are ready. On the sign-on page
// the pointer over the link of the bank's terms is the hand, over their
// other words the arrow. Signed on, the error page is titled "1099 Forms
// Not Yet Available for 2006" and shows the bank's message, its <Userid>
// placeholder as " Userid:"; Cancel leaves the return as it was.
TEST_F(FinanceWizardSession, AutoEntryShowsTheHandOverALinkAndTheBanksPagesTexts) {
    onlinetest::ScriptedServer bank({answering(prairieNotReady())}, &onlinetest::certificates().good);
    onlinetest::ScriptedServer notices({noNotices()}, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(offerAutoEntry(prairiePartners(), bank.port(), notices.port()));
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    const auto wizard = openAutoEntry();
    ASSERT_TRUE(wizard);
    EXPECT_TRUE(waitForText(*wizard, "Welcome to Auto Entry")) << describe(*wizard).texts();
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, NextButton));
    const auto bankItem =
        waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == PrairieBank; }, *wizard);
    ASSERT_TRUE(bankItem) << describe(*wizard).texts();
    click(*bankItem);
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, NextButton));
    const auto terms = waitForText(*wizard, "The terms of Prairie Savings apply when you sign on.");
    ASSERT_TRUE(terms) << describe(*wizard).texts();
    waitForDrawn(*wizard);

    // The hand and the arrow as the X server draws them, over a window of
    // the journey's own in the screen's corner, away from the wizard.
    PointerWatch pointer(x().displayName());
    ASSERT_TRUE(pointer.available()) << "the X server has no XFIXES";
    const std::vector<std::optional<PointerPicture>> pictures =
        pointer.fontCursors({XC_hand2, XC_left_ptr}, 0, 0, [&](int px, int py) {
            expectInputSent(x().movePointer(px, py), "the pointer into the corner");
        });
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_TRUE(pictures[0] && pictures[1]) << "the cursor font's hand and arrow did not show";
    const PointerPicture hand = *pictures[0], arrow = *pictures[1];
    ASSERT_NE(hand, arrow);
    const struct {
        const char* over;
        int x;
        const PointerPicture& shows;
    } moves[] = {
        // The link is the terms' first words, the rest plain text.
        {"the link", terms->left + 25, hand},
        {"the words after it", terms->right - 8, arrow},
        {"the link again", terms->left + 40, hand},
    };
    for (const auto& move : moves) {
        expectInputSent(x().movePointer(move.x, terms->centreY()), move.over);
        EXPECT_TRUE(testdriver::waitUntil([&] { return pointer.now() == move.shows; }, WaitMs))
            << "over " << move.over << " the pointer is not the "
            << (&move.shows == &hand ? "hand" : "arrow");
        screenshot(std::string("pointer-over-") + (&move.shows == &hand ? "link" : "text"));
    }

    ASSERT_NO_FATAL_FAILURE(signOn(*wizard, "prairie", "PS-2201", "4455"));
    EXPECT_TRUE(waitForText(*wizard, "1099 Forms Not Yet Available for 2006")) << describe(*wizard).texts();
    // The message's placeholder starts a paragraph of its own: a blank, the
    // word and a colon, the message going on after it.
    for (const char* paragraph :
         {"Your forms are on their way. Sign on with your ", " Userid: in February.",
          "Click Another to import 1099 information from another partner.  Click Cancel to go back to the "
          "interview."})
        EXPECT_TRUE(waitForText(*wizard, paragraph)) << paragraph << "\n" << describe(*wizard).texts();
    waitForDrawn(*wizard);
    screenshot("not-yet-available");
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, CancelButton));
    EXPECT_TRUE(waitForWindowGone("Auto Entry"));
    EXPECT_EQ(bank.finish().size(), 1u);
    expectAnswering();
}

} // namespace
} // namespace journeys
