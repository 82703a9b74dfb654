#include "datatier/import/ImportSources.h"

#include <optional>

#include "datatier/base/StringUtils.h"
#include "datatier/io/WinPath.h"
#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt::ImportSources {

std::string fullPathOf(const std::string& file) {
    if (file.empty())
        return file;
    const std::optional<std::string> full = win32::fullWindowsPath(file);
    return full ? *full : file;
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
    if (Utils::MVStringUtils::stricmp(kept, source) == 0)
        return true;
    return isNameAlone(kept) && !isNameAlone(source) &&
           Utils::MVStringUtils::stricmp(kept, fileNameOf(source)) == 0;
}

} // namespace ImportMgmt::ImportSources
