#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/io/FileName.h"

namespace DataMgmt {
class TaxDataStoreHandle;
}
namespace MvcMgmt {
class MvcPresentationModel;
}
namespace UIBridgeMgmt {
class UserInterface;
}

namespace ImportMgmt {

class ATRMapperPtr;
class GleanaryMapperPtr;
class ImportListenerPtr;
class ImportMapperPtr;

// An import of outside data into the open return. The data tier gets one
// from the importer factory, gives it the collaborators its kind needs and
// sends it to the main presentation model, which starts it. Importers
// report failure by answering false, never by throwing.
class Importer {
public:
    virtual ~Importer() = default;

    virtual void setFileName(const IOMgmt::FileNamePtr& fileName) = 0;
    virtual void setImportListener(const ImportListenerPtr& listener) = 0;
    virtual void setImportMapper(const ImportMapperPtr& mapper) = 0;
    virtual ImportMapperPtr getImportMapper() = 0;
    virtual void setATRMapper(const ATRMapperPtr& mapper) = 0;
    virtual void setGleanaryMapper(const GleanaryMapperPtr& mapper) = 0;
    virtual GleanaryMapperPtr getGleanaryMapper() = 0;
    virtual void setTaxDataStore(DataMgmt::TaxDataStoreHandle store) = 0;
    virtual DataMgmt::TaxDataStoreHandle getTaxDataStore() = 0;
    // True when the import went ahead; context is the presentation model
    // that started it.
    virtual bool startImport(MvcMgmt::MvcPresentationModel* context) = 0;
    // Reads the source into the return; true on success.
    virtual bool performImport() = 0;
    virtual MvcMgmt::MvcPresentationModel* getContext() = 0;
    virtual UIBridgeMgmt::UserInterface* getUserInterface() = 0;
    // The text of the last failure ("" when there is none).
    virtual std::string getErrorText() = 0;
    // The folder a file dialog of this import starts in; empty for none.
    virtual IOMgmt::FileNamePtr getDefaultDirectory() = 0;
};

SMARTPOINTERS_DECLARE_PTR(ImporterPtr, Importer);

} // namespace ImportMgmt
