#pragma once

#include <string>

#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

// Imports a TXF file. Every import type the factory does not name comes here.
class TxfImporter : public BaseImporter {
public:
    TxfImporter() = default;

    // Reads every record of the file and hands it to the mapper; false when
    // the file cannot be opened or is no TXF file.
    bool importTxfFile(const std::string& path);
};

} // namespace ImportMgmt
