#pragma once

#include "import/importers/BaseImporter.h"

namespace WizardMgmt {
class GleanaryImportWizard;
}

namespace ImportMgmt {

// Imports the donation-valuation program's data (import type 700): its
// wizard leads the user to the program's data file, and the data tier's
// Gleanary mapper reads the file and writes the donations into the return.
class GleanaryImporter : public BaseImporter {
public:
    explicit GleanaryImporter(int importType) : m_importType(importType) {}
    ~GleanaryImporter() override;

    int getImportType() const { return m_importType; }
    // Runs the wizard over the open return; false when it was cancelled.
    bool startImport(MvcMgmt::MvcPresentationModel* context) override;
    // The mapper's import; false without a mapper.
    bool performImport() override {
        return !m_gleanaryMapper.isNull() && m_gleanaryMapper->importGleanaryData();
    }
    // The program's data folder; null when it has none.
    IOMgmt::FileNamePtr getDefaultDirectory() override;
    // The wizard of the last import; null before one ran.
    WizardMgmt::GleanaryImportWizard* getWizard() const { return m_wizard; }

private:
    int m_importType;
    WizardMgmt::GleanaryImportWizard* m_wizard = nullptr;
};

} // namespace ImportMgmt
