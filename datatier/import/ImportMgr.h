#pragma once

#include "datatier/callbacks/ImporterFactory.h"

namespace ImportMgmt {

// The data tier's import manager: it makes importers and file converters
// through the factory the program installs at start-up.
class ImportMgr {
public:
    ImportMgr() = default;

    void setImporterFactory(const ImporterFactoryPtr& factory) { m_factory = factory; }

    // Null while no factory is installed.
    FileConverterPtr getConverter(FileConversionType type);
    ImporterPtr createImporter(ImportType type);

private:
    ImporterFactoryPtr m_factory;
};

} // namespace ImportMgmt
