// Auto Entry in the running program against a partner server the test
// starts on the loopback address over HTTPS: sign on (a wrong password gets
// the partner's message), choose the records, see them, import them; a
// partner that is down, answers with an error or an unreadable answer, or
// shows a certificate that does not verify changes nothing in the return;
// the user's password is never left on disk.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "RunningProgramSupport.h"
#include "TestPeers.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/UserEvents.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "import/autoentry/ATRImportPages.h"
#include "import/autoentry/ATRImportWizard.h"
#include "import/autoentry/ATRSummaryPages.h"
#include "import/tests/BitmapFiles.h"
#include "import/tests/PartnerAnswers.h"
#include "import/wizards/WizardViewport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/inet/WinInet.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/MaskedEditBox.h"
#include "toolkit/controls/win/WinDialogBoxPeer.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"

namespace {

using importtest::partnerStatus;

using namespace testdriver;

constexpr int Next = 15;
constexpr int SignOn = 19;
constexpr int Accept = 16;
constexpr int Finish = 18;
constexpr int Close = 1;
constexpr int Cancel = 2;
constexpr int Another = 20;
constexpr int InterviewBrowserId = 6097;

const char* const Partners =
    "<ICE_PARTNERS>"
    "<ICE_PARTNER><ID>7</ID><NAME>First Bank &amp; Trust</NAME><WEBADDR>www.firstbank.example</WEBADDR>"
    "<AGREEMENT>&lt;p&gt;You agree that First Bank sends your 1099 forms.&lt;/p&gt;</AGREEMENT>"
    "<LOGO>LOGOURL</LOGO><PROMPT_FIELDS><USERID>Customer "
    "number</USERID><PASSWORD>PIN</PASSWORD></PROMPT_FIELDS>"
    "<DOCTYPES><FORM_1099>YES</FORM_1099><FORM_W2>NO</FORM_W2></DOCTYPES></ICE_PARTNER>"
    "<ICE_PARTNER><ID>1</ID><NAME>Payrollco</NAME><WEBADDR>www.payrollco.example</WEBADDR>"
    "<AGREEMENT>Payrollco sends your W-2.</AGREEMENT><LOGO>LOGOURL</LOGO>"
    "<PROMPT_FIELDS><USERID>Employee id</USERID><PASSWORD>Password</PASSWORD></PROMPT_FIELDS>"
    "<DOCTYPES><FORM_W2>YES</FORM_W2></DOCTYPES></ICE_PARTNER>"
    "<ICE_PARTNER><ID>9</ID><NAME>Home Loans</NAME><WEBADDR>www.homeloans.example</WEBADDR>"
    "<AGREEMENT>Home Loans sends your 1098.</AGREEMENT><LOGO>LOGOURL</LOGO>"
    "<PROMPT_FIELDS><USERID>Loan number</USERID><PASSWORD>PIN</PASSWORD></PROMPT_FIELDS>"
    "<DOCTYPES><FORM_1098>YES</FORM_1098></DOCTYPES></ICE_PARTNER>"
    "</ICE_PARTNERS>";

const std::string Records1099 =
    "<TAX1099R_V100><PAYERADDR><PAYERNAME1>Pension Co</PAYERNAME1></PAYERADDR><GROSSDIST>4000.00</GROSSDIST>"
    "<TAXAMT>3500.00</TAXAMT><DISTCODE>7</DISTCODE></TAX1099R_V100>"
    "<TAX1099INT_V100><PAYERADDR><PAYERNAME1>FIRST BANK</PAYERNAME1></PAYERADDR><RECID>123456789</RECID>"
    "<RECACCT>42</RECACCT><INTINCOME>100.25</INTINCOME></TAX1099INT_V100>"
    "<TAX1099DIV_V100><PAYERADDR><PAYERNAME1>Acme Fund</PAYERNAME1></PAYERADDR><ORDDIV>300.00</ORDDIV>"
    "<QUALIFIEDDIV>200.00</QUALIFIEDDIV></TAX1099DIV_V100>"
    "<TAX1099OID_V100><PAYERADDR><PAYERNAME1>Bond Co</PAYERNAME1></PAYERADDR><OTHERPERINT>20.00</OTHERPERINT>"
    "</TAX1099OID_V100>"
    "<TAX1099MISC_V100><PAYERADDR><PAYERNAME1>Prize "
    "Co</PAYERNAME1></PAYERADDR><OTHERINCOME>750.00</OTHERINCOME>"
    "</TAX1099MISC_V100>"
    "<TAX1099B_V100><PAYERADDR><PAYERNAME1>Broker</PAYERNAME1></PAYERADDR><EXTDBINFO_V100><PROCDET_V100>"
    "<SECNAME>XYZ</SECNAME><NUMSHRS>10</NUMSHRS><DTSALE>20060315</DTSALE><COSTBASIS>1000</COSTBASIS>"
    "<SALESPR>1500</SALESPR></PROCDET_V100></EXTDBINFO_V100></TAX1099B_V100>";

std::string reply(const std::string& body, int code = 200) {
    std::ostringstream out;
    out << "HTTP/1.0 " << code << (code == 200 ? " OK" : " Error")
        << "\r\nContent-Type: text/xml\r\nContent-Length: " << body.size() << "\r\n\r\n"
        << body;
    return out.str();
}

std::string response1099(int signOn = 0) {
    return "<ICE_RESPONSE>" +
           partnerStatus("SIGNONMSGSRSV1", signOn, signOn == 0 ? "" : "Wrong PIN for <Userid>") +
           partnerStatus("TAX1099TRNRS", 0) + Records1099 + "</ICE_RESPONSE>";
}

std::string responseW2() {
    return "<ICE_RESPONSE>" + partnerStatus("SIGNONMSGSRSV1", 0) + partnerStatus("TAXW2TRNRS", 0) +
           "<TAXW2_V200><EMPLOYER><NAME1>Acme Tools</NAME1><FEDIDNUMBER>12-3456789</FEDIDNUMBER></EMPLOYER>"
           "<EMPLOYEE><FIRSTNAME>Ann</FIRSTNAME><LASTNAME>Lee</LASTNAME></EMPLOYEE>"
           "<WAGES>52000.00</WAGES><FEDTAXWH>6100.00</FEDTAXWH></TAXW2_V200>"
           "<TAX1098_V100><LENDERADDR><LENDERNAME>Home Loans</LENDERNAME></LENDERADDR>"
           "<MORTGAGEINTEREST>8200.10</MORTGAGEINTEREST></TAX1098_V100></ICE_RESPONSE>";
}

std::string response1098() {
    return "<ICE_RESPONSE>" + partnerStatus("SIGNONMSGSRSV1", 0) + partnerStatus("TAX1098TRNRS", 0) +
           "<TAX1098_V100><LENDERADDR><LENDERNAME>Home Loans</LENDERNAME><ADDR1>1 Bank Plaza</ADDR1>"
           "<CITY>Springfield</CITY><STATE>IL</STATE><POSTALCODE>62701</POSTALCODE></LENDERADDR>"
           "<LENDERID>36-7654321</LENDERID><MORTGAGEINTEREST>8200.10</MORTGAGEINTEREST><POINTS>300.00</"
           "POINTS>"
           "</TAX1098_V100></ICE_RESPONSE>";
}

std::string readPosix(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether any file below the folder holds the text.
bool anyFileHolds(const std::string& folder, const std::string& text) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && readPosix(entry.path().string()).find(text) != std::string::npos)
            return true;
    return false;
}

