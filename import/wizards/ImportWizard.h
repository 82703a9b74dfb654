#pragma once

#include <string>

#include "datatier/model/TaxReturnHandle.h"
#include "toolkit/controls/Wizard.h"
#include "toolkit/graphics/Rect.h"

namespace ImportMgmt {
class BaseImporter;
}
namespace UIBridgeMgmt {
class RetailUserInterface;
}

namespace WizardMgmt {

class ImportPage;

// The common base of the import wizards: a 500 by 350 dialog captioned
// "Import" whose Accept button is the Import button, painted in the wizard
// colour on both sides of the divider that splits every page into an image
// strip and its text. It keeps the importer the pages drive (not owned;
// null for a wizard without one).
class ImportWizard : public ControlMgmt::Wizard {
public:
    ImportWizard(int id, ControlMgmt::Viewport* parent, ImportMgmt::BaseImporter* importer);
    ~ImportWizard() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void prepare(MvcMgmt::MvcDialogEvent& event) override;
    void createAcceptButton(short id) override;
    void onPageChanged(ControlMgmt::WizardPage* page) override;
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;

    // Shows the wizard's error page for an error kind; Back there returns to
    // the page given. A wizard without an error page ignores it.
    virtual void showErrorPage(int kind, const std::string& detail, ImportPage* returnPage);
    virtual UIBridgeMgmt::RetailUserInterface* getRetailUserInterface();
    // Where every import page ends its image strip.
    virtual int getDividerPosition();

    ImportMgmt::BaseImporter* getImporter() const { return m_importer; }
    const GraphicsMgmt::Rect& getTitleBand() const { return m_titleBand; }
    const GraphicsMgmt::Rect& getContentBand() const { return m_contentBand; }

private:
    ImportMgmt::BaseImporter* m_importer;
    GraphicsMgmt::Rect m_titleBand;
    GraphicsMgmt::Rect m_contentBand;
    DataMgmt::TaxReturnHandle m_taxReturn;
};

} // namespace WizardMgmt
