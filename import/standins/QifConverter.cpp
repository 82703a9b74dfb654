#include "import/standins/QifConverter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace qif {

namespace {

// Schedule B's payer column holds 30 characters: a payer named with one of
// its accounts keeps that account's name within them, so that the rows of
// its accounts stay apart; of a long account name the first 14 characters
// are shown.
constexpr std::size_t kPayerColumn = 30;
constexpr std::size_t kAccountShown = 14;

struct Category {
    bool taxRelated = false;
    bool expense = false;
    int refnum = 0;
    std::string description;
};

// What the lines after a header are: transactions of a bank, cash, credit
// card or other asset or liability account; the category list; the
// transactions of an investment account; the account list (or the one
// account whose transactions follow); or a list that holds no transaction
// (classes, memorized transactions, securities, prices, budgets ...).
enum class Section { Register, Categories, Investments, Accounts, OtherList };

struct Transaction {
    Date date;
    std::string account;
    std::string payee;
    bool investment = false;
    std::vector<std::pair<std::string, std::int64_t>> parts;
};

std::string withoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

std::string trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::string();
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool startsWith(const std::string& text, const char* prefix) {
    const std::string start(prefix);
    return lowerCase(text.substr(0, start.size())) == lowerCase(start);
}

// Blanks (and tabs) collapsed, none at the ends, upper case: two payers'
// names that agree so are one payer, as the import takes them.
std::string comparable(const std::string& name) {
    std::string result;
    for (char c : name) {
        if (c == ' ' || c == '\t') {
            if (!result.empty() && result.back() != ' ')
                result += ' ';
        } else {
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

Section sectionOf(const std::string& type) {
    const std::string name = lowerCase(trimmed(type));
    if (name == "cat")
        return Section::Categories;
    if (name == "invst" || name == "port")
        return Section::Investments;
    for (const char* list : {"class", "memorized", "security", "prices", "budget", "invitem", "template"})
        if (name == list)
            return Section::OtherList;
    return Section::Register;
}

bool readNumber(const std::string& text, std::size_t& at, int& value) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < 4)
        value = value * 10 + (text[at++] - '0');
    return at > start;
}

bool isSpouseW2Line(int refnum) {
    return (refnum >= 506 && refnum <= 513) || refnum == 546;
}

// The category name of an "L" or "S" line: without a class ("/...") and
// without the brackets of a transfer.
std::string categoryName(const std::string& text) {
    std::string name = text.substr(0, text.find('/'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// The tax lines a return keeps payer by payer: Schedule B's interest and
// dividends (a row per payer) and the W-2's boxes (a W-2 per employer;
// 506 to 513 and 546 are the spouse's).
bool isScheduleBLine(int refnum) {
    switch (refnum) {
    case 286:
    case 287:
    case 288:
    case 289:
    case 290:
    case 487:
    case 488:
    case 489:
    case 490:
    case 491:
    case 492:
    case 524:
    case 615:
    case 616:
    case 683:
        return true;
    default:
        return false;
    }
}

bool isW2Line(int refnum) {
    return (refnum >= 460 && refnum <= 466) || refnum == 480 || refnum == 267 || isSpouseW2Line(refnum);
}

// A payer's name with its account's, within Schedule B's payer column.
std::string withAccount(const std::string& payer, const std::string& account) {
    if (account.empty())
        return payer;
    const std::string suffix = " (" + trimmed(account.substr(0, kAccountShown)) + ")";
    std::string name = payer;
    if (name.size() + suffix.size() > kPayerColumn)
        name = trimmed(name.substr(0, kPayerColumn - suffix.size()));
    return name + suffix;
}

// A text of the converted file stays on its line: a tab would end it early.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return text;
}

// Whether a payee is a bank's own text of the transaction ("INTEREST PAID",
// "Interest Credit", "DIV 06/30"), which says what was paid, not who paid:
// every word of it is one such texts are made of, or a number.
bool isTransactionText(const std::string& payee) {
    static const std::set<std::string> words = {
        "ACCOUNT",      "ACCRUED",      "ACCT",     "ANNUAL",    "BANK",   "CAPITAL",   "CHECKING",
        "CHK",          "CR",           "CREDIT",   "CREDITED",  "DEP",    "DEPOSIT",   "DIST",
        "DISTRIBUTION", "DIV",          "DIVIDEND", "DIVIDENDS", "EARNED", "FROM",      "GAIN",
        "GAINS",        "INCOME",       "INT",      "INTEREST",  "INTR",   "INTRST",    "MONTHLY",
        "OF",           "ON",           "PAID",     "PAYMENT",   "PMT",    "QUARTERLY", "REINVEST",
        "REINVESTED",   "REINVESTMENT", "SAV",      "SAVINGS",   "THE",    "TO",        "YTD"};
    std::string word;
    bool any = false;
    for (std::size_t at = 0; at <= payee.size(); ++at) {
        const char c = at < payee.size() ? payee[at] : ' ';
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        if (word.empty())
            continue;
        any = true;
        if (words.count(word) == 0 && word.find_first_not_of("0123456789") != std::string::npos)
            return false;
        word.clear();
    }
    return any || payee.empty();
}

std::string dateText(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month, date.day, date.year);
    return text;
}

// Reads the file's lines into its categories and hands each transaction to
// a sink as it ends.
class Reader {
public:
    Reader(std::size_t maxLine, std::function<void(Transaction&&)> sink)
        : m_maxLine(maxLine), m_sink(std::move(sink)) {}

    Result read(std::istream& in);

    std::map<std::string, Category> categories;

private:
    enum class LineRead { Line, End, TooLong };
    // One line without its end, read no further than the bound.
    LineRead readLine(std::streambuf& in, std::string& line) const;
    Result header(const std::string& line);
    Result field(char code, const std::string& text);
    Result registerField(char code, const std::string& text);
    void endRecord();
    void clearRecord();

    std::size_t m_maxLine;
    std::function<void(Transaction&&)> m_sink;
    Section m_section = Section::Register;
    bool m_sawHeader = false;
    // The account whose transactions follow: the one named last.
    std::string m_account;
    // The record being read.
    Category m_category;
    std::string m_name;
    Date m_date;
    bool m_dated = false;
    std::int64_t m_amount = 0;
    bool m_amounted = false;
    std::string m_payee;
    std::string m_mainCategory;
    std::vector<std::pair<std::string, std::int64_t>> m_splits;
};

Reader::LineRead Reader::readLine(std::streambuf& in, std::string& line) const {
    line.clear();
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof())
            return line.empty() ? LineRead::End : LineRead::Line;
        if (c == '\n')
            return LineRead::Line;
        // One more than the bound for the line end's CR.
        if (line.size() > m_maxLine)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

Result Reader::read(std::istream& in) {
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr)
        return Unreadable;
    std::string line;
    for (;;) {
        const LineRead got = readLine(*buffer, line);
        if (got == LineRead::End)
            break;
        if (got == LineRead::TooLong)
            return LineTooLong;
        line = withoutLineEnd(line);
        if (line.empty())
            continue;
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return Corrupt;
        const Result read = line[0] == '!' ? header(line) : field(line[0], line.substr(1));
        if (read != Ok)
            return read;
    }
    return m_sawHeader ? Ok : Corrupt;
}

Result Reader::header(const std::string& line) {
    // What a record left open before the header is no record.
    clearRecord();
    if (startsWith(line, "!Type:")) {
        m_section = sectionOf(line.substr(6));
        m_sawHeader = true;
    } else if (startsWith(line, "!Account")) {
        m_section = Section::Accounts;
        m_sawHeader = true;
    } else if (!startsWith(line, "!Option") && !startsWith(line, "!Clear")) {
        return Corrupt;
    }
    return Ok;
}

Result Reader::field(char code, const std::string& text) {
    if (!m_sawHeader)
        return Corrupt;
    if (code == '^') {
        endRecord();
        return Ok;
    }
    switch (m_section) {
    case Section::Categories:
        if (code == 'N')
            m_name = text;
        else if (code == 'T')
            m_category.taxRelated = true;
        else if (code == 'E')
            m_category.expense = true;
        else if (code == 'R')
            m_category.refnum = std::atoi(text.c_str());
        else if (code == 'D')
            m_category.description = text;
        return Ok;
    case Section::Accounts:
        if (code == 'N')
            m_name = trimmed(text);
        return Ok;
    case Section::Investments:
        // Only when it was matters: what it was is not read.
        if (code == 'D')
            m_dated = parseDate(text, m_date);
        return Ok;
    case Section::OtherList:
        return Ok;
    case Section::Register:
        return registerField(code, text);
    }
    return Ok;
}

Result Reader::registerField(char code, const std::string& text) {
    switch (code) {
    case 'D':
        if (!parseDate(text, m_date))
            return Corrupt;
        m_dated = true;
        break;
    case 'T':
    case 'U':
        if (!parseAmount(text, m_amount))
            return Corrupt;
        m_amounted = true;
        break;
    case 'P':
        m_payee = text;
        break;
    case 'L':
        m_mainCategory = categoryName(text);
        break;
    case 'S':
        m_splits.emplace_back(categoryName(text), 0);
        break;
    case '$':
        if (!m_splits.empty() && !parseAmount(text, m_splits.back().second))
            return Corrupt;
        break;
    default:
        break;
    }
    return Ok;
}

void Reader::endRecord() {
    switch (m_section) {
    case Section::Categories:
        if (!m_name.empty())
            categories[m_name] = m_category;
        break;
    case Section::Accounts:
        if (!m_name.empty())
            m_account = m_name;
        break;
    case Section::Investments:
        if (m_dated)
            m_sink({m_date, m_account, std::string(), true, {}});
        break;
    case Section::OtherList:
        break;
    case Section::Register:
        if (m_dated && (m_amounted || !m_splits.empty())) {
            Transaction t{m_date, m_account, m_payee, false, {}};
            if (m_splits.empty())
                t.parts.emplace_back(m_mainCategory, m_amount);
            else
                t.parts = std::move(m_splits);
            m_sink(std::move(t));
        }
        break;
    }
    clearRecord();
}

void Reader::clearRecord() {
    m_category = Category();
    m_name.clear();
    m_dated = m_amounted = false;
    m_amount = 0;
    m_payee.clear();
    m_mainCategory.clear();
    m_splits.clear();
}

// Adds the transactions of the period up by their tax lines, and keeps the
// transactions of the lines that keep them one by one.
class Totaller {
public:
    explicit Totaller(const std::map<std::string, Category>& categories) : m_categories(categories) {}

    void add(const Transaction& transaction);
    Conversion conversion();

private:
    // A tax line's total, or a payer's of a line that keeps payers apart
    // (an account's, on Schedule B): the refnum, the account and the
    // payer's comparable name.
    using Key = std::tuple<int, std::string, std::string>;
    struct Sum {
        std::int64_t cents = 0;
        std::string payer; // as the file first names it
        std::vector<std::string> categories;
    };

    std::string describedAs(const std::string& category) const;
    void note(const std::string& what, const std::string& why);
    std::string descriptionOf(const Key& key, const Sum& sum,
                              const std::map<std::string, std::set<std::string>>& accountsOf) const;

    const std::map<std::string, Category>& m_categories;
    std::map<Key, Sum> m_sums;
    std::vector<Key> m_order;
    // The transactions of the lines that keep no payers, in the order of
    // the file, until there are too many to keep.
    std::vector<Total> m_transactions;
    bool m_tooManyTransactions = false;
    std::vector<Note> m_notes;
    std::set<std::pair<std::string, std::string>> m_noted;
};

std::string Totaller::describedAs(const std::string& name) const {
    const auto found = m_categories.find(name);
    return found == m_categories.end() || found->second.description.empty() ? name
                                                                            : found->second.description;
}

void Totaller::note(const std::string& what, const std::string& why) {
    if (m_noted.emplace(what, why).second)
        m_notes.push_back({oneLine(what), why});
}

void Totaller::add(const Transaction& t) {
    if (t.investment) {
        note(t.account.empty() ? "Investment account" : t.account,
             "an investment account's transactions are not imported");
        return;
    }
    for (const auto& [name, cents] : t.parts) {
        const auto found = m_categories.find(name);
        if (found == m_categories.end() || !found->second.taxRelated)
            continue;
        const Category& category = found->second;
        if (category.refnum <= 0) {
            note(describedAs(name), "its category is tax-related but names no tax line");
            continue;
        }
        const int refnum = category.refnum;
        const bool perPayer = isScheduleBLine(refnum) || isW2Line(refnum);
        // Interest and dividends are paid by the payee the register names;
        // a bank's text of the transaction names no one: the account is
        // the payer then.
        std::string payer;
        if (isScheduleBLine(refnum) && isTransactionText(t.payee) && !t.account.empty())
            payer = t.account;
        else if (perPayer)
            payer = t.payee.empty() ? describedAs(name) : t.payee;
        // An employer's W-2 is one, whichever account its pay went to.
        const Key key(refnum, isScheduleBLine(refnum) ? t.account : std::string(), comparable(payer));
        const auto [at, added] = m_sums.try_emplace(key);
        Sum& sum = at->second;
        if (added) {
            m_order.push_back(key);
            sum.payer = payer;
        }
        // Expenses leave the account: a deduction is reported as a positive amount.
        const std::int64_t amount = category.expense ? -cents : cents;
        sum.cents += amount;
        if (std::find(sum.categories.begin(), sum.categories.end(), name) == sum.categories.end())
            sum.categories.push_back(name);
        if (perPayer || m_tooManyTransactions)
            continue;
        if (m_transactions.size() >= kMaxTransactions) {
            m_tooManyTransactions = true;
            m_transactions = std::vector<Total>();
            continue;
        }
        // The transaction as the person knows it: when, to whom (or for
        // what), and from which account.
        std::string described = dateText(t.date) + " " + (t.payee.empty() ? describedAs(name) : t.payee);
        if (!t.account.empty())
            described += " (" + t.account + ")";
        m_transactions.push_back({refnum, 1, 1, amount, oneLine(described), dateText(t.date)});
    }
}

std::string Totaller::descriptionOf(const Key& key, const Sum& sum,
                                    const std::map<std::string, std::set<std::string>>& accountsOf) const {
    const auto& [refnum, account, payer] = key;
    if (!sum.payer.empty()) {
        // A payer whose interest or dividends come to several accounts is
        // named with the account on each row.
        const auto accounts = accountsOf.find(payer);
        if (isScheduleBLine(refnum) && accounts != accountsOf.end() && accounts->second.size() > 1)
            return withAccount(sum.payer, account);
        return sum.payer;
    }
    if (sum.categories.size() == 1)
        return describedAs(sum.categories[0]);
    std::string names;
    for (const std::string& name : sum.categories)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

Conversion Totaller::conversion() {
    std::stable_sort(m_order.begin(), m_order.end(),
                     [](const Key& a, const Key& b) { return std::get<0>(a) < std::get<0>(b); });
    // The accounts each payer's interest and dividends come to.
    std::map<std::string, std::set<std::string>> accountsOf;
    for (const Key& key : m_order)
        if (isScheduleBLine(std::get<0>(key)))
            accountsOf[std::get<2>(key)].insert(std::get<1>(key));
    Conversion result;
    // The lines that keep their transactions, each after the totals of the
    // lines before it.
    std::stable_sort(m_transactions.begin(), m_transactions.end(),
                     [](const Total& a, const Total& b) { return a.refnum < b.refnum; });
    auto transaction = m_transactions.begin();
    // Copy numbers of the employers (the taxpayer's and the spouse's
    // counted apart) and line numbers of each line's payers, in the order
    // they first come.
    std::map<std::pair<bool, std::string>, int> employers;
    std::map<int, int> payersOfLine;
    for (const Key& key : m_order) {
        const int refnum = std::get<0>(key);
        const Sum& sum = m_sums.at(key);
        Total total;
        total.refnum = refnum;
        total.cents = sum.cents;
        total.description = oneLine(descriptionOf(key, sum, accountsOf));
        if (isW2Line(refnum)) {
            const bool spouse = isSpouseW2Line(refnum);
            const int next =
                static_cast<int>(std::count_if(employers.begin(), employers.end(),
                                               [&](const auto& e) { return e.first.first == spouse; })) +
                1;
            total.copy = employers.emplace(std::make_pair(spouse, std::get<2>(key)), next).first->second;
        } else if (isScheduleBLine(refnum)) {
            total.line = ++payersOfLine[refnum];
        } else if (!m_tooManyTransactions) {
            for (; transaction != m_transactions.end() && transaction->refnum <= refnum; ++transaction)
                result.totals.push_back(*transaction);
            continue;
        }
        result.totals.push_back(total);
    }
    result.notes = m_notes;
    return result;
}

} // namespace

bool parseDate(const std::string& text, Date& date) {
    std::size_t at = 0;
    int month = 0, day = 0, year = 0;
    if (!readNumber(text, at, month) || at >= text.size() || text[at] != '/')
        return false;
    ++at;
    if (!readNumber(text, at, day) || at >= text.size() || (text[at] != '/' && text[at] != '\''))
        return false;
    const bool apostrophe = text[at] == '\'';
    ++at;
    while (at < text.size() && text[at] == ' ')
        ++at;
    const std::size_t yearStart = at;
    if (!readNumber(text, at, year))
        return false;
    if (at - yearStart <= 2)
        year += apostrophe || year < 50 ? 2000 : 1900;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    date = {day, month, year};
    return true;
}

bool parseAmount(const std::string& text, std::int64_t& cents) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    std::int64_t whole = 0;
    int digits = 0, decimals = 0;
    std::int64_t fraction = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ',' && !point)
            continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == ' ' || c == '\r')
            break;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        if (point) {
            if (decimals < 2) {
                fraction = fraction * 10 + (c - '0');
                ++decimals;
            }
        } else {
            if (++digits > 13)
                return false;
            whole = whole * 10 + (c - '0');
        }
    }
    if (digits == 0 && decimals == 0)
        return false;
    while (decimals++ < 2)
        fraction *= 10;
    cents = (whole * 100 + fraction) * (negative ? -1 : 1);
    return true;
}

