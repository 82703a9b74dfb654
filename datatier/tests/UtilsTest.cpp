#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "datatier/utils/ZipCodes.h"

namespace {

using Utils::Commandline;
using Utils::UtilitiesMgr;

TEST(Commandline, OptionsStartWithADashOrSlashAndCarryTheirValueAfterAColon) {
    const Commandline line({"print", "-Printer:HP LaserJet 4", "/output:C:\\Out\\a.pdf", "-cover",
                            "-money:", "/file:x", "-file:y", "-", "report.m06", "[money(temp.mny)]"});
    struct Case {
        const char* name;
        bool present;
        const char* value; // null: no value
    } cases[] = {
        {"printer", true, "HP LaserJet 4"},
        {"PRINTER", true, "HP LaserJet 4"}, // names compare without case
        {"output", true, "C:\\Out\\a.pdf"}, // the name ends at the first colon
        {"cover", true, nullptr},
        {"money", true, nullptr},  // an empty value is no value
        {"file", true, "x"},       // the first of two counts
        {"print", false, nullptr}, // an argument without "-" or "/" is no option
        {"irs", false, nullptr},
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.isOptionPresent(c.name), c.present) << c.name;
        const Primitives::StringPtr value = line.getOptionValue(c.name);
        if (c.value == nullptr)
            EXPECT_TRUE(value.isNull()) << c.name;
        else
            EXPECT_EQ(value.isNull() ? "<null>" : *value, c.value) << c.name;
    }
}

class UtilitiesMgrTest : public datatiertest::ModelTest {};

TEST_F(UtilitiesMgrTest, IsSetUpOnceFromTheArgumentVector) {
    EXPECT_THROW(UtilitiesMgr::getInstance(), Exceptions::MavletException);
    EXPECT_EQ(Utils::theUtilitiesMgr, nullptr);

    char program[] = "C:\\Program Files\\Mavlet\\Mavlet.exe";
    char print[] = "-print";
    char* argv[] = {program, print, nullptr};
    UtilitiesMgr::initInstance(2, argv, "-print");
    EXPECT_EQ(Utils::theUtilitiesMgr, &UtilitiesMgr::getInstance());
    EXPECT_TRUE(UtilitiesMgr::getInstance().getCommandline().isOptionPresent("print"));
    EXPECT_FALSE(UtilitiesMgr::getInstance().getCommandline().isOptionPresent("Mavlet.exe"));

    try {
        UtilitiesMgr::initInstance(2, argv, "-print");
        FAIL() << "a second initInstance was accepted";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "UtilitiesMgr has already been initialized.");
        EXPECT_EQ(e.getClassName(), "UtilitiesMgr");
        EXPECT_EQ(e.getMethodName(), "initInstance");
    }
    UtilitiesMgr::freeInstance();
    EXPECT_EQ(Utils::theUtilitiesMgr, nullptr);
}

class InstallationTest : public datatiertest::InstalledTest {
protected:
    static void nameTaxYear(const std::string& line) {
        writeFile(std::string(kInstallation) + "\\settings.cfg", "S program_version=1\n" + line);
    }
};

TEST_F(InstallationTest, TakesItsTaxYearFromItsSettings) {
    const Utils::Installation installation;
    EXPECT_EQ(installation.getTaxYear(), 2006) << "the sample installation's";
    EXPECT_FALSE(installation.hasGleanary());
    EXPECT_TRUE(installation.getGleanaryDataDirectory().isNull());

    const struct {
        const char* setting;
        const char* year;
        const char* lastYear;
        const char* twoDigits;
        const char* lastTwoDigits;
    } cases[] = {
        {"S tax_year=2006\n", "2006", "2005", "06", "05"},
        {"S tax_year=2010\n", "2010", "2009", "10", "09"},
        {"S tax_year=2000\n", "2000", "1999", "00", "99"},
    };
    for (const auto& c : cases) {
        nameTaxYear(c.setting);
        EXPECT_EQ(installation.getTaxYearStr(), c.year) << c.setting;
        EXPECT_EQ(installation.getLastTaxYearStr(), c.lastYear) << c.setting;
        EXPECT_EQ(installation.get2DigitTaxYear(), c.twoDigits) << c.setting;
        EXPECT_EQ(installation.getLastYear2DigitTaxYear(), c.lastTwoDigits) << c.setting;
    }

    // An installation that names no year, or not as a year, has none to give.
    for (const char* setting :
         {"", "S tax_year=\n", "S tax_year=06\n", "S tax_year=2006a\n", "I tax_year=2006\n"}) {
        nameTaxYear(setting);
        try {
            installation.getTaxYear();
            ADD_FAILURE() << "a tax year from \"" << setting << "\"";
        } catch (const Exceptions::MavletException& failure) {
            EXPECT_EQ(failure.getErrorText(),
                      "The installation's settings C:\\Program Files\\Mavlet\\settings.cfg name no tax year "
                      "(\"tax_year\").");
        }
    }
}

class ZipCodesTest : public datatiertest::InstalledTest {};

TEST_F(ZipCodesTest, JudgesAZipByTheStatesPrefixRanges) {
    struct Case {
        Utils::StateType state;
        long prefix;
        bool expected;
    } cases[] = {
        {Utils::kState_CA, 941, true}, {Utils::kState_CA, 909, false}, {Utils::kState_CA, 100, false},
        {Utils::kState_NY, 100, true}, {Utils::kState_NY, 5, true},    {Utils::kState_DC, 201, false},
        {Utils::kState_OR, 972, true}, {Utils::kState_OR, 980, false}, {Utils::kState_AP, 962, true},
        {Utils::kState_None, 1, true}, // a state the table does not know accepts every zip
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::zipInRange(c.state, c.prefix, c.prefix * 100), c.expected)
            << c.state << " " << c.prefix;
}

} // namespace
