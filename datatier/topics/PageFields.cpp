#include "datatier/topics/PageFields.h"

#include <climits>
#include <cstdlib>
#include <string>

#include <libxml/HTMLparser.h>

#include "datatier/base/StringUtils.h"

namespace TopicMgmt {

namespace {

// The "<form>.<field>" of a page element's attribute; false for any other text.
bool parseFieldRef(const std::string& text, Topic::FieldRef& ref) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point == 0 || point + 1 >= text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && (text[i] < '0' || text[i] > '9'))
            return false;
    ref.form = std::atoi(text.substr(0, point).c_str());
    ref.field = std::atoi(text.c_str() + point + 1);
    return ref.form > 0 && ref.field > 0;
}

std::string lowerCased(std::string text) {
    return Utils::MVStringUtils::toLowerCase(text);
}

// The field an element binds, from its tag and the trimmed values of its
// type, name and value attributes.
void addBoundField(const std::string& tag, const std::string& type, const std::string& name,
                   const std::string& value, std::vector<Topic::FieldRef>& fields) {
    std::string identifier;
    if (tag == "input") {
        const std::string kind = lowerCased(type);
        if (kind == "text" || kind == "checkbox")
            identifier = name;
        else if (kind == "radio")
            identifier = value;
    } else if (tag == "select" || tag == "textarea") {
        identifier = name;
    }
    Topic::FieldRef ref;
    if (parseFieldRef(identifier, ref))
        fields.push_back(ref);
}

// --- the full parse ---

std::string parsedAttribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return "";
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    Utils::MVStringUtils::trimString(text, true, true);
    return text;
}

void collectParsedFields(xmlNode* node, std::vector<Topic::FieldRef>& fields) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE)
            addBoundField(lowerCased(reinterpret_cast<const char*>(node->name)),
                          parsedAttribute(node, "type"), parsedAttribute(node, "name"),
                          parsedAttribute(node, "value"), fields);
        collectParsedFields(node->children, fields);
    }
}

// --- the quick scan ---

// Elements whose content is text only, with the parser's own rules for what
// ends them; the scan reads past them only when they hold no markup at all.
constexpr const char* TextOnlyElements[] = {"textarea", "title",   "xmp",      "plaintext",
                                            "iframe",   "noembed", "noframes", "noscript"};
// Elements that never hold content, and so never deepen the page.
constexpr const char* EmptyElements[] = {"area",  "base", "basefont", "br",     "col",     "embed",
                                         "frame", "hr",   "img",      "input",  "isindex", "keygen",
                                         "link",  "meta", "param",    "source", "track",   "wbr"};
// More elements open at once than this, and the full parse decides: it has
// limits of its own on nesting.
constexpr int MostOpenElements = 100;

