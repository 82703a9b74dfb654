#pragma once

#include <string>

#include "import/wizards/FinanceImportWizard.h"

namespace WizardMgmt {

// The TXF import has no pages of its own, only the file dialog. When the
// chosen file cannot be imported, this wizard shows the import error page
// alone: Back ends it so that the user can choose another file, Cancel
// ends the import. Value 1 is the tax year (the heading of "no valid
// information" names it).
class TxfImportErrorWizard : public FinanceImportWizard {
public:
    TxfImportErrorWizard(int id, ControlMgmt::Viewport* parent, ImportMgmt::BaseImporter* importer, int kind,
                         std::string detail);

    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;
    void dialogInitialized(MvcMgmt::MvcDialogEvent& event) override;
    bool onBack() override;

    // The id the dialog ends with when the user presses Back.
    int getBackButtonId() { return getUserButtonIdBase() + 2; }

private:
    int m_kind;
    std::string m_detail;
};

} // namespace WizardMgmt
