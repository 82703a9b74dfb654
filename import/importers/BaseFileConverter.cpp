#include "import/importers/BaseFileConverter.h"

#include "datatier/model/TaxDataMgrHandle.h"

namespace ImportMgmt {

bool BaseFileConverter::convert(Primitives::TaxDataStoreIDPtr source, const char*,
                                Primitives::TaxDataStoreIDPtr&) {
    source.release();
    return true;
}

UIBridgeMgmt::UserInterface* BaseFileConverter::getUserInterface() {
    if (m_userInterface == nullptr)
        m_userInterface = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    return m_userInterface;
}

} // namespace ImportMgmt
