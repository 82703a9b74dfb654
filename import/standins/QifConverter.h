#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>

// Turns the tax-related categories of a QIF file (the interchange format
// personal-finance programs export) into TXF summary records: every
// transaction of the period whose category is marked tax-related and names
// a tax line ("R" followed by the TXF reference number) adds to that
// reference number's total, which is named by its payee (or by its
// category where its transactions have more than one payee).
namespace qif {

struct Date {
    int day = 0, month = 0, year = 0;
    long key() const { return year * 10000L + month * 100L + day; }
};

enum Result { Ok = 0, Corrupt = 7, Unreadable = 8, WriteFailed = 11 };

// What the transactions of one tax line come to, and who or what they are:
// the payee all of them name; else the description of the one category
// they are filed under (its name where it has none); else the names of
// their categories.
struct Total {
    std::int64_t cents = 0;
    std::string description;
    bool operator==(const Total&) const = default;
};

// Totals by TXF reference number; Corrupt when the text is no QIF.
Result readTotals(std::istream& in, const Date& first, const Date& last, std::map<int, Total>& totals);
// The TXF file of the totals: a summary record each, its description as
// the payer (P) and the detail (X), which the formats take as theirs.
bool writeTxf(std::ostream& out, const std::map<int, Total>& totals, const Date& today);
// "MM/DD/YYYY", "M/D'YY" or "M/D/YY"; false for anything else.
bool parseDate(const std::string& text, Date& date);
// "1,234.56" in cents; false for anything else or an amount past 10^13.
bool parseAmount(const std::string& text, std::int64_t& cents);

} // namespace qif
