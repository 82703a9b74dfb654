/*
 * Turns the tree libxml2 parses out of HTML bytes into nodes made by the Document. Both entry
 * points read through readHtml and copy through copyChildren: parsePage completes the result with
 * a head and body and sets it as the document's root, while parseFragment wraps its input in a
 * small page and returns nodes without a parent. The libxml2 tree is freed when either call ends,
 * so names, values and text are converted into separate strings on the way.
 */
#include "platform/browser/HtmlParser.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/Strings.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace browser {

namespace {

// Elements nested deeper than this are hung on their ancestor at this depth,
// so that walking a hostile page never runs out of stack.
constexpr std::size_t MaxDepth = 512;

// libxml2 keeps its strings in UTF-8 whatever the input encoding was, hence the conversion.
std::u16string textOf(const xmlChar* text) {
    return text == nullptr ? std::u16string() : utf8ToUtf16(reinterpret_cast<const char*>(text));
}

struct FreeDoc {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

xmlDoc* readHtml(std::string_view bytes) {
    // htmlReadMemory takes the length as an int, so larger input is refused rather than cut by the
    // cast. Null means there is no tree; otherwise the caller must free the result.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return nullptr;
    // ISO-8859-1 given here wins over what the page declares, so every byte
    // comes through as itself.
    return htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "ISO-8859-1",
                          HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
}

Element* elementOf(Document& document, const xmlNode* source) {
    Element* element = document.makeElement(lowerAscii(textOf(source->name)));
    for (const xmlAttr* attribute = source->properties; attribute != nullptr; attribute = attribute->next) {
        std::u16string value;
        // libxml2 holds an attribute's value as a list of child nodes. An attribute without a
        // value has none and ends up with an empty string.
        for (const xmlNode* part = attribute->children; part != nullptr; part = part->next) {
            if (part->type == XML_TEXT_NODE)
                value += textOf(part->content);
        }
        const std::u16string name = lowerAscii(textOf(attribute->name));
        // Of several attributes with the same lower-case name, the first one wins.
        if (element->findAttribute(name) == nullptr)
            element->putAttribute(name, std::move(value));
    }
    return element;
}

Node* nodeOf(Document& document, const xmlNode* source) {
    switch (source->type) {
    case XML_ELEMENT_NODE:
        return elementOf(document, source);
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        return document.makeText(textOf(source->content));
    case XML_COMMENT_NODE:
        return document.makeComment(textOf(source->content));
    // Other kinds, such as doctypes, have no counterpart here; callers skip the node on null.
    default:
        return nullptr;
    }
}

// Rows written straight into a table go into a tbody, as the real control
// builds its tree.
void wrapRowsInBody(Document& document, Element* table) {
    // A copy, because the table's own list is emptied and refilled below.
    const std::vector<Node*> children = table->children();
    std::size_t first = children.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Element* element = children[i]->asElement();
        if (element != nullptr && element->is(u"tr")) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first == children.size())
        return;
    Element* body = document.makeElement(u"tbody");
    table->removeAllChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i == first)
            table->append(body);
        // Everything from the first row to the last moves, including what lies between them, so
        // the order is kept. With caption, tr, text, tr, tfoot, first is 1 and last is 3: the
        // table ends up with caption, tbody, tfoot, and the tbody holds tr, text, tr.
        if (i >= first && i <= last)
            body->append(children[i]);
        else
            table->append(children[i]);
    }
}

// Copies the children of source under target, without recursion.
void copyChildren(Document& document, const xmlNode* source, Element* target) {
    struct Step {
        const xmlNode* next;
        Element* parent;
        std::size_t depth;
    };
    std::vector<Step> steps{{source->children, target, target->depth() + 1}};
    std::vector<Element*> madeElements;
    while (!steps.empty()) {
        Step& step = steps.back();
        const xmlNode* current = step.next;
        if (current == nullptr) {
            steps.pop_back();
            continue;
        }
        // Advance before anything is pushed: push_back may move the vector's storage and leave
        // step dangling. Parent and depth are copied out for the same reason.
        step.next = current->next;
        Element* parent = step.parent;
        const std::size_t depth = step.depth;
        Node* node = nodeOf(document, current);
        if (node == nullptr)
            continue;
        parent->append(node);
        if (Element* element = node->asElement()) {
            madeElements.push_back(element);
            // Children are pushed on top, so they are copied before the next sibling. An element
            // at depth 512 gets no children: they are appended after it to its own parent, and so
            // are their descendants, which keeps the copy at 512 levels.
            if (current->children != nullptr)
                steps.push_back({current->children, depth < MaxDepth ? element : parent, depth + 1});
        }
    }
    // Done once the whole subtree is in place, so each element has its attributes and children by
    // then. The target itself is not in this list.
    for (Element* element : madeElements) {
        element->initLiveState();
        if (element->is(u"table"))
            wrapRowsInBody(document, element);
    }
}

