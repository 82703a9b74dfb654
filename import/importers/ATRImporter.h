#pragma once

#include "import/importers/BaseImporter.h"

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
};

} // namespace ImportMgmt