// The names of the files and folders made below a folder while it watches.
class FilesMade {
public:
    explicit FilesMade(const std::string& root) : m_inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watch(root);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_directory())
                watch(entry.path().string());
    }
    ~FilesMade() {
        if (m_inotify >= 0)
            close(m_inotify);
    }
    FilesMade(const FilesMade&) = delete;
    FilesMade& operator=(const FilesMade&) = delete;
    std::vector<std::string> names() {
        alignas(inotify_event) char buffer[16384];
        for (ssize_t got; (got = read(m_inotify, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    m_names.emplace_back(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return m_names;
    }

private:
    void watch(const std::string& folder) {
        inotify_add_watch(m_inotify, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }

    int m_inotify;
    std::vector<std::string> m_names;
};

// The text of a glyph tree, its text glyphs in the order they stand.
std::string recordTextOf(const GlyphMgmt::GlyphPtr& glyph) {
    shelltest::TextCollector collector;
    if (!glyph.isNull())
        glyph->accept(collector);
    return collector.text;
}

// A form post's body as the partner reads it.
std::string formDecoded(const std::string& request) {
    const std::string::size_type body = request.find("\r\n\r\n");
    std::string out;
    const std::string text = body == std::string::npos ? request : request.substr(body + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

class AutoEntryProgramTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        network().mapHost("localhost");
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
        // Online from here: as it starts online the program asks for its notices.
        network().setConnectedState(TRUE, INTERNET_CONNECTION_MODEM);
        FileNameMgmt::FileNameDictionary& names =
            FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
        writeFile(names.getTrustedCAFile()->getDisplayName(-1),
                  readPosix(onlinetest::certificates().authority));
        writePartners("http://127.0.0.1:" + std::to_string(onlinetest::closedPort()) + "/logo.jpg");
    }
    // The partner list, every partner's logo at that address.
    static void writePartners(const std::string& logo) {
        std::string partners = Partners;
        for (std::size_t at; (at = partners.find("LOGOURL")) != std::string::npos;)
            partners.replace(at, 7, logo);
        writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                      .getFileNameDictionary()
                      .getPartnerListFile()
                      ->getDisplayName(-1),
                  partners);
    }
    // The filer's SSN, and the W-2 from Acme Tools that the payroll partner
    // (id 1) sent last year (its partner id is kept on the W-2), shown in the
    // interview.
    void showEarlierW2() {
        const Primitives::MVImmutableFormIdentifier info(92, false), w2(52, false);
        federal().setFieldValue(info, Primitives::MVImmutableIdentifier(7), 1, "123-45-6789", false);
        const std::pair<int, const char*> earlier[] = {
            {1, "X"}, {61, "12-3456789"}, {62, "Acme Tools"}, {10, "50000"}, {180, "1"}};
        for (const auto& [field, text] : earlier)
            federal().setFieldValue(w2, Primitives::MVImmutableIdentifier(field), 1, text, false);
        showW2(1);
    }
    // The interview shows that W-2, as Edit on the list of W-2s does.
    void showW2(int copy) {
        DataMgmt::TaxDataMgrHandle& data = DataMgmt::TaxDataMgrHandle::getInstance();
        const DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
        ASSERT_TRUE(data.showTopicById(store, Primitives::MVImmutableTopicIdentifier(121)));
        std::vector<TopicMgmt::TopicHandle> instances;
        for (TopicMgmt::TopicHandleIter it =
                 data.getTopicInstances(store, Primitives::MVImmutableTopicIdentifier());
             !it.atEOL(); it.next())
            instances.push_back(it.getTopicHandle());
        // The place-holder for a new W-2 comes first.
        ASSERT_GT(instances.size(), static_cast<std::size_t>(copy));
        data.changeInstanceState(store, TopicMgmt::kUserEvent_EDIT,
                                 instances[static_cast<std::size_t>(copy)]);
        runUntilIdle();
    }
    void TearDown() override {
        DataMgmt::MavletConfiguration::getInstance().setStringProperty("ui_AE_save_response_files", "0");
        closeProgram();
    }
    void partnerAt(std::uint16_t port) {
        DataMgmt::MavletConfiguration::getInstance().setStringProperty(
            "ui_url_partner_connect", "https://localhost:" + std::to_string(port) + "/connect");
    }
    long amount(int form, int field) {
        const Primitives::MVImmutableFormIdentifier id(form, false);
        return federal().formExists(id, 1) ? federal().getFieldValue(id, 1, field) : 0;
    }
    static WizardMgmt::ATRImportWizard* wizardOf(HWND dialog) {
        auto* peer = dynamic_cast<ControlMgmtImp::WinDialogBoxPeer*>(CWnd::FromHandlePermanent(dialog));
        return peer == nullptr ? nullptr : dynamic_cast<WizardMgmt::ATRImportWizard*>(peer->getDialogBox());
    }
    static std::string pageOf(HWND dialog) { return wizardOf(dialog)->getCurrentPageTitle(); }
    static void press(HWND dialog, int id) {
        HWND button = GetDlgItem(dialog, id);
        ASSERT_NE(button, nullptr) << id;
        click(button);
    }
    // Types the user id and password on the sign-on page.
    static void signOnAs(HWND dialog, const std::string& user, const std::string& password) {
        auto* page = dynamic_cast<WizardMgmt::ATRImp1099SignOnPage*>(wizardOf(dialog)->getCurrentPage());
        ASSERT_NE(page, nullptr);
        page->getUserIdBox()->setText(user);
        page->getPasswordBox()->setText(password);
    }

    // Presses an interview page's Auto Entry button (120 Form 1098, 121
    // Form 1099, 122 Form W-2): the data tier's import request goes to the
    // main model, which runs the wizard.
    void runAutoEntry(int importType, std::function<void(HWND)> actions) {
        answerDialog(std::move(actions));
        DataMgmt::TaxDataMgrHandle::getInstance().changeInterviewState(
            model()->getTaxDataStore(), Primitives::MVImmutableIdentifier(importType - 601 + 120));
    }
    // Welcome, the partner, up to the sign-on page.
    void toSignOn(HWND dialog) {
        EXPECT_EQ(pageOf(dialog), "Welcome");
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Step 1");
        auto* list = dynamic_cast<WizardMgmt::ATRImpPartnerListPage*>(wizardOf(dialog)->getCurrentPage());
        ASSERT_NE(list, nullptr);
        // Only the partner that offers 1099s is listed.
        ASSERT_EQ(list->getList()->getCount(), 1);
        EXPECT_EQ(list->getList()->getString(0), "First Bank &amp; Trust");
        list->getList()->setCurSel(0);
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Step 2");
        EXPECT_EQ(wizardOf(dialog)->getWizardValue(3), "First Bank & Trust");
    }
};

TEST_F(AutoEntryProgramTest, SignsOnChoosesAndImportsEvery1099) {
    onlinetest::ScriptedServer partner({{reply(response1099(2003))}, {reply(response1099())}},
                                       &onlinetest::certificates().good);
    partnerAt(partner.port());
    int ended = 0;
    FilesMade made(m_session.root());
    runAutoEntry(602, [&](HWND dialog) {
        EXPECT_EQ(inspect(dialog).text, "Auto Entry");
        toSignOn(dialog);
        saveWindowPng(dialog, "autoentry-signon.png");
        // A wrong password: the partner's answer is told, the page stays.
        signOnAs(dialog, "cust-1", "wrong-pin");
        answerMessageBox(IDOK, {"Account and Password do not match"});
        press(dialog, SignOn);
        EXPECT_EQ(pageOf(dialog), "Step 2");

        signOnAs(dialog, "cust-1", "s3cret-pin");
        press(dialog, SignOn);
        ASSERT_EQ(pageOf(dialog), "Step 3");
        auto* summary = dynamic_cast<WizardMgmt::ATRImpSummaryPage*>(wizardOf(dialog)->getCurrentPage());
        ASSERT_NE(summary, nullptr);
        std::vector<std::string> lines;
        for (const auto& item : summary->getItems())
            lines.push_back(item.text);
        EXPECT_EQ(lines, (std::vector<std::string>{"1099-INT FIRST BANK  Account: 42", "1099-DIV Acme Fund ",
                                                   "1099-OID Bond Co ", "1099-MISC Prize Co ",
                                                   "1099-B Broker ", "1099-R Pension Co "}));
        saveWindowPng(dialog, "autoentry-summary.png");
        // The pages of a run show the import banner in their strip.
        GraphicsMgmt::Size banner(0, 0);
        summary->getImageSize(banner);
        EXPECT_GT(banner.width, 0);
        // Nothing is in the return before Import.
        EXPECT_EQ(amount(7, 39), 0);
        press(dialog, Accept);
        ASSERT_EQ(pageOf(dialog), "Step 4");
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Finished");
        press(dialog, Close);
    });
    const std::vector<std::string> requests = partner.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].find("icedata"), std::string::npos);
    EXPECT_NE(requests[1].find("%3CPASSWORD%3Es3cret%2Dpin%3C%2FPASSWORD%3E"), std::string::npos)
        << requests[1];
    (void)ended;
    const struct {
        int form;
        int field;
        long expected;
    } amounts[] = {{7, 39, 100},    {7, 1202, 20},   {7, 1220, 120}, // each payer's interest on its row
                   {7, 57, 300},    {1, 2092, 200},  {1, 2130, 500},
                   {1, 2161, 4000}, {1, 2162, 3500}, {1, 2210, 750}};
    for (const auto& a : amounts)
        EXPECT_EQ(amount(a.form, a.field), a.expected) << a.form << "." << a.field;
    // The password went to the partner and nowhere else: the request was
    // never a file, not even for a moment; the answers were.
    EXPECT_FALSE(anyFileHolds(m_session.root(), "s3cret-pin"));
    const std::vector<std::string> names = made.names();
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.find("ICEResp1099") != std::string::npos;
    }));
    for (const std::string& name : names)
        EXPECT_EQ(name.find("ICEReq"), std::string::npos) << name;
}

