#include "datatier/persistence/XmlLimits.h"

#include <algorithm>

namespace XmlDom {

namespace {

// Walks the bytes once, keeping the line number of the current position.
class Scanner {
public:
    explicit Scanner(std::string_view bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    char current() const { return m_bytes[m_at]; }
    char previous() const { return m_at == 0 ? '\0' : m_bytes[m_at - 1]; }
    long line() const { return m_line; }
    bool startsWith(std::string_view text) const { return m_bytes.substr(m_at).starts_with(text); }

    void step() {
        if (m_bytes[m_at] == '\n')
            ++m_line;
        ++m_at;
    }
    // Moves past the next occurrence of the text at or after `from` bytes
    // ahead and answers how many bytes lay before it; npos (and no move)
    // when it does not occur.
    std::size_t skipPast(std::string_view text, std::size_t from) {
        const std::size_t found = m_bytes.find(text, m_at + from);
        if (found == std::string_view::npos)
            return std::string_view::npos;
        const std::size_t skipped = found - (m_at + from);
        const std::size_t end = found + text.size();
        m_line += std::count(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
                             m_bytes.begin() + static_cast<std::ptrdiff_t>(end), '\n');
        m_at = end;
        return skipped;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    long m_line = 1;
};

std::string number(std::size_t value) {
    return std::to_string(value);
}

} // namespace

std::optional<LimitViolation> findLimitViolation(std::string_view bytes, const XmlLimits& limits) {
    constexpr std::size_t npos = std::string_view::npos;
    Scanner scan(bytes);
    std::size_t depth = 0;
    std::size_t textRun = 0;
    while (!scan.atEnd()) {
        if (scan.current() != '<') {
            if (++textRun > limits.text)
                return LimitViolation{scan.line(), "a text is longer than " + number(limits.text) + " bytes"};
            scan.step();
            continue;
        }
        textRun = 0;
        const long line = scan.line();
        if (scan.startsWith("<!--")) {
            if (scan.skipPast("-->", 4) == npos)
                return std::nullopt;
        } else if (scan.startsWith("<![CDATA[")) {
            const std::size_t length = scan.skipPast("]]>", 9);
            if (length == npos)
                return std::nullopt;
            if (length > limits.text)
                return LimitViolation{line, "a text is longer than " + number(limits.text) + " bytes"};
        } else if (scan.startsWith("<!")) {
            return LimitViolation{line, "a document type declaration, which is not accepted"};
        } else if (scan.startsWith("<?")) {
            if (scan.skipPast("?>", 2) == npos)
                return std::nullopt;
        } else if (scan.startsWith("</")) {
            if (scan.skipPast(">", 2) == npos)
                return std::nullopt;
            if (depth > 0)
                --depth;
        } else {
            // A start tag: each quoted value is one attribute's.
            std::size_t attributes = 0;
            scan.step();
            while (!scan.atEnd() && scan.current() != '>' && scan.current() != '<') {
                const char c = scan.current();
                if (c != '"' && c != '\'') {
                    scan.step();
                    continue;
                }
                const std::size_t length = scan.skipPast(std::string_view(&c, 1), 1);
                if (length == npos)
                    return std::nullopt;
                if (length > limits.text)
                    return LimitViolation{line, "an attribute value is longer than " + number(limits.text) +
                                                    " bytes"};
                if (++attributes > limits.attributes)
                    return LimitViolation{line, "an element has more than " + number(limits.attributes) +
                                                    " attributes"};
            }
            if (scan.atEnd() || scan.current() != '>')
                return std::nullopt;
            const bool empty = scan.previous() == '/';
            scan.step();
            if (!empty && ++depth > limits.depth)
                return LimitViolation{line,
                                      "elements are nested more than " + number(limits.depth) + " deep"};
        }
    }
    return std::nullopt;
}

} // namespace XmlDom
