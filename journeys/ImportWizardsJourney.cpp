// What a person meets around an import: the file dialog that starts in
// their documents, the import report scrolled through, and Auto Entry of a
// bank's 1099s: its season not yet begun, the bank's forms not yet ready
// (with the bank's own words), the terms' link, the list of the forms
// with each form's details a click away, and a logo too large to take.

#include "import/tests/BitmapFiles.h"
#include "import/tests/PartnerAnswers.h"
#include "journeys/ImportSteps.h"

#include "TestPeers.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

// The Auto Entry wizard's Another (in Next's place on its error page), and
// its sign-on page's user id box.
constexpr int AnotherButton = 20, UserIdBox = 18;

class ImportWizardsSession : public ImportSteps {
protected:
    // A desktop's opener of web addresses that notes what it is given.
    std::filesystem::path recordOpenedAddresses() {
        const std::filesystem::path bin = installation().root() / "bin";
        std::filesystem::create_directories(bin);
        const std::filesystem::path opened = installation().root() / "opened.txt";
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$@\" >> '" << opened.string() << "'\n";
        chmod((bin / "xdg-open").c_str(), 0755);
        return opened;
    }
    std::string pathWith(const std::filesystem::path& folder) {
        const char* path = std::getenv("PATH");
        return folder.string() + ":" + (path ? path : "/usr/bin:/bin");
    }
};

// A bank's download of many accounts' interest: the report of what came in
// is longer than its window.
std::string manyAccountsTxf() {
    std::string txf = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n";
    for (int account = 1; account <= 30; ++account)
        txf += "TS\r\nN287\r\nC1\r\nL" + std::to_string(account) + "\r\n$10.00\r\nPHarbor Savings account " +
               std::to_string(account) + "\r\n^\r\n";
    return txf;
}

// The file dialog of a TXF import starts in the person's documents, not in
// the folder the program was started in; the import report, longer than
// its window, scrolls by its arrow, its page and the wheel below its
// heading, which stays as it was.
TEST_F(ImportWizardsSession, TheImportDialogStartsInTheDocumentsAndTheReportScrollsBelowItsHeading) {
    writeImport("many.txf", manyAccountsTxf());
    start();
    openTheReturnForWork();
    chooseImport(OtherTxfButton);
    const auto dialog = waitForWindow("Import Financial Data from");
    ASSERT_TRUE(dialog);
    waitForDrawn(*dialog);
    screenshot("file-dialog");
    const Screen offered = describe(*dialog);
    constexpr int LookIn = 1088;
    const Shown* folder = offered.control(LookIn);
    ASSERT_NE(folder, nullptr) << offered.texts();
    EXPECT_THAT(folder->text, ::testing::MatchesRegex("C:\\\\Users\\\\.*\\\\Documents")) << offered.texts();
    type("C:\\Imports\\many.txf");
    key("Return");
    ASSERT_TRUE(waitForWindowGone("Import Financial Data from"));

    const auto report = waitForWindow("Report");
    ASSERT_TRUE(report);
    waitForDrawn(*report);
    screenshot("report");
    const Screen shown = describe(*report);
    const Shown* pane = shown.find([](const Shown& s) { return s.kind == "window" && s.text == "Viewport"; });
    ASSERT_NE(pane, nullptr) << shown.texts();
    // The heading's band: from the window's top down to the rows.
    const auto heading = [&] { return pixelsIn(pane->left, report->y + 20, pane->right, pane->top); };
    const auto before = heading();
    const auto rows = [&] { return pixelsIn(pane->left, pane->top, pane->right - 20, pane->bottom); };
    const auto firstRows = rows();
    const struct {
        const char* step;
        std::function<void()> scroll;
    } scrolls[] = {
        {"report-arrow",
         [&] {
             for (int i = 0; i < 5; ++i)
                 click(pane->right - 8, pane->bottom - 8);
         }},
        {"report-page", [&] { click(pane->right - 8, pane->bottom - 60); }},
        {"report-wheel",
         [&] {
             x().movePointer(pane->centreX(), pane->centreY());
             x().clickButton(5);
         }},
    };
    for (const auto& scroll : scrolls) {
        scroll.scroll();
        waitUntilTaken();
        waitForDrawn(*report);
        screenshot(scroll.step);
        EXPECT_NE(rows(), firstRows) << scroll.step << ": the rows did not scroll";
        EXPECT_EQ(heading(), before) << scroll.step << ": the heading's band changed";
    }
    clickControl(*report, ReportClose);
    ASSERT_TRUE(waitForWindowGone("Report"));
    expectAnswering();
}

