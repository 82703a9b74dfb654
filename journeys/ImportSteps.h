#pragma once

// The steps of importing financial data that journeys share, as a person
// takes them: the files of the Imports folder on drive C:, the File menu's
// import format dialog and the file dialogs, the finance program's and the
// Quicken wizards with their preview, Auto Entry from an interview page,
// the import report that comes up after an import, and the interview's
// pages that show what came in.

#include "journeys/Journey.h"

#include "TestPeers.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace journeys {

// A household's Quicken export of the year: a second job's wages, a bank's
// interest and a fund's dividends, each under its tax-related category (the
// withholding is on the W-2, not in the register); groceries are not
// tax-related.
inline constexpr char HouseholdQif[] =
    "!Type:Cat\r\n"
    "NSalary\r\nDSecond job\r\nT\r\nI\r\nR460\r\n^\r\n"
    "NInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
    "NDiv Income\r\nDDividends\r\nT\r\nI\r\nR286\r\n^\r\n"
    "NGroceries\r\nE\r\n^\r\n"
    "!Type:Bank\r\n"
    "D03/31/2006\r\nT1,500.00\r\nPCorner Bakery\r\nLSalary\r\n^\r\n"
    "D06/30/2006\r\nT300.00\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
    "D12/29/2006\r\nT21.00\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
    "D09/15/2006\r\nT456.00\r\nPIndex Fund\r\nLDiv Income\r\n^\r\n"
    "D04/02/2006\r\nT-84.00\r\nPMarket\r\nLGroceries\r\n^\r\n";

// A bank's statement file as the bank writes it (OFX 1, end tags left
// out): its sign-on names the bank, each savings account is a statement of
// its own, with its number and the 2006 interest paid into it, each payment
// a transaction of the bank's own text ("INTEREST PAID").
struct StatementAccount {
    const char* number;
    std::vector<const char*> interest;
};
inline std::string statementsOf(const char* bank, std::initializer_list<StatementAccount> accounts) {
    std::string ofx =
        std::string("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><SIGNONMSGSRSV1><SONRS>"
                    "<STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20070112<LANGUAGE>ENG<FI><ORG>") +
        bank + "<FID>5101</FI></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1>";
    int id = 0;
    for (const StatementAccount& account : accounts) {
        ofx += std::string("<STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>071400<ACCTID>") +
               account.number + "<ACCTTYPE>SAVINGS</BANKACCTFROM><BANKTRANLIST>";
        int month = 6;
        for (const char* amount : account.interest) {
            char posted[16];
            std::snprintf(posted, sizeof posted, "2006%02d28", month);
            ofx += std::string("<STMTTRN><TRNTYPE>INT<DTPOSTED>") + posted + "<TRNAMT>" + amount + "<FITID>" +
                   std::to_string(++id) + "<NAME>INTEREST PAID</STMTTRN>";
            month += 6;
        }
        ofx += "</BANKTRANLIST></STMTRS></STMTTRNRS>";
    }
    return ofx + "</BANKMSGSRSV1></OFX>\r\n";
}

class ImportSteps : public Journey {
protected:
    // The programs and versions of the import format dialog.
    static constexpr int MoneyButton = 1137, QuickenButton = 1139, OtherTxfButton = 1141,
                         GleanaryButton = 1143, Version2006Button = 1146;
    // The import wizards' buttons (bitmaps, no caption), and the Quicken
    // file page's Browse.
    static constexpr int BackButton = 14, NextButton = 15, ImportButton = 16, CloseButton = 1,
                         CancelButton = 2, BrowseButton = 20;
    static constexpr int ReportClose = 6024, FederalTab = 5502, IncomeStep = 5545, DeductionsStep = 5547,
                         FinishStep = 5551;

    // ------------------------------------------------------------ files

