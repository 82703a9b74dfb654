#pragma once

#include <map>
#include <string>

#include "datatier/io/FileName.h"
#include "import/wizards/FinanceFileSelectPage.h"
#include "import/wizards/FinanceImportWizard.h"
#include "import/wizards/ImportPage.h"
#include "import/wizards/ImportWizard.h"

namespace GlyphMgmt {
class EditBoxGlyph;
class ListBoxGlyph;
class TopLevelGlyph;
} // namespace GlyphMgmt
namespace ControlMgmt {
class DIBButton;
class ListBox;
class PasswordEditBox;
} // namespace ControlMgmt

namespace WizardMgmt {

class ImportErrorPage;

// Leads the user through the import of a Quicken file: welcome, the file
// and its password, the preview of the importable items, done; errors go
// to its "Error" page. The chosen file and password are wizard values the
// importer reads.
class Quicken200xImportWizard : public FinanceImportWizard {
public:
    Quicken200xImportWizard(int id, ControlMgmt::Viewport* parent, ImportMgmt::BaseImporter* importer);
    ~Quicken200xImportWizard() override;

    bool onBack() override;
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;

    // The file the importer proposes; value 4 becomes its name.
    void setFileName(const IOMgmt::FileNamePtr& file) { setChosenFile(file); }
};

// Text-only pages of the wizard, laid out beside the strip.
class Quicken200xTextPage : public Quicken200xImportPage {
public:
    Quicken200xTextPage(ControlMgmt::Wizard* wizard, std::string title);
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
};

class Quicken200xImpWelcomePage : public Quicken200xTextPage {
public:
    Quicken200xImpWelcomePage(ControlMgmt::Wizard* wizard, std::string title);
};

// "Pick a File": the Quicken file and its password (values 4 and 5).
class QuickenImportFileSelectPage : public FinanceFileSelectPage<Quicken200xTextPage> {
public:
    QuickenImportFileSelectPage(ControlMgmt::Wizard* wizard, std::string title);
};

class Quicken200xImpCompletedPage : public Quicken200xTextPage {
public:
    Quicken200xImpCompletedPage(ControlMgmt::Wizard* wizard, std::string title);
    void onPageActivate(short buttonId) override;
};

} // namespace WizardMgmt
