/*
 * Turns markup into calls on the screen compiler by working through fragments recursively. parse
 * sets the call-back and starts parseFragment, which decodes entities, then takes turns adding the
 * text before a tag and letting classifyTag and applyTag deal with the element. applyTag feeds the
 * content of most elements back into parseFragment. The tag members describe one element at a time
 * and are overwritten by nested fragments, so they have to be read before the recursion. The font
 * stack and the trim flag carry over from fragment to fragment.
 */
#include "glyphs/compilers/GlyphHtmlParser.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "glyphs/compilers/ScreenGlyphCompiler.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphMgmt {

namespace {

// Hot-spot id of a go-to-form button.
constexpr int FormSyncHotSpot = 4;
// The error kinds the call-back is told about.
constexpr int UnknownTagError = 1;
constexpr int MissingCloseError = 2;

// A tab is not counted as white space, so it passes through trimming and collapsing like a letter.
bool isWhiteSpace(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The kinds repeat the numbers of the parser's private enum, which this table cannot name from
// outside the class; the two have to change together.
struct TagForm {
    // An opening that ends in '>' matches the bare tag alone, one that ends in a blank takes
    // attributes. So B is not mistaken for BR, and a P tag with attributes is of no known form.
    const char* opening;
    const char* closing; // null: the tag stands alone
    int kind;
};

// Compared in this order, each for the length of its opening literal.
const TagForm TagForms[] = {
    {"<A>", "</A>", 1},
    {"<A ", "</A>", 1},
    {"<P>", "</P>", 4},
    {"<BR>", nullptr, 5},
    {"<STRONG>", "</STRONG>", 2},
    {"<B>", "</B>", 2},
    {"<H4>", "</H4>", 3},
    {"<OL>", "</OL>", 6},
    {"<UL>", "</UL>", 7},
    {"<LI>", "</LI>", 8},
    {"<BLOCKQUOTE>", "</BLOCKQUOTE>", 9},
    {"<input ", "/>", 10},
};

// The name includes the '&' and the ';', so an entity written without its ';' does not match.
struct Entity {
    const char* name;
    char character;
};

// Each character is one byte, those above 127 by their Latin-1 codes. The non-breaking space
// becomes an ordinary blank, which collapseWhiteSpace then treats like any other.
const Entity Entities[] = {
    {"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},     {"&reg;", '\xAE'},  {"&apos;", '\''},
    {"&nbsp;", ' '}, {"&quot;", '"'}, {"&cent;", '\xA2'}, {"&copy;", '\xA9'}, {"&divide;", '\xF7'},
};

} // namespace

// Keeps the data store rather than the one return, because a go-to-form button may lead to another
// return in it. The compiler is borrowed and has to outlive the parser's use of it.
GlyphHtmlParser::GlyphHtmlParser(ScreenGlyphCompiler* compiler, const DataMgmt::TaxReturnHandle& taxReturn)
    : m_dataStore(taxReturn.getTaxDataStoreHandle()), m_compiler(compiler) {}

GlyphHtmlParser::~GlyphHtmlParser() = default;

void GlyphHtmlParser::parse(const std::string& markup, GlyphHtmlErrorCallback* callback) {
    m_errorCallback = callback;
    try {
        parseFragment(markup);
    } catch (...) {
        // Cleared on failure too, so that the parser keeps no pointer to a call-back that served
        // this parse only.
        m_errorCallback = nullptr;
        throw;
    }
    m_errorCallback = nullptr;
}

// For the text abc with bold markup around b, this adds a in the current font, has applyTag add b
// in bold through a nested call, and adds c in the current font again.
void GlyphHtmlParser::parseFragment(const std::string& fragment) {
    // The argument is often m_contentText itself, which findNextTag clears further down, so the
    // work is done on a copy.
    std::string text = fragment;
    // Trimming comes before decoding here: a paragraph that begins with a non-breaking space
    // entity keeps that blank, while plain blanks in front are removed.
    if (m_trimLeading) {
        text = trimLeadingWhiteSpace(text);
        m_trimLeading = false;
    }
    text = decodeEntities(text);
    // Text before a tag is added when there is any; the text after the last
    // tag always is, so a fragment ends with a glyph in its font.
    std::size_t position = 0;
    for (;;) {
        std::size_t length = 0;
        const std::size_t tag = findNextTag(text, position, length);
        if (tag == None)
            break;
        addTextRun(text.substr(position, tag - position), false);
        // The end is held in a local because applyTag may parse nested fragments, which overwrite
        // the tag members.
        const std::size_t end = classifyTag(text, tag, length);
        applyTag();
        if (end == None)
            return; // the rest of this fragment is dropped
        position = end;
    }
    addTextRun(text.substr(position), true);
}

void GlyphHtmlParser::addTextRun(const std::string& run, bool evenWhenEmpty) {
    // After a line break, a run of nothing but white space trims to empty and adds no glyph,
    // unless it is the last run of the fragment.
    std::string text = m_trimLeading ? trimLeadingWhiteSpace(run) : run;
    text = collapseWhiteSpace(text);
    if (!text.empty() || evenWhenEmpty)
        m_compiler->addText(getCurrentFont(), text);
}

// Decoded characters go straight to the output and are not looked at again in the same pass, so an
// ampersand entity followed by lt; comes out as the four characters &lt;.
std::string GlyphHtmlParser::decodeEntities(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        bool matched = false;
        for (const Entity& entity : Entities) {
            const std::string name = entity.name;
            if (startsWithNoCase(text, i, name)) {
                out += entity.character;
                i += name.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (startsWithNoCase(text, i, "&#")) {
            // A number up to the next ';': its low eight bits are the
            // character. A reference without digits or without its ';' is
            // left as text, and one that gives the character 0 is dropped.
            const std::size_t end = text.find(';', i + 2);
            std::size_t digit = i + 2;
            // Masking at every step keeps the value from overflowing and does not change the low
            // eight bits. For 321 the value goes 3, 32, then 321 & 0xFF = 65, the letter A.
            unsigned value = 0;
            while (end != std::string::npos && digit < end && text[digit] >= '0' && text[digit] <= '9')
                value = (value * 10 + static_cast<unsigned>(text[digit++] - '0')) & 0xFF;
            if (end == std::string::npos || digit == i + 2) {
                // Only these two characters are copied here; the digits after them follow as
                // ordinary text, which leaves the reference as it was written.
                out += "&#";
                i += 2;
                continue;
            }
            if (value != 0)
                out += static_cast<char>(value);
            // Whatever stands between the last digit and the ';' is skipped with the reference:
            // &#65x; gives A.
            i = end + 1;
            continue;
        }
        ++i; // an '&' that begins no entity is dropped
    }
    return out;
}

std::string GlyphHtmlParser::trimLeadingWhiteSpace(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && isWhiteSpace(text[start]))
        ++start;
    // For text that is all white space, start equals the size, where substr gives an empty string
    // rather than throwing.
    return text.substr(start);
}

std::string GlyphHtmlParser::collapseWhiteSpace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isWhiteSpace(text[i])) {
            out += text[i++];
            continue;
        }
        // A run of white space is one blank, two when it begins with two
        // blanks.
        out += ' ';
        // Three blanks become two; a blank and a line feed become one, as does a line feed
        // followed by two blanks.
        if (i + 1 < text.size() && text[i] == ' ' && text[i + 1] == ' ')
            out += ' ';
        while (i < text.size() && isWhiteSpace(text[i]))
            ++i;
    }
    return out;
}

