#include "datatier/persistence/XMLParser.h"

#include <cstring>

#include "datatier/base/MavletException.h"
#include "datatier/persistence/WholeFile.h"

namespace PersistanceMgmt {

namespace {

constexpr const char* kEntities[][2] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
};

bool isXmlChar(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the entity or character reference starting at text[at]
// ("&"), or 0 when none starts there that a document may hold.
std::size_t entityLength(const std::string& text, std::size_t at) {
    for (const auto& entity : kEntities)
        if (text.compare(at, std::strlen(entity[0]), entity[0]) == 0)
            return std::strlen(entity[0]);
    if (text.compare(at, 2, "&#") != 0)
        return 0;
    std::size_t i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex)
        ++i;
    const std::size_t digitsBegin = i;
    unsigned long value = 0;
    for (; i < text.size() && i - digitsBegin < 8; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
    }
    if (i == digitsBegin || i >= text.size() || text[i] != ';' || !isXmlChar(value))
        return 0;
    return i + 1 - at;
}

// Bytes Windows-1252 leaves undefined, which a decoder of the document's
// encoding may refuse; they are written as the control characters they
// stand for in the program's own conversion.
bool isUndefinedInCodePage(unsigned char c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

void checkName(const std::string& name, const char* method) {
    bool valid = !name.empty() && isNameStart(name[0]);
    for (char c : name)
        valid = valid && isNameChar(c);
    if (!valid)
        throw Exceptions::MavletException("\"" + name + "\" is not a valid element name.", "XMLParser",
                                          method);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The position of the next tag "<prefix name" at or after from whose name
// ends there (prefix "" a start tag, "/" an end tag).
std::size_t findTag(const std::string& text, const std::string& prefix, const std::string& name,
                    std::size_t from) {
    const std::string opening = "<" + prefix + name;
    for (std::size_t at = text.find(opening, from); at != std::string::npos;
         at = text.find(opening, at + 1)) {
        const std::size_t after = at + opening.size();
        if (after == text.size() || text[after] == '>' || isSpace(text[after]) ||
            (prefix.empty() && text[after] == '/'))
            return at;
    }
    return std::string::npos;
}

// The position of the ">" ending the tag that starts at `at`, quoted
// attribute values skipped.
std::size_t tagEnd(const std::string& text, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

std::string commentText(const std::string& text) {
    std::string out;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        if (c == '-' && !out.empty() && out.back() == '-')
            out += ' ';
        out += c;
    }
    if (!out.empty() && out.back() == '-')
        out += ' ';
    return out;
}

} // namespace

XMLParser::XMLParser() = default;

XMLParser::~XMLParser() {
    try {
        close();
    } catch (const Exceptions::MavletException&) {
    }
}

bool XMLParser::open(const IOMgmt::FileNamePtr& file, int mode) {
    close();
    if (file.isNull() || (mode != kRead && mode != kWrite))
        return false;
    const std::string path = file->getDisplayName(-1);
    if (mode == kRead) {
        std::string bytes;
        if (!WholeFile::read(path, bytes))
            return false;
        m_content = std::move(bytes);
    } else if (!file->isThisWriteable(true)) {
        return false;
    }
    m_mode = mode;
    m_path = path;
    return true;
}

void XMLParser::close() {
    if (m_mode == kWrite)
        while (!m_open.empty())
            closeInnermost();
    const int mode = m_mode;
    m_mode = 0;
    if (mode == kWrite && !m_path.empty()) {
        const std::string content = std::move(m_content);
        m_content.clear();
        if (!WholeFile::writeReplacing(m_path, content))
            throw Exceptions::MavletException("The file " + m_path + " cannot be written.", "XMLParser",
                                              "close");
    }
    m_content.clear();
    m_open.clear();
    m_path.clear();
}

void XMLParser::openText() {
    close();
    m_mode = kWrite;
}

std::string XMLParser::closeText() {
    std::string text;
    if (m_mode == kWrite && m_path.empty()) {
        while (!m_open.empty())
            closeInnermost();
        text = std::move(m_content);
    }
    close();
    return text;
}

std::string XMLParser::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '&') {
            const std::size_t length = entityLength(text, i);
            if (length == 0) {
                out += "&amp;";
            } else {
                out.append(text, i, length);
                i += length - 1;
            }
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\'') {
            out += "&apos;";
        } else if (c == '\r') {
            out += "&#13;";
        } else if (byte < 0x20 && c != '\t' && c != '\n') {
            continue;
        } else if (isUndefinedInCodePage(byte)) {
            out += "&#" + std::to_string(byte) + ";";
        } else {
            out += c;
        }
    }
    return out;
}