Result readTotals(std::istream& in, const Date& first, const Date& last, Conversion& conversion,
                  std::size_t maxLine) {
    // The categories first: whether a transaction is tax-related is known
    // once the whole file was read.
    Reader categories(maxLine, [](Transaction&&) {});
    const Result read = categories.read(in);
    if (read != Ok)
        return read;
    if (in.rdbuf()->pubseekpos(0, std::ios::in) != std::streampos(0))
        return Unreadable;
    Totaller totaller(categories.categories);
    Reader transactions(maxLine, [&](Transaction&& t) {
        if (t.date.key() >= first.key() && t.date.key() <= last.key())
            totaller.add(t);
    });
    const Result again = transactions.read(in);
    if (again != Ok)
        return again;
    conversion = totaller.conversion();
    return Ok;
}

bool writeTxf(std::ostream& out, const Conversion& conversion, const Date& today) {
    char dateText[16];
    std::snprintf(dateText, sizeof dateText, "%02d/%02d/%04d", today.month, today.day, today.year);
    out << "V042\r\nAMavlet QIF converter\r\nD " << dateText << "\r\n";
    for (const Note& note : conversion.notes)
        out << "!Not imported: " << oneLine(note.what) << "\r\n!Because: " << oneLine(note.why) << "\r\n";
    out << "^\r\n";
    for (const Total& total : conversion.totals) {
        const std::int64_t cents = total.cents;
        const std::int64_t magnitude = cents < 0 ? -cents : cents;
        char amount[40];
        std::snprintf(amount, sizeof amount, "%s%lld.%02lld", cents < 0 ? "-" : "",
                      static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
        if (!total.date.empty()) {
            // One transaction: a detail record with its date.
            out << "TD\r\nN" << total.refnum << "\r\nC" << total.copy << "\r\nL" << total.line << "\r\nD"
                << total.date << "\r\n$" << amount << "\r\nX" << total.description << "\r\n^\r\n";
            continue;
        }
        out << "TS\r\nN" << total.refnum << "\r\nC" << total.copy << "\r\nL" << total.line << "\r\n$"
            << amount << "\r\n";
        if (!total.description.empty())
            out << "P" << total.description << "\r\nX" << total.description << "\r\n";
        out << "^\r\n";
    }
    out.flush();
    return static_cast<bool>(out);
}

} // namespace qif
