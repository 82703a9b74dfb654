#pragma once

#include <string>

namespace DataMgmt {

class TaxReturnHandle;

// The page macros of the installation: a text of a page or a display list
// holds the character 1 and one of these numbers where the macro's current
// text belongs.
enum PageMacro {
    kPageMacro_FirstName = 1,        // the taxpayer's first name
    kPageMacro_ReturnName = 2,       // the return's display name ("Federal")
    kPageMacro_Balance = 3,          // the federal refund or amount owed
    kPageMacro_TaxYear = 4,          // "2006"
    kPageMacro_FileName = 5,         // the name of the return's file
    kPageMacro_W2Count = 6,          // how many W-2s the federal return holds
    kPageMacro_NameAfterComma = 7,   // ", " and the taxpayer's first name; "" before one is known
    kPageMacro_EFileStatus = 8,      // what became of the return filed electronically, a sentence
    kPageMacro_StateEFileStatus = 9, // the same of the state return; of a filer whose state return the
                                     // program does not prepare, what there is to file for that state
    kPageMacro_StateHeading = 10,    // the heading of that state's part: "California return"
    // Figures of the federal Form 1040 as money ("$38,000", "$0" for an
    // empty line): the adjusted gross income (line 37), the total tax (line
    // 63), the overpayment (line 73) and the amount owed (line 76).
    kPageMacro_Agi = 11,
    kPageMacro_TotalTax = 12,
    kPageMacro_Refund = 13,
    kPageMacro_AmountOwed = 14
};

// The current text of a macro for a return; "" for a number that is no macro.
std::string pageMacroText(const TaxReturnHandle& taxReturn, int macro);

} // namespace DataMgmt
