#pragma once

#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

// Imports an Auto Entry response: 601 Form 1098, 602 Form 1099, 603 Form
// W-2, 600 no form type.
class ATRImporter : public BaseImporter {
public:
    explicit ATRImporter(int importType) : m_importType(importType) {}

    int getImportType() const { return m_importType; }

private:
    int m_importType;
};

} // namespace ImportMgmt
