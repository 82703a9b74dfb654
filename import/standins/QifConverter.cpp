#include "import/standins/QifConverter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace qif {

namespace {

struct Category {
    bool taxRelated = false;
    bool expense = false;
    int refnum = 0;
    std::string description;
};

std::string withoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

bool readNumber(const std::string& text, std::size_t& at, int& value) {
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

} // namespace

bool parseDate(const std::string& text, Date& date) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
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

Result readTotals(std::istream& in, const Date& first, const Date& last, std::vector<Total>& totals) {
    std::map<std::string, Category> categories;
    struct Split {
        std::string category;
        std::int64_t cents = 0;
    };
    std::string section;
    bool sawHeader = false;
    // The record being read.
    Category category;
    std::string name;
    Date date;
    bool dated = false;
    std::int64_t amount = 0;
    bool amounted = false;
    std::string payee;
    std::string mainCategory;
    std::vector<Split> splits;
    struct Transaction {
        Date date;
        std::string payee;
        std::vector<std::pair<std::string, std::int64_t>> parts;
    };
    std::vector<Transaction> transactions;

    auto endRecord = [&] {
        if (section == "Cat") {
            if (!name.empty())
                categories[name] = category;
        } else if (dated && (amounted || !splits.empty())) {
            Transaction t{date, payee, {}};
            if (splits.empty())
                t.parts.emplace_back(mainCategory, amount);
            for (const Split& split : splits)
                t.parts.emplace_back(split.category, split.cents);
            transactions.push_back(std::move(t));
        }
        category = Category();
        name.clear();
        dated = amounted = false;
        amount = 0;
        payee.clear();
        mainCategory.clear();
        splits.clear();
    };

    std::string line;
    while (std::getline(in, line)) {
        line = withoutLineEnd(line);
        if (line.empty())
            continue;
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return Corrupt;
        if (line[0] == '!') {
            if (line.compare(0, 6, "!Type:") == 0) {
                section = line.substr(6);
                while (!section.empty() && section.back() == ' ')
                    section.pop_back();
                sawHeader = true;
            } else if (line.compare(0, 7, "!Option") != 0 && line.compare(0, 6, "!Clear") != 0 &&
                       line.compare(0, 8, "!Account") != 0) {
                return Corrupt;
            }
            continue;
        }
        if (!sawHeader)
            return Corrupt;
        const char code = line[0];
        const std::string text = line.substr(1);
        if (code == '^') {
            endRecord();
            continue;
        }
        if (section == "Cat") {
            if (code == 'N')
                name = text;
            else if (code == 'T')
                category.taxRelated = true;
            else if (code == 'E')
                category.expense = true;
            else if (code == 'R')
                category.refnum = std::atoi(text.c_str());
            else if (code == 'D')
                category.description = text;
            continue;
        }
        switch (code) {
        case 'D':
            if (!parseDate(text, date))
                return Corrupt;
            dated = true;
            break;
        case 'T':
        case 'U':
            if (!parseAmount(text, amount))
                return Corrupt;
            amounted = true;
            break;
        case 'P':
            payee = text;
            break;
        case 'L':
            mainCategory = categoryName(text);
            break;
        case 'S':
            splits.push_back({categoryName(text), 0});
            break;
        case '$':
            if (!splits.empty() && !parseAmount(text, splits.back().cents))
                return Corrupt;
            break;
        default:
            break;
        }
    }
    if (in.bad())
        return Unreadable;
    if (!sawHeader)
        return Corrupt;
    // The records: a tax line's, or a payer's of a line that keeps payers
    // apart; a category that names no tax line is a record of its own.
    struct Names {
        std::vector<std::string> categories;
    };
    using Key = std::tuple<int, std::string>; // refnum, payer (or category)
    std::map<Key, std::int64_t> sums;
    std::map<Key, Names> names;
    std::vector<Key> order;
    auto addOnce = [](std::vector<std::string>& list, const std::string& name) {
        if (std::find(list.begin(), list.end(), name) == list.end())
            list.push_back(name);
    };
    auto describedAs = [&](const std::string& categoryText) {
        const Category& category = categories[categoryText];
        return category.description.empty() ? categoryText : category.description;
    };
    for (const Transaction& t : transactions) {
        if (t.date.key() < first.key() || t.date.key() > last.key())
            continue;
        for (const auto& [categoryText, cents] : t.parts) {
            const auto found = categories.find(categoryText);
            if (found == categories.end() || !found->second.taxRelated)
                continue;
            const int refnum = std::max(found->second.refnum, 0);
            std::string payer;
            if (refnum == 0)
                payer = describedAs(categoryText);
            else if (isScheduleBLine(refnum) || isW2Line(refnum))
                payer = t.payee.empty() ? describedAs(categoryText) : t.payee;
            const Key key(refnum, payer);
            if (sums.find(key) == sums.end())
                order.push_back(key);
            // Expenses leave the account: a deduction is reported as a positive amount.
            sums[key] += found->second.expense ? -cents : cents;
            addOnce(names[key].categories, categoryText);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Key& a, const Key& b) { return std::get<0>(a) < std::get<0>(b); });
    // Copy numbers of the employers (the taxpayer's and the spouse's
    // counted apart) and line numbers of each line's payers, in the order
    // they first come.
    std::map<std::pair<bool, std::string>, int> employers;
    std::map<int, int> payersOfLine;
    for (const Key& key : order) {
        const auto& [refnum, payer] = key;
        Total total;
        total.refnum = refnum;
        total.cents = sums[key];
        const Names& of = names[key];
        if (!payer.empty()) {
            total.description = payer;
        } else if (of.categories.size() == 1) {
            total.description = describedAs(of.categories[0]);
        } else {
            for (const std::string& name : of.categories)
                total.description += (total.description.empty() ? "" : ", ") + name;
        }
        if (isW2Line(refnum)) {
            const auto employer = std::make_pair(isSpouseW2Line(refnum), payer);
            const int next = static_cast<int>(std::count_if(
                                 employers.begin(), employers.end(),
                                 [&](const auto& e) { return e.first.first == employer.first; })) +
                             1;
            total.copy = employers.emplace(employer, next).first->second;
        } else if (isScheduleBLine(refnum) || refnum == 0) {
            total.line = ++payersOfLine[refnum];
        }
        // A tab would end the converted line early.
        std::replace(total.description.begin(), total.description.end(), '\t', ' ');
        totals.push_back(total);
    }
    return Ok;
}

bool writeTxf(std::ostream& out, const std::vector<Total>& totals, const Date& today) {
    char dateText[16];
    std::snprintf(dateText, sizeof dateText, "%02d/%02d/%04d", today.month, today.day, today.year);
    out << "V042\r\nAMavlet QIF converter\r\nD " << dateText << "\r\n^\r\n";
    for (const Total& total : totals) {
        const std::int64_t cents = total.cents;
        const std::int64_t magnitude = cents < 0 ? -cents : cents;
        char amount[40];
        std::snprintf(amount, sizeof amount, "%s%lld.%02lld", cents < 0 ? "-" : "",
                      static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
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
