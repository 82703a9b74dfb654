#pragma once

#include <memory>
#include <string>
#include <vector>

namespace RegularExpressions {

// An input mask: a regular expression that always matches the whole text.
// Dialect: literals, ".", classes "[a-z]" with ranges and "^" negation, "|",
// "( )", "*", "+", "?", "{m}", "{m,}", "{m,n}", "\d" (a digit), "\s" (a
// blank) and "\" before any other character for that character. "^" and "$"
// are accepted and ignored, so "^AL|AK$" is the alternation of AL and AK.
// The empty pattern lets any text through. A malformed pattern throws
// MavletException from the constructor.
class Regexp {
public:
    // With ignoreCase letters match either case.
    Regexp(const std::string& pattern, bool ignoreCase);
    ~Regexp();

    // True exactly when text is the beginning of some text the whole pattern matches.
    bool PartialMatch(const std::string& text);
    // After a PartialMatch that answered true: one string per way the pattern
    // can go on from there, the run of characters it forces (a literal or a
    // class of one character) up to the next place where more than one
    // character could follow, or to the end of the pattern. "" for a way that
    // offers a choice at once or for the end of the pattern. Each string once,
    // in the pattern's order.
    std::vector<std::string> GetExpectedString() const;

    // Whether the whole pattern matches the whole text.
    bool FullMatch(const std::string& text) const;

    struct Program;

private:
    std::shared_ptr<const Program> m_program;
    std::vector<int> m_current; // live states after the last PartialMatch
};

} // namespace RegularExpressions