    std::filesystem::path imports() { return installation().driveC() / "Imports"; }
    // A file of the Imports folder, or of a folder in it ("Checking/download.txf").
    void writeImport(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((imports() / name).parent_path());
        std::ofstream(imports() / name, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // A build puts the Quicken converter beside the program.
    void installQuickenConverter(const std::filesystem::path& converter = qw2mvLibrary()) {
        std::filesystem::copy_file(converter, installation().programFolder() / "QW2MV.so",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A build puts the finance program's tax-partner library beside the
    // program: it marks a sample installation, whose first start registers
    // the finance program and the donation program with their samples.
    void installFinancePartner() {
        std::filesystem::copy_file(moneyPartnerLibrary(),
                                   installation().programFolder() / "MoneyTaxPartner.so",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // File > Save: the return is written.
    void save() {
        const std::filesystem::path file = installation().sampleReturn();
        const auto before = std::filesystem::last_write_time(file);
        menu({"File", "Save"});
        ASSERT_TRUE(
            testdriver::waitUntil([&] { return std::filesystem::last_write_time(file) != before; }, 20000))
            << "File > Save did not write the return";
    }

    // ------------------------------------------------------------ dialogs

    // File > Import Financial Information..., a program (and a version).
    void chooseImport(int program, int version = 0) {
        menu({"File", "Import Financial Information..."});
        const auto format = waitForWindow("Import Financial Information");
        ASSERT_TRUE(format);
        clickControl(*format, program);
        if (version != 0)
            clickControl(*format, version);
        clickButton(*format, "OK");
    }
    // Types a file's name into the file dialog of that title.
    void chooseFile(const std::string& dialogTitle, const std::string& windowsPath) {
        ASSERT_TRUE(waitForWindow(dialogTitle));
        type(windowsPath);
        key("Return");
        EXPECT_TRUE(waitForWindowGone(dialogTitle));
    }
    // The report of what was imported comes up in front; it is closed
    // (looked at first, unless `look` is false).
    void closeImportReport(const std::string& step = "import", bool look = true) {
        const auto report = waitForWindow("Report");
        ASSERT_TRUE(report);
        if (look) {
            waitForDrawn(*report);
            screenshot(step + "-report");
        }
        clickControl(*report, ReportClose);
        ASSERT_TRUE(waitForWindowGone("Report"));
    }
    // File > Import Financial Information..., "Other TXF", the file of the
    // Imports folder (or of a folder in it: "Checking\\download.txf"); the
    // import report that comes up is closed.
    void importTxf(const std::string& name, bool lookAtTheReport = true) {
        chooseImport(OtherTxfButton);
        ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\" + name));
        ASSERT_NO_FATAL_FAILURE(closeImportReport("import", lookAtTheReport));
    }

    // A message of the program holding `part`, answered with its button of
    // that caption: the message's text (empty, a failure, when none came).
    std::string answerMessage(const std::string& part, const std::string& button, const std::string& step) {
        const auto text = waitForMessage(part);
        EXPECT_TRUE(text) << "no message saying: " << part << "\n" << describe().texts();
        if (!text)
            return "";
        for (const XWindowInfo& window : x().windows()) {
            if (!window.viewable || window.overrideRedirect)
                continue;
            if (describe(window).find([&](const Shown& s) {
                    return s.isClass("Static") && s.text.find(part) != std::string::npos;
                }) == nullptr)
                continue;
            screenshot(step);
            clickButton(window, button);
            EXPECT_TRUE(waitForMessageGone(part));
            break;
        }
        return *text;
    }

    // ------------------------------------------------------------ wizards

    // A button (or any control) of a wizard, shown.
    std::optional<Shown> waitForButton(const XWindowInfo& wizard, int id) {
        const std::string shownId = std::to_string(id);
        return waitForShown(
            [&](const Shown& s) { return s.kind == "window" && s.id == shownId && s.visible(); }, wizard);
    }
    // File > Import Financial Information..., a program whose import has a
    // wizard: the wizard of that title, taken past its welcome page.
    std::optional<XWindowInfo> openWizard(int program, const std::string& title) {
        chooseImport(program);
        const auto wizard = waitForWindow(title);
        EXPECT_TRUE(wizard);
        if (!wizard)
            return wizard;
        waitForDrawn(*wizard);
        screenshot("welcome");
        clickControl(*wizard, NextButton);
        return wizard;
    }
    // A fresh installation as a build makes it (the finance program's
    // partner library beside the program), the program on the sample
    // return, and a program's import wizard opened past its welcome page.
    // What a person does before the import is given as `beforeImport`.
    std::optional<XWindowInfo> startFreshAndOpenWizard(int program, const std::string& title,
                                                       const std::function<void()>& beforeImport = {}) {
        installFinancePartner();
        start();
        openTheReturnForWork();
        if (beforeImport)
            beforeImport();
        return openWizard(program, title);
    }
    // At a wizard's preview, once its Import button shows: the preview as
    // drawn (the wizard draws its rows itself: the screenshot shows them).
    void waitForThePreview(const XWindowInfo& wizard) {
        ASSERT_TRUE(waitForButton(wizard, ImportButton)) << describe(wizard).texts();
        waitForDrawn(wizard);
        screenshot("preview");
    }
    // Import at a wizard's preview, then Close on its last page; the
    // wizard goes.
    void importAndClose(const XWindowInfo& wizard) {
        clickControl(wizard, ImportButton);
        ASSERT_TRUE(waitForButton(wizard, CloseButton)) << describe(wizard).texts();
        screenshot("done");
        clickControl(wizard, CloseButton);
        EXPECT_TRUE(waitForWindowGone(wizard.name));
    }
    // In the finance program's wizard past its welcome page: the sample
    // statements the installation lists (never chosen for the person)
    // chosen, both their accounts chosen, the preview imported and the
    // wizard closed.
    void importTheSampleStatements(const XWindowInfo& wizard) {
        const auto sample = waitForShown(
            [](const Shown& s) { return s.kind == "listitem" && s.text == "Statements2006.ofx"; }, wizard);
        ASSERT_TRUE(sample) << describe(wizard).texts();
        click(*sample);
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) {
                return s.kind == "listitem" && s.text == "Statements2006.ofx" && s.selected();
            },
            wizard))
            << describe(wizard).texts();
        screenshot("pick-a-file");
        clickControl(wizard, NextButton);
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "listitem" && s.text == "CHECKING 000123"; }, wizard))
            << describe(wizard).texts();
        screenshot("accounts");
        clickControl(wizard, NextButton);
        ASSERT_NO_FATAL_FAILURE(waitForThePreview(wizard));
        ASSERT_NO_FATAL_FAILURE(importAndClose(wizard));
    }
    // File > Import Financial Information..., the finance program: its
    // wizard past its welcome page, a statement file of the Imports folder
    // chosen with Browse, its accounts listed (by type and number), the
    // preview imported and the wizard closed; the report is closed.
    void importStatementFile(const std::string& name, const std::vector<std::string>& accounts) {
        const auto wizard = openWizard(MoneyButton, "Money 2007 Import");
        ASSERT_TRUE(wizard);
        ASSERT_TRUE(waitForButton(*wizard, BrowseButton)) << describe(*wizard).texts();
        clickControl(*wizard, BrowseButton);
        ASSERT_NO_FATAL_FAILURE(chooseFile("Import Money 2007 data from", "C:\\Imports\\" + name));
        EXPECT_TRUE(waitForShown(
            [&](const Shown& s) { return s.kind == "listitem" && s.text == name && s.selected(); }, *wizard))
            << describe(*wizard).texts();
        screenshot("pick-a-file");
        clickControl(*wizard, NextButton);
        for (const std::string& account : accounts)
            EXPECT_TRUE(waitForShown(
                [&](const Shown& s) { return s.kind == "listitem" && s.text == account; }, *wizard))
                << describe(*wizard).texts();
        screenshot("accounts");
        clickControl(*wizard, NextButton);
        ASSERT_NO_FATAL_FAILURE(waitForThePreview(*wizard));
        ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
        ASSERT_NO_FATAL_FAILURE(closeImportReport("statement"));
    }
    // File > Import Financial Information..., the finance program: its
    // sample statements imported through its wizard; the report is closed.
    void importTheStatements() {
        const auto wizard = openWizard(MoneyButton, "Money 2007 Import");
        ASSERT_TRUE(wizard);
        ASSERT_NO_FATAL_FAILURE(importTheSampleStatements(*wizard));
        ASSERT_NO_FATAL_FAILURE(closeImportReport("statements"));
    }
    // File > Import Financial Information..., Quicken 2006: the wizard past
    // its welcome page, the file of the Imports folder chosen with Browse
    // and listed, Next to the preview.
    std::optional<XWindowInfo> openTheQuickenPreview(const std::string& name) {
        chooseImport(QuickenButton, Version2006Button);
        const auto wizard = waitForWindow("Quicken 2006 Import");
        EXPECT_TRUE(wizard);
        if (!wizard)
            return wizard;
        screenshot("welcome");
        clickControl(*wizard, NextButton);
        // Browse offers Quicken's files and every file; the chosen file is listed.
        EXPECT_TRUE(waitForButton(*wizard, BrowseButton)) << describe(*wizard).texts();
        clickControl(*wizard, BrowseButton);
        chooseFile("Import Quicken 2006 data from", "C:\\Imports\\" + name);
        if (HasFatalFailure())
            return std::nullopt;
        EXPECT_TRUE(waitForShown(
            [&](const Shown& s) { return s.kind == "listitem" && s.text == name && s.selected(); }, *wizard))
            << describe(*wizard).texts();
        screenshot("pick-a-file");
        clickControl(*wizard, NextButton);
        return wizard;
    }
    // File > Import Financial Information..., Quicken 2006, the file of the
    // Imports folder through the wizard; the import report is closed.
    void importQif(const std::string& name) {
        const auto wizard = openTheQuickenPreview(name);
        ASSERT_TRUE(wizard);
        ASSERT_NO_FATAL_FAILURE(waitForThePreview(*wizard));
        ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
        ASSERT_NO_FATAL_FAILURE(closeImportReport());
    }

