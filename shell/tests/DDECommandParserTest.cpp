// The command texts another copy hands over by DDE, and the program's own
// command line, as the parser reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/DDECommandParser.h"

namespace {

struct ParseCase {
    const char* text;
    bool valid;
    const char* name;
    std::vector<std::string> arguments;
};

class DDECommandParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DDECommandParserTest, ReadsTheNameAndArguments) {
    const ParseCase& expected = GetParam();
    const DDECommandParser parser(expected.text);
    EXPECT_EQ(static_cast<bool>(parser.isValid()), expected.valid);
    EXPECT_EQ(parser.getName(), expected.name);
    EXPECT_EQ(parser.getArguments(), expected.arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DDECommandParserTest,
    ::testing::Values(
        // The colon inside the value is no delimiter.
        ParseCase{"-money:C:\\Data\\x.mny", true, "money", {"C:\\Data\\x.mny"}},
        // An unquoted path with a blank stops after its first word; quoted it is one argument.
        ParseCase{"-money:C:\\My Data\\x.mny", false, "money", {"C:\\My"}},
        ParseCase{"-money:\"C:\\My Data\\x.mny\"", true, "money", {"C:\\My Data\\x.mny"}},
        ParseCase{"-money", true, "money", {}},
        ParseCase{"[MSMoneyImport(a.mny)]", true, "MSMoneyImport", {"a.mny"}},
        ParseCase{"[MSMoneyImport(a.mny)", false, "MSMoneyImport", {"a.mny"}},
        ParseCase{"[cmd(a, b)]", true, "cmd", {"a", "b"}}, ParseCase{"[cmd()]", true, "cmd", {}},
        ParseCase{"[cmd]", true, "cmd", {}},
        // What precedes a command after a blank is passed over.
        ParseCase{"x -money:a.mny", true, "money", {"a.mny"}},
        // A command at the start is skipped when a bracket command follows.
        ParseCase{"-a [b]", true, "b", {}},
        // A dash command's name runs to its colon or the end, blanks included.
        ParseCase{"-a -b", true, "a -b", {}},
        // Several commands: the last name, every argument.
        ParseCase{"x [one(a)] [two(b)]", true, "two", {"a", "b"}}, ParseCase{"[cmd x]", false, "cmd", {}},
        ParseCase{"plain text", false, "unknown", {}}, ParseCase{"", false, "unknown", {}},
        // A character no token can take ends the parse instead of holding it.
        ParseCase{"[a(b(c)]", false, "a", {"b", ""}},
        // An opening quote without its closing one leaves its token empty.
        ParseCase{"[a(\"b)]", true, "a", {"", "b"}}));

} // namespace
