#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "datatier/model/DataBodies.h"

namespace ImportMgmt {

// The payer rows of a line of Schedule B: payer k's name and amount.
struct PayerRows {
    int nameBase;
    int firstAmount;
    int amountBase;
    int rows;
    const char* what;
    int nameField(int row) const { return nameBase + row; }
    int amountField(int row) const { return row == 1 ? firstAmount : amountBase + row; }
};

// Line 1 (interest) and line 5 (ordinary dividends).
const PayerRows& interestPayerRows();
const PayerRows& dividendPayerRows();

// At most `length` characters (what a name field keeps; 0: no limit),
// blanks collapsed, upper case: two names are one payer's when these agree.
std::string comparableName(const std::string& name, std::size_t length);

// A line the return has once and that gathers the amounts of every source:
// an amount field of a form the return keeps one copy of, other than
// Schedule B's payer rows (each source's payer has a row of its own) and the
// donations' rows (form 152). Each source's amount is an item of the line's
// itemized list, and so is each transaction a source names one by one.
bool isSingleLine(const DataMgmt::TaxReturn& taxReturn, int formId, int fieldId);

// The display name of a field of the return's form; empty when the form or
// the field is not known.
std::string fieldLabel(const DataMgmt::TaxReturnPtr& taxReturn, int formId, int fieldId);

// Gives each payer of an import its row on a line of Schedule B. A source
// (a file by its full path) and, within it, an account (a TXF record's copy
// number) and a payer have a row of their own: the row an earlier import of
// the same source gave that account's payer, else the first empty row. So
// two files that name one payer (two accounts at one bank, two downloads of
// one name in two folders) keep a row each, and a file of two statements of
// one bank keeps each statement's interest on its row.
//
// A row remembers its source and account (a property of the form). Of a row
// that remembers none, as returns saved before kept them, the import record
// says whose it is: the source whose import last wrote its amount; a row no
// import record names either is taken for the payer's (it cannot be told
// whose it was, and the same file imported again must not add its amount
// twice). A row given out is the payer's until `clear`, so that two payers
// of one import never share one.
class PayerRowFinder {
public:
    // The payer's row on that line for the source and account; 0 when every
    // row is taken. With no source, the payer's imported row, whatever
    // source it came from.
    int rowOf(const DataMgmt::TaxDataStore& store, const PayerRows& rows, const std::string& payer,
              const std::string& source, int account);
    void clear();

    // The Schedule B property by which a row remembers its source and
    // account, and its value.
    static std::string sourceKey(const PayerRows& rows, int row);
    static std::string sourceValue(const std::string& source, int account);
    // The property by which rows remembered the name of their file before
    // they remembered its path.
    static std::string fileNameKey(const PayerRows& rows, int row);

private:
    // Whether the row an import brought in is the source's account's.
    enum class Owner { Source, Other, Unknown };
    Owner ownerOf(const DataMgmt::TaxDataStore& store, const DataMgmt::TaxFormPtr& copy,
                  const PayerRows& rows, int row, const std::string& source, int account);

    // By a line's first amount field and the payer's, the source's and the
    // account's comparable names: its row; the rows given out.
    std::map<std::pair<int, std::string>, int> m_rows;
    std::set<std::pair<int, int>> m_taken;
    // What the import record says of rows that remember nothing, by a
    // line's first amount field and the row: the source that wrote it.
    std::map<std::pair<int, int>, std::string> m_recordOwners;
};

} // namespace ImportMgmt