// The bank of the Auto Entry journeys: its partner entry (its logo at a
// server of the journey's, its terms behind a link) and its answers.
const char Bank[] = "Lakeside Bank";
std::string bankPartners(std::uint16_t logoPort) {
    return "<ICE_PARTNERS><ICE_PARTNER><ID>7</ID><NAME>" + std::string(Bank) +
           "</NAME><WEBADDR>www.lakeside.example</WEBADDR>"
           "<AGREEMENT><A HREF=\"http://www.lakeside.example/terms\">Read the terms of Lakeside Bank</A> "
           "before "
           "you sign on.</AGREEMENT><LOGO>http://127.0.0.1:" +
           std::to_string(logoPort) +
           "/logo.bmp</LOGO><PROMPT_FIELDS><USERID>Customer number</USERID><PASSWORD>PIN</PASSWORD>"
           "</PROMPT_FIELDS><DOCTYPES><FORM_1099>YES</FORM_1099></DOCTYPES></ICE_PARTNER></ICE_PARTNERS>";
}
// The bank's forms are not ready yet (status 14600); its message names the
// customer number by the placeholder it keeps for it.
std::string formsNotReady() {
    return "<ICE_RESPONSE>" + importtest::partnerStatus("SIGNONMSGSRSV1", 0) +
           importtest::partnerStatus(
               "TAX1099TRNRS", 14600,
               "Your 2006 forms are being prepared. Sign on again with your <Userid> after February 15.") +
           "</ICE_RESPONSE>";
}
// Two 1099-INTs: a savings account's and a trust account's.
std::string bankForms() {
    return "<ICE_RESPONSE>" + importtest::partnerStatus("SIGNONMSGSRSV1", 0) +
           importtest::partnerStatus("TAX1099TRNRS", 0) +
           "<TAX1099INT_V100><PAYERADDR><PAYERNAME1>Lakeside Bank</PAYERNAME1></PAYERADDR>"
           "<RECID>123456789</RECID><RECACCT>1001</RECACCT><INTINCOME>120.00</INTINCOME></TAX1099INT_V100>"
           "<TAX1099INT_V100><PAYERADDR><PAYERNAME1>Lakeside Trust</PAYERNAME1></PAYERADDR>"
           "<RECID>123456789</RECID><RECACCT>2002</RECACCT><INTINCOME>80.00</INTINCOME><FEDTAXWH>0.00</"
           "FEDTAXWH>"
           "</TAX1099INT_V100></ICE_RESPONSE>";
}
// A logo of 2,000 by 400 pixels: 2.4 MB, more than a logo may be.
std::string hugeLogo() {
    const std::string bytes = importtest::bitmapFile(2000, 400);
    return "HTTP/1.0 200 OK\r\nContent-Type: image/bmp\r\nContent-Length: " + std::to_string(bytes.size()) +
           "\r\n\r\n" + bytes;
}

// The sample return with the bank's two 1099-INTs, worked by hand from the
// 2006 Form 1040 and its tax table:
//   line 8a taxable interest  120 + 80 =                  200
//   line 37 adjusted gross income  60,450 + 200 =      60,650
//   line 43 taxable income  60,650 - 5,150 - 3,300 =   52,200
//   line 44 tax (table row 52,200-52,250:
//           4,220 + 25% of 52,225 - 30,650 = 9,613.75)  9,614
//   line 74a refund  10,000 - 9,614 =                     386
const char* const BankFormsRefundPageLines[] = {
    "Adjusted gross income (line 37) 60650", "Taxable income (line 43) 52200", "Tax (line 44) 9614",
    "Total payments (line 72) 10000",        "Refund (line 74a) 386",
};

// Before its season the wizard opens on "Not Yet Available": only Cancel
// leads anywhere (Back is off, there is no Next).
TEST_F(ImportWizardsSession, AutoEntryBeforeItsSeasonSaysItIsNotYetAvailable) {
    onlinetest::ScriptedServer notices({noNotices()}, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(
        offerAutoEntry(bankPartners(onlinetest::closedPort()), onlinetest::closedPort(), notices.port()));
    std::ofstream(installation().userData() / "Mavlet.cfg", std::ios::app) << "I ui_prop_ae_avail=0\n";
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    const auto wizard = openAutoEntry();
    ASSERT_TRUE(wizard);
    screenshot("not-yet-available");
    const Screen shown = describe(*wizard);
    const Shown* back = shown.find([](const Shown& s) { return isControl(s, BackButton, "button"); });
    ASSERT_NE(back, nullptr) << shown.texts();
    EXPECT_TRUE(back->visible() && !back->enabled()) << shown.texts();
    const Shown* next = shown.find([](const Shown& s) { return isControl(s, NextButton, "button"); });
    EXPECT_TRUE(next == nullptr || !next->visible()) << shown.texts();
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, CancelButton));
    EXPECT_TRUE(waitForWindowGone("Auto Entry"));
    expectAnswering();
}

