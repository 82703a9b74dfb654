/*
 * Reads and replaces the content of elements as plain text or as HTML. For reading text,
 * collectText walks the tree and feeds a TextCollector, which holds back blanks and line breaks
 * until more text shows that they are needed. For HTML, writeNode and writeChildren call each
 * other down the tree and write live form state in place of the parsed one. The setters build new
 * child nodes, and a textarea is handled apart because its text lives in m_value. The tag tests at
 * the end of the helpers are shared with the print flow.
 */
#include "platform/browser/TextContent.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/HtmlParser.h"
#include "platform/browser/Strings.h"

#include <array>

// Inner text and inner HTML of elements. Setting inner text never reads
// markup: the text becomes text nodes (line breaks become <br>); only
// setting inner HTML parses.

namespace browser {

namespace {

bool isOneOf(const Element& element, std::initializer_list<std::u16string_view> tags) {
    for (std::u16string_view tag : tags) {
        if (element.is(tag))
            return true;
    }
    return false;
}

// Collects text the way a page shows it: runs of blanks become one blank,
// block elements begin and end lines ("\r\n"), table cells are separated by
// tabs.
class TextCollector {
public:
    // Starting as if at a line start drops leading blanks. Without trimming, an inline element
    // holding " a " keeps one blank on each side; a block element gives "a".
    explicit TextCollector(bool trimEdges) : m_atLineStart(trimEdges), m_trimEdges(trimEdges) {}

    void text(std::u16string_view text, bool preformatted) {
        for (char16_t c : text) {
            if (!preformatted && isHtmlSpace(c)) {
                m_pendingSpace = true;
                continue;
            }
            if (c == u'\u00A0')
                c = u' ';
            // Whatever is pending goes out just before a real character, so blanks and breaks with
            // nothing after them are not written here.
            flush();
            m_text += c;
            m_atLineStart = c == u'\n';
        }
    }

    // Only marks the break, so the end of one block and the start of the next give a single one:
    // two paragraphs a and b become "a", one line break, "b", with none before or after.
    void blockBoundary() {
        m_pendingBreak = true;
        m_pendingSpace = false;
    }

    // Unlike a block boundary this writes at once, so two br in a row leave an empty line. Blanks
    // waiting before the break are dropped.
    void lineBreak() {
        flushBreak();
        m_text += u"\r\n";
        m_atLineStart = true;
        m_pendingSpace = false;
    }

    void cellBoundary() {
        if (!m_atLineStart && !m_text.empty()) {
            flushBreak();
            m_text += u'\t';
            // Blanks at the start of the next cell are dropped as they are at a line start.
            m_atLineStart = true;
        }
        m_pendingSpace = false;
    }

    std::u16string finish() {
        // An inline element keeps one trailing blank, unless a block ended last. The text is moved
        // out, so the collector is used up afterwards.
        if (!m_trimEdges && m_pendingSpace && !m_pendingBreak)
            m_text += u' ';
        return std::move(m_text);
    }

private:
    void flushBreak() {
        // No break is written at the very start of the text or right after another one, so a br
        // followed by a block starts one new line, not two.
        if (m_pendingBreak && !m_text.empty() && !m_text.ends_with(u"\r\n")) {
            m_text += u"\r\n";
            m_atLineStart = true;
        }
        m_pendingBreak = false;
    }

    void flush() {
        // The break has to come first: writing it sets m_atLineStart, which then suppresses a
        // blank found between two blocks.
        flushBreak();
        if (m_pendingSpace && !m_atLineStart)
            m_text += u' ';
        m_pendingSpace = false;
    }

