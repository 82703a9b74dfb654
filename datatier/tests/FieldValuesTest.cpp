#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/model/FormFieldValidatorFactory.h"
#include "datatier/model/Formatter.h"
#include "datatier/regex/Regexp.h"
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
        {'F', "12.5", true}, // rounded to the dollar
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

// Amounts as W-2s, 1098s and 1099s print them and people copy them: "$",
// "," between thousands and cents are taken, and a line of whole dollars
// rounds as the IRS instructions ask: cents under 50 dropped, 50 to 99
// cents to the next dollar. A loss rounds the same way, away from zero.
TEST(Formatter, RoundsAmountsTypedWithCentsToTheDollarAsTheIRSDoes) {
    struct Case {
        const char* typed;
        const char* stored; // in a line of whole dollars
    } cases[] = {
        {"0.49", "0"},
        {"0.50", "1"},
        {"0.99", "1"},
        {"1,234.50", "1235"},
        {"1,234.49", "1234"},
        {"$1,234", "1234"},
        {"$2,861.49", "2861"},
        {"25,000.75", "25001"},
        {"50000.00", "50000"},
        {"4800.00", "4800"},
        {"999,999.50", "1000000"}, // the carry runs through every 9
        {"-12.50", "-13"},
        {"-12.49", "-12"},
        {"-$0.40", "0"}, // no "-0"
        {"$-1,000.5", "-1001"},
        {"$ 1 234.5", "1235"}, // blanks are nothing
        {"12.", "12"},
        {".5", "1"},
        {"0.4999", "0"},
    };
    const Formatter dollars('F', 10);
    for (const Case& c : cases) {
        EXPECT_TRUE(accepts('F', c.typed)) << c.typed;
        EXPECT_EQ(dollars.toStoredText(c.typed), c.stored) << c.typed;
    }
    // A line with cents keeps them.
    const Formatter cents('H', 10);
    EXPECT_EQ(cents.toStoredText("$1,234.5"), "1234.5");
    EXPECT_EQ(cents.toStoredText("-$0.05"), "-0.05");
    EXPECT_EQ(cents.toStoredText("0.50"), "0.50");
}

// What cannot be an amount is refused with the reason, and so is an amount
// that rounds to more than the ten digits a line holds.
TEST(Formatter, RefusesWhatIsNoAmountAsWritten) {
    struct Case {
        int editCode;
        const char* typed;
        const char* reason;
    } cases[] = {
        {'F', "12.3.4", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "abc", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "1,23", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "12,3456", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "1,,234", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', ",123", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "$", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', ".", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "--5", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "5-", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "$$5", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "12.5x", "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {'F', "9,999,999,999.50", "Please enter an amount of at most 9,999,999,999."},
        {'H', "12.345", "Please enter an amount with at most 2 decimals."},
        {'H', "1,23.4", "Please enter an amount with at most 2 decimals."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Validation::Validator> validator(
            DataMgmt::FormFieldValidatorFactory::buildValidator(0, c.editCode));
        try {
            validator->validate(c.typed, 0);
            ADD_FAILURE() << c.typed << " was taken";
        } catch (const Exceptions::MavletException& refusal) {
            EXPECT_EQ(refusal.getErrorText(), c.reason) << c.typed;
        }
    }
    EXPECT_TRUE(accepts('F', "9,999,999,999.49"));
    // Room to type a line's largest amount as papers print it.
    EXPECT_EQ(Formatter('F', 8).typedLength(), std::string("-$12,345,678.90").size());
    EXPECT_EQ(Formatter('F', 10).typedLength(), std::string("-$1,234,567,890.12").size());
    EXPECT_EQ(Formatter('J', 10).typedLength(), std::string("-$1,234,567,890.1234").size());
    EXPECT_EQ(Formatter(30, 20).typedLength(), 20u);
    for (const char* typed : {"12.3.4", "abc", "1,23", "-", "5-", "1 2.x"})
        EXPECT_FALSE(Formatter::readAmount(typed)) << typed << " was read as an amount";
    EXPECT_EQ(Formatter::readAmount("$-001,234.50"), "-1234.50");
    EXPECT_EQ(Formatter::roundToDollars("-0.5"), "-1");
    EXPECT_EQ(Formatter::roundToDollars("99.5"), "100");
}

// Typing is checked key by key against the field's mask: every key of an
// amount written as papers print it gets through, in a line of dollars and
// in a line of cents, and nothing is typed for the person (there is never
// only one way on); a letter does not get through, nor a third decimal in
// a line of cents.
TEST(Formatter, TheMaskOfAnAmountLetsEveryKeyOfAPrintedAmountThrough) {
    auto maskOf = [](int editCode) {
        std::unique_ptr<Validation::Validator> validator(
            DataMgmt::FormFieldValidatorFactory::buildValidator(0, editCode));
        return dynamic_cast<Validation::RegularExpressionValidator&>(*validator).getRegularExpressionSyntax();
    };
    for (int editCode : {'F', 'H'})
        for (const std::string typed : {"25,000.75", "$2,861.49", "-$12.50", "$-1,000", "+7"}) {
            RegularExpressions::Regexp mask(maskOf(editCode), false);
            for (std::size_t keys = 1; keys <= typed.size(); ++keys) {
                const std::string prefix = typed.substr(0, keys);
                ASSERT_TRUE(mask.PartialMatch(prefix)) << char(editCode) << " " << prefix;
                // The common beginning of the ways on is what would be typed.
                const std::vector<std::string> ways = mask.GetExpectedString();
                std::string typedForThePerson = ways.empty() ? "" : ways[0];
                for (const std::string& way : ways)
                    while (way.rfind(typedForThePerson, 0) != 0)
                        typedForThePerson.pop_back();
                EXPECT_TRUE(typedForThePerson.empty() || std::isdigit(typedForThePerson[0]))
                    << prefix << " would be followed by " << typedForThePerson;
            }
        }
    RegularExpressions::Regexp dollars(maskOf('F'), false);
    EXPECT_FALSE(dollars.PartialMatch("12A"));
    EXPECT_TRUE(dollars.PartialMatch("12.345")) << "cents beyond two are rounded too";
    RegularExpressions::Regexp cents(maskOf('H'), false);
    EXPECT_FALSE(cents.PartialMatch("12.345"));
}

} // namespace