    // The check boxes of the import preview's table, from the top, as the
    // screen shows them: the table is drawn by the wizard itself, so a box
    // is found in its picture, a dark square in the table's last column.
    struct CheckBox {
        int x = 0, y = 0;
    };
    std::vector<CheckBox> previewCheckBoxes(const XWindowInfo& wizard) {
        const Screen shown = describe(wizard);
        // The table's viewport is the smaller of the wizard's two.
        const Shown* table = nullptr;
        for (const Shown& s : shown.all())
            if (s.kind == "window" && s.text == "Viewport" && s.height() > 0 && s.visible() &&
                (table == nullptr || s.height() < table->height()))
                table = &s;
        std::vector<CheckBox> boxes;
        if (table == nullptr)
            return boxes;
        // The "Import?" column, short of the scroll bar: a box's top edge is
        // a dark run (its bottom edge is drawn light); its middle is 6 rows
        // below.
        const int left = table->right - 70, right = table->right - 20, top = table->top + 1;
        const std::vector<std::vector<std::uint32_t>> picture = pixelsIn(left, top, right, table->bottom - 6);
        int lastEdge = -100;
        for (int y = top; y < top + static_cast<int>(picture.size()); ++y) {
            const std::vector<std::uint32_t>& row = picture[static_cast<std::size_t>(y - top)];
            int run = 0, best = 0, end = 0;
            for (std::size_t i = 0; i < row.size(); ++i) {
                run = isDark(row[i]) ? run + 1 : 0;
                if (run > best) {
                    best = run;
                    end = static_cast<int>(i);
                }
            }
            if (best >= 8 && y > lastEdge + 1)
                boxes.push_back({left + end - best / 2, y + 6});
            if (best >= 8)
                lastEdge = y;
        }
        return boxes;
    }
    static bool isDark(std::uint32_t colour) {
        return ((colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF)) / 3 < 110;
    }
    // Whether the box shows its cross: its middle is dark.
    bool boxChecked(const CheckBox& box) {
        for (std::uint32_t c : pixelsAlong(box.y, box.x - 1, box.x + 2))
            if (isDark(c))
                return true;
        return false;
    }
    // Clicks a box and waits until it shows the state asked for.
    void setBox(const CheckBox& box, bool checked) {
        click(box.x, box.y);
        EXPECT_TRUE(testdriver::waitUntil([&] { return boxChecked(box) == checked; }, 5000))
            << "the box at " << box.x << "," << box.y << " is not " << (checked ? "checked" : "clear");
    }

