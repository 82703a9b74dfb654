#pragma once

#include <memory>
#include <string>

#include "import/importers/QW2MVDLL.h"
#include "import/importers/TxfImporter.h"

namespace WizardMgmt {
class Quicken200xImportWizard;
}

namespace ImportMgmt {

// Imports a Quicken file (import types 309 to 311) through its wizard: the
// conversion library writes the file's tax data as two TXF files in the
// current folder, which are then read as TXF.
class Quicken200xImporter : public TxfImporter {
public:
    explicit Quicken200xImporter(int importType);
    ~Quicken200xImporter() override;

    // Runs the Quicken import wizard; false when it was cancelled.
    bool startImport(MvcMgmt::MvcPresentationModel* context) override;
    // Converts the file the wizard names and reads both TXF files.
    bool performImport() override;

    int getImportType() const { return m_importType; }

    bool convertQuickenFile(const std::string& file, const std::string& password);
    // The most recent file of the "RecentFiles" section of QUICKEN.INI.
    static std::string readQuickenRecentFile();

private:
    WizardMgmt::Quicken200xImportWizard* m_wizard = nullptr;
    std::unique_ptr<QW2MVDLL> m_library;
    std::string m_transactionFile;
    std::string m_capitalGainsFile;
    int m_importType;
};

} // namespace ImportMgmt