// Resets the tag members first, so classifyTag, which has to come after it, fills in only what it
// finds and otherwise leaves the kind Unknown.
std::size_t GlyphHtmlParser::findNextTag(const std::string& text, std::size_t start, std::size_t& length) {
    m_tagKind = Unknown;
    m_tagText.clear();
    m_attributeText.clear();
    m_contentText.clear();
    const std::size_t open = text.find('<', start);
    if (open == None)
        return None;
    const std::size_t close = text.find('>', open + 1);
    if (close == None)
        return None;
    // A second '<' before the '>' means the first opens no tag; the caller then takes the rest of
    // the fragment as text, later tags included.
    const std::size_t another = text.find('<', open + 1);
    if (another != None && another < close)
        return None;
    length = close - open + 1;
    return open;
}

std::size_t GlyphHtmlParser::classifyTag(const std::string& text, std::size_t at, std::size_t length) {
    m_tagText = text.substr(at, length);
    const std::size_t tagEnd = at + length;
    for (const TagForm& form : TagForms) {
        const std::string opening = form.opening;
        if (!startsWithNoCase(text, at, opening))
            continue;
        if (form.closing == nullptr) {
            m_tagKind = form.kind;
            return tagEnd;
        }
        const std::string closing = form.closing;
        // The search begins at the tag's own start, not behind it, because the closing of an input
        // element lies inside the tag itself.
        const std::size_t close = findNoCase(text, closing, at);
        if (close == None) {
            // A paragraph may go unclosed: its content stays empty, and the text behind the tag is
            // read as the rest of the surrounding fragment.
            if (form.kind == Paragraph) {
                m_tagKind = Paragraph;
                return tagEnd;
            }
            showError(MissingCloseError, closing);
            return None;
        }
        m_tagKind = form.kind;
        if (form.kind == Input) {
            // Between "<input " and the tag's last two characters.
            if (length > opening.size() + 2)
                m_attributeText = m_tagText.substr(opening.size(), length - opening.size() - 2);
        } else {
            // A tag with HREF=x is 10 characters long; less the 3 of the opening and the final
            // '>', the 6 of HREF=x remain. The bare form has no attributes and so no target.
            if (opening == "<A " && length > opening.size() + 1)
                m_attributeText = m_tagText.substr(opening.size(), length - opening.size() - 1);
            if (close > tagEnd)
                m_contentText = text.substr(tagEnd, close - tagEnd);
        }
        return std::max(close + closing.size(), tagEnd);
    }
    return tagEnd; // a tag of no known form
}

