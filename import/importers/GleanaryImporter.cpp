#include "import/importers/GleanaryImporter.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "import/wizards/GleanaryImportWizard.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace ImportMgmt {

GleanaryImporter::~GleanaryImporter() {
    delete m_wizard;
}

bool GleanaryImporter::startImport(MvcMgmt::MvcPresentationModel* context) {
    BaseImporter::startImport(context);
    auto* parent =
        context != nullptr ? dynamic_cast<ControlMgmt::Viewport*>(context->getViewport()) : nullptr;
    DataMgmt::TaxDataStoreHandle store = m_taxDataStore;
    const bool reimport =
        !store.isEmpty() && DataMgmt::TaxDataMgrHandle::getInstance().reportHasEntries(store, 3);
    // The wizard of an earlier run is kept until the next one starts.
    delete m_wizard;
    m_wizard = new WizardMgmt::GleanaryImportWizard(0, parent, this, reimport);
    m_wizard->setPresentationModel(context);
    if (!store.isEmpty())
        m_wizard->setTaxReturn(store.getTaxReturn(DataMgmt::kFederalReturn));
    return m_wizard->doModal() != m_wizard->getCancelButtonId();
}

IOMgmt::FileNamePtr GleanaryImporter::getDefaultDirectory() {
    return DataMgmt::MavletConfiguration::getGleanaryDataDirectory();
}

} // namespace ImportMgmt
