#pragma once

#include <map>
#include <string>

#include "datatier/io/FileName.h"
#include "datatier/model/TaxReturnHandle.h"
#include "import/wizards/ImportWizard.h"

namespace ControlMgmt {
class DIBButton;
}
namespace ImportMgmt {
class GleanaryMapper;
}

namespace WizardMgmt {

class GleanaryImpErrorPage;
class GleanaryImportFileSelectPage;

// Imports the donations a person recorded in the donation-valuation program
// Gleanary: welcome, the choice of the program's data file, a warning when
// the return holds an earlier import of such a file, the check of the
// file's release and data version, and the import. The file is read into
// the importer's Gleanary mapper, which writes the donations into the
// return; the wizard decides from what the mapper reports which page comes
// next.
// Orders two version texts of the donation program's data ("9" before
// "10", "1.2" before "1.10"): below 0, 0 or above 0 as a is before, the
// same as or after b.
int compareVersions(const std::string& a, const std::string& b);

class GleanaryImportWizard : public ImportWizard {
public:
    GleanaryImportWizard(int id, ControlMgmt::Viewport* parent, ImportMgmt::BaseImporter* importer,
                         bool reimport);
    ~GleanaryImportWizard() override;

    bool onCommand(unsigned id, int code, void* extra) override;
    std::string getWizardValue(int key) override;
    void setWizardValue(int key, std::string value) override;
    void setButtonMode(int mode) override;
    void createAcceptButton(short id) override;
    bool onBack() override;
    void showErrorPage(int kind, const std::string& detail, ImportPage* returnPage) override;
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;
    void dialogInitialized(MvcMgmt::MvcDialogEvent& event) override;
    // 0: Back, Import and Cancel with Import the default; 1: the same with
    // the Update button in Import's place.
    virtual void setLayoutMode(int mode);

    void setTaxReturn(const DataMgmt::TaxReturnHandle& taxReturn) { m_taxReturn = taxReturn; }
    const DataMgmt::TaxReturnHandle& getTaxReturn() const { return m_taxReturn; }
    bool isReimport() const { return m_reimport; }
    bool hasPriorImport() const { return m_reimport; }
    // A copy of the folder the file page lists.
    IOMgmt::FileNamePtr getDefaultFolder() const;
    const std::string& getInstallFolder() const { return m_installFolder; }
    // Parses the file of value 8 and hands its document to the mapper;
    // the reader's and the mapper's exceptions reach the caller.
    void loadFile();
    void reloadFile() { loadFile(); }
    ImportMgmt::GleanaryMapper* getMapper() const;

    GleanaryImpErrorPage* getErrorPage() const { return m_errorPage; }

private:
    // Runs a step that reads the file; a file that cannot be read or is no
    // data file of the program shows the error page. False then.
    template <typename Step> bool readingFile(Step step);
    bool passesVersionTest(const std::string& version) const;

    std::map<int, std::string> m_values;
    DataMgmt::TaxReturnHandle m_taxReturn;
    GleanaryImpErrorPage* m_errorPage = nullptr;
    ControlMgmt::WizardPage* m_welcomePage = nullptr;
    ControlMgmt::WizardPage* m_notAvailablePage = nullptr;
    GleanaryImportFileSelectPage* m_filePage = nullptr;
    ControlMgmt::WizardPage* m_reimportPage = nullptr;
    ControlMgmt::WizardPage* m_readyPage = nullptr;
    ControlMgmt::WizardPage* m_completedPage = nullptr;
    ControlMgmt::DIBButton* m_updateButton = nullptr;
    IOMgmt::FileNamePtr m_openFolder;
    std::string m_installFolder;
    bool m_reimport;
};

} // namespace WizardMgmt
