#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Turns the tax-related categories of a QIF file (the interchange format
// personal-finance programs export) into TXF records: every transaction of
// the period whose category is marked tax-related counts for the tax line
// its category names ("R" followed by the TXF reference number). The lines
// a return keeps payer by payer (interest and dividends, each on a row of
// its own; wages and withholding, on a W-2 of each employer) are totalled
// per payer: a line number per payer, a copy number per employer; interest
// and dividends also per account, so that two accounts at one bank keep a
// row each. The payer of interest or dividends is the payee, unless the
// payee is the bank's own text of the transaction ("INTEREST PAID",
// "DIVIDEND"), which names no one: then it is the account. Every other
// line keeps its transactions: each is a detail record of its own, named by
// its date, its payee and its account, so that the return lists each.
//
// A file as finance programs export it holds more than registers: its
// account list (inside an "AutoSwitch" block or not), its categories,
// classes, memorized transactions, securities and prices. What is no
// transaction is passed over. What the conversion leaves out of the year
// is noted, and the notes travel in the TXF file's header: the
// transactions of investment accounts, and tax-related categories that
// name no tax line.
//
// The file is read twice, its categories first, so that what is kept grows
// with the year's tax-related transactions only, never with the file; a
// line longer than any a finance program writes is refused before it is
// kept, and so is a file larger than any a finance program exports.
namespace qif {

struct Date {
    int day = 0, month = 0, year = 0;
    long key() const { return year * 10000L + month * 100L + day; }
};

// What a conversion answers. LineTooLong and FileTooLarge are the
// converter's own: the Quicken import names the bound that was passed.
enum Result { Ok = 0, Corrupt = 7, Unreadable = 8, WriteFailed = 11, LineTooLong = 20, FileTooLarge = 21 };

// The longest line a file may have, and the largest file: far past what
// finance programs write (their longest texts, a memo or an address line,
// hold under a hundred characters; a household's export of many years a few
// megabytes).
inline constexpr std::size_t kMaxLine = 4096;
inline constexpr std::uint64_t kMaxFile = 64ull * 1024 * 1024;
// The most transactions kept one by one; past them, their lines are
// totalled instead.
inline constexpr std::size_t kMaxTransactions = 10000;

// One record of the converted file: what the transactions of one tax line
// (of one payer, where the line keeps payers apart) come to, and who or
// what they are: the payer (the payee, else the account, else the
// category's description; followed by the account's name where the payer's
// interest or dividends come to several accounts); on other lines, the
// description of the one category they are filed under (its name where it
// has none), else the names of their categories. Or one transaction (a
// date): its amount, and its date, payee and account as its description.
struct Total {
    int refnum = 0;
    int copy = 1;
    int line = 1;
    std::int64_t cents = 0;
    std::string description;
    std::string date; // "MM/DD/YYYY" for one transaction; empty for a total
    bool operator==(const Total&) const = default;
};

// Something of the year the conversion leaves out, and why.
struct Note {
    std::string what;
    std::string why;
    bool operator==(const Note&) const = default;
};

struct Conversion {
    // In the order of their reference numbers, copies and lines.
    std::vector<Total> totals;
    // In the order the file first holds them.
    std::vector<Note> notes;
};

// Corrupt when the text is no QIF, LineTooLong when a line is longer than
// maxLine. The stream is read twice (it must be able to seek to its start).
Result readTotals(std::istream& in, const Date& first, const Date& last, Conversion& conversion,
                  std::size_t maxLine = kMaxLine);
// The TXF file of the totals: a summary record each, its description as
// the payer (P) and the detail (X), which the formats take as theirs; a
// transaction a detail record, with its date (D). The
// notes stand in the header, two lines each ("!Not imported: " and what,
// "!Because: " and why), which readers of TXF pass over.
bool writeTxf(std::ostream& out, const Conversion& conversion, const Date& today);
// "MM/DD/YYYY", "M/D'YY" or "M/D/YY", blanks allowed before each number
// ("6/ 1'06"); false for anything else.
bool parseDate(const std::string& text, Date& date);
// "1,234.56" in cents; false for anything else or an amount past 10^13.
bool parseAmount(const std::string& text, std::int64_t& cents);

} // namespace qif
