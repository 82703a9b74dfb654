#pragma once

#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

// Imports the donation-valuation program's data (import type 700).
class GleanaryImporter : public BaseImporter {
public:
    explicit GleanaryImporter(int importType) : m_importType(importType) {}

    int getImportType() const { return m_importType; }

private:
    int m_importType;
};

} // namespace ImportMgmt
