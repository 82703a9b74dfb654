#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/regex/Regexp.h"

namespace {

using RegularExpressions::Regexp;
using Strings = std::vector<std::string>;

const char* const kStates =
    "^AL|AK|AZ|AR|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|ME|MD|MA|MI|MN|MS|MO|MT|NE|"
    "NV|NH|NJ|NM|NY|NC|ND|OH|OK|PA|PR|RI|SC|SD|TN|TX|UT|VT|VA|WA|WV|WI|WY|VI|GU|AE|AA|MH|"
    "MP|AS|PW|FM|AP$";

TEST(Regexp, PartialMatchTellsWhetherTheTextCanStillBeCompleted) {
    struct Case {
        const char* pattern;
        const char* text;
        bool expected;
    } cases[] = {
        {"YES|NO", "", true},
        {"YES|NO", "Y", true},
        {"YES|NO", "YES", true},
        {"YES|NO", "YE5", false},
        {"YES|NO", "YESS", false},
        {"YES|NO", "y", false}, // callers upper-case first; case counts
        {"[0-9]{3}-[0-9]{2}-[0-9]{4}", "123-4", true},
        {"[0-9]{3}-[0-9]{2}-[0-9]{4}", "1234", false},
        {"[0-9]{3}-[0-9]{2}-[0-9]{4}", "123-45-67890", false},
        {kStates, "C", true},
        {kStates, "CA", true},
        {kStates, "QQ", false},
        {"-?[0-9]*(\\.[0-9]{0,2})?", "-12.3", true},
        {"-?[0-9]*(\\.[0-9]{0,2})?", "12.345", false},
        {"[^0-9]+", "ab", true},
        {"[^0-9]+", "a1", false},
        {"a.c", "a\x7f", true},
        {"(ab)+", "aba", true},
        {"\\d\\s\\(", "1 (", true},
        {"[a\\-z]", "-", true},
        {"x{2,}", "xxxxx", true},
        {"[]a]", "]", true},
        {"a{2}|{", "{", true},         // a "{" that starts no repeat is a literal
        {"", "anything at all", true}, // the empty mask lets any text through
    };
    for (const Case& c : cases) {
        Regexp regexp(c.pattern, false);
        EXPECT_EQ(regexp.PartialMatch(c.text), c.expected) << c.pattern << " / " << c.text;
    }
}

TEST(Regexp, ExpectedStringsAreTheForcedRunOfEachWayOn) {
    struct Case {
        const char* pattern;
        const char* text;
        Strings expected;
    } cases[] = {
        {"YES|NO", "", {"YES", "NO"}},
        {"YES|NO", "Y", {"ES"}},
        {"YES|NO", "YES", {""}}, // the end of the pattern
        {"[0-9]{3}-[0-9]{2}", "123", {"-"}},
        {"[0-9]{3}-[0-9]{2}", "12", {""}}, // a digit of ten may follow
        {"[0-9]{3}-[0-9]{2}-[0-9]{4}", "123-45", {"-"}},
        {"ab?c", "a", {"bc", "c"}}, // after "b" only "c" can follow
        {"ab*", "a", {"b", ""}},
        {"(A|A)B", "", {"AB"}}, // the same run by two ways counts once
        {"Y(ES)?|N(O)?", "Y", {"ES", ""}},
        {"[X]-[Y]", "", {"X-Y"}},
    };
    for (const Case& c : cases) {
        Regexp regexp(c.pattern, false);
        ASSERT_TRUE(regexp.PartialMatch(c.text)) << c.pattern << " / " << c.text;
        EXPECT_EQ(regexp.GetExpectedString(), c.expected) << c.pattern << " / " << c.text;
    }

    Regexp states(kStates, false);
    ASSERT_TRUE(states.PartialMatch("N"));
    EXPECT_EQ(states.GetExpectedString(), (Strings{"E", "V", "H", "J", "M", "Y", "C", "D"}));

    Regexp any("", false);
    ASSERT_TRUE(any.PartialMatch("x"));
    EXPECT_TRUE(any.GetExpectedString().empty());

    Regexp refused("AB", false);
    EXPECT_FALSE(refused.PartialMatch("X"));
    EXPECT_TRUE(refused.GetExpectedString().empty());
}

TEST(Regexp, IgnoringCaseFoldsLettersAndTheirContinuations) {
    Regexp yes("yes|no", true);
    EXPECT_TRUE(yes.PartialMatch("Y"));
    EXPECT_EQ(yes.GetExpectedString(), Strings{"ES"});
    EXPECT_TRUE(yes.FullMatch("No"));
    EXPECT_FALSE(Regexp("yes|no", false).FullMatch("NO"));
}

TEST(Regexp, FullMatchNeedsTheWholeText) {
    Regexp zip("[0-9]{5}(-[0-9]{4})?", false);
    EXPECT_TRUE(zip.FullMatch("94110"));
    EXPECT_TRUE(zip.FullMatch("94110-1234"));
    EXPECT_FALSE(zip.FullMatch("9411"));
    EXPECT_FALSE(zip.FullMatch("94110-12"));
    EXPECT_TRUE(Regexp(kStates, false).FullMatch("AP"));
    EXPECT_FALSE(Regexp(kStates, false).FullMatch("A"));
}

TEST(Regexp, MalformedOrHostilePatternsThrow) {
    for (const std::string& pattern : std::vector<std::string>{
             "(ab", "ab)", "[a-", "*a", "a|+", "[z-a]", "a{3,1}", "a\\", "x{1001}",
             "((((x){1000}){1000}){1000})", std::string(200, '(') + std::string(200, ')'),
             "a" + std::string(500, '*')}) {
        try {
            Regexp regexp(pattern, false);
            ADD_FAILURE() << "accepted " << pattern.substr(0, 40);
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getClassName(), "Regexp");
            EXPECT_EQ(e.getErrorText().rfind("Invalid regular expression: ", 0), 0u) << e.getErrorText();
        }
    }
}

} // namespace
