#pragma once

#include "datatier/callbacks/ImporterFactory.h"

namespace ImportMgmt {

// The program's importer factory: the importer of each import type and the
// prior-year file converter.
class WinImporterFactory : public ImporterFactory {
public:
    WinImporterFactory() = default;

    // Money 208-211, Quicken 309-311, Auto Entry 600-603, the donation
    // program 700, last year's return 800; every other code a TXF import.
    ImporterPtr createImporter(ImportType type) override;
    // Always the prior-year converter; the conversion type is not looked at.
    FileConverterPtr createConverter(FileConversionType type) override;
};

} // namespace ImportMgmt