    // ------------------------------------------------------------ Auto Entry

    // The partner list as the program keeps it, the partner's server and
    // the notices server (online, the program asks for its notices as it
    // starts) on the loopback address, and a connection that needs no
    // probe of the maker's web site.
    void offerAutoEntry(const std::string& partners, std::uint16_t partnerPort, std::uint16_t noticesPort) {
        ASSERT_NO_FATAL_FAILURE(useService("ui_url_partner_connect",
                                           "https://127.0.0.1:" + std::to_string(partnerPort) + "/connect"));
        ASSERT_NO_FATAL_FAILURE(useService("ui_url_efile_notifications",
                                           "https://127.0.0.1:" + std::to_string(noticesPort) + "/notify"));
        std::filesystem::create_directories(work());
        std::ofstream(work() / "ICEPartners.xml", std::ios::binary) << partners;
        std::ofstream(installation().root() / "config" / "mavlet" / "platform.ini", std::ios::app)
            << "[Network]\nConnected=1\nFlags=1\n";
    }
    std::filesystem::path work() { return installation().userData() / "Work"; }
    // A server's answer that waits for the program as long as a busy
    // machine may keep it.
    static onlinetest::Exchange answering(const std::string& body) {
        onlinetest::Exchange exchange{onlinetest::httpReply(body)};
        exchange.waitForClientMilliseconds = 150000;
        return exchange;
    }
    // The notices server's answer: there are none.
    static onlinetest::Exchange noNotices() { return answering("MAVLET-NOTICES 1\nEND\n"); }
    // The page's Auto Entry button: the wizard of that title, drawn.
    std::optional<XWindowInfo> openAutoEntry(const std::string& title = "Auto Entry") {
        const auto button = waitForShown(
            [](const Shown& s) { return s.kind == "element" && s.text == "Auto Entry" && s.enabled(); });
        EXPECT_TRUE(button) << describe().texts();
        if (!button)
            return std::nullopt;
        click(*button);
        const auto wizard = waitForWindow(title);
        EXPECT_TRUE(wizard) << title;
        if (wizard)
            waitForDrawn(*wizard);
        return wizard;
    }
    // One of the wizard's own buttons, or a page's control, by id and class
    // (a page's boxes may carry the ids of the wizard's buttons).
    static bool isControl(const Shown& s, int id, const char* klass) {
        return s.kind == "window" && s.id == std::to_string(id) && s.isClass(klass);
    }
    std::optional<Shown> shownControl(const XWindowInfo& wizard, int id, const char* klass) {
        return waitForShown([&](const Shown& s) { return isControl(s, id, klass) && s.visible(); }, wizard);
    }
    void pressButton(const XWindowInfo& wizard, int id) {
        const auto button = waitForShown(
            [&](const Shown& s) { return isControl(s, id, "button") && s.visible() && s.enabled(); }, wizard);
        ASSERT_TRUE(button) << "no button " << id << ":\n" << describe(wizard).texts();
        click(*button);
    }
    // The sign-on page: the person's user id, then the password; Sign On.
    void signOn(const XWindowInfo& wizard, const std::string& step, const std::string& userId,
                const std::string& password) {
        constexpr int UserIdBox = 18, PasswordBox = 19, SignOnButton = 19;
        for (const auto& [id, text] : {std::pair{UserIdBox, userId}, std::pair{PasswordBox, password}}) {
            const auto box = shownControl(wizard, id, "edit");
            ASSERT_TRUE(box) << describe(wizard).texts();
            click(*box);
            type(text);
        }
        waitForDrawn(wizard);
        screenshot(step + "-sign-on");
        ASSERT_NO_FATAL_FAILURE(pressButton(wizard, SignOnButton));
    }

