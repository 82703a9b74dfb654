#include "import/importers/TurboTaxConverter.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "datatier/persistence/TaxDataStoreFileID.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "import/importers/TT2MV32DLL.h"
#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt {

namespace {

// The source's last component without its extension (only the part after
// the last point goes).
std::string baseName(const std::string& path) {
    std::size_t separator = path.find_last_of("\\/");
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    std::size_t point = name.rfind('.');
    return point == std::string::npos ? name : name.substr(0, point);
}

} // namespace

TurboTaxConverter::TurboTaxConverter() : m_library(new TT2MV32DLL()) {}

TurboTaxConverter::~TurboTaxConverter() {
    delete m_library;
    discardOutput();
}

bool TurboTaxConverter::convert(Primitives::TaxDataStoreIDPtr source, const char* password,
                                Primitives::TaxDataStoreIDPtr& result) {
    BaseFileConverter::convert(source, password, result);
    m_sourceId = source;
    m_resultId = result;
    const bool ok = convertFile(password);
    if (ok)
        result = m_resultId;
    return ok;
}

bool TurboTaxConverter::convertFile(const char* password) {
    if (m_sourceId.isNull()) {
        m_returnCode = static_cast<std::int16_t>(TT2MV32DLL::kNotAvailable);
        return false;
    }
    return convertTurboTaxFile(m_sourceId->getDisplayName(-1), password);
}

bool TurboTaxConverter::convertTurboTaxFile(const std::string& sourcePath, const char* password) {
    discardOutput();
    const std::string extension =
        "T" + Utils::UtilitiesMgr::getInstance().getInstallation().getLastYear2DigitTaxYear();
    m_outputFolder = makeOutputFolder();
    const std::string output = m_outputFolder + baseName(sourcePath) + "." + extension;

    int code = TT2MV32DLL::kNotAvailable;
    if (!m_library->load())
        code = TT2MV32DLL::kNotInstalled;
    else if (!m_outputFolder.empty())
        code = m_library->convert(sourcePath.c_str(), output.c_str(), password, kFixedText);
    m_library->unload();
    m_returnCode = static_cast<std::int16_t>(code);

    m_resultId = Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(output)), Primitives::kOwnReturnFile));
    return m_returnCode == 0;
}

std::string TurboTaxConverter::makeOutputFolder() {
    char temp[260] = "";
    if (GetTempPathA(sizeof temp, temp) == 0)
        return std::string();
    std::optional<std::string> posixTemp = win32::mapPath(temp);
    if (!posixTemp)
        return std::string();
    // mkdtemp makes the folder for its owner only.
    std::string pattern = *posixTemp + "/conversion-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return std::string();
    std::string folder = temp;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + std::filesystem::path(pattern).filename().string() + "\\";
}

void TurboTaxConverter::discardOutput() {
    if (m_outputFolder.empty())
        return;
    if (std::optional<std::string> posixFolder = win32::mapPath(m_outputFolder)) {
        std::error_code ignored;
        std::filesystem::remove_all(*posixFolder, ignored);
    }
    m_outputFolder.clear();
}

} // namespace ImportMgmt
