#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace InternetMgmt {

// The body of a POST, kept in memory as texts and references to the files
// of file parameters, so that nothing of it (passwords, card numbers,
// social security numbers) is written to disk. Files are read only while
// the body is sent, in pieces.
class PostBody {
public:
    PostBody() = default;
    ~PostBody();
    PostBody(const PostBody&) = delete;
    PostBody& operator=(const PostBody&) = delete;

    void appendText(std::string_view text);
    // The file's bytes, by its Windows path; false when it cannot be opened.
    bool appendFile(const std::string& path);
    std::int64_t length() const { return m_length; }
    // Forgets the contents, wiping the texts.
    void clear();

    // Hands the body out in pieces of at most pieceSize bytes. False when
    // send refuses a piece, or a file cannot be read or no longer has the
    // length it had when it was added.
    bool send(std::size_t pieceSize, const std::function<bool(const char*, int)>& sendPiece) const;

private:
    struct Segment {
        std::string text;
        std::string path; // a file when not empty
        std::int64_t size = 0;
    };
    std::vector<Segment> m_segments;
    std::int64_t m_length = 0;
};

} // namespace InternetMgmt