void GlyphHtmlParser::applyTag() {
    switch (m_tagKind) {
    case Anchor:
        addAnchor();
        break;
    case Bold:
    case Heading:
        if (m_tagKind == Heading)
            m_compiler->beginParagraph(0);
        m_fontStack.push(m_tagKind == Bold ? GraphicsMgmt::FontId_BoldFont : GraphicsMgmt::FontId_H2Font);
        try {
            parseFragment(m_contentText);
        } catch (...) {
            // Popped on an exception as well, or later text from this parser would keep the font
            // of the abandoned element.
            m_fontStack.pop();
            throw;
        }
        m_fontStack.pop();
        break;
    case Paragraph:
        m_compiler->beginParagraph(0);
        m_trimLeading = true;
        parseFragment(m_contentText);
        break;
    case LineBreak:
        m_compiler->beginParagraph(1);
        // There is no content to use up the flag, so it acts on the next run of the same fragment
        // and strips its leading white space.
        m_trimLeading = true;
        break;
    case OrderedList:
    case UnorderedList:
        m_compiler->beginList(m_tagKind == OrderedList ? '1' : '*', 1);
        // The items are tags of this nested fragment, so their bullets are added while the list is
        // still open.
        parseFragment(m_contentText);
        m_compiler->endList();
        break;
    case ListItem:
        m_compiler->beginParagraph(1);
        m_compiler->addListBullet();
        m_compiler->addAlignedText(getCurrentFont(), std::string(), 0, 2);
        parseFragment(m_contentText);
        break;
    case Quotation:
        m_compiler->addTextParagraph(getCurrentFont(), " ");
        parseFragment(m_contentText);
        m_compiler->addTextParagraph(getCurrentFont(), " ");
        break;
    case Input:
        addFormSyncButton();
        break;
    default:
        // Just the tag is reported, not its element: an unknown element around x gives an error
        // for the opening tag, the text x, and another error for the closing tag.
        if (!notifyCallback(UnknownTagError, m_tagText)) {
            m_compiler->addTextParagraph(GraphicsMgmt::FontId_BoldFont, "Unrecognized Html: ");
            m_compiler->addText(GraphicsMgmt::FontId_NormalFont, m_tagText);
            m_compiler->addTextParagraph(GraphicsMgmt::FontId_BoldFont, std::string());
        }
        break;
    }
}

// The content is handed over as link text without going through parseFragment, so tags inside it
// are not interpreted. Without a target nothing is added, not even the text.
void GlyphHtmlParser::addAnchor() {
    const std::string target = getAttribute(m_attributeText, "HREF");
    if (target.empty())
        return;
    m_compiler->addLinkText(getCurrentFont(), m_contentText, m_compiler->makeHyperLinkInfo(target, 0));
}

void GlyphHtmlParser::addFormSyncButton() {
    // For elements such as <input name=x TRT=us Form=12 Copy=1 Field=34 />.
    m_compiler->addTextParagraph(GraphicsMgmt::FontId_NormalFont, "    ");
    int formNumber = 0;
    int copy = 0;
    int fieldNumber = 0;
    std::string returnAbbreviation;
    if (!getAttribute(m_attributeText, "name").empty()) {
        returnAbbreviation = getAttribute(m_attributeText, "TRT");
        formNumber = getIntAttribute(m_attributeText, "Form");
        copy = getIntAttribute(m_attributeText, "Copy");
        fieldNumber = getIntAttribute(m_attributeText, "Field");
    }
    // Stays in force when the abbreviation is missing, is not two characters long or matches no
    // return in the store.
    DataMgmt::TaxReturnType type = DataMgmt::kFederalReturn;
    if (returnAbbreviation.size() == 2) {
        for (DataMgmt::TaxReturnHandleIter returns = m_dataStore.getTaxReturns(); !returns.atEOL();
             returns.next()) {
            const DataMgmt::TaxReturnHandle& candidate = returns.getTaxReturnHandle();
            const std::string abbreviation = candidate.getTaxReturnDescriptor().getAbbreviation();
            // startsWithNoCase compares just a prefix; with both lengths held to two it amounts to
            // equality without regard to case.
            if (abbreviation.size() == 2 && startsWithNoCase(abbreviation, 0, returnAbbreviation)) {
                type = candidate.getType();
                break;
            }
        }
    }
    const Primitives::MVImmutableFormIdentifier formId(formNumber, false);
    if (!formId.isValid())
        return;
    DataMgmt::TaxReturnHandle taxReturn = m_dataStore.getTaxReturn(type);
    Primitives::MVImmutableIdentifier fieldId(fieldNumber);
    // A form the return does not hold builds no button; a copy beyond its
    // copies jumps to copy 1, a field it does not know to its first field.
    try {
        const int count = taxReturn.getFormCount(formId);
        if (count == 0)
            return;
        if (copy > count)
            copy = 1;
        const DataMgmt::TaxFormDescHandle descriptor = taxReturn.getTaxFormDescriptor(formId);
        try {
            // Called for its exception alone, which tells that the form has no such field. The
            // inner try turns that into the fallback; the outer one would give up the button.
            descriptor.getFieldDesc(fieldId);
        } catch (const Exceptions::MavletException&) {
            // Should this lookup throw as well, the outer handler takes it and no button is built.
            fieldId = descriptor.getFieldDescriptors().getFormFieldDescriptorHandle().getID();
        }
    } catch (const Exceptions::MavletException&) {
        return;
    }
    const FormSyncInfoPtr target(new FormSyncInfo(taxReturn, formId, copy, fieldId));
    auto* button = new FormSyncButtonGlyph(GraphicsMgmt::DIBitmap("gotofbtn", false), target);
    m_compiler->getHotSpots()->addHotSpot(button, FormSyncHotSpot);
    m_compiler->addToParagraph(button);
}

