// The finance program's installation as the registry shows it, and the
// binding to its tax-partner library: the library named in the registry is
// loaded by its path and reports a statement file's accounts and its
// interest and dividends of the tax year to our listener.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoneyTestSupport.h"
#include "import/money/MS_TAXMNY.h"
#include "import/money/TaxImportListenerCallback.h"
#include "import/money/TaxImportListenerForwarder.h"
#include "import/money/WinMoneyIntegrationMgr.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Processes.h"
#include "platform/testdriver/Session.h"
#include "platform/win32/kernel/Files.h"

namespace {

using MoneyIntegration::MS_TAXMNY;
using MoneyIntegration::WinMoneyIntegrationMgr;

// What the library reported.
class Recorder : public MavletCOMSupport::TaxImportListenerCallback {
public:
    bool onAccount(long account, std::string name, bool checked) override {
        accounts.push_back(std::to_string(account) + " " + name + (checked ? " checked" : ""));
        return true;
    }
    bool onTaxLineTransaction(long refnum, long, long, long kind, std::string value, long summary,
                              std::string detail, long, bool valid, long) override {
        if (kind != 3) // the payer's call repeats the detail
            return true;
        lines.push_back(std::to_string(refnum) + " " + value + " " + detail + (summary != 0 ? " S" : " D") +
                        (valid ? "" : " invalid"));
        return true;
    }
    std::vector<std::string> accounts;
    std::vector<std::string> lines;
};

class MoneyBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_recorder = new Recorder();
        MavletCOMSupport::setTaxImportListenerCallback(
            MavletCOMSupport::TaxImportListenerCallbackPtr(m_recorder));
        m_listener = MavletCOMSupport::TaxImportListenerForwarder::create();
    }
    void TearDown() override {
        m_listener->Release();
        MavletCOMSupport::setTaxImportListenerCallback(MavletCOMSupport::TaxImportListenerCallbackPtr());
    }
    void writeStatements(const std::string& file, const std::string& text = moneytest::kStatements) {
        testdriver::writeFile(file, text);
    }

    testdriver::Session m_session;
    Recorder* m_recorder = nullptr;
    ITaxImportListener* m_listener = nullptr;
};

TEST(MoneyProbeTest, FindsTheNewestRegisteredVersion) {
    const struct {
        std::vector<int> versions;
        bool library;
        bool installed;
        int version;
        int importType;
    } cases[] = {
        {{}, true, false, -1, 200},  {{16, 12}, true, true, 16, 211}, {{14}, true, true, 14, 209},
        {{12}, true, true, 12, 208}, {{15}, false, false, -1, 200},
    };
    for (const auto& c : cases) {
        testdriver::Session session;
        for (int version : c.versions)
            moneytest::installMoney(version, c.library);
        WinMoneyIntegrationMgr manager;
        EXPECT_EQ(manager.isMoneyInstalled(), c.installed) << c.versions.size();
        EXPECT_EQ(manager.getMoneyVersion(), c.version);
        EXPECT_EQ(manager.getImportType(), c.importType);
    }
}

