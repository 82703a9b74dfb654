#include "datatier/io/WinPath.h"

#include <algorithm>
#include <vector>

namespace IOMgmt::WinPath {

std::string normalize(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '/', kSeparator);
    return result;
}

bool endsWithSeparator(const std::string& path) {
    return !path.empty() && path.back() == kSeparator;
}

std::size_t folderEnd(const std::string& path) {
    const std::size_t separator = path.rfind(kSeparator);
    if (separator != std::string::npos)
        return separator + 1;
    if (path.size() >= 2 && path[1] == ':')
        return 2;
    return 0;
}

std::string folderPart(const std::string& path, bool withSeparator) {
    std::string folder = path.substr(0, folderEnd(path));
    const bool isDriveRoot = folder.size() == 3 && folder[1] == ':';
    if (!withSeparator && endsWithSeparator(folder) && !isDriveRoot && folder.size() > 1)
        folder.pop_back();
    return folder;
}

std::string lastComponent(const std::string& path) {
    return path.substr(folderEnd(path));
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty() || endsWithSeparator(folder))
        return folder + name;
    return folder + kSeparator + name;
}

bool isValidComponent(const std::string& text) {
    if (text.empty() || text == "." || text == "..")
        return false;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::string("<>:\"/\\|?*").find(c) != std::string::npos)
            return false;
    }
    return true;
}

std::string shorten(const std::string& path, int width) {
    if (width < 0 || path.size() <= static_cast<std::size_t>(width))
        return path;
    const std::size_t limit = static_cast<std::size_t>(width);
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = path.find(kSeparator, begin)) != std::string::npos; begin = at + 1)
        parts.push_back(path.substr(begin, at - begin));
    parts.push_back(path.substr(begin));

    // Keep the first component (the drive) and as many of the last ones as fit.
    const std::string head = parts.front() + kSeparator + "...";
    std::string tail;
    std::string best;
    for (std::size_t i = parts.size() - 1; i >= 1; --i) {
        tail = kSeparator + parts[i] + tail;
        if (head.size() + tail.size() > limit)
            break;
        best = head + tail;
    }
    if (!best.empty())
        return best;
    const std::string last = std::string("...") + kSeparator + parts.back();
    if (last.size() <= limit)
        return last;
    if (limit <= 3)
        return path.substr(path.size() - limit);
    return "..." + path.substr(path.size() - (limit - 3));
}

} // namespace IOMgmt::WinPath