// A partner's 1099s that the return cannot take (an amount that is no
// number): Import shows the error page, which says nothing was changed,
// and its Next goes on to "Step 4", past the records; the return is as it was.
TEST_F(AutoEntryProgramTest, A1099ImportThatFailsSaysSoAndGoesOnToStep4) {
    std::string records = response1099();
    const std::string interest = "<INTINCOME>100.25</INTINCOME>";
    records.replace(records.find(interest), interest.size(), "<INTINCOME>lots</INTINCOME>");
    onlinetest::ScriptedServer partner({{reply(records)}}, &onlinetest::certificates().good);
    partnerAt(partner.port());
    runAutoEntry(602, [&](HWND dialog) {
        toSignOn(dialog);
        signOnAs(dialog, "cust-1", "s3cret-pin");
        press(dialog, SignOn);
        ASSERT_EQ(pageOf(dialog), "Step 3");
        press(dialog, Accept);
        ASSERT_EQ(pageOf(dialog), "Error");
        EXPECT_EQ(
            dynamic_cast<WizardMgmt::ATRImpErrorPage*>(wizardOf(dialog)->getCurrentPage())->getErrorCode(),
            -1);
        EXPECT_EQ(wizardOf(dialog)->getWizardValue(13),
                  "The response could not be imported; nothing was changed in your return.");
        saveWindowPng(dialog, "autoentry-1099-import-error.png");
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Step 4");
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Finished");
        press(dialog, Close);
    });
    EXPECT_EQ(pendingAnswers(), 0u);
    for (const auto& [form, field] : {std::pair{7, 39}, {7, 57}, {1, 2161}, {1, 2210}})
        EXPECT_EQ(amount(form, field), 0) << form << "." << field;
}

