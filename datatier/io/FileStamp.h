#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace IOMgmt {

// What tells that a file changed without reading it: which file it is, its
// size and when its content and its entry last changed. Two stamps of one
// path that are equal show the same content, as long as the first was
// settled when it was taken: a file whose times are still as new as the
// clock can tell apart from a change made now may change again without its
// stamp showing it.
class FileStamp {
public:
    // The stamp of the file at a Windows path of the platform's path space;
    // none when it cannot be looked at.
    static std::optional<FileStamp> of(const std::string& windowsPath);

    bool operator==(const FileStamp& other) const = default;
    // Whether it is the stamp of the file at that path (as the path space
    // maps it), whatever the file there now.
    bool isOf(const std::string& windowsPath) const;
    // Whether both are of the same file with the same content: its entry's
    // changes alone (new permissions, its read-only mark) are no change.
    bool hasSameContentAs(const FileStamp& other) const;
    // Whether every later change of the file shows in its stamp.
    bool isSettled() const;

private:
    std::string m_path;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_size = 0;
    std::int64_t m_modified = 0; // nanoseconds since 1970
    std::int64_t m_changed = 0;  // likewise, of the entry (written, renamed, its times set)
};

} // namespace IOMgmt
