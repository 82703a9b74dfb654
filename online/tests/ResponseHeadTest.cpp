/*
 * Feeds response heads as plain text to parseResponseHead and checks what it fills in, with no
 * connection involved. parse() binds a fresh set of outputs to a ResponseHeadState, runs the
 * parser and returns everything as one Parsed value. The tests follow three paths: a proper status
 * line, a head that begins with header lines and is taken as 200, and a first line that is
 * neither, which ends the parse with status 0 and an error text.
 */
#include "online/internet/ResponseHead.h"

#include <gtest/gtest.h>

namespace InternetMgmt {
namespace {

struct Parsed {
    bool result = false;
    std::map<std::string, std::string> headers;
    // A start value other than 200 and 0 makes it visible when the parser leaves the status
    // unwritten.
    std::int16_t status = 201; // as after a connect
    std::int32_t contentLength = 0;
    std::vector<std::string> errors;
    bool sawContentLength = false;
};

Parsed parse(const std::string& head, bool viaProxy = false, std::vector<std::string> earlier = {}) {
    Parsed parsed;
    parsed.errors = std::move(earlier);
    // The state refers to the fields of parsed, so the parser writes straight into them.
    // sawContentLength is held by the state itself and has to be copied out afterwards.
    ResponseHeadState state{parsed.headers, parsed.status, parsed.contentLength, parsed.errors, viaProxy};
    parsed.result = parseResponseHead(head, state);
    parsed.sawContentLength = state.sawContentLength;
    return parsed;
}

struct StatusCase {
    const char* head;
    std::int16_t status;
    const char* latestText;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.status;
}

class ResponseHeadStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ResponseHeadStatusTest, GivesTheStatusAndItsText) {
    const StatusCase& c = GetParam();
    Parsed parsed = parse(c.head);
    EXPECT_EQ(parsed.status, c.status);
    // This must stop the test if the list is empty, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(parsed.errors.empty());
    EXPECT_EQ(parsed.errors.back(), c.latestText);
}

INSTANTIATE_TEST_SUITE_P(StatusLines, ResponseHeadStatusTest,
                         ::testing::Values(StatusCase{"HTTP/1.0 200 OK\r\nServer: x\r\n", 200, "OK"},
                                           StatusCase{"HTTP/1.1 404 Not Found\r\n", 404, "Not Found"},
                                           StatusCase{"HTTP/1.0 500 Internal Server Error\r\n", 500,
                                                      "Internal Server Error"},
                                           // A code without a reason records an empty reason.
                                           StatusCase{"HTTP/1.0 204\r\n", 204, ""},
                                           // No status line, but a Content-Type: a page, taken as 200.
                                           StatusCase{"Content-Type: text/html\r\n", 200, "OK"},
                                           // Only other header lines: 200 as well.
                                           StatusCase{"Server: x\r\n", 200, "OK"}));

TEST(ResponseHeadTest, KeepsHeaderValuesAsSentUnderUpperCaseNamesAndTheFirstOfARepeat) {
    Parsed parsed = parse("HTTP/1.0 200 OK\r\ncontent-length:  42\r\nX-Thing: one\r\nX-THING: two\r\n");
    EXPECT_TRUE(parsed.result);
    // The stored value keeps its two leading blanks, while the number read from it is 42. X-Thing
    // and X-THING fall on one key, where the first value stays.
    EXPECT_EQ(parsed.headers.at("CONTENT-LENGTH"), "  42");
    EXPECT_EQ(parsed.contentLength, 42);
    EXPECT_TRUE(parsed.sawContentLength);
    EXPECT_EQ(parsed.headers.at("X-THING"), " one");
}

TEST(ResponseHeadTest, ReadsContentLengthAsItsLeadingDigitsAndHoldsHugeValues) {
    EXPECT_EQ(parse("HTTP/1.0 200 OK\r\nContent-Length: 17abc\r\n").contentLength, 17);
    // Twenty nines don't fit even in 64 bits; the length stops at the largest 32-bit value instead
    // of wrapping round.
    EXPECT_EQ(parse("HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n").contentLength, INT32_MAX);
    Parsed none = parse("HTTP/1.0 200 OK\r\nContent-Length: none\r\n");
    // Without digits the length stays at its starting 0, and this flag shows that no usable length
    // was sent.
    EXPECT_FALSE(none.sawContentLength);
    EXPECT_EQ(none.contentLength, 0);
}

TEST(ResponseHeadTest, ANonHttpFirstLineEndsTheParseWithStatusZero) {
    // The 404 inside the page text must not be taken for a status. The other heads are near
    // misses: no code, a version or a code that isn't a number, and an empty line.
    for (const char* head : {"<html><body>404 Error</body></html>\r\nContent-Type: text/html\r\n",
                             "HTTP/1.0\r\n", "HTTP/x 200 OK\r\n", "HTTP/1.0 abc\r\n", "\r\n"}) {
        Parsed parsed = parse(head);
        EXPECT_FALSE(parsed.result) << head;
        EXPECT_EQ(parsed.status, 0) << head;
        // The first head does have a valid Content-Type line, but the parse ends before reaching
        // it.
        EXPECT_TRUE(parsed.headers.empty()) << head;
        EXPECT_EQ(parsed.errors.back(), "Unexpected failure: unrecognizeable response from server.") << head;
    }
    EXPECT_EQ(parse("garbage\r\n", true).errors.back(),
              "Unexpected failure: unrecognizeable response from proxy server.");
}

TEST(ResponseHeadTest, RecordsOkOnlyWhenNoTextWasRecordedBefore) {
    // This head has no status line and would record "OK" by itself; with a text already in the
    // list nothing is added, so the earlier text stays the latest.
    EXPECT_EQ(parse("Server: x\r\n", false, {"earlier"}).errors, (std::vector<std::string>{"earlier"}));
}

// A line counts only once its CR LF is there: Location has none and is left out, while the status
// line before it still gives 302.
TEST(ResponseHeadTest, LeavesATextWithoutLineEndAlone) {
    Parsed parsed = parse("HTTP/1.0 302 Found\r\nLocation: /x");
    EXPECT_EQ(parsed.status, 302);
    EXPECT_EQ(parsed.headers.count("LOCATION"), 0u);
}

} // namespace
} // namespace InternetMgmt
