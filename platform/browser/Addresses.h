#pragma once

// Addresses the control navigates to: Windows paths and file: URLs of the
// installation, "about:blank", and other schemes that it only announces.

#include <string>
#include <string_view>

namespace browser {

struct Address {
    enum class Kind { File, Blank, Other };
    Kind kind;
    // The document's location: "file:///C:/dir/page.htm#part" for a file,
    // "about:blank", or the address as given.
    std::u16string location;
    // For a file: its Windows path, in Windows-1252.
    std::string windowsPath;
};

// text resolved against the location of the document it comes from (base
// may be empty). A relative address keeps to the drive of its base: ".."
// stops at the drive's root.
Address resolveAddress(std::u16string_view text, std::u16string_view base);

// Whether the file is a video clip, which the control plays (MediaPlayer.h)
// instead of reading it as a page.
bool isVideoFile(const std::string& windowsPath);

// The page that stands for a video file in the document tree: its title is
// the file's name, its body is empty.
std::string videoPage(const std::string& windowsPath);

// The bytes of a page file; false when it cannot be read.
bool readPageFile(const std::string& windowsPath, std::string& bytes);

} // namespace browser