    std::u16string m_text;
    bool m_pendingSpace = false;
    bool m_pendingBreak = false;
    bool m_atLineStart;
    bool m_trimEdges;
};

void collectText(const Element& element, TextCollector& out, bool preformatted) {
    for (const Node* child : element.children()) {
        if (child->kind() == Node::Kind::Text) {
            out.text(child->text(), preformatted);
            continue;
        }
        const Element* inner = child->asElement();
        if (inner == nullptr || isHiddenContent(*inner))
            continue;
        if (inner->is(u"br")) {
            out.lineBreak();
            continue;
        }
        if (inner->is(u"textarea")) {
            // The live value is what the user sees, so it replaces the child nodes, and its blanks
            // and line breaks are kept.
            out.text(inner->liveValue(), true);
            continue;
        }
        const bool block = isBlockElement(*inner);
        const bool cell = inner->is(u"td") || inner->is(u"th");
        if (block)
            out.blockBoundary();
        if (cell)
            out.cellBoundary();
        // The flag is passed down, so a b element inside a pre keeps its blanks too.
        collectText(*inner, out, preformatted || isPreformatted(*inner));
        if (block)
            out.blockBoundary();
    }
}

// Inside an attribute the double quote must be escaped, because it would end the value, and ">"
// may stay; in text it is the other way round.
void escapeInto(std::u16string& out, std::u16string_view text, bool attribute) {
    for (char16_t c : text) {
        switch (c) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += attribute ? u">" : u"&gt;";
            break;
        case u'"':
            out += attribute ? u"&quot;" : u"\"";
            break;
        case u'\u00A0':
            out += u"&nbsp;";
            break;
        default:
            out += c;
        }
    }
}

void writeAttribute(std::u16string& out, std::u16string_view name, std::u16string_view value, bool bare) {
    out += u' ';
    out += name;
    if (bare)
        return;
    out += u"=\"";
    escapeInto(out, value, true);
    out += u'"';
}

// The start tag with the live state written into it, as the real control
// serialises what the user typed, checked and selected.
void writeStartTag(std::u16string& out, const Element& element) {
    out += u'<';
    out += element.tag();
    const bool input = element.is(u"input");
    const bool option = element.is(u"option");
    bool wroteValue = false;
    for (const Element::Attribute& attribute : element.attributes()) {
        // The parsed checked and selected attributes are skipped here and written again below from
        // the live state. A box the user has cleared therefore loses the attribute, and no
        // attribute appears twice.
        if (input && equalsNoCase(attribute.name, u"checked"))
            continue;
        if (option && equalsNoCase(attribute.name, u"selected"))
            continue;
        if (input && equalsNoCase(attribute.name, u"value")) {
            writeAttribute(out, attribute.name, element.liveValue(), false);
            wroteValue = true;
            continue;
        }
        // An attribute with an empty value is written as its name alone. The value of an input is
        // the exception: it keeps its quotes even when empty.
        writeAttribute(out, attribute.name, attribute.value, attribute.value.empty());
    }
    // Covers an input that had no value attribute in the page but holds text now.
    if (input && !wroteValue && !element.liveValue().empty())
        writeAttribute(out, u"value", element.liveValue(), false);
    if (input && element.isChecked())
        writeAttribute(out, u"checked", u"", true);
    if (option && element.isSelected())
        writeAttribute(out, u"selected", u"", true);
    out += u'>';
}

// Declared ahead because writeNode and writeChildren call each other.
void writeChildren(std::u16string& out, const Element& element);

void writeNode(std::u16string& out, const Node& node, bool raw) {
    switch (node.kind()) {
    case Node::Kind::Text:
        if (raw)
            out += node.text();
        else
            escapeInto(out, node.text(), false);
        return;
    case Node::Kind::Comment:
        out += u"<!--";
        out += node.text();
        out += u"-->";
        return;
    case Node::Kind::Element:
        break;
    }
    const Element& element = *node.asElement();
    writeStartTag(out, element);
    if (isVoidElement(element))
        return;
    if (element.is(u"textarea"))
        escapeInto(out, element.liveValue(), false);
    else
        writeChildren(out, element);
    out += u"</";
    out += element.tag();
    out += u'>';
}

void writeChildren(std::u16string& out, const Element& element) {
    // The content of script and style is not decoded as entities when HTML is parsed, so escaping
    // it would change the code.
    const bool raw = element.is(u"script") || element.is(u"style");
    for (const Node* child : element.children())
        writeNode(out, *child, raw);
}

} // namespace

// Decides where lines break, here and in the print flow, and whether innerText trims the edges.
// With option in the list, the choices of a select come out on separate lines.
bool isBlockElement(const Element& element) {
    return isOneOf(element,
                   {u"address", u"blockquote", u"body",     u"center", u"dd",       u"dir",    u"div",
                    u"dl",      u"dt",         u"fieldset", u"form",   u"frameset", u"h1",     u"h2",
                    u"h3",      u"h4",         u"h5",       u"h6",     u"hr",       u"html",   u"li",
                    u"menu",    u"noframes",   u"ol",       u"p",      u"pre",      u"table",  u"tbody",
                    u"thead",   u"tfoot",      u"tr",       u"ul",     u"caption",  u"option", u"select"});
}

// The walks test this on the children they meet, so innerText called on a script or title element
// itself still returns its text.
bool isHiddenContent(const Element& element) {
    return isOneOf(element, {u"head", u"title", u"script", u"style", u"noscript"});
}

// These elements have no content: the serialiser writes no end tag for them, and both setters
// leave them unchanged.
bool isVoidElement(const Element& element) {
    return isOneOf(element, {u"area", u"base", u"basefont", u"br", u"col", u"frame", u"hr", u"img", u"input",
                             u"isindex", u"link", u"meta", u"param"});
}

bool isPreformatted(const Element& element) {
    return isOneOf(element, {u"pre", u"textarea", u"listing", u"xmp", u"plaintext"});
}

std::u16string Element::innerText() const {
    if (is(u"textarea"))
        return m_value;
    TextCollector out(isBlockElement(*this));
    collectText(*this, out, isPreformatted(*this));
    return out.finish();
}

void Element::setInnerText(std::u16string_view text) {
    if (is(u"textarea")) {
        setFormValue(std::u16string(text));
        return;
    }
    if (isVoidElement(*this))
        return;
    Document& owner = document();
    removeAllChildren();
    std::size_t start = 0;
    // CR, LF and CR LF each make one br, and empty stretches make no text node: a, CR LF, CR LF, b
    // gives a, br, br, b. An empty text just leaves the element without children.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end > start)
            append(owner.makeText(std::u16string(text.substr(start, end - start))));
        if (end == text.size())
            break;
        append(owner.makeElement(u"br"));
        start = end + 1;
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
            ++start;
    }
}

std::u16string Element::innerHtml() const {
    std::u16string out;
    if (is(u"textarea"))
        escapeInto(out, m_value, false);
    else
        writeChildren(out, *this);
    return out;
}

void Element::setInnerHtml(std::u16string_view html) {
    if (isVoidElement(*this))
        return;
    Document& owner = document();
    // The new nodes are parsed before the old children are removed and are attached only
    // afterwards.
    const std::vector<Node*> nodes = parseFragment(owner, html);
    removeAllChildren();
    for (Node* node : nodes)
        append(node);
    if (is(u"textarea")) {
        // The live value has to be set up again for the new children before the caret is placed,
        // since the caret goes to the end of m_value.
        initLiveState();
        if (owner.activeElement() == this)
            owner.setSelection(static_cast<LONG>(m_value.size()), static_cast<LONG>(m_value.size()));
    }
}

} // namespace browser
