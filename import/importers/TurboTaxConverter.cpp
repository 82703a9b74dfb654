#include "import/importers/TurboTaxConverter.h"

#include <memory>

#include "datatier/persistence/TaxDataStoreFileID.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "import/importers/TT2MV32DLL.h"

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
    // The output of the conversion before goes first.
    m_output.reset();
    const std::string extension =
        "T" + Utils::UtilitiesMgr::getInstance().getInstallation().getLastYear2DigitTaxYear();
    m_output = std::make_unique<ConversionFolder>();
    const std::string output = m_output->path() + baseName(sourcePath) + "." + extension;

    int code = TT2MV32DLL::kNotAvailable;
    if (!m_library->load())
        code = TT2MV32DLL::kNotInstalled;
    else if (!m_output->path().empty())
        code = m_library->convert(sourcePath.c_str(), output.c_str(), password, kFixedText);
    m_library->unload();
    m_returnCode = static_cast<std::int16_t>(code);

    m_resultId = Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(output)), Primitives::kOwnReturnFile));
    return m_returnCode == 0;
}

} // namespace ImportMgmt
