#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace DataMgmt {

// Edit codes: the kind of value a field holds.
enum EditCode {
    kEditCode_YesNo = 1,      // "Y" or "N"
    kEditCode_SSN = 11,       // "123-45-6789"
    kEditCode_CheckBox = 13,  // "X" or ""
    kEditCode_Date = 20,      // MM/DD/YYYY
    kEditCode_MonthYear = 21, // MM/YYYY
    kEditCode_Year = 22,      // YYYY
    kEditCode_Text = 30,
    kEditCode_State = 31,   // a state's abbreviation
    kEditCode_Zip = 32,     // 12345 or 12345-6789
    kEditCode_Phone = 33,   // 123-456-7890
    kEditCode_Amount = 'F', // 'F' to 'O': an amount with 0 to 9 decimals
    kEditCode_AmountLast = 'O'
};

bool isAmountCode(int editCode);
// The decimals of an amount code; 0 for any other code.
int amountDecimals(int editCode);

// Turns what a user types into the stored text of a field, and the stored
// text into what the editors and the form show. Stored amounts are decimal
// digits with an optional leading "-" and no separators; a checked box is
// "X", an unchecked one "".
class Formatter {
public:
    Formatter(int editCode, std::uint16_t displayLength)
        : m_editCode(editCode), m_displayLength(displayLength) {}
    virtual ~Formatter() = default;

    // Whether the field takes 10 characters instead of 8: amount fields of
    // display length 8.
    virtual bool isWide(const std::string& editText) const;

    // How many characters an entry of the field may take as it is typed: an
    // amount's digits with room for a sign, "$", the thousands separators
    // and the cents ("-$12,345,678.90" in a line of eight digits); the
    // display length for any other kind.
    std::size_t typedLength() const;

    // The text to store for an accepted entry. An amount typed with cents
    // into a field of whole dollars is rounded to the dollar (roundToDollars).
    std::string toStoredText(const std::string& typed) const;
    // What the form shows: amounts with "," between thousands.
    std::string toDisplayText(const std::string& stored) const;
    // The amount of a stored text in whole units, 0 for an empty or
    // non-numeric text (decimals are dropped).
    static long toAmount(const std::string& stored);
    // An amount as papers print it and people type it: digits with "," between
    // the groups of three of the whole part, a "." before the cents, and a
    // "$" and a sign ("-" or "+") before them in either order; blanks are
    // ignored. The amount as plain text ("-1234.56": no separators, no "$",
    // no "+"), or nothing when the text is no amount so written ("12.3.4",
    // "1,23", "abc", "-").
    static std::optional<std::string> readAmount(const std::string& typed);
    // A plain amount rounded to whole dollars as the IRS asks amounts to be
    // rounded: cents under 50 dropped, 50 to 99 cents raised to the next
    // dollar (a negative amount likewise, away from zero); leading zeros
    // dropped.
    static std::string roundToDollars(const std::string& plain);
    // An amount in cents as the stored text of a field with these decimals
    // (whole units rounded half away from zero for 0 decimals).
    static std::string fromCents(long long cents, int decimals);
    // A stored date MM/DD/YYYY as the number YYYYMMDD (which orders dates as
    // numbers do), or 0 when the text names no day of the calendar.
    static int dayNumber(const std::string& stored);

    int getEditCode() const { return m_editCode; }

private:
    int m_editCode;
    std::uint16_t m_displayLength;
};

} // namespace DataMgmt