// A 1098 run, from the interview's Form 1098 button: the lender's sign-on,
// its one 1098 shown on "Step 3", imported, and "Done" with how imported
// entries are marked. The mortgage interest is Schedule A's line 10.
TEST_F(AutoEntryProgramTest, A1098RunShowsTheLendersFormAndImportsItsInterest) {
    onlinetest::ScriptedServer partner({{reply(response1098())}}, &onlinetest::certificates().good);
    partnerAt(partner.port());
    runAutoEntry(601, [&](HWND dialog) {
        ASSERT_EQ(pageOf(dialog), "Welcome");
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Step 1");
        auto* list = dynamic_cast<WizardMgmt::ATRImpPartnerListPage*>(wizardOf(dialog)->getCurrentPage());
        ASSERT_NE(list, nullptr);
        // Only the partner that offers 1098s is listed.
        ASSERT_EQ(list->getList()->getCount(), 1);
        EXPECT_EQ(list->getList()->getString(0), "Home Loans");
        list->getList()->setCurSel(0);
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Step 2");
        signOnAs(dialog, "loan-5", "pin-5");
        press(dialog, SignOn);
        ASSERT_EQ(pageOf(dialog), "Step 3");
        auto* summary = dynamic_cast<WizardMgmt::ATRImpW2SummaryPage*>(wizardOf(dialog)->getCurrentPage());
        ASSERT_NE(summary, nullptr);
        const std::string shown = recordTextOf(summary->getViewport()->getGlyph());
        for (const char* part :
             {"Home Loans", "1 Bank Plaza", "36-7654321", "Mortgage Interest", "8200.10", "Points", "300.00"})
            EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
        saveWindowPng(dialog, "autoentry-1098-summary.png");
        // Nothing is in the return before Import.
        EXPECT_EQ(amount(2, 257), 0);
        press(dialog, Accept);
        ASSERT_EQ(pageOf(dialog), "Done");
        saveWindowPng(dialog, "autoentry-1098-done.png");
        press(dialog, Close);
    });
    EXPECT_EQ(pendingAnswers(), 0u);
    const std::vector<std::string> requests = partner.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(formDecoded(requests[0]).find("<FORM_1098>YES</FORM_1098>"), std::string::npos)
        << formDecoded(requests[0]);
    // $8,200.10 of interest and $300 of points (line 10 takes both), in
    // whole dollars.
    EXPECT_EQ(amount(2, 257), 8500);
}