Element* ensureChild(Document& document, Element* parent, std::u16string_view tag, bool atFront) {
    for (Node* child : parent->children()) {
        Element* element = child->asElement();
        if (element != nullptr && element->is(tag))
            return element;
    }
    Element* made = document.makeElement(std::u16string(tag));
    parent->append(made);
    if (atFront) {
        // Move it before the others: take every other child out and put it back.
        std::vector<Node*> others;
        for (Node* child : parent->children()) {
            if (child != made)
                others.push_back(child);
        }
        // append() takes a child out of its old place and puts it last, so moving all the others
        // leaves made in front and their order unchanged: body, text, head becomes text, head,
        // body and then head, body, text.
        for (Node* child : others)
            parent->append(child);
    }
    return made;
}

bool hasChild(const Element* parent, std::u16string_view tag) {
    for (Node* child : parent->children()) {
        const Element* element = child->asElement();
        if (element != nullptr && element->is(tag))
            return true;
    }
    return false;
}

// The fragment as page bytes: a code unit above 255 cannot be an
// ISO-8859-1 byte and goes in as a character reference.
std::string fragmentBytes(std::u16string_view html) {
    std::string bytes;
    bytes.reserve(html.size());
    for (std::size_t i = 0; i < html.size(); ++i) {
        char32_t code = html[i];
        if (code <= 0xFF) {
            bytes.push_back(static_cast<char>(code));
            continue;
        }
        // A surrogate pair is one character and needs one reference: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600, written as &#128512;.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < html.size() && html[i + 1] >= 0xDC00 &&
            html[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (html[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // Half a pair on its own is no character, so the replacement character goes in.
            code = 0xFFFD;
        }
        bytes += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
    }
    return bytes;
}

} // namespace

void parsePage(Document& document, std::string_view bytes) {
    std::unique_ptr<xmlDoc, FreeDoc> parsed(readHtml(bytes));
    // Stays the root when nothing could be parsed, so even an empty page gets html, head and body.
    Element* root = document.makeElement(u"html");
    if (parsed) {
        const xmlNode* top = xmlDocGetRootElement(parsed.get());
        if (top != nullptr) {
            if (xmlStrcasecmp(top->name, reinterpret_cast<const xmlChar*>("html")) == 0) {
                // Copied rather than using the root made above, so the page's html attributes are
                // kept.
                Element* copy = elementOf(document, top);
                root = copy;
                copyChildren(document, top, root);
            } else {
                // Content outside an html element goes into the body.
                Element* body = document.makeElement(u"body");
                root->append(body);
                for (const xmlNode* node = top; node != nullptr; node = node->next) {
                    Node* made = nodeOf(document, node);
                    if (made == nullptr)
                        continue;
                    body->append(made);
                    if (Element* element = made->asElement()) {
                        copyChildren(document, node, element);
                        // copyChildren covers only what is below the element, so the element
                        // itself is done here, after its children exist.
                        element->initLiveState();
                    }
                }
            }
        }
    }
    ensureChild(document, root, u"head", true);
    // In a frameset page the frameset takes the place of the body.
    if (!hasChild(root, u"frameset"))
        ensureChild(document, root, u"body", false);
    document.setRoot(root);
}

std::vector<Node*> parseFragment(Document& document, std::u16string_view html) {
    // The explicit body gives the fragment's content a known place to be picked up from below.
    const std::string bytes = "<html><body>" + fragmentBytes(html) + "</body></html>";
    std::unique_ptr<xmlDoc, FreeDoc> parsed(readHtml(bytes));
    std::vector<Node*> nodes;
    if (!parsed)
        return nodes;
    const xmlNode* top = xmlDocGetRootElement(parsed.get());
    const xmlNode* body = nullptr;
    for (const xmlNode* child = top != nullptr ? top->children : nullptr; child != nullptr;
         child = child->next) {
        if (child->type == XML_ELEMENT_NODE &&
            xmlStrcasecmp(child->name, reinterpret_cast<const xmlChar*>("body")) == 0)
            body = child;
    }
    if (body == nullptr)
        return nodes;
    // Build under a scratch element, then hand out its children.
    Element* holder = document.makeElement(u"div");
    copyChildren(document, body, holder);
    // Take the list before emptying the holder, whose removal leaves the nodes without a parent
    // for the caller to insert.
    nodes = holder->children();
    holder->removeAllChildren();
    return nodes;
}

} // namespace browser
