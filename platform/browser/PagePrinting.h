#pragma once

// Printing a page as the window shows it: the document (a frameset's
// frames one after another) laid out by the same engine on the printer's
// pages, broken between lines, with the print request's header and footer.

#include "platform/browser/PrintJob.h"

namespace browser {

class Document;

// Prints the document for the request: with prompt the print dialog asks
// for a printer (cancel prints nothing), else the default printer prints at
// once. False when nothing was printed.
bool printDocument(const PrintRequest& request, Document& document);

} // namespace browser