TEST_F(AutoEntryProgramTest, APartnerThatFailsChangesNothing) {
    const std::string unreadable = reply("<html><body>Service Unavailable</body></html>");
    struct Case {
        const char* name;
        bool down;
        std::vector<onlinetest::Exchange> script;
        const onlinetest::KeyPair* tls;
        bool connectionFails;
    };
    const Case cases[] = {
        {"down", true, {}, nullptr, true},
        {"HTTP 500", false, {{reply(response1099(), 500)}}, &onlinetest::certificates().good, true},
        {"malformed XML", false, {{unreadable}}, &onlinetest::certificates().good, false},
        {"certificate not trusted",
         false,
         {{reply(response1099())}},
         &onlinetest::certificates().unknownAuthority,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<onlinetest::ScriptedServer> partner;
        if (c.down) {
            partnerAt(onlinetest::closedPort());
        } else {
            partner.reset(new onlinetest::ScriptedServer(c.script, c.tls));
            partnerAt(partner->port());
        }
        runAutoEntry(602, [&](HWND dialog) {
            toSignOn(dialog);
            signOnAs(dialog, "cust-1", "s3cret-pin");
            if (c.connectionFails) {
                answerMessageBox(IDOK, {"Error submitting Auto Entry request."});
                answerMessageBox(IDOK, {"The Import Wizard could not connect to the server."});
                answerMessageBox(IDOK, {"Could not make connection to Auto-Entry server"});
                press(dialog, SignOn);
                EXPECT_EQ(pageOf(dialog), "Step 2");
            } else {
                press(dialog, SignOn);
                EXPECT_EQ(pageOf(dialog), "Error");
                saveWindowPng(dialog, "autoentry-error.png");
            }
            press(dialog, Cancel);
        });
        EXPECT_EQ(pendingAnswers(), 0u);
        EXPECT_EQ(amount(7, 39), 0);
        EXPECT_EQ(amount(1, 2161), 0);
        EXPECT_FALSE(anyFileHolds(m_session.root(), "s3cret-pin"));
    }
}

TEST_F(AutoEntryProgramTest, AW2RunWithoutItsPartnerStopsOnItsErrorPage) {
    onlinetest::ScriptedServer partner({{reply(responseW2())}}, &onlinetest::certificates().good);
    partnerAt(partner.port());
    runAutoEntry(603, [&](HWND dialog) {
        // No W-2 form is shown: no partner id, the partner is not found.
        EXPECT_EQ(inspect(dialog).text, "Import");
        EXPECT_EQ(pageOf(dialog), "Error");
        EXPECT_EQ(
            dynamic_cast<WizardMgmt::ATRImpErrorPage*>(wizardOf(dialog)->getCurrentPage())->getErrorCode(),
            -2);
        press(dialog, Cancel);
    });
    EXPECT_EQ(federal().getFormCount(Primitives::MVImmutableFormIdentifier(52, false)), 0);
}

TEST_F(AutoEntryProgramTest, AW2ComesFromItsPayrollPartnerWithTheFilersSsnAndKeepsThePartner) {
    // The payroll partner's logo, and the partner itself.
    onlinetest::ScriptedServer logos({{reply(importtest::bitmapFile(60, 30, 0x2060C0))}});
    writePartners("http://127.0.0.1:" + std::to_string(logos.port()) + "/payrollco.JPG?size=2");
    const std::string answer = "<ICE_RESPONSE>" + partnerStatus("SIGNONMSGSRSV1", 0) +
                               partnerStatus("TAXW2TRNRS", 0) +
                               "<TAXW2_V200><EMPLOYER><NAME1>Acme Tools</NAME1><FEDIDNUMBER>12-3456789"
                               "</FEDIDNUMBER></EMPLOYER><WAGES>52000.00</WAGES><FEDTAXWH>6100.00</FEDTAXWH>"
                               "</TAXW2_V200></ICE_RESPONSE>";
    onlinetest::ScriptedServer partner({{reply(answer)}}, &onlinetest::certificates().good);
    partnerAt(partner.port());
    // Answers are kept, in a folder of the user's alone.
    DataMgmt::MavletConfiguration::getInstance().setStringProperty("ui_AE_save_response_files", "1");
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    showEarlierW2();

    // The W-2 page's Auto Entry button.
    answerDialog([&](HWND dialog) {
        EXPECT_EQ(inspect(dialog).text, "W-2 Auto Entry");
        ASSERT_EQ(pageOf(dialog), "Welcome");
        EXPECT_EQ(wizardOf(dialog)->getWizardValue(3), "Payrollco");
        EXPECT_EQ(wizardOf(dialog)->getWizardValue(12), "123-45-6789");
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Step 1");
        auto* signOn = dynamic_cast<WizardMgmt::ATRImp1099SignOnPage*>(wizardOf(dialog)->getCurrentPage());
        ASSERT_NE(signOn, nullptr);
        // The partner asks for the SSN too: its line shows the filer's.
        EXPECT_TRUE(signOn->getSsnBox()->isVisible());
        EXPECT_EQ(signOn->getSsnBox()->getText(), "123-45-6789");

        // A click on the partner's logo opens its web site.
        const GraphicsMgmt::Rect logo = signOn->getLogo()->getBounds();
        ASSERT_GT(logo.getWidth(), 0);
        auto* imp = dynamic_cast<ControlMgmtImp::WinViewportImp*>(signOn->getImp());
        ASSERT_TRUE(imp != nullptr && imp->getWindow() != nullptr);
        const std::size_t launched = processes().launches().size();
        click(imp->getWindow()->m_hWnd, POINT{(logo.left + logo.right) / 2, (logo.top + logo.bottom) / 2});
        ASSERT_EQ(processes().launches().size(), launched + 1);
        EXPECT_EQ(processes().launches().back().file, "http://www.payrollco.example");

        signOnAs(dialog, "emp-77", "w2-secret");
        saveWindowPng(dialog, "autoentry-w2-signon.png");
        press(dialog, SignOn);
        ASSERT_EQ(pageOf(dialog), "Step 2");
        saveWindowPng(dialog, "autoentry-w2-summary.png");
        press(dialog, Accept);
        ASSERT_EQ(pageOf(dialog), "Done");
        press(dialog, Close);
    });
    auto* interview =
        dynamic_cast<CHtmlView*>(CWnd::FromHandle(findControl(m_main->m_hWnd, InterviewBrowserId)));
    ASSERT_NE(interview, nullptr);
    PageDriver page(interview->m_pBrowserApp, [] { runUntilIdle(); });
    ASSERT_EQ(PageDriver::attribute(page.element("autoentry").get(), "value"), "Auto Entry");
    saveWindowPng(m_main->m_hWnd, "autoentry-w2-page.png");
    ASSERT_TRUE(page.click("autoentry"));
    EXPECT_EQ(pendingAnswers(), 0u) << "the wizard ran";
    const std::vector<std::string> fetched = logos.finish();
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].rfind("GET /payrollco.bmp ", 0), 0u) << fetched[0];
    const std::vector<std::string> requests = partner.finish();
    ASSERT_EQ(requests.size(), 1u);
    const std::string posted = formDecoded(requests[0]);
    for (const char* element : {"<SSN>123456789</SSN>", "<ID>1</ID>", "<USERID>emp-77</USERID>",
                                "<FORM_W2>YES</FORM_W2>", "<USERID_IS_SSN>NO</USERID_IS_SSN>"})
        EXPECT_NE(posted.find(element), std::string::npos) << element << " in " << posted;
    // This year's W-2 took last year's place and keeps its partner.
    EXPECT_EQ(federal().getFormCount(w2), 1);
    EXPECT_EQ(federal().getFieldAsString(w2, 1, Primitives::MVImmutableIdentifier(10)), "52,000");
    EXPECT_EQ(federal().getFieldAsString(w2, 1, Primitives::MVImmutableIdentifier(180)), "1");
    EXPECT_FALSE(anyFileHolds(m_session.root(), "w2-secret"));

    const std::string kept = posixPath("C:\\AESavedXML");
    struct stat folder {};
    ASSERT_EQ(stat(kept.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(kept))
        saved.push_back(entry.path().filename().string());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].rfind("Payrol_ICERespW2_", 0), 0u) << saved[0];
    EXPECT_EQ(readPosix(kept + "/" + saved[0]), answer);
}