void XMLParser::writeLine(const std::string& text) {
    if (m_mode != kWrite)
        throw Exceptions::MavletException("The XML file is not open for writing.", "XMLParser", "write");
    m_content.append(2 * m_open.size(), ' ');
    m_content += text;
    m_content += '\n';
}

void XMLParser::writeXmlHeader(const std::string& styleSheet, const std::string& styleSheetType) {
    writeLine("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    if (!styleSheet.empty())
        writeLine("<?xml-stylesheet type=\"" + escape(styleSheetType.empty() ? "text/xsl" : styleSheetType) +
                  "\" href=\"" + escape(styleSheet) + "\"?>");
}

void XMLParser::writeXmlComment(const std::string& text) {
    writeLine("<!--" + commentText(text) + "-->");
}

void XMLParser::openXmlTag(const std::string& name) {
    checkName(name, "openXmlTag");
    writeLine("<" + name + ">");
    m_open.push_back(name);
}

void XMLParser::closeInnermost() {
    const std::string name = m_open.back();
    m_open.pop_back();
    writeLine("</" + name + ">");
}

void XMLParser::closeXmlTag() {
    if (!m_open.empty())
        closeInnermost();
}

void XMLParser::writeXmlTag(const std::string& name, bool closing) {
    checkName(name, "writeXmlTag");
    if (!closing) {
        openXmlTag(name);
        return;
    }
    for (std::size_t i = m_open.size(); i > 0; --i)
        if (m_open[i - 1] == name) {
            while (m_open.size() >= i)
                closeInnermost();
            return;
        }
}

void XMLParser::writeXmlString(const std::string& value, const std::string& name) {
    checkName(name, "writeXmlString");
    writeLine("<" + name + ">" + escape(value) + "</" + name + ">");
}

bool XMLParser::readXmlIntoMemory(std::string& out, int flag) {
    if (m_mode != kRead)
        return false;
    if (flag != 1) {
        out = m_content;
        return true;
    }
    out.clear();
    for (char c : m_content)
        if (c != '\r' && c != '\n')
            out += c;
    return true;
}

bool XMLParser::findXmlString(std::string& out, const std::string& name, int occurrence) {
    if (m_mode != kRead) {
        out.clear();
        return false;
    }
    return extractXmlSubstring(out, m_content, name, occurrence);
}

bool XMLParser::extractXmlSubstring(std::string& out, const std::string& in, const std::string& name,
                                    int occurrence) {
    out.clear();
    if (occurrence < 1 || name.empty())
        return false;
    int seen = 0;
    for (std::size_t start = findTag(in, "", name, 0); start != std::string::npos;) {
        const std::size_t end = tagEnd(in, start);
        if (end == std::string::npos)
            return false;
        if (++seen < occurrence) {
            start = findTag(in, "", name, end + 1);
            continue;
        }
        if (in[end - 1] == '/')
            return true;
        // The matching end tag, past elements of the same name inside.
        int depth = 1;
        for (std::size_t at = end + 1;;) {
            const std::size_t nextOpen = findTag(in, "", name, at);
            const std::size_t nextClose = findTag(in, "/", name, at);
            if (nextClose == std::string::npos)
                return false;
            if (nextOpen != std::string::npos && nextOpen < nextClose) {
                const std::size_t innerEnd = tagEnd(in, nextOpen);
                if (innerEnd == std::string::npos)
                    return false;
                if (in[innerEnd - 1] != '/')
                    ++depth;
                at = innerEnd + 1;
                continue;
            }
            if (--depth == 0) {
                out = in.substr(end + 1, nextClose - end - 1);
                return true;
            }
            at = nextClose + 2 + name.size();
        }
    }
    return false;
}

std::string XMLParser::translateSpecialChars(const std::string& text, int mode) const {
    if (mode != 0)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool decoded = false;
        if (text[i] == '&')
            for (const auto& entity : kEntities)
                if (text.compare(i, std::strlen(entity[0]), entity[0]) == 0) {
                    out += entity[1];
                    i += std::strlen(entity[0]) - 1;
                    decoded = true;
                    break;
                }
        if (!decoded)
            out += text[i];
    }
    return out;
}

} // namespace PersistanceMgmt
