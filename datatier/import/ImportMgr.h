#pragma once

#include <functional>

#include "datatier/callbacks/ImporterFactory.h"

namespace ImportMgmt {

class ImportWriterIfc;

// The data tier's import manager: it makes importers and file converters
// through the factory the program installs at start-up.
class ImportMgr {
public:
    ImportMgr() = default;

    void setImporterFactory(const ImporterFactoryPtr& factory) { m_factory = factory; }
    // The program's import writers; the mappers of TXF imports get one each.
    void setImportWriterFactory(std::function<ImportWriterIfc*()> factory) {
        m_writerFactory = std::move(factory);
    }
    // A new writer the caller owns; null while no factory is installed.
    ImportWriterIfc* createImportWriter() const { return m_writerFactory ? m_writerFactory() : nullptr; }

    // Null while no factory is installed.
    FileConverterPtr getConverter(FileConversionType type);
    ImporterPtr createImporter(ImportType type);

private:
    ImporterFactoryPtr m_factory;
    std::function<ImportWriterIfc*()> m_writerFactory;
};

} // namespace ImportMgmt
