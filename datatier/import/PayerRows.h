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

// The display name of a field of the return's form; empty when the form or
// the field is not known.
std::string fieldLabel(const DataMgmt::TaxReturnPtr& taxReturn, int formId, int fieldId);

// Gives each payer of an import its row on a line of Schedule B: the row an
// earlier import of the same file gave that payer (an imported row of the
// same name that remembers the file), else one an import gave that payer
// before rows remembered their file, else the first empty row. So two files
// that name one payer (two accounts at one bank) keep a row each. A row
// given out is the payer's until `clear`, so that two payers of one import
// never share one.
class PayerRowFinder {
public:
    // The payer's row on that line for the source (a file's name, compared
    // without case; with none, the payer's imported row, whatever file it
    // came from); 0 when every row is taken.
    int rowOf(const DataMgmt::TaxReturnPtr& taxReturn, const PayerRows& rows, const std::string& payer,
              const std::string& source);
    void clear();

    // The Schedule B property by which a row remembers the file it was
    // imported from.
    static std::string sourceKey(const PayerRows& rows, int row);

private:
    // By a line's first amount field and the payer's and the source's
    // comparable names: its row; the rows given out.
    std::map<std::pair<int, std::string>, int> m_rows;
    std::set<std::pair<int, int>> m_taken;
};

} // namespace ImportMgmt
