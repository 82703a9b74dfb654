#pragma once

#include "import/importers/TxfImporter.h"

namespace ImportMgmt {

// Imports a Quicken data file through its conversion to TXF (import types
// 309 to 311).
class Quicken200xImporter : public TxfImporter {
public:
    explicit Quicken200xImporter(int importType) : m_importType(importType) {}

    int getImportType() const { return m_importType; }

private:
    int m_importType;
};

} // namespace ImportMgmt
