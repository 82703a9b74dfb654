#pragma once

// The finance program as a test installs it: its tax-partner library (the
// stand-in built with the program) in its folder, the registry entries that
// name it, and an OFX statement file to read.

#include <filesystem>
#include <string>

#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Network.h"

namespace moneytest {

inline const std::string kMoneyFolder = "C:\\Program Files\\Microsoft Money";
inline const std::string kWebCache = "C:\\Program Files\\Microsoft Money\\WebCache";

// Registers the finance program of that version (12, 14, 15 or 16) and,
// unless told not to, puts its tax-partner library where the registry says.
inline void installMoney(int version, bool withLibrary = true) {
    const std::string machine = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Money\\";
    if (version == 12)
        testdriver::seedRegistryString(machine + "12.0", "MoneySystem", kMoneyFolder + "\\System");
    else
        testdriver::seedRegistryString(machine + std::to_string(version) + ".0\\Setup", "InstallRootDir",
                                       kMoneyFolder);
    testdriver::seedRegistryString(machine + "TaxPartner", "MoneyImportDLL",
                                   kMoneyFolder + "\\MoneyTaxPartner.dll");
    testdriver::seedRegistryString(machine + "TaxPartner", "MoneyCache", kWebCache);
    std::filesystem::create_directories(testdriver::posixPath(kWebCache));
    if (!withLibrary)
        return;
    const std::string target = testdriver::posixPath(kMoneyFolder + "\\MoneyTaxPartner.so");
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::filesystem::copy_file(MAVLET_MONEY_PARTNER, target,
                               std::filesystem::copy_options::overwrite_existing);
}

// The statements of one institution (named in the sign-on): a bank
// statement (OFX 1, end tags left out) with two interest payments of 2006
// and one of 2005, and a brokerage statement (OFX 2) with a dividend.
inline const char* const kStatements =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</"
    "STATUS><DTSERVER>20070115<LANGUAGE>ENG<FI><ORG>First Bank &amp; "
    "Trust<FID>4401</FI></SONRS></SIGNONMSGSRSV1>"
    "<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD"
    "<BANKACCTFROM><BANKID>121000358<ACCTID>000123<ACCTTYPE>CHECKING</BANKACCTFROM>"
    "<BANKTRANLIST>"
    "<STMTTRN><TRNTYPE>INT<DTPOSTED>20060630<TRNAMT>12.40<FITID>1<NAME>First Bank &amp; Trust</STMTTRN>"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20060701<TRNAMT>-50.00<FITID>2<NAME>Grocer</STMTTRN>"
    "<STMTTRN><TRNTYPE>INT<DTPOSTED>20061231<TRNAMT>1200.10<FITID>3<NAME>First Bank &amp; Trust</STMTTRN>"
    "<STMTTRN><TRNTYPE>INT<DTPOSTED>20051231<TRNAMT>9.99<FITID>4<NAME>Old Interest</STMTTRN>"
    "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>"
    "<INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><INVACCTFROM><BROKERID>broker.example</BROKERID>"
    "<ACCTID>A-77</ACCTID></INVACCTFROM><INVTRANLIST>"
    "<INCOME><INVTRAN><FITID>9</FITID><DTTRADE>20060315</DTTRADE><MEMO>Acme Fund dividend</MEMO></INVTRAN>"
    "<INCOMETYPE>DIV</INCOMETYPE><TOTAL>88.00</TOTAL></INCOME>"
    "</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1></OFX>\r\n";

} // namespace moneytest