TEST_F(MoneyBindingTest, MakesTheBindingOfTheImportType) {
    moneytest::installMoney(14);
    WinMoneyIntegrationMgr manager;
    EXPECT_NE(dynamic_cast<MoneyIntegration::MS_TAXMNY_V14*>(manager.createMoneyInterface(209).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<MoneyIntegration::MS_TAXMNY_V16*>(manager.createMoneyInterface(211).get()),
              nullptr);
    EXPECT_TRUE(manager.createMoneyInterface(200).isNull());
}

TEST_F(MoneyBindingTest, LibraryReportsAccountsAndTaxYearIncome) {
    moneytest::installMoney(16);
    writeStatements("C:\\Data\\Home.ofx");
    MoneyIntegration::MS_TAXMNY_V16 money;
    ASSERT_TRUE(money.isReady());
    EXPECT_TRUE(money.isLoaded());
    money.registerListener(reinterpret_cast<LONG_PTR>(m_listener));
    ASSERT_EQ(money.openMoneyFile("C:\\Data\\Home.ofx", ""), 0);
    money.readMoneyAccounts(0);
    EXPECT_EQ(m_recorder->accounts,
              (std::vector<std::string>{"1 CHECKING 000123 checked", "2 INVESTMENT A-77 checked"}));
    money.setTaxYear(2006);
    money.importMoneyFile();
    EXPECT_EQ(m_recorder->lines,
              (std::vector<std::string>{"287 12.40 First Bank & Trust S", "287 1200.10 First Bank & Trust S",
                                        "286 88.00 First Bank & Trust S"}));
    // An account left out gives nothing.
    m_recorder->lines.clear();
    money.setAccountCheckedStatus(1, 0);
    money.importMoneyFile();
    EXPECT_EQ(m_recorder->lines, (std::vector<std::string>{"286 88.00 First Bank & Trust S"}));
    money.closeMoneyFile();
}

// Who paid, as Schedule B names the payer: the institution the file names,
// else the bank its routing number names, else the account; never the
// bank's own text of the transaction. Several accounts of one institution
// paying one kind of income are named each with its account, within the
// 30 characters of the payer column.
TEST_F(MoneyBindingTest, ThePayerIsTheInstitutionWithTheAccountWhereItPaysIntoSeveral) {
    moneytest::installMoney(16);
    testdriver::writeFile(moneytest::kMoneyFolder + "\\RoutingNumbers.txt",
                          "071000013|Prairie State Bank\r\n211274450|Harbor Savings\r\n");
    const std::string ofx1 = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>";
    const auto statement = [](const char* from, const char* type, const char* number, const char* payments) {
        return std::string("<STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM>") + from + "<ACCTID>" + number +
               "<ACCTTYPE>" + type + "</BANKACCTFROM><BANKTRANLIST>" + payments +
               "</BANKTRANLIST></STMTRS></STMTTRNRS>";
    };
    const auto interest = [](const char* date, const char* amount, const char* text) {
        return std::string("<STMTTRN><TRNTYPE>INT<DTPOSTED>") + date + "<TRNAMT>" + amount + "<FITID>" +
               date + "<NAME>" + text + "</STMTTRN>";
    };
    const std::string creditUnion =
        ofx1 +
        "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20070105"
        "<LANGUAGE>ENG<FI><ORG>Lakeside Credit Union<FID>3120</FI></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1>" +
        statement(
            "<BANKID>271974412", "SAVINGS", "000084471",
            (interest("20060630", "40.25", "INTEREST CREDIT") + interest("20061231", "45.50", "INTEREST"))
                .c_str()) +
        statement(
            "<BANKID>271974412", "CHECKING", "000032208",
            (interest("20061231", "1012.75", "INTEREST PAID") + interest("20061229", "3.10", "INTEREST"))
                .c_str()) +
        "</BANKMSGSRSV1></OFX>";
    // OFX 2: XML, every element closed, no institution in the sign-on.
    const auto xmlStatement = [](const char* bank, const char* number) {
        return std::string(
                   "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n<OFX><BANKMSGSRSV1>"
                   "<STMTTRNRS><STMTRS><CURDEF>USD</CURDEF><BANKACCTFROM><BANKID>") +
               bank + "</BANKID><ACCTID>" + number +
               "</ACCTID><ACCTTYPE>SAVINGS</ACCTTYPE></BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>INT</"
               "TRNTYPE>"
               "<DTPOSTED>20061231120000</DTPOSTED><TRNAMT>18.00</TRNAMT><FITID>7</FITID>"
               "<NAME>INTEREST "
               "EARNED</NAME></STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
    };
    const struct {
        const char* file;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"C:\\Data\\Lakeside.ofx",
         creditUnion,
         {"287 40.25 Lakeside Credit Union Sav 4471 S", "287 45.50 Lakeside Credit Union Sav 4471 S",
          "287 1012.75 Lakeside Credit Union Chk 2208 S", "287 3.10 Lakeside Credit Union Chk 2208 S"}},
        {"C:\\Data\\Prairie.ofx", xmlStatement("071000013", "5550001"), {"287 18.00 Prairie State Bank S"}},
        {"C:\\Data\\Unknown.ofx", xmlStatement("999999999", "88001"), {"287 18.00 SAVINGS 88001 S"}},
    };
    MoneyIntegration::MS_TAXMNY_V16 money;
    ASSERT_TRUE(money.isReady());
    money.registerListener(reinterpret_cast<LONG_PTR>(m_listener));
    money.setTaxYear(2006);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeStatements(c.file, c.text);
        ASSERT_EQ(money.openMoneyFile(c.file, ""), 0);
        m_recorder->lines.clear();
        money.importMoneyFile();
        EXPECT_EQ(m_recorder->lines, c.lines);
        money.closeMoneyFile();
    }
}

