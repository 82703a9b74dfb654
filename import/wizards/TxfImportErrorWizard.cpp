#include "import/wizards/TxfImportErrorWizard.h"

#include "import/wizards/ImportErrorPage.h"

namespace WizardMgmt {

TxfImportErrorWizard::TxfImportErrorWizard(int id, ControlMgmt::Viewport* parent,
                                           ImportMgmt::BaseImporter* importer, int kind, std::string detail)
    : FinanceImportWizard(id, parent, importer), m_kind(kind), m_detail(std::move(detail)) {
    m_values = {{1, std::to_string(getTaxYear())}};
}

void TxfImportErrorWizard::dialogCreated(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogCreated(event);
    setSize(600, 450);
    centerWindow();
    m_errorPage = new ImportErrorPage(this, "Error");
    // The only page, shown first: it says what went wrong from the start.
    m_errorPage->setError(m_kind, m_detail);
    addPage(m_errorPage);
}

void TxfImportErrorWizard::dialogInitialized(MvcMgmt::MvcDialogEvent& event) {
    FinanceImportWizard::dialogInitialized(event);
    // The page is the wizard's first, but Back leads somewhere: to the file
    // dialog, where another file can be chosen.
    MvcMgmt::MvcComponentPtr back = getWithKey(getBackButtonId());
    if (!back.isNull())
        back->setEnabled(true);
}

bool TxfImportErrorWizard::onBack() {
    endDialog(getBackButtonId());
    return false;
}

} // namespace WizardMgmt