bool isOneOf(const std::string& name, const auto& names) {
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameChar(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_' || c == '.';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Where `what` (lower case) next occurs in html at or after `from`, ignoring
// case; npos when it does not.
std::size_t findNoCase(std::string_view html, std::string_view what, std::size_t from) {
    if (what.empty() || html.size() < what.size())
        return std::string_view::npos;
    for (std::size_t i = from; i + what.size() <= html.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && lowerAscii(html[i + k]) == what[k])
            ++k;
        if (k == what.size())
            return i;
    }
    return std::string_view::npos;
}

bool startsWithNoCase(std::string_view html, std::size_t at, std::string_view what) {
    return at + what.size() <= html.size() && findNoCase(html.substr(at, what.size()), what, 0) == 0;
}

class TagScanner {
public:
    explicit TagScanner(std::string_view html) : m_html(html) {}

    // False when the page needs the full parse.
    bool scan(std::vector<Topic::FieldRef>& fields) {
        if (m_html.find('\0') != std::string_view::npos)
            return false;
        std::size_t at = 0;
        while ((at = m_html.find('<', at)) != std::string_view::npos) {
            const char next = at + 1 < m_html.size() ? m_html[at + 1] : '\0';
            bool read = true;
            if (m_html.compare(at, 4, "<!--") == 0)
                read = skipComment(at);
            else if (next == '!')
                read = skipDoctype(at);
            else if (next == '?')
                return false;
            else if (next == '/')
                read = skipEndTag(at);
            else if (isAsciiLetter(next))
                read = readStartTag(at, fields);
            else
                ++at; // a "<" of the text
            if (!read)
                return false;
        }
        return true;
    }

private:
    bool skipComment(std::size_t& at) {
        const std::size_t begin = at + 4;
        const std::size_t end = m_html.find("-->", begin);
        if (end == std::string_view::npos)
            return false;
        const std::string_view body = m_html.substr(begin, end - begin);
        // "<!-->", "<!--->" and "--!>" end comments early for some parsers.
        if (body.empty() || body.front() == '>' || body.starts_with("->") ||
            body.find("--!>") != std::string_view::npos)
            return false;
        at = end + 3;
        return true;
    }

    bool skipDoctype(std::size_t& at) {
        if (!startsWithNoCase(m_html, at, "<!doctype"))
            return false;
        const std::size_t end = m_html.find('>', at);
        if (end == std::string_view::npos)
            return false;
        at = end + 1;
        return true;
    }

    bool skipEndTag(std::size_t& at) {
        const std::size_t end = m_html.find('>', at);
        if (end == std::string_view::npos)
            return false;
        const std::string_view tag = m_html.substr(at + 2, end - at - 2);
        if (tag.find_first_of("\"'<") != std::string_view::npos)
            return false;
        if (m_open > 0)
            --m_open;
        at = end + 1;
        return true;
    }

    bool readStartTag(std::size_t& at, std::vector<Topic::FieldRef>& fields) {
        std::size_t i = at + 1;
        std::string tag;
        while (i < m_html.size() && isNameChar(m_html[i]))
            tag += lowerAscii(m_html[i++]);
        std::string type, name, value;
        bool hasType = false, hasName = false, hasValue = false;
        for (;;) {
            while (i < m_html.size() && isSpace(m_html[i]))
                ++i;
            if (i >= m_html.size())
                return false;
            if (m_html[i] == '>') {
                ++i;
                break;
            }
            if (m_html.compare(i, 2, "/>") == 0) {
                i += 2;
                break;
            }
            const char first = m_html[i];
            if (!isAsciiLetter(first) && first != '_' && first != ':' && first != '.')
                return false;
            std::string attribute;
            while (i < m_html.size() && isNameChar(m_html[i]))
                attribute += lowerAscii(m_html[i++]);
            while (i < m_html.size() && isSpace(m_html[i]))
                ++i;
            std::string text;
            if (i < m_html.size() && m_html[i] == '=') {
                ++i;
                while (i < m_html.size() && isSpace(m_html[i]))
                    ++i;
                if (i >= m_html.size())
                    return false;
                if (m_html[i] == '"' || m_html[i] == '\'') {
                    const std::size_t close = m_html.find(m_html[i], i + 1);
                    if (close == std::string_view::npos)
                        return false;
                    text = m_html.substr(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    const std::size_t begin = i;
                    while (i < m_html.size() && !isSpace(m_html[i]) && m_html[i] != '>')
                        ++i;
                    if (i == begin)
                        return false;
                    text = m_html.substr(begin, i - begin);
                }
            }
            // The first of a repeated attribute is the one that counts.
            const auto keep = [&](bool& has, std::string& into) {
                if (has)
                    return true;
                if (text.find('&') != std::string::npos)
                    return false; // a character reference: the parser decodes it
                has = true;
                into = text;
                Utils::MVStringUtils::trimString(into, true, true);
                return true;
            };
            if ((attribute == "type" && !keep(hasType, type)) ||
                (attribute == "name" && !keep(hasName, name)) ||
                (attribute == "value" && !keep(hasValue, value)))
                return false;
        }
        at = i;
        addBoundField(tag, type, name, value, fields);

        if (tag == "script" || tag == "style") {
            // Their content runs to their end tag and is never markup.
            const std::size_t end = findNoCase(m_html, "</" + tag, at);
            if (end == std::string_view::npos)
                return false;
            const std::string_view body = m_html.substr(at, end - at);
            for (const char* bound : {"<input", "<select", "<textarea"})
                if (findNoCase(body, bound, 0) != std::string_view::npos)
                    return false;
            at = end;
        } else if (isOneOf(tag, TextOnlyElements)) {
            const std::size_t end = findNoCase(m_html, "</" + tag, at);
            if (end == std::string_view::npos ||
                m_html.substr(at, end - at).find('<') != std::string_view::npos)
                return false;
            at = end;
        }
        if (!isOneOf(tag, EmptyElements) && ++m_open > MostOpenElements)
            return false;
        return true;
    }

    std::string_view m_html;
    int m_open = 0; // start tags less end tags, a bound on the nesting
};

} // namespace

std::optional<std::vector<Topic::FieldRef>> scanPageFields(std::string_view html) {
    std::vector<Topic::FieldRef> fields;
    if (!TagScanner(html).scan(fields))
        return std::nullopt;
    return fields;
}

std::vector<Topic::FieldRef> parsePageFields(std::string_view html) {
    std::vector<Topic::FieldRef> fields;
    if (html.empty() || html.size() > static_cast<std::size_t>(INT_MAX))
        return fields;
    htmlDocPtr document =
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "windows-1252",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (document == nullptr)
        return fields;
    collectParsedFields(xmlDocGetRootElement(document), fields);
    xmlFreeDoc(document);
    return fields;
}

std::vector<Topic::FieldRef> pageFields(std::string_view html) {
    if (std::optional<std::vector<Topic::FieldRef>> scanned = scanPageFields(html))
        return std::move(*scanned);
    return parsePageFields(html);
}

} // namespace TopicMgmt
