#pragma once

#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

// Imports a Money file through Money's tax-partner library (import types
// 208 to 211).
class Money2002Importer : public BaseImporter {
public:
    explicit Money2002Importer(int importType) : m_importType(importType) {}

    int getImportType() const { return m_importType; }

private:
    int m_importType;
};

} // namespace ImportMgmt
