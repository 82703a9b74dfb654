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

// Where the form stands on the paper: below it the barcode has its place.
constexpr int FilingAreaLeft = 50;
constexpr int FilingAreaTop = 40;
constexpr int FilingAreaRight = 800;
constexpr int FilingAreaBottom = 960;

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
