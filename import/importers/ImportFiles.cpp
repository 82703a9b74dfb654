#include "import/importers/ImportFiles.h"

#include <fstream>
#include <optional>

#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt {

bool isEmptyFile(const std::string& path) {
    const std::optional<std::string> posix = win32::mapPath(path);
    if (!posix)
        return false;
    std::ifstream in(*posix, std::ios::binary);
    if (!in)
        return false;
    // A file of more than a page of blanks is no empty file anyone saved.
    constexpr std::size_t kLooked = 4096;
    char bytes[kLooked + 1];
    in.read(bytes, sizeof bytes);
    const std::streamsize read = in.gcount();
    if (read > static_cast<std::streamsize>(kLooked))
        return false;
    for (std::streamsize at = 0; at < read; ++at)
        if (bytes[at] != ' ' && bytes[at] != '\t' && bytes[at] != '\r' && bytes[at] != '\n')
            return false;
    return true;
}

std::string emptyFileText(const std::string& path) {
    return "The file " + path + " is empty: it holds nothing to import.";
}

} // namespace ImportMgmt
