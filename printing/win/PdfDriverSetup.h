#pragma once

namespace PrintMgmt {

// Sets the PDF printer driver up for the person running the program, as
// its installer would: the driver's folder is the person's own (their
// settings file, flag file and PDFs are nobody else's), registered where
// the print backend looks for it, and its printer is installed, so that
// the print dialogs offer it with the other printers. A driver registered
// already in another folder (another installation's, or the program's own
// copy beside it) is left as it is.
void setUpPdfDriverForUser();

} // namespace PrintMgmt
