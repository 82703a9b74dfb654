#include "datatier/model/FormFieldValidatorFactory.h"

#include <optional>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/model/Formatter.h"
#include "datatier/regex/RegularExpressionValidator.h"

namespace DataMgmt {

namespace {

using Validation::RegularExpressionValidator;

[[noreturn]] void refuse(const std::string& reason, const char* className) {
    throw Exceptions::MavletException(reason, className, "validate");
}

// A social security number: nine digits, alone or as 3-2-4 with dashes;
// area not 000, 666 or 900 to 999; group not 00; serial not 0000. A blank
// number is refused too.
class SsnValidator : public RegularExpressionValidator {
public:
    SsnValidator() : RegularExpressionValidator(kEditCode_SSN, "[0-9]{3}-[0-9]{2}-[0-9]{4}", kReason) {}

    void validate(const std::string& text, int) const override {
        std::string digits = text;
        const bool dashed = digits.size() == 11 && digits[3] == '-' && digits[6] == '-';
        if (dashed)
            digits = digits.substr(0, 3) + digits.substr(4, 2) + digits.substr(7);
        if (digits.size() != 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            refuse(kReason, "SsnValidator");
        const int area = std::stoi(digits.substr(0, 3));
        if (area == 0 || area == 666 || area >= 900 || digits.substr(3, 2) == "00" ||
            digits.substr(5) == "0000")
            refuse(kReason, "SsnValidator");
    }

private:
    static constexpr const char* kReason = "Blank or invalid SSN";
};

// "X" checks the box; blanks clear it.
class CheckBoxValidator : public Validation::Validator {
public:
    CheckBoxValidator() : Validator(kEditCode_CheckBox) {}

    void validate(const std::string& text, int) const override {
        std::string value = text;
        Utils::MVStringUtils::trimString(value, true, true);
        if (!value.empty() && value != "X" && value != "x")
            refuse("Please check the box or leave it empty.", "CheckBoxValidator");
    }
};

// An amount, written as papers print amounts: "$", "," between thousands
// and the cents are taken (Formatter::readAmount), and a field of whole
// dollars rounds the cents away; a field with decimals takes as many as it
// has. The mask lets through, key by key, whatever can begin such an amount.
class AmountValidator : public RegularExpressionValidator {
public:
    explicit AmountValidator(int editCode)
        : RegularExpressionValidator(editCode, mask(amountDecimals(editCode)),
                                     reason(amountDecimals(editCode))) {}

    void validate(const std::string& text, int) const override {
        const int decimals = amountDecimals(getEditCode());
        const std::optional<std::string> plain = Formatter::readAmount(text);
        if (!plain || plain->size() > kMostCharacters)
            refuse(reason(decimals), "AmountValidator");
        const std::size_t point = plain->find('.');
        if (decimals > 0 && point != std::string::npos &&
            plain->size() - point - 1 > static_cast<std::size_t>(decimals))
            refuse(reason(decimals), "AmountValidator");
        // A form line holds ten digits of dollars at most.
        const std::string dollars = decimals == 0 ? Formatter::roundToDollars(*plain) : *plain;
        const std::string whole = dollars.substr(0, dollars.find('.'));
        if (whole.size() - (whole[0] == '-' ? 1 : 0) > kMaxWholeDigits)
            refuse("Please enter an amount of at most 9,999,999,999.", "AmountValidator");
    }

private:
    static constexpr std::size_t kMaxWholeDigits = 10;
    static constexpr std::size_t kMostCharacters = 19;

    static std::string mask(int decimals) {
        const std::string cents = decimals == 0 ? "[0-9]*" : "[0-9]{0," + std::to_string(decimals) + "}";
        return "[-+]?\\$?[-+]?[0-9,]*(\\." + cents + ")?";
    }
    static std::string reason(int decimals) {
        return decimals == 0
                   ? "Please enter an amount in dollars, such as 1,234 or 1,234.56."
                   : "Please enter an amount with at most " + std::to_string(decimals) + " decimals.";
    }
};

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// A date of the mask's form that names a real day, month or year. What is
// not written as the mask asks is told how to write it; a date written so
// that names a month or a day the calendar does not have is told so.
class DateValidator : public RegularExpressionValidator {
public:
    explicit DateValidator(int editCode)
        : RegularExpressionValidator(editCode, mask(editCode), reason(editCode)) {}

    void validate(const std::string& text, int mode) const override {
        RegularExpressionValidator::validate(text, mode);
        if (text.empty())
            return;
        const std::size_t yearAt = text.size() - 4;
        const int year = std::stoi(text.substr(yearAt));
        const int month = getEditCode() == kEditCode_Year ? 1 : std::stoi(text.substr(0, 2));
        const int day = getEditCode() == kEditCode_Date ? std::stoi(text.substr(3, 2)) : 1;
        const char* const what = getEditCode() == kEditCode_Date ? "date " : "month ";
        if (month < 1 || month > 12)
            refuse("There is no " + std::string(what) + text + ": the months are 01 to 12.", "DateValidator");
        const int lastDay = daysInMonth(month, year);
        if (day < 1 || day > lastDay)
            refuse("There is no date " + text + ": the days of " + kMonthNames[month - 1] + " " +
                       text.substr(yearAt) + " are 01 to " + twoDigits(lastDay) + ".",
                   "DateValidator");
        if (year < 1800)
            refuse(reason(getEditCode()), "DateValidator");
    }

private:
    static constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

    static std::string mask(int editCode) {
        return editCode == kEditCode_Date        ? "[0-9]{2}/[0-9]{2}/[0-9]{4}"
               : editCode == kEditCode_MonthYear ? "[0-9]{2}/[0-9]{4}"
                                                 : "[0-9]{4}";
    }
    static std::string reason(int editCode) {
        return editCode == kEditCode_Date        ? "Please enter a date as MM/DD/YYYY."
               : editCode == kEditCode_MonthYear ? "Please enter a month as MM/YYYY."
                                                 : "Please enter a year as YYYY.";
    }
};

const char* const kStateMask =
    "AL|AK|AZ|AR|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|ME|MD|MA|MI|MN|MS|MO|MT|"
    "NE|NV|NH|NJ|NM|NY|NC|ND|OH|OK|OR|PA|PR|RI|SC|SD|TN|TX|UT|VT|VA|WA|WV|WI|WY|VI|"
    "GU|AE|AA|MH|MP|AS|PW|FM|AP";

} // namespace

Validation::Validator* FormFieldValidatorFactory::buildValidator(int /*kind*/, int editCode) {
    if (isAmountCode(editCode))
        return new AmountValidator(editCode);
    switch (editCode) {
    case kEditCode_YesNo:
        return new RegularExpressionValidator(editCode, "YES|NO|Y|N", "Please answer Yes or No.");
    case kEditCode_SSN:
        return new SsnValidator();
    case kEditCode_CheckBox:
        return new CheckBoxValidator();
    case kEditCode_Date:
    case kEditCode_MonthYear:
    case kEditCode_Year:
        return new DateValidator(editCode);
    case kEditCode_State:
        return new RegularExpressionValidator(editCode, kStateMask,
                                              "Please enter a state's two-letter abbreviation.");
    case kEditCode_Zip:
        return new RegularExpressionValidator(editCode, "[0-9]{5}(-[0-9]{4})?", "Please enter a zip code.");
    case kEditCode_Phone:
        return new RegularExpressionValidator(editCode, "[0-9]{3}-[0-9]{3}-[0-9]{4}",
                                              "Please enter a phone number as 999-999-9999.");
    default:
        return new Validation::Validator(editCode);
    }
}

} // namespace DataMgmt