// A bank's 1099s through Auto Entry: its logo, too large, is not taken; the
// link of its terms opens them; its first answer (forms not yet ready) shows
// as an error titled "1099 Forms Not Yet Available for 2006" with the bank's
// message, whose placeholder <Userid> shows as a word and a colon, and
// Another in Next's place; the second answer lists both forms, a click on a
// line shows that form; Import brings both into the return.
TEST_F(ImportWizardsSession, ABanks1099sComeInAfterTheirErrorPageAndEachLineShowsItsForm) {
    onlinetest::Exchange logo{hugeLogo()};
    logo.waitForClientMilliseconds = 150000;
    onlinetest::ScriptedServer logos({logo, logo});
    onlinetest::ScriptedServer bank({answering(formsNotReady()), answering(bankForms())},
                                    &onlinetest::certificates().good);
    onlinetest::ScriptedServer notices({noNotices()}, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(offerAutoEntry(bankPartners(logos.port()), bank.port(), notices.port()));
    const std::filesystem::path opened = recordOpenedAddresses();
    start({}, {{"PATH", pathWith(installation().root() / "bin")}});
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    const auto wizard = openAutoEntry();
    ASSERT_TRUE(wizard);
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, NextButton));

    // Step 1: the bank; Step 2: its sign-on, no logo, the terms' link.
    const auto chooseTheBank = [&] {
        const auto bankItem =
            waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == Bank; }, *wizard);
        ASSERT_TRUE(bankItem) << describe(*wizard).texts();
        click(*bankItem);
        ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, NextButton));
        ASSERT_TRUE(shownControl(*wizard, UserIdBox, "edit")) << describe(*wizard).texts();
    };
    ASSERT_NO_FATAL_FAILURE(chooseTheBank());
    EXPECT_FALSE(std::filesystem::exists(work() / "AtrLogo7.bmp")) << "the logo of 2.4 MB was taken";
    const Screen signOnPage = describe(*wizard);
    const Shown* terms = nullptr;
    for (const Shown& s : signOnPage.all())
        if (s.kind == "window" && s.text == "Viewport" && s.visible() && s.height() > 0 && s.height() < 200)
            terms = &s;
    ASSERT_NE(terms, nullptr) << signOnPage.texts();
    // The link is the terms' first words.
    click(terms->left + 30, terms->top + 8);
    EXPECT_TRUE(testdriver::waitUntil(
        [&] {
            return onlinetest::readWholeFile(opened.string()).find("http://www.lakeside.example/terms") !=
                   std::string::npos;
        },
        WaitMs))
        << "opened: " << onlinetest::readWholeFile(opened.string());
    ASSERT_NO_FATAL_FAILURE(signOn(*wizard, "first", "LB-7741", "1357"));

    // The error page: the bank's forms are not ready. Its title and the
    // bank's words are drawn (the screenshot shows them); Another stands in
    // Next's place and Back is off.
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) { return isControl(s, AnotherButton, "button") && s.visible(); }, *wizard, WaitMs))
        << describe(*wizard).texts();
    waitForDrawn(*wizard);
    screenshot("forms-not-yet-available");
    const Screen errorPage = describe(*wizard);
    const Shown* next = errorPage.find([](const Shown& s) { return isControl(s, NextButton, "button"); });
    EXPECT_TRUE(next == nullptr || !next->visible()) << errorPage.texts();
    const Shown* back = errorPage.find([](const Shown& s) { return isControl(s, BackButton, "button"); });
    EXPECT_TRUE(back == nullptr || !back->enabled()) << errorPage.texts();

    // Another: the bank again, signed on again; its forms now.
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, AnotherButton));
    ASSERT_NO_FATAL_FAILURE(chooseTheBank());
    ASSERT_NO_FATAL_FAILURE(signOn(*wizard, "again", "LB-7741", "1357"));
    const auto first = waitForShown(
        [](const Shown& s) {
            return s.kind == "listitem" && s.text.find("Lakeside Bank") != std::string::npos;
        },
        *wizard, WaitMs);
    ASSERT_TRUE(first) << describe(*wizard).texts();
    const auto second = waitForShown(
        [](const Shown& s) {
            return s.kind == "listitem" && s.text.find("Lakeside Trust") != std::string::npos;
        },
        *wizard);
    ASSERT_TRUE(second) << describe(*wizard).texts();
    // The details below the list, one form at a time.
    const Screen summary = describe(*wizard);
    const Shown* details = nullptr;
    for (const Shown& s : summary.all())
        if (s.kind == "window" && s.text == "Viewport" && s.visible() && s.height() > 0 && s.height() < 200)
            details = &s;
    ASSERT_NE(details, nullptr) << summary.texts();
    const auto detailPicture = [&] {
        waitForDrawn(*wizard);
        return pixelsIn(details->left, details->top, details->right, details->bottom);
    };
    const auto firstForm = detailPicture();
    screenshot("step-3-first");
    click(*second);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "listitem" && s.text.find("Lakeside Trust") != std::string::npos && s.selected();
        },
        *wizard));
    const auto secondForm = detailPicture();
    screenshot("step-3-second");
    EXPECT_NE(secondForm, firstForm) << "the second line did not show its form";
    click(*first);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "listitem" && s.text.find("Lakeside Bank") != std::string::npos && s.selected();
        },
        *wizard));
    EXPECT_EQ(detailPicture(), firstForm) << "the first line did not show its form again";

    // Import; Step 4 (no other bank), Finished, Finish.
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, ImportButton));
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, NextButton));
    ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, CloseButton));
    EXPECT_TRUE(waitForWindowGone("Auto Entry"));
    const std::vector<std::string> fetched = logos.finish();
    EXPECT_EQ(fetched.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(work() / "AtrLogo7.bmp"));
    EXPECT_EQ(bank.finish().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(BankFormsRefundPageLines));
    expectAnswering();
}

} // namespace
} // namespace journeys
