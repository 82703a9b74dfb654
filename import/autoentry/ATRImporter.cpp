/*
 * Shows the user a modal wizard and, when a wizard page asks for it, passes the saved server
 * response to the mapper. startImport keeps a pointer to the wizard in m_wizard, and performImport
 * reads the partner and W-2 choices through it. The import type picks the response file; the
 * destructor deletes that file, so it lasts no longer than the importer.
 */
#include "import/importers/ATRImporter.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/import/ATRMapper.h"
#include "datatier/persistence/XMLParser.h"
#include "import/autoentry/ATRImportWizard.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace ImportMgmt {

ATRImporter::~ATRImporter() {
    const IOMgmt::FileNamePtr response = getResponseFile();
    if (!response.isNull())
        response->deleteFile();
}

IOMgmt::FileNamePtr ATRImporter::getResponseFile() const {
    const char* name = nullptr;
    switch (m_importType) {
    case 601:
        name = "ICEResp1098";
        break;
    case 602:
        name = "ICEResp1099";
        break;
    case 603:
        name = "ICERespW2";
        break;
    default:
        return IOMgmt::FileNamePtr();
    }
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFileName(name,
                                                                                                  "xml");
}

bool ATRImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    BaseImporter::startImport(context);
    auto* parent =
        context != nullptr ? dynamic_cast<ControlMgmt::Viewport*>(context->getViewport()) : nullptr;
    WizardMgmt::ATRImportWizard wizard(0, parent, this);
    wizard.setPresentationModel(context);
    // The wizard numbers its forms from 1: type 601 becomes 1, 602 becomes 2 and 603 becomes 3.
    if (m_importType >= 601 && m_importType <= 603)
        wizard.setFormType(m_importType - 600);
    m_wizard = &wizard;
    // Clears m_wizard on every way out, exceptions included. It is declared after the wizard, so
    // it runs before the wizard is destroyed.
    struct Done {
        WizardMgmt::ATRImportWizard*& wizard;
        ~Done() { wizard = nullptr; }
    } done{m_wizard};
    return wizard.doModal() != wizard.getCancelButtonId();
}

bool ATRImporter::performImport() {
    std::string text;
    const IOMgmt::FileNamePtr response = getResponseFile();
    if (!response.isNull()) {
        PersistanceMgmt::XMLParser parser;
        if (parser.open(response, PersistanceMgmt::XMLParser::kRead))
            parser.findXmlString(text, "ICE_RESPONSE", 1);
    }
    // Without the data tier's mapper nothing can be written.
    if (m_atrMapper.isNull())
        return false;
    // With no wizard running, the mapper gets partner -1, an empty name and copy 0.
    m_atrMapper->setPartnerId(m_wizard != nullptr ? m_wizard->getRequestPartnerId() : -1);
    m_atrMapper->setPartnerName(m_wizard != nullptr ? m_wizard->getWizardValue(3) : std::string());
    m_atrMapper->setW2Copy(m_wizard != nullptr ? m_wizard->getInterviewW2Copy() : 0);
    return m_atrMapper->mapResponse(text);
}

} // namespace ImportMgmt
