#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "import/importers/QW2MVDLL.h"
#include "import/importers/TxfImporter.h"

namespace WizardMgmt {
class Quicken200xImportWizard;
}

namespace ImportMgmt {

class ConversionFolder;

// Imports a Quicken file (import types 309 to 311) through its wizard: the
// conversion library writes the file's tax data as two TXF files in a
// private temporary folder, which are then read as TXF and removed.
class Quicken200xImporter : public TxfImporter {
public:
    explicit Quicken200xImporter(int importType);
    ~Quicken200xImporter() override;

    // Runs the Quicken import wizard; false when it was cancelled.
    bool startImport(MvcMgmt::MvcPresentationModel* context) override;
    // Converts the file the wizard names and reads both TXF files.
    bool performImport() override;

    int getImportType() const { return m_importType; }
    // The wizard while its dialog runs; null otherwise.
    WizardMgmt::Quicken200xImportWizard* getWizard() const { return m_wizard; }

    bool convertQuickenFile(const std::string& file, const std::string& password);
    // The most recent file of the "RecentFiles" section of QUICKEN.INI.
    static std::string readQuickenRecentFile();

    // What the converter says it left out of the year (an investment
    // account's transactions, a category that names no tax line), and why:
    // the header of a converted TXF file may carry such notes, a line
    // "!Not imported: " and what, then a line "!Because: " and why.
    struct ConverterNote {
        std::string what;
        std::string why;
        bool operator==(const ConverterNote&) const = default;
    };
    static std::vector<ConverterNote> readConverterNotes(std::istream& txf);

private:
    // The converter's notes on the transactions file, each a row of the
    // preview that says what is not imported and why (and, once imported,
    // a line of the import report).
    void postConverterNotes();
    // Why the converter could not create or write its output.
    std::string outputFailure(const std::string& file, const ConversionFolder& folder) const;

    WizardMgmt::Quicken200xImportWizard* m_wizard = nullptr;
    std::unique_ptr<QW2MVDLL> m_library;
    std::string m_transactionFile;
    std::string m_capitalGainsFile;
    // The converter's answer to the last conversion.
    int m_conversionCode = 0;
    int m_importType;
};

} // namespace ImportMgmt
