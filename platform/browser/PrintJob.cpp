/*
 * Turns a page into a list of text lines for a print request and keeps the installed print
 * handler. textFlowOf runs a FlowBuilder over the document tree: walk passes text nodes to text
 * and child elements to element, which decides by tag and often calls walk again for the content.
 * Characters gather in one open line, m_text, with its kind and level, until endLine moves it to
 * m_flow. Preformatted lines and rules go to m_flow directly, so the open line has to be ended
 * before them.
 */
#include "platform/browser/PrintJob.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/Strings.h"
#include "platform/browser/TextContent.h"

// The text flow of a page: each block becomes a line of its kind, runs of
// blanks become one blank, form fields show what they hold.

namespace browser {

namespace {

class FlowBuilder {
public:
    void document(Document& document) {
        if (Element* root = document.root())
            walk(*root);
        endLine();
    }

    TextFlow take() { return std::move(m_flow); }

private:
    // The old line is ended first because endLine resets kind and level and would wipe the new
    // values.
    void startLine(TextLine::Kind kind, int level) {
        endLine();
        m_kind = kind;
        m_level = level;
    }

    // A line with nothing left after trimming is dropped, so calling this twice in a row adds
    // nothing. Kind and level fall back to a paragraph for loose text after a heading or list
    // item.
    void endLine() {
        const std::u16string_view text = trimSpaces(m_text);
        if (!text.empty())
            m_flow.push_back({m_kind, m_level, narrowBytes(text)});
        m_text.clear();
        m_pendingSpace = false;
        m_kind = TextLine::Kind::Paragraph;
        m_level = 0;
    }

    void text(std::u16string_view text) {
        for (char16_t c : text) {
            if (isHtmlSpace(c)) {
                m_pendingSpace = true;
                continue;
            }
            // A no-break space becomes a plain blank but is not collapsed: two of them stay two,
            // unless they stand at the edge of the line, where endLine trims them.
            if (c == u'\u00A0')
                c = u' ';
            // The blank is written only once a character follows it. The flag outlives the call,
            // so "a " and "b" from two text nodes join as "a b".
            if (m_pendingSpace && !m_text.empty())
                m_text += u' ';
            m_pendingSpace = false;
            m_text += c;
        }
    }

    void preformatted(std::u16string_view text) {
        // A line break right after the start tag is not part of the text.
        if (text.starts_with(u"\r\n"))
            text.remove_prefix(2);
        else if (text.starts_with(u"\n"))
            text.remove_prefix(1);
        startLine(TextLine::Kind::Preformatted, 0);
        // Lines bypass endLine here, since it would trim indentation and drop blank lines. The
        // text a, two line feeds, b gives the lines "a", "" and "b"; a final line feed adds no
        // empty line.
        for (char16_t c : text) {
            if (c == u'\r')
                continue;
            if (c == u'\n') {
                m_flow.push_back({TextLine::Kind::Preformatted, 0, narrowBytes(m_text)});
                m_text.clear();
                continue;
            }
            m_text += c;
        }
        if (!m_text.empty())
            m_flow.push_back({TextLine::Kind::Preformatted, 0, narrowBytes(m_text)});
        m_text.clear();
        m_kind = TextLine::Kind::Paragraph;
    }

    void field(std::u16string_view value) {
        text(u" ");
        m_text += u'[';
        m_text += value;
        m_text += u']';
        m_pendingSpace = true;
    }

    static std::u16string plainText(const Node& node) {
        std::u16string text;
        for (const Node* child : node.children()) {
            if (child->kind() == Node::Kind::Text)
                text += child->text();
            else if (child->isElement())
                text += plainText(*child);
        }
        return text;
    }

    void element(Element& element) {
        if (isHiddenContent(element))
            return;
        if (element.is(u"frame") || element.is(u"iframe")) {
            if (Document* inner = element.frameDocument()) {
                endLine();
                if (Element* root = inner->root())
                    walk(*root);
                endLine();
            }
            return;
        }
        if (element.is(u"br")) {
            // endLine resets kind and level, so they are saved and put back: a break inside an h2
            // gives two level 2 headings.
            const TextLine::Kind kind = m_kind;
            const int level = m_level;
            endLine();
            m_kind = kind;
            m_level = level;
            return;
        }
        if (element.is(u"hr")) {
            endLine();
            m_flow.push_back({TextLine::Kind::Rule, 0, {}});
            return;
        }
        if (element.is(u"pre")) {
            preformatted(plainText(element));
            return;
        }
        if (element.is(u"input")) {
            const std::u16string type = element.inputType();
            if (type == u"checkbox" || type == u"radio")
                field(element.isChecked() ? u"X" : u" ");
            else if (type != u"hidden" && type != u"image" && type != u"file")
                field(element.formValue());
            return;
        }
        if (element.is(u"textarea")) {
            field(element.liveValue());
            return;
        }
        if (element.is(u"select")) {
            const LONG index = element.selectedOptionIndex();
            // With no option selected the field is "[]". The trimmed view points into the
            // temporary string from innerText, so it is copied before the expression ends.
            field(index >= 0 ? std::u16string(trimSpaces(
                                   element.options()[static_cast<std::size_t>(index)]->innerText()))
                             : std::u16string());
            return;
        }
        if (element.is(u"img")) {
            if (const std::u16string* alt = element.findAttribute(u"alt"))
                text(*alt);
            return;
        }
        // Headings, li and tr are block elements too, so they have to be tested before
        // isBlockElement, which would make plain paragraphs of them. The digit gives the level: h3
        // gives 3.
        if (element.tag().size() == 2 && element.tag()[0] == u'h' && element.tag()[1] >= u'1' &&
            element.tag()[1] <= u'6') {
            startLine(TextLine::Kind::Heading, element.tag()[1] - u'0');
            walk(element);
            endLine();
            return;
        }
        if (element.is(u"li")) {
            startLine(TextLine::Kind::ListItem, 0);
            walk(element);
            endLine();
            return;
        }
        if (element.is(u"tr")) {
            startLine(TextLine::Kind::TableRow, 0);
            walk(element);
            endLine();
            return;
        }
        if (element.is(u"td") || element.is(u"th")) {
            // The separator needs text before it, so an empty first cell adds none. Clearing the
            // pending blank keeps blanks between the cells' tags from adding to the separator.
            if (m_kind == TextLine::Kind::TableRow && !trimSpaces(m_text).empty()) {
                m_text += u" | ";
                m_pendingSpace = false;
            }
            walk(element);
            return;
        }
        if (isBlockElement(element)) {
            endLine();
            walk(element);
            endLine();
            return;
        }
        walk(element);
    }

    void walk(Element& parent) {
        for (Node* child : parent.children()) {
            if (child->kind() == Node::Kind::Text)
                text(child->text());
            else if (Element* inner = child->asElement())
                element(*inner);
        }
    }

    TextFlow m_flow;
    std::u16string m_text;
    bool m_pendingSpace = false;
    TextLine::Kind m_kind = TextLine::Kind::Paragraph;
    int m_level = 0;
};

PrintHandler& handler() {
    static PrintHandler installed;
    return installed;
}

} // namespace

TextFlow textFlowOf(IHTMLDocument2* document) {
    Document* page = Document::from(document);
    if (page == nullptr)
        return {};
    FlowBuilder builder;
    builder.document(*page);
    return builder.take();
}

void setPrintHandler(PrintHandler newHandler) {
    handler() = std::move(newHandler);
}

// The reference is to the stored handler itself, so it follows later setPrintHandler calls. It may
// be empty, and calling an empty std::function throws.
const PrintHandler& printHandler() {
    return handler();
}

} // namespace browser
