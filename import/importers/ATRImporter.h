#pragma once

#include "import/importers/BaseImporter.h"

namespace WizardMgmt {
class ATRImportWizard;
}

namespace ImportMgmt {

// Imports an Auto Entry response: 601 Form 1098, 602 Form 1099, 603 Form
// W-2, 600 no form type. The Auto Entry wizard fetches the response; the
// importer hands it to the data tier's mapper and removes it when it goes.
class ATRImporter : public BaseImporter {
public:
    explicit ATRImporter(int importType) : m_importType(importType) {}
    ~ATRImporter() override;

    bool startImport(MvcMgmt::MvcPresentationModel* context) override;
    bool performImport() override;

    int getImportType() const { return m_importType; }

private:
    // The response file of the import type; empty for 600.
    IOMgmt::FileNamePtr getResponseFile() const;

    int m_importType;
    // The wizard while it runs: it knows the partner the response came from.
    WizardMgmt::ATRImportWizard* m_wizard = nullptr;
};

} // namespace ImportMgmt
