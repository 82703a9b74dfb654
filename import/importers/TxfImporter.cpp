#include "import/importers/TxfImporter.h"

#include "datatier/callbacks/UserInterface.h"
#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "import/importers/TxfFileImport.h"
#include "import/wizards/TxfImportErrorWizard.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcPresentationModel.h"
#include "uibridge/GenericOperations.h"

namespace ImportMgmt {

namespace {

// The kinds of the import error page.
constexpr int kInputFileError = 1;
constexpr int kFileFormatError = 2;
constexpr int kNoValidInformation = 6;

// The file dialog's list: the format's own files first, then every file.
constexpr const char* kTxfFiles = "TXF files (*.TXF)|*.TXF|All files (*.*)|*.*||";

} // namespace

bool TxfImporter::importTxfFile(const std::string& path) {
    TxfFileImport file(m_mapper.get());
    const TxfFileImport::Outcome outcome = file.survey(path);
    if (outcome == TxfFileImport::Outcome::Unreadable || outcome == TxfFileImport::Outcome::NotTxf)
        return false;
    if (outcome == TxfFileImport::Outcome::Importable)
        file.post();
    return true;
}

bool TxfImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    BaseImporter::startImport(context);
    return performImport();
}

bool TxfImporter::performImport() {
    auto* files = dynamic_cast<UIBridgeMgmt::GenericOperations*>(getUserInterface());
    if (files == nullptr)
        return false;
    for (;;) {
        IOMgmt::FileNamePtr file = getDefaultDirectory();
        if (!files->getFileName("Import Financial Data from...", "TXF files", kTxfFiles, file, nullptr, 1) ||
            file.isNull())
            return false;
        const std::string path = file->getDisplayName(-1);
        // The file is looked through before anything is written: one that
        // cannot be imported leaves the return and its import report as
        // they were.
        TxfFileImport txf(m_mapper.get());
        switch (txf.survey(path)) {
        case TxfFileImport::Outcome::Unreadable:
            if (showImportError(kInputFileError, "The file " + path + " could not be read."))
                continue;
            return false;
        case TxfFileImport::Outcome::NotTxf:
            if (showImportError(kFileFormatError, ""))
                continue;
            return false;
        case TxfFileImport::Outcome::NothingImportable:
            if (showImportError(kNoValidInformation, ""))
                continue;
            return false;
        case TxfFileImport::Outcome::Importable:
            break;
        }
        if (!m_listener.isNull()) {
            m_listener->setImportDescription("TXF Financial Data");
            m_listener->setImportSource(path);
            m_listener->setImportStatus(0);
        }
        // Items are written as they are read: the survey has found that
        // every record can be read, so none is left half-posted.
        ImportWriterIfc* writer = m_mapper.isNull() ? nullptr : m_mapper->getImportWriter();
        if (writer != nullptr)
            writer->setPosting(true);
        txf.post();
        if (writer != nullptr)
            writer->setPosting(false);
        if (!m_listener.isNull()) {
            m_listener->endImport();
            m_listener->setImportStatus(4);
        }
        return true;
    }
}

bool TxfImporter::showImportError(int kind, const std::string& detail) {
    auto* parent =
        dynamic_cast<ControlMgmt::Viewport*>(m_context == nullptr ? nullptr : m_context->getViewport());
    WizardMgmt::TxfImportErrorWizard wizard(0, parent, this, kind, detail);
    wizard.setPresentationModel(m_context);
    return wizard.doModal() == wizard.getBackButtonId();
}

IOMgmt::FileNamePtr TxfImporter::getDefaultDirectory() {
    char folder[260] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(folder));
}

} // namespace ImportMgmt
