#pragma once

// How the pages of a form printed for filing look: the form as the form
// pane shows it, drawn by the program's glyph engine, which lies above the
// data tier. The printing layer installs its artist here; the data tier
// asks it where each field's box stands on each page and has it draw the
// form around the values, which the renderer then prints in those boxes.
//
// Page units are hundredths of an inch from the paper's top-left corner
// (a US Letter page is 850 by 1100).

#include <vector>

#include "platform/win32/base/WinTypes.h"

namespace DataMgmt {
class TaxFormHandle;
}

namespace DataPrintMgmt {

// Where a form stands on the paper when it is printed for filing: at the
// size of the IRS's own form, half an inch in from the paper's sides and
// just below its top. A full-page form takes 7.5 by 9.6 inches, the W-2
// its 7.5 by 3.67 inches; below the form the barcode has its place.
RECT filingArea(int formId);

struct FilingFieldBox {
    int fieldId = 0;
    RECT box{}; // page units
};

// One page of a form in its filing layout: its fields' boxes in the order
// the page shows them.
struct FilingPage {
    std::vector<FilingFieldBox> fields;
};

class FilingFormArtist {
public:
    virtual ~FilingFormArtist() = default;
    // The pages of the form copy, with mini-worksheets left out.
    virtual std::vector<FilingPage> layOut(const DataMgmt::TaxFormHandle& form) = 0;
    // Draws a page (from 1) of the form without its values on a context
    // mapped to page units.
    virtual void drawPage(HDC hdc, const DataMgmt::TaxFormHandle& form, int page) = 0;
    // What was kept for the pages of a print job may go.
    virtual void forget() {}
};

// Not owned; null withdraws it (the data tier then draws a plain list of
// the form's lines).
void setFilingFormArtist(FilingFormArtist* artist);
FilingFormArtist* getFilingFormArtist();

} // namespace DataPrintMgmt
