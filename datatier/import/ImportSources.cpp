#include "datatier/import/ImportSources.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "datatier/base/StringUtils.h"
#include "datatier/io/WinPath.h"
#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt::ImportSources {

std::string fullPathOf(const std::string& file) {
    if (file.empty())
        return file;
    const std::optional<std::string> full = win32::fullWindowsPath(file);
    if (!full)
        return file;
    const std::optional<std::string> posix = win32::mapPath(*full);
    if (!posix)
        return *full;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(*posix, error);
    if (error)
        return *full;
    const std::optional<std::string> windows = win32::unmapPath(real.string());
    return windows ? *windows : *full;
}

std::string fileNameOf(const std::string& source) {
    return IOMgmt::WinPath::lastComponent(IOMgmt::WinPath::normalize(source));
}

bool isNameAlone(const std::string& kept) {
    return IOMgmt::WinPath::folderEnd(IOMgmt::WinPath::normalize(kept)) == 0 &&
           kept.find(':') == std::string::npos;
}

bool isSameSource(const std::string& kept, const std::string& source) {
    if (kept.empty() || source.empty())
        return false;
    if (kept == source)
        return true;
    if (isNameAlone(kept))
        return !isNameAlone(source) && Utils::MVStringUtils::stricmp(kept, fileNameOf(source)) == 0;
    return fullPathOf(kept) == fullPathOf(source);
}

} // namespace ImportMgmt::ImportSources
