#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/model/FormFieldValidatorFactory.h"
#include "datatier/model/Formatter.h"
#include "datatier/regex/RegularExpressionValidator.h"

namespace {

using DataMgmt::Formatter;

bool accepts(int editCode, const std::string& text) {
    std::unique_ptr<Validation::Validator> validator(
        DataMgmt::FormFieldValidatorFactory::buildValidator(0, editCode));
    try {
        validator->validate(text, 0);
        return true;
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

TEST(FieldValidators, AcceptOnlyValuesOfTheFieldsKind) {
    struct Case {
        int editCode;
        const char* text;
        bool accepted;
    } cases[] = {
        {11, "123-45-6789", true},
        {11, "123456789", true},
        {11, "000-12-3456", false},
        {11, "666-12-3456", false},
        {11, "912-34-5678", false},
        {11, "123-00-4567", false},
        {11, "123-45-0000", false},
        {11, "12-345-6789", false},
        {11, "", false}, // a blank number is refused
        {13, "X", true},
        {13, "x", true},
        {13, " ", true},
        {13, "Y", false},
        {1, "Y", true},
        {1, "no", true},
        {1, "maybe", false},
        {'F', "1,234", true},
        {'F', "-12", true},
        {'F', "$ 50", true},
        {'F', "12.5", false},
        {'F', "-", false},
        {'F', "1e3", false},
        {'H', "12.34", true},
        {'H', "12.345", false},
        {'H', ".5", true},
        {20, "02/29/2008", true},
        {20, "02/29/2006", false},
        {20, "13/01/2006", false},
        {20, "1/1/2006", false},
        {21, "12/2006", true},
        {21, "00/2006", false},
        {22, "2006", true},
        {22, "06", false},
        {31, "ca", true},
        {31, "OR", true},
        {31, "XX", false},
        {32, "94110", true},
        {32, "94110-1234", true},
        {32, "9411", false},
        {33, "415-555-0100", true},
        {33, "4155550100", false},
        {30, "anything <at> all", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accepts(c.editCode, c.text), c.accepted) << c.editCode << " \"" << c.text << '"';

    std::unique_ptr<Validation::Validator> ssn(DataMgmt::FormFieldValidatorFactory::buildValidator(0, 11));
    try {
        ssn->validate("", 0);
        FAIL();
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "Blank or invalid SSN");
    }
    auto* masked = dynamic_cast<Validation::RegularExpressionValidator*>(ssn.get());
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->getRegularExpressionSyntax(), "[0-9]{3}-[0-9]{2}-[0-9]{4}");
    EXPECT_FALSE(masked->isNoAutofill());
    EXPECT_EQ(masked->getEditCode(), 11);
}

// A date written otherwise than the mask asks is told how to write it; one
// written so that names a month or a day the calendar does not have is told
// which.
TEST(FieldValidators, RefuseAnImpossibleDateAsImpossibleAndABadlyWrittenOneByItsForm) {
    struct Case {
        int editCode;
        const char* text;
        const char* reason;
    } cases[] = {
        {20, "02/30/1940", "There is no date 02/30/1940: the days of February 1940 are 01 to 29."},
        {20, "02/29/2006", "There is no date 02/29/2006: the days of February 2006 are 01 to 28."},
        {20, "02/29/1900", "There is no date 02/29/1900: the days of February 1900 are 01 to 28."},
        {20, "04/31/2006", "There is no date 04/31/2006: the days of April 2006 are 01 to 30."},
        {20, "12/00/2006", "There is no date 12/00/2006: the days of December 2006 are 01 to 31."},
        {20, "13/01/2006", "There is no date 13/01/2006: the months are 01 to 12."},
        {21, "00/2006", "There is no month 00/2006: the months are 01 to 12."},
        {20, "2/3/1940", "Please enter a date as MM/DD/YYYY."},
        {20, "02-03-1940", "Please enter a date as MM/DD/YYYY."},
        {20, "01/15/1700", "Please enter a date as MM/DD/YYYY."},
        {21, "1/2006", "Please enter a month as MM/YYYY."},
        {22, "0999", "Please enter a year as YYYY."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Validation::Validator> validator(
            DataMgmt::FormFieldValidatorFactory::buildValidator(0, c.editCode));
        try {
            validator->validate(c.text, 0);
            ADD_FAILURE() << c.text << " was taken";
        } catch (const Exceptions::MavletException& refusal) {
            EXPECT_EQ(refusal.getErrorText(), c.reason) << c.text;
        }
    }
    for (const char* day : {"02/29/2000", "02/29/2008", "12/31/2006", "01/01/1800"})
        EXPECT_TRUE(accepts(20, day)) << day;
}

TEST(Formatter, StoresCanonicalValuesAndShowsAmountsWithSeparators) {
    struct Case {
        int editCode;
        const char* typed;
        const char* stored;
        const char* shown;
    } cases[] = {
        {'F', "1,234,567", "1234567", "1,234,567"},
        {'F', "$ 0042", "42", "42"},
        {'F', "-0", "0", "0"},
        {'F', "+7", "7", "7"},
        {'H', "-1234.5", "-1234.5", "-1,234.5"},
        {'H', ".50", "0.50", "0.50"},
        {'F', "  ", "", ""},
        {13, " ", "", ""},
        {13, "x", "X", "X"},
        {1, "yes", "Y", "Y"},
        {11, "123456789", "123-45-6789", "123-45-6789"},
        {31, "ca", "CA", "CA"},
        {30, "Pat ", "Pat ", "Pat "},
    };
    for (const Case& c : cases) {
        const Formatter formatter(c.editCode, 10);
        const std::string stored = formatter.toStoredText(c.typed);
        EXPECT_EQ(stored, c.stored) << c.editCode << " \"" << c.typed << '"';
        EXPECT_EQ(formatter.toDisplayText(stored), c.shown) << c.editCode << " \"" << c.typed << '"';
    }
    EXPECT_TRUE(Formatter('F', 8).isWide("1234"));
    EXPECT_FALSE(Formatter('F', 10).isWide("1234"));
    EXPECT_FALSE(Formatter(30, 8).isWide("1234"));

    EXPECT_EQ(Formatter::fromCents(123456, 0), "1235");
    EXPECT_EQ(Formatter::fromCents(149, 0), "1");
    EXPECT_EQ(Formatter::fromCents(-150, 0), "-2");
    EXPECT_EQ(Formatter::fromCents(5, 2), "0.05");
    EXPECT_EQ(Formatter::fromCents(-5, 3), "-0.050");
    EXPECT_EQ(Formatter::fromCents(4, 0), "0");
    EXPECT_EQ(Formatter::toAmount("-1234.99"), -1234);
    EXPECT_EQ(Formatter::toAmount(""), 0);
}

} // namespace
