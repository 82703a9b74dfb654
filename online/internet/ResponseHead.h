#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace InternetMgmt {

// The bytes of a response head as they arrived in the connection's buffer.
struct ReceivedHead {
    std::size_t received = 0;   // bytes in the buffer
    std::size_t headLength = 0; // the head text: up to the last line's CR LF
    std::size_t bodyStart = 0;  // the first body byte (== received when none came yet)
    bool complete = false;      // the empty line, or an error page, ended the head
    int lastRead = 0;           // the last result of read (0 end, -1 failure)
};

// Reads with `read` (which answers like InternetConnection::read) into the
// buffer until the received bytes hold the empty line "\r\n\r\n". When it
// has not come but the text holds "404 Error" or "500 Error", all of it is
// the head and nothing is left for the body. The head must fit in the buffer:
// reading stops, incomplete, when it is full, when the peer closes, or when
// a read fails.
ReceivedHead receiveResponseHead(char* buffer, std::size_t capacity,
                                 const std::function<int(char*, int)>& read);

// What parsing one response head changes in the connection.
struct ResponseHeadState {
    std::map<std::string, std::string>& headers; // upper-case names; the first value of a name stays
    std::int16_t& statusCode;
    std::int32_t& contentLength;
    std::vector<std::string>& errors; // status texts are appended
    bool viaProxyMode = false;        // names the proxy in the "unrecognizeable" text
    bool sawContentLength = false;    // set when this head carried a readable Content-Length
    float version = 0;
};

// Parses the text of a response head (its lines, each ended by CR LF, without
// the empty line): a status line "HTTP/<version> <code> <reason>" and header
// lines "Name: value". Answers false when the status line cannot be read:
// the status is then 0, the "unrecognizeable response" text is recorded and
// the lines after it are left alone.
bool parseResponseHead(std::string_view head, ResponseHeadState& state);

// The text recorded for a response that is not HTTP.
std::string unrecognizedResponseText(bool viaProxyMode);

} // namespace InternetMgmt
