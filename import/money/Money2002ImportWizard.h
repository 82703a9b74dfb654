#pragma once

#include <map>
#include <string>

#include "datatier/io/FileName.h"
#include "import/money/MoneyConnection.h"
#include "import/money/TaxImportListenerCallback.h"
#include "import/wizards/FinanceFileSelectPage.h"
#include "import/wizards/FinanceImportWizard.h"
#include "import/wizards/ImportPage.h"
#include "import/wizards/ImportWizard.h"
#include "toolkit/mvc/MvcListeners.h"

namespace GlyphMgmt {
class EditBoxGlyph;
class ListBoxGlyph;
} // namespace GlyphMgmt
namespace ControlMgmt {
class DIBButton;
class ListBox;
class PasswordEditBox;
class ToggleListBox;
} // namespace ControlMgmt
namespace ImportMgmt {
class Money2002Importer;
}

namespace WizardMgmt {

class ImportErrorPage;

// Leads the user through the import of a finance-program file: welcome,
// the file and its password, the accounts to take, the preview of the
// importable items, done. Its pages talk to the finance program's library
// through the Money importer while the wizard runs.
class Money2002ImportWizard : public FinanceImportWizard {
public:
    Money2002ImportWizard(int id, ControlMgmt::Viewport* parent, ImportMgmt::BaseImporter* importer);
    ~Money2002ImportWizard() override;

    bool onBack() override;
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;
    void dialogInitialized(MvcMgmt::MvcDialogEvent& event) override;

    // The file the importer proposes, in the current folder: chosen on
    // "Pick a File" unless it is one of the program's own files.
    void setInitialFile(const IOMgmt::FileNamePtr& file);
    ImportMgmt::Money2002Importer* getMoneyImporter() const;

private:
    ControlMgmt::WizardPage* m_welcomePage = nullptr;
};

// The pages with the wizard's banner.
class Money2002ImportPage : public ImportPage {
public:
    Money2002ImportPage(ControlMgmt::Wizard* wizard, std::string title);
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
};

class Money2002ImpWelcomePage : public Money2002ImportPage {
public:
    Money2002ImpWelcomePage(ControlMgmt::Wizard* wizard, std::string title);
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void onPageActivate(short buttonId) override;
};

// "Pick a File": the file (values 4 and 5, name and folder) and its
// password (value 6); the file must open before the wizard goes on.
class Money2002ImpFileSelectPage : public FinanceFileSelectPage<Money2002ImportPage> {
public:
    Money2002ImpFileSelectPage(ControlMgmt::Wizard* wizard, std::string title);
    bool validatePage(short buttonId) override;
    void onPageActivate(short buttonId) override;
};

class Money2002ImpAcctFilterPage : public Money2002ImportPage, public MvcMgmt::MvcItemListener {
public:
    Money2002ImpAcctFilterPage(ControlMgmt::Wizard* wizard, std::string title);
    ~Money2002ImpAcctFilterPage() override;
    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void onPageActivate(short buttonId) override;
    void onPageDeactivate(short buttonId) override;
    void itemToggled(MvcMgmt::MvcItemEvent& event) override;

    ControlMgmt::ToggleListBox* getAccounts() const { return m_accounts; }

private:
    void closeConnection();

    GlyphMgmt::ListBoxGlyph* m_listGlyph = nullptr;
    ControlMgmt::ToggleListBox* m_accounts = nullptr;
    ImportMgmt::MoneyConnectionHandle m_connection;
};

class Money2002ImpCompletedPage : public Money2002ImportPage {
public:
    Money2002ImpCompletedPage(ControlMgmt::Wizard* wizard, std::string title);
};

// Fills the account page's list with the accounts the library reports.
class Money2002ImpListboxLoader : public MavletCOMSupport::TaxImportListenerCallback {
public:
    explicit Money2002ImpListboxLoader(ControlMgmt::ToggleListBox* list) : m_list(list) {}
    ~Money2002ImpListboxLoader() override = default;
    bool onAccount(long account, std::string name, bool checked) override;

private:
    ControlMgmt::ToggleListBox* m_list;
};

} // namespace WizardMgmt
