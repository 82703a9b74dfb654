#pragma once

#include <string>

#include "datatier/callbacks/Importer.h"
#include "datatier/import/ATRMapper.h"
#include "datatier/import/GleanaryMapper.h"
#include "datatier/import/ImportListener.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace ImportMgmt {

// The state every importer needs and the default behaviour: setters and
// getters of the collaborators, an import that does nothing and succeeds.
// Concrete importers call startImport first and then do their own work.
class BaseImporter : public Importer {
public:
    BaseImporter() = default;
    ~BaseImporter() override;

    void setFileName(const IOMgmt::FileNamePtr& fileName) override { m_fileName = fileName; }
    void setImportListener(const ImportListenerPtr& listener) override { m_listener = listener; }
    void setImportMapper(const ImportMapperPtr& mapper) override { m_mapper = mapper; }
    ImportMapperPtr getImportMapper() override { return m_mapper; }
    void setATRMapper(const ATRMapperPtr& mapper) override { m_atrMapper = mapper; }
    void setGleanaryMapper(const GleanaryMapperPtr& mapper) override { m_gleanaryMapper = mapper; }
    GleanaryMapperPtr getGleanaryMapper() override { return m_gleanaryMapper; }
    void setTaxDataStore(DataMgmt::TaxDataStoreHandle store) override { m_taxDataStore = store; }
    DataMgmt::TaxDataStoreHandle getTaxDataStore() override { return m_taxDataStore; }
    bool startImport(MvcMgmt::MvcPresentationModel* context) override;
    bool performImport() override { return true; }
    MvcMgmt::MvcPresentationModel* getContext() override { return m_context; }
    // The data tier's user interface, asked for once and then kept.
    UIBridgeMgmt::UserInterface* getUserInterface() override;
    std::string getErrorText() override { return m_errorText; }
    IOMgmt::FileNamePtr getDefaultDirectory() override { return IOMgmt::FileNamePtr(); }
    // The last import did nothing because the person said No to it (a file
    // that would bring back forms deleted since): no failure to report.
    bool declinedByThePerson() const { return m_declined; }

protected:
    ImportListenerPtr m_listener;
    ImportMapperPtr m_mapper;
    ATRMapperPtr m_atrMapper;
    GleanaryMapperPtr m_gleanaryMapper;
    MvcMgmt::MvcPresentationModel* m_context = nullptr;
    UIBridgeMgmt::UserInterface* m_userInterface = nullptr;
    std::string m_errorText;
    bool m_declined = false;
    IOMgmt::FileNamePtr m_fileName;
    DataMgmt::TaxDataStoreHandle m_taxDataStore;
};

} // namespace ImportMgmt
