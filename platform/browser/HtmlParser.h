#pragma once

// Reading HTML into a document's tree, with libxml2's HTML parser, which
// accepts malformed pages the way browsers of the time did. Pages are read
// as ISO-8859-1 whatever they declare, so each byte becomes the UTF-16 code
// unit of the same value.

#include <string>
#include <string_view>
#include <vector>

namespace browser {

class Document;
class Node;

// Builds the document's tree from the page: an html root, with a body (or a
// frameset) and a head as the parser implies them.
void parsePage(Document& document, std::string_view bytes);

// The nodes of an HTML fragment, made in the document and not yet in its tree.
std::vector<Node*> parseFragment(Document& document, std::u16string_view html);

} // namespace browser
