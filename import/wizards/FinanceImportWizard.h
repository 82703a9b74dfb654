#pragma once

#include <map>
#include <string>

#include "datatier/io/FileName.h"
#include "import/wizards/ImportWizard.h"

namespace WizardMgmt {

class ImportErrorPage;

// What the finance-program import wizards have in common: their values
// kept in a table whose keys the constructor sets, the chosen file (value
// 4 is its name), their error page and their button size.
class FinanceImportWizard : public ImportWizard {
public:
    using ImportWizard::ImportWizard;

    std::string getWizardValue(int key) override;
    // Only keys the table has take a value.
    void setWizardValue(int key, std::string value) override;
    void getButtonMetrics(GraphicsMgmt::Size& button, GraphicsMgmt::Size& gap) override;
    void showErrorPage(int kind, const std::string& detail, ImportPage* returnPage) override;

    ImportErrorPage* getErrorPage() const { return m_errorPage; }

protected:
    void setChosenFile(const IOMgmt::FileNamePtr& file);

    std::map<int, std::string> m_values;
    IOMgmt::FileNamePtr m_fileName;
    ImportErrorPage* m_errorPage = nullptr;
};

} // namespace WizardMgmt
