/*
 * Collects the head of an HTTP response from a connection and turns its text into a status,
 * headers and a content length. receiveResponseHead fills the caller's buffer and reports where
 * the head ends and the body begins; parseResponseHead then takes the first headLength bytes and
 * writes through the references in ResponseHeadState. The headers and status texts already there
 * are kept, so a caller that wants just one response's data must empty them first.
 */
#include "online/internet/ResponseHead.h"

#include "datatier/base/StringUtils.h"

#include <cctype>
#include <cstdlib>

namespace InternetMgmt {
namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Leading blanks skipped, then the digits up to the first other character;
// a value beyond the 32-bit range is held at its largest.
bool readDecimal(std::string_view text, std::int32_t& value) {
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    std::int64_t number = 0;
    std::size_t digits = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos, ++digits) {
        // Once number has passed INT32_MAX it is no longer multiplied, so it cannot overflow 64
        // bits however many digits follow. "4294967296" ends at 4294967296 and is then held at
        // 2147483647.
        if (number <= INT32_MAX)
            number = number * 10 + (text[pos] - '0');
    }
    value = static_cast<std::int32_t>(number > INT32_MAX ? INT32_MAX : number);
    return digits > 0;
}

struct StatusLine {
    float version = 0;
    std::uint16_t code = 0;
    std::string reason;
};

// "HTTP/%f %hu %[^\r\n]" read the way the C library would, with both the
// version and the code required.
bool readStatusLine(const std::string& line, StatusLine& status) {
    if (line.compare(0, 5, "HTTP/") != 0)
        return false;
    // strtof needs a zero-terminated text, which is why lines are passed as std::string and not as
    // string_view. For "HTTP/1.1 404 Not Found" it stops at position 8, the code becomes 404 and
    // the reason "Not Found".
    const char* start = line.c_str() + 5;
    char* end = nullptr;
    status.version = std::strtof(start, &end);
    if (end == start)
        return false;
    std::size_t pos = static_cast<std::size_t>(end - line.c_str());
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    std::uint32_t code = 0;
    std::size_t digits = 0;
    for (; pos < line.size() && isDigit(line[pos]) && digits < 5; ++pos, ++digits)
        code = code * 10 + static_cast<std::uint32_t>(line[pos] - '0');
    // At most five digits are taken, so code cannot exceed 99999 and fits its 32 bits; this test
    // then rejects what is too large for the 16-bit field.
    if (digits == 0 || code > 0xFFFF)
        return false;
    status.code = static_cast<std::uint16_t>(code);
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    std::size_t reasonEnd = line.find_first_of("\r\n", pos);
    status.reason = line.substr(pos, reasonEnd == std::string::npos ? std::string::npos : reasonEnd - pos);
    return true;
}

void readHeaderLine(const std::string& line, std::size_t colon, std::int16_t& status,
                    ResponseHeadState& state) {
    std::string name = line.substr(0, colon);
    Utils::MVStringUtils::toUpperCase(name);
    std::string value = line.substr(colon + 1);
    state.headers.emplace(name, value);
    // A Content-Type before a status line is enough to take the response as successful. Setting
    // status here also keeps a second Content-Type from adding another "OK".
    if (name == "CONTENT-TYPE" && status == 0) {
        status = 200;
        state.errors.push_back("OK");
    } else if (name == "CONTENT-LENGTH") {
        std::int32_t length = 0;
        // The value still has the blank that followed the colon, which readDecimal skips. A value
        // without digits leaves contentLength and sawContentLength as they were.
        if (readDecimal(value, length)) {
            state.contentLength = length;
            state.sawContentLength = true;
        }
    }
}

} // namespace

ReceivedHead receiveResponseHead(char* buffer, std::size_t capacity,
                                 const std::function<int(char*, int)>& read) {
    ReceivedHead head;
    while (head.received < capacity) {
        int count = read(buffer + head.received, static_cast<int>(capacity - head.received));
        head.lastRead = count;
        if (count <= 0)
            return head;
        // The empty line may be split between two reads, so the search goes back three bytes. With
        // 10 bytes ending in CR LF CR and then an LF, it starts at 7 and finds the end there:
        // headLength is 9 and bodyStart 11.
        std::size_t searchFrom = head.received >= 3 ? head.received - 3 : 0;
        head.received += static_cast<std::size_t>(count);
        std::string_view text(buffer, head.received);
        if (std::size_t end = text.find("\r\n\r\n", searchFrom); end != std::string_view::npos) {
            head.complete = true;
            // The last line's CR LF belongs to the head, because parseResponseHead ignores a line
            // without an end.
            head.headLength = end + 2;
            head.bodyStart = end + 4;
            return head;
        }
        if (text.find("404 Error") != std::string_view::npos ||
            text.find("500 Error") != std::string_view::npos) {
            head.complete = true;
            head.headLength = head.received;
            head.bodyStart = head.received;
            return head;
        }
    }
    // Reached when the buffer is full: complete is false while lastRead is still positive, which
    // tells this case from a closed peer or a failed read.
    return head;
}

std::string unrecognizedResponseText(bool viaProxyMode) {
    return std::string("Unexpected failure: unrecognizeable response from ") +
           (viaProxyMode ? "proxy " : "") + "server.";
}

bool parseResponseHead(std::string_view head, ResponseHeadState& state) {
    // The status this head gives, starting from none: a head with header
    // lines but no status line is taken as 200.
    std::int16_t status = 0;
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            break; // a piece without a line end is not a line
        std::string line(head.substr(start, end - start));
        // Lines end in CR LF: the next one starts two characters on.
        start = end + 2;
        if (std::size_t colon = line.find(':'); colon != std::string::npos) {
            readHeaderLine(line, colon, status, state);
            continue;
        }
        StatusLine parsed;
        if (!readStatusLine(line, parsed)) {
            state.statusCode = 0;
            state.errors.push_back(unrecognizedResponseText(state.viaProxyMode));
            return false;
        }
        state.version = parsed.version;
        status = static_cast<std::int16_t>(parsed.code);
        state.errors.push_back(parsed.reason);
    }
    // The defaults below also serve heads without a status line. An empty head skips them and
    // leaves the status at 0, yet the answer is still true.
    if (head.size() > 1) {
        if (status == 0)
            status = 200;
        if (state.errors.empty())
            state.errors.push_back("OK");
        if (state.version == 0)
            state.version = 1.0f;
    }
    state.statusCode = status;
    return true;
}

} // namespace InternetMgmt