// A W-2 the return cannot take (an amount that is no number) leaves the
// return as it was; the error page of a W-2 run offers Next and Cancel,
// not another partner, and Next goes back to the W-2.
TEST_F(AutoEntryProgramTest, AW2ThatCannotBeImportedChangesNothingAndOffersNoOtherPartner) {
    const std::string answer = "<ICE_RESPONSE>" + partnerStatus("SIGNONMSGSRSV1", 0) +
                               partnerStatus("TAXW2TRNRS", 0) +
                               "<TAXW2_V200><EMPLOYER><NAME1>Acme Tools</NAME1><FEDIDNUMBER>12-3456789"
                               "</FEDIDNUMBER></EMPLOYER><WAGES>lots</WAGES></TAXW2_V200></ICE_RESPONSE>";
    onlinetest::ScriptedServer partner({{reply(answer)}}, &onlinetest::certificates().good);
    partnerAt(partner.port());
    showEarlierW2();
    runAutoEntry(603, [&](HWND dialog) {
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Step 1");
        signOnAs(dialog, "emp-77", "w2-secret");
        press(dialog, SignOn);
        ASSERT_EQ(pageOf(dialog), "Step 2");
        press(dialog, Accept);
        ASSERT_EQ(pageOf(dialog), "Error");
        EXPECT_EQ(
            dynamic_cast<WizardMgmt::ATRImpErrorPage*>(wizardOf(dialog)->getCurrentPage())->getErrorCode(),
            -1);
        for (const auto& [id, shown] : {std::pair{Next, true}, {Cancel, true}, {Another, false}}) {
            HWND button = findControl(dialog, id);
            EXPECT_EQ(button != nullptr && IsWindowVisible(button), shown) << id;
        }
        saveWindowPng(dialog, "autoentry-w2-import-error.png");
        // Next leads back to the W-2, not on to "Done": nothing was imported.
        press(dialog, Next);
        ASSERT_EQ(pageOf(dialog), "Step 2");
        press(dialog, Cancel);
    });
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    EXPECT_EQ(federal().getFormCount(w2), 1);
    EXPECT_EQ(federal().getFieldAsString(w2, 1, Primitives::MVImmutableIdentifier(10)), "50,000");
}

} // namespace
