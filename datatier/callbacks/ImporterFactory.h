#pragma once

#include "datatier/callbacks/FileConverter.h"
#include "datatier/callbacks/ImportTypes.h"
#include "datatier/callbacks/Importer.h"

namespace ImportMgmt {

// Makes the program's importers and file converters for the import manager.
// Every call makes a new object owned by the answered pointer.
class ImporterFactory {
public:
    virtual ~ImporterFactory() = default;

    virtual ImporterPtr createImporter(ImportType type) = 0;
    virtual FileConverterPtr createConverter(FileConversionType type) = 0;
};

SMARTPOINTERS_DECLARE_PTR(ImporterFactoryPtr, ImporterFactory);

} // namespace ImportMgmt
