#include "import/importers/BaseImporter.h"

#include "datatier/model/TaxDataMgrHandle.h"

namespace ImportMgmt {

BaseImporter::~BaseImporter() {
    // The collaborators go in the reverse order of their fields.
    m_gleanaryMapper.release();
    m_atrMapper.release();
    m_mapper.release();
    m_listener.release();
}

bool BaseImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    m_context = context;
    return true;
}

UIBridgeMgmt::UserInterface* BaseImporter::getUserInterface() {
    if (m_userInterface == nullptr)
        m_userInterface = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    return m_userInterface;
}

} // namespace ImportMgmt
