#include "import/wizards/FinanceImportWizard.h"

#include "import/wizards/ImportErrorPage.h"

namespace WizardMgmt {

std::string FinanceImportWizard::getWizardValue(int key) {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

void FinanceImportWizard::setWizardValue(int key, std::string value) {
    const auto found = m_values.find(key);
    if (found != m_values.end())
        found->second = std::move(value);
}

void FinanceImportWizard::getButtonMetrics(GraphicsMgmt::Size& button, GraphicsMgmt::Size& gap) {
    button = GraphicsMgmt::Size(89, 26);
    gap = GraphicsMgmt::Size(0, 0);
}

void FinanceImportWizard::showErrorPage(int kind, const std::string& detail, ImportPage* returnPage) {
    if (m_errorPage == nullptr)
        return;
    m_errorPage->setReturnPage(returnPage);
    m_errorPage->setError(kind, detail);
    showPage(m_errorPage, -1);
}

void FinanceImportWizard::setChosenFile(const IOMgmt::FileNamePtr& file) {
    if (file.isNull())
        return;
    m_fileName = file;
    setWizardValue(4, file->getDisplayName(-1));
}

} // namespace WizardMgmt