    // ------------------------------------------------------------ pages

    // The refund page of the Federal tab's Finish step, with these lines.
    void expectRefundPageShows(std::span<const char* const> lines) {
        goToStep(FederalTab, FinishStep);
        ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
        const std::string content = pageContent();
        for (const char* line : lines)
            EXPECT_THAT(content, ::testing::HasSubstr(line)) << content;
        screenshot("refund");
    }
    // The Income step's pages, Next after Next, up to the one of that heading.
    void goToIncomePage(const std::string& heading) {
        if (pageHeading() != "Wages and Salaries") {
            ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
        }
        for (int page = 0; page < 8 && pageHeading() != heading; ++page)
            ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
        ASSERT_EQ(pageHeading(), heading);
    }
    // The texts of the page's first text fields, in the page's order (a
    // field that holds an imported entry is not known by its name).
    std::vector<std::string> fieldTexts(std::size_t count) {
        std::vector<std::string> texts;
        const Screen main = describe();
        for (const Shown& s : main.all())
            if (s.kind == "element" && s.klass.starts_with("input:text") && texts.size() < count)
                texts.push_back(s.text);
        return texts;
    }
    // The W-2s the Wages and Salaries page lists, in order: the page's text
    // from its list to its buttons.
    std::string listedW2s() {
        const std::string content = pageContent();
        const std::size_t list = content.find("click Next.");
        const std::size_t end = content.find("Total wages");
        if (list == std::string::npos || end == std::string::npos || end < list)
            return content;
        std::string names = content.substr(list + 11, end - list - 11);
        while (!names.empty() && names.front() == ' ')
            names.erase(0, 1);
        while (!names.empty() && names.back() == ' ')
            names.pop_back();
        return names;
    }
};

} // namespace journeys
