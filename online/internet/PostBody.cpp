/*
 * Holds a request body as an ordered list of segments, each either text in memory or the path and
 * size of a file, and streams it to a callback. Appending adds to a running length, so the total
 * can be announced before anything is sent. Files are measured when added but read only during
 * sending, so they must keep their size in between. Sending packs all segments into pieces of one
 * size, and only the last may be shorter.
 */
#include "online/internet/PostBody.h"

#include "platform/win32/kernel/CrtFiles.h"

#include <string.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace InternetMgmt {
namespace {

// Collects bytes and hands them on in pieces of a fixed size.
class PieceBuffer {
public:
    // The size must be above zero, or sendText would never advance. The callback is held by
    // reference and has to outlive the buffer.
    PieceBuffer(std::size_t size, const std::function<bool(const char*, int)>& sendPiece)
        : m_buffer(size), m_sendPiece(sendPiece) {}
    // Body text passes through here, so it is wiped with a call the compiler may not drop.
    ~PieceBuffer() { explicit_bzero(m_buffer.data(), m_buffer.size()); }

    char* room() { return m_buffer.data() + m_used; }
    std::size_t roomLeft() const { return m_buffer.size() - m_used; }
    // Call after writing count bytes at room, at most roomLeft. A full buffer is sent at once, so
    // success always leaves room: with 4096 bytes, a text of 5000 sends one piece and keeps 904.
    bool filled(std::size_t count) {
        m_used += count;
        return m_used < m_buffer.size() || flush();
    }
    bool flush() {
        if (m_used == 0)
            return true;
        bool sent = m_sendPiece(m_buffer.data(), static_cast<int>(m_used));
        m_used = 0;
        return sent;
    }

private:
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    const std::function<bool(const char*, int)>& m_sendPiece;
};

bool sendText(const std::string& text, PieceBuffer& pieces) {
    std::size_t done = 0;
    while (done < text.size()) {
        std::size_t count = std::min(pieces.roomLeft(), text.size() - done);
        text.copy(pieces.room(), count, done);
        done += count;
        if (!pieces.filled(count))
            return false;
    }
    return true;
}

bool sendFile(const std::string& path, std::int64_t size, PieceBuffer& pieces) {
    crt::File file(crt::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    std::int64_t left = size;
    while (left > 0) {
        std::size_t wanted = static_cast<std::size_t>(std::min<std::int64_t>(left, pieces.roomLeft()));
        std::size_t count = std::fread(pieces.room(), 1, wanted, file.get());
        if (count == 0)
            return false; // shorter than when it was added
        left -= static_cast<std::int64_t>(count);
        if (!pieces.filled(count))
            return false;
    }
    // Longer than when it was added: the announced length would be wrong.
    return std::fgetc(file.get()) == EOF;
}

} // namespace

PostBody::~PostBody() {
    clear();
}

void PostBody::appendText(std::string_view text) {
    // An empty path marks a text segment. Consecutive texts join into one; after a file a new
    // segment keeps the order.
    if (m_segments.empty() || !m_segments.back().path.empty())
        m_segments.emplace_back();
    m_segments.back().text.append(text);
    m_length += static_cast<std::int64_t>(text.size());
}

bool PostBody::appendFile(const std::string& path) {
    // Opened only to measure it; the file is closed again on return.
    crt::File file(crt::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    long size = std::ftell(file.get());
    if (size < 0)
        return false;
    Segment segment;
    segment.path = path;
    segment.size = size;
    m_segments.push_back(std::move(segment));
    m_length += size;
    return true;
}

void PostBody::clear() {
    for (Segment& segment : m_segments)
        explicit_bzero(segment.text.data(), segment.text.size());
    m_segments.clear();
    m_length = 0;
}

bool PostBody::send(std::size_t pieceSize, const std::function<bool(const char*, int)>& sendPiece) const {
    PieceBuffer pieces(pieceSize, sendPiece);
    for (const Segment& segment : m_segments) {
        bool sent = segment.path.empty() ? sendText(segment.text, pieces)
                                         : sendFile(segment.path, segment.size, pieces);
        if (!sent)
            return false;
    }
    // Sends the last, partly filled piece; an empty body never reaches the callback.
    return pieces.flush();
}

} // namespace InternetMgmt
