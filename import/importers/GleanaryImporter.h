#pragma once

#include "import/importers/BaseImporter.h"

namespace ImportMgmt {

// Imports the donation-valuation program's data (import type 700) through
// the Gleanary mapper of the data tier.
class GleanaryImporter : public BaseImporter {
public:
    explicit GleanaryImporter(int importType) : m_importType(importType) {}

    int getImportType() const { return m_importType; }
    // This version has no Gleanary wizard: nothing is imported.
    bool startImport(MvcMgmt::MvcPresentationModel* context) override {
        BaseImporter::startImport(context);
        return false;
    }
    // The mapper's import; false without a mapper.
    bool performImport() override {
        return !m_gleanaryMapper.isNull() && m_gleanaryMapper->importGleanaryData();
    }

private:
    int m_importType;
};

} // namespace ImportMgmt
