#pragma once

// What printing a page asks for: which frame, the header and footer, and
// whether the user is asked; with the page's text as a plain flow of lines
// (headings, paragraphs, list items, table rows with their cells, form
// fields showing their values), in Windows-1252, which is what the request
// records of the page (the printer gets the page as laid out, PagePrinting.h).

#include <functional>
#include <string>
#include <vector>

class IHTMLDocument2;

namespace browser {

struct TextLine {
    enum class Kind { Heading, Paragraph, ListItem, TableRow, Preformatted, Rule };
    Kind kind;
    // 1 to 6 for headings, 0 otherwise.
    int level;
    std::string text;
};
using TextFlow = std::vector<TextLine>;

// A frameset document flows its frames' documents in order.
TextFlow textFlowOf(IHTMLDocument2* document);

struct PrintRequest {
    // The name of the printed frame, "" for the top document.
    std::string frameName;
    std::string location;
    std::string header;
    std::string footer;
    // Whether the user is asked first (the print dialog).
    bool prompt;
    TextFlow text;
};

// Who prints: without a handler the control prints the page itself
// (printDocument); a handler installed here takes its place.
using PrintHandler = std::function<void(const PrintRequest& request)>;
void setPrintHandler(PrintHandler handler);
const PrintHandler& printHandler();

} // namespace browser
