#include "import/importers/Quicken200xImporter.h"

#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "import/wizards/QuickenImportWizard.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Profile.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace ImportMgmt {

namespace {

void removeFile(const std::string& path) {
    DeleteFileA(path.c_str());
}

} // namespace

Quicken200xImporter::Quicken200xImporter(int importType)
    : m_library(std::make_unique<QW2MVDLL>()), m_importType(importType) {}

Quicken200xImporter::~Quicken200xImporter() = default;

std::string Quicken200xImporter::readQuickenRecentFile() {
    char recent[260] = "";
    GetPrivateProfileStringA("RecentFiles", "1", "", recent, sizeof recent, "QUICKEN.INI");
    return recent;
}

bool Quicken200xImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    m_context = context;
    auto* parent =
        dynamic_cast<ControlMgmt::Viewport*>(context == nullptr ? nullptr : context->getViewport());
    const std::string recent = readQuickenRecentFile();
    IOMgmt::FileNamePtr initial;
    if (!recent.empty()) {
        const std::size_t slash = recent.rfind('\\');
        if (slash == std::string::npos) {
            initial = IOMgmt::FileNamePtr(new IOMgmt::FileName(recent));
        } else if (slash != 0) {
            SetCurrentDirectoryA(recent.substr(0, slash).c_str());
            initial = IOMgmt::FileNamePtr(new IOMgmt::FileName(recent.substr(slash + 1)));
        }
    }
    WizardMgmt::Quicken200xImportWizard wizard(0, parent, this);
    wizard.setPresentationModel(context);
    m_wizard = &wizard;
    wizard.setFileName(initial);
    wizard.setWizardValue(3, m_importType >= 309 ? std::to_string(m_importType + 1695) : std::string());
    const int ended = wizard.doModal();
    m_wizard = nullptr;
    return ended != wizard.getCancelButtonId();
}

bool Quicken200xImporter::performImport() {
    if (m_wizard == nullptr)
        return false;
    char current[260] = "";
    GetCurrentDirectoryA(sizeof current, current);
    std::string folder = current;
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    const std::string file = m_wizard->getWizardValue(4);
    const std::string password = m_wizard->getWizardValue(5);
    m_transactionFile = folder + "QW2MV.TXF";
    m_capitalGainsFile = folder + "QW2MVCG.TXF";
    if (!convertQuickenFile(file, password))
        return false;
    if (!m_listener.isNull()) {
        m_listener->setImportDescription("Quicken Financial Data");
        m_listener->setImportSource(file);
    }
    // The transactions are the import: a file the converter said it wrote
    // but that cannot be imported fails it, and so do capital gains that
    // cannot be (they may be absent). A failed import hands nothing on: the
    // items of the file read before it are dropped.
    bool imported = importTxfFile(m_transactionFile);
    if (imported && GetFileAttributesA(m_capitalGainsFile.c_str()) != INVALID_FILE_ATTRIBUTES)
        imported = importTxfFile(m_capitalGainsFile);
    // The converted files hold the user's financial data in the clear; once
    // read they are not needed again.
    removeFile(m_transactionFile);
    removeFile(m_capitalGainsFile);
    if (!imported) {
        m_errorText = "The converted Quicken data could not be imported. " + notImportedReason();
        if (ImportWriterIfc* writer = m_mapper.isNull() ? nullptr : m_mapper->getImportWriter())
            writer->clearItems();
    }
    return imported;
}

bool Quicken200xImporter::convertQuickenFile(const std::string& file, const std::string& password) {
    m_errorText.clear();
    int code = 0;
    const int handle = m_library->open(file.c_str(), code, password.c_str());
    if (code == 0) {
        const auto year =
            static_cast<std::uint16_t>(Utils::UtilitiesMgr::getInstance().getInstallation().getTaxYear());
        QuickenDate first{1, 1, year};
        QuickenDate last{31, 12, year};
        const int transactions = m_library->convert(handle, m_transactionFile.c_str(), &first, &last);
        const int capitalGains =
            m_library->convertCapitalGains(handle, m_capitalGainsFile.c_str(), &first, &last);
        m_library->close(handle);
        code = transactions != 0 ? transactions : capitalGains;
        if (code == 0)
            return true;
    }
    m_errorText = QW2MVDLL::getErrorMessage(code);
    return false;
}

} // namespace ImportMgmt
