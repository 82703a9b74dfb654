// Feeds arbitrary server bytes to the response-head reader and parser the
// way a connection does: the first byte picks the size of each read, the
// rest arrives in pieces of that size into the 4096-byte head buffer.

#include "online/internet/ResponseHead.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::size_t piece = 1 + data[0] % 64 * 97;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;
    char buffer[4096];
    InternetMgmt::ReceivedHead received =
        InternetMgmt::receiveResponseHead(buffer, sizeof buffer, [&](char* into, int room) {
            std::size_t count = std::min({piece, left, static_cast<std::size_t>(room)});
            std::memcpy(into, bytes, count);
            bytes += count;
            left -= count;
            return static_cast<int>(count);
        });
    if (!received.complete)
        return 0;
    std::map<std::string, std::string> headers;
    std::int16_t status = 201;
    std::int32_t contentLength = 0;
    std::vector<std::string> errors;
    InternetMgmt::ResponseHeadState state{headers, status, contentLength, errors, (data[0] & 0x80) != 0};
    InternetMgmt::parseResponseHead(std::string_view(buffer, received.headLength), state);
    if (received.bodyStart > received.received || received.headLength > received.received)
        __builtin_trap();
    return 0;
}
