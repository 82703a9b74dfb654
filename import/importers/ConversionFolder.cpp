#include "import/importers/ConversionFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt {

ConversionFolder::ConversionFolder() {
    char temp[260] = "";
    if (GetTempPathA(sizeof temp, temp) == 0)
        return;
    m_parent = temp;
    std::optional<std::string> posixTemp = win32::mapPath(m_parent);
    if (!posixTemp)
        return;
    // mkdtemp makes the folder for its owner only.
    std::string pattern = *posixTemp + "/conversion-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    m_path = m_parent + (m_parent.ends_with('\\') ? "" : "\\") +
             std::filesystem::path(pattern).filename().string() + "\\";
}

ConversionFolder::~ConversionFolder() {
    if (m_path.empty())
        return;
    if (std::optional<std::string> posixFolder = win32::mapPath(m_path)) {
        std::error_code ignored;
        std::filesystem::remove_all(*posixFolder, ignored);
    }
}

} // namespace ImportMgmt