std::string GlyphHtmlParser::getAttribute(const std::string& attributes, const std::string& name) {
    std::size_t at = findNoCase(attributes, name, 0);
    while (at != None) {
        const std::size_t after = at + name.size();
        // The name counts only with '=' or a blank right behind it. Looking for Form in name=Form1
        // Form=12 passes over Form1 and gives 12.
        if (after < attributes.size() && (attributes[after] == '=' || attributes[after] == ' '))
            break;
        at = findNoCase(attributes, name, at + 1);
    }
    if (at == None)
        return std::string();
    const std::size_t start = at + name.size() + 1;
    if (start >= attributes.size())
        return std::string();
    const char quote = attributes[start];
    // A quoted value may contain blanks and runs to the same kind of quote, or to the end of the
    // text when that is missing.
    if (quote == '"' || quote == '\'') {
        const std::size_t end = attributes.find(quote, start + 1);
        return attributes.substr(start + 1, end == None ? None : end - start - 1);
    }
    const std::size_t end = attributes.find_first_of(" >", start);
    return attributes.substr(start, end == None ? None : end - start);
}

// Reads the leading digits: 12a gives 12, while a missing attribute, a sign or a letter in front
// gives 0.
int GlyphHtmlParser::getIntAttribute(const std::string& attributes, const std::string& name) {
    const std::string value = getAttribute(attributes, name);
    int number = 0;
    for (std::size_t i = 0; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        // Tested before the multiplication, so the largest result is 1000000009, which still fits
        // a 32-bit int.
        if (number > 100000000)
            break; // far beyond any form, copy or field
        number = number * 10 + (value[i] - '0');
    }
    return number;
}

int GlyphHtmlParser::getCurrentFont() const {
    return m_fontStack.empty() ? GraphicsMgmt::FontId_NormalFont : m_fontStack.top();
}

void GlyphHtmlParser::showError(int kind, const std::string& text) {
    if (notifyCallback(kind, text))
        return;
    m_compiler->addTextParagraph(GraphicsMgmt::FontId_BoldFont, "Error Closing tag for ");
    m_compiler->addText(GraphicsMgmt::FontId_NormalFont, text);
    m_compiler->addText(GraphicsMgmt::FontId_BoldFont, " not found.");
}

// False both without a call-back and when it declines; in either case the error text goes into the
// page.
bool GlyphHtmlParser::notifyCallback(int kind, const std::string& text) {
    return m_errorCallback != nullptr && m_errorCallback->reportError(kind, text);
}

bool GlyphHtmlParser::startsWithNoCase(const std::string& text, std::size_t at, const std::string& literal) {
    // The position is checked first because the subtraction is unsigned and would wrap around to a
    // huge length.
    if (at > text.size() || text.size() - at < literal.size())
        return false;
    for (std::size_t i = 0; i < literal.size(); ++i)
        if (upper(text[at + i]) != upper(literal[i]))
            return false;
    return true;
}

std::size_t GlyphHtmlParser::findNoCase(const std::string& text, const std::string& needle,
                                        std::size_t start) {
    if (needle.empty())
        return start <= text.size() ? start : None;
    for (std::size_t at = start; at < text.size() && text.size() - at >= needle.size(); ++at)
        if (startsWithNoCase(text, at, needle))
            return at;
    return None;
}

} // namespace GlyphMgmt