TEST_F(MoneyBindingTest, OpeningReportsPasswordAndNetworkFiles) {
    moneytest::installMoney(16);
    std::string locked = moneytest::kStatements;
    locked.insert(locked.find("<SONRS>") + 7, "<USERPASS>secret");
    writeStatements("C:\\Data\\Locked.ofx", locked);
    MoneyIntegration::MS_TAXMNY_V16 money;

    testdriver::answerMessageBox(IDOK, {"Password Incorrect", "Microsoft Money Import"});
    EXPECT_EQ(money.openMoneyFile("C:\\Data\\Locked.ofx", "guess"), 1);
    testdriver::answerMessageBox(IDOK, {"Only files saved locally", "Microsoft Money Import"});
    EXPECT_EQ(money.openMoneyFile("\\\\server\\share\\Home.ofx", ""), 2);
    EXPECT_EQ(money.openMoneyFile("C:\\Data\\Locked.ofx", "secret"), 0);
    EXPECT_EQ(testdriver::pendingAnswers(), 0u);
    // A file the library cannot read is not open either, and says nothing.
    writeStatements("C:\\Data\\Notes.ofx", "not a statement");
    EXPECT_EQ(money.openMoneyFile("C:\\Data\\Notes.ofx", ""), 3);
    EXPECT_EQ(money.openMoneyFile("C:\\Data\\Missing.ofx", ""), 3);
}

TEST_F(MoneyBindingTest, WithoutItsLibraryEveryCallFails) {
    moneytest::installMoney(16, false);
    MoneyIntegration::MS_TAXMNY_V16 money;
    EXPECT_FALSE(money.isReady());
    EXPECT_FALSE(money.isLoaded());
    EXPECT_EQ(money.importMoneyFile(), E_FAIL);
    // Without the library no file is open (status 3: the library needs an update).
    EXPECT_EQ(money.openMoneyFile("C:\\Data\\Home.ofx", ""), 3);
}

TEST_F(MoneyBindingTest, CopiesIntoTheWebCache) {
    moneytest::installMoney(16);
    testdriver::writeFile("C:\\Work\\Summary.xml", "<MavletData/>");
    MoneyIntegration::MS_TAXMNY_V16 money;
    // The sub-folder is made only when asked for.
    EXPECT_FALSE(money.copyToMoneyCache("C:\\Work\\Summary.xml", "Mavlet", false));
    EXPECT_TRUE(money.copyToMoneyCache("C:\\Work\\Summary.xml", "Mavlet", true));
    const std::string copied = moneytest::kWebCache + "\\Mavlet\\Summary.xml";
    EXPECT_EQ(testdriver::readFile(copied), "<MavletData/>");
    // A read-only copy is replaced and left writable.
    SetFileAttributesA(copied.c_str(), FILE_ATTRIBUTE_READONLY);
    testdriver::writeFile("C:\\Work\\Summary.xml", "<MavletData>2</MavletData>");
    EXPECT_TRUE(money.copyToMoneyCache("C:\\Work\\Summary.xml", "Mavlet", true));
    EXPECT_EQ(testdriver::readFile(copied), "<MavletData>2</MavletData>");
    EXPECT_EQ(GetFileAttributesA(copied.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_FALSE(money.copyToMoneyCache("C:\\Work\\Missing.xml", "Mavlet", true));
}

TEST_F(MoneyBindingTest, OpensPagesThroughTheShell) {
    moneytest::installMoney(16);
    MoneyIntegration::MS_TAXMNY_V16 money;
    EXPECT_FALSE(money.navigateMoney("Budget"));
    EXPECT_TRUE(money.navigateMoney("TaxCenter"));
    EXPECT_TRUE(money.openMoneyCachePage("mavlet\\MavletMoneySummary.xml"));
    const auto& launches = testdriver::processes().launches();
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].file, "money:navigate/{9a0fd410-f223-11d0-9b68-0060b0576655}");
    EXPECT_EQ(launches[1].file, "money://webcache/%s/mavlet\\MavletMoneySummary.xml");
}

} // namespace
