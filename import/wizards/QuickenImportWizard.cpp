#include "import/wizards/QuickenImportWizard.h"

#include "datatier/callbacks/UserInterface.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "import/importers/BaseImporter.h"
#include "import/wizards/FinanceManagerImportPreviewPage.h"
#include "import/wizards/ImportErrorPage.h"
#include "import/wizards/WizardFonts.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "uibridge/GenericOperations.h"

namespace WizardMgmt {

namespace {

void addHeading(ImportWizardGlyphCompiler& compiler, const std::string& text) {
    auto* glyph = new GlyphMgmt::TextGlyph(Heading, text, 0);
    glyph->setColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle));
    compiler.addToParagraph(glyph);
}

} // namespace

Quicken200xImportWizard::Quicken200xImportWizard(int id, ControlMgmt::Viewport* parent,
                                                 ImportMgmt::BaseImporter* importer)
    : FinanceImportWizard(id, parent, importer) {
    m_values = {
        {1, "<TaxYear>"}, {2, "Quicken"}, {3, "<QuickenVersion>"}, {4, "<FileName>"}, {5, "<Password>"}};
    if (importer != nullptr) {
        ImportMgmt::ImportMapperPtr mapper = importer->getImportMapper();
        if (!mapper.isNull() && mapper->getImportWriter() != nullptr)
            mapper->getImportWriter()->setPosting(false);
    }
    m_values[1] = std::to_string(getTaxYear());
}

Quicken200xImportWizard::~Quicken200xImportWizard() = default;

bool Quicken200xImportWizard::onBack() {
    const bool onError = getCurrentPageTitle() == "Error";
    if (ControlMgmt::WizardPage* page = getCurrentPage())
        page->onPageDeactivate(static_cast<short>(getUserButtonIdBase() + 2));
    return !onError;
}

void Quicken200xImportWizard::dialogCreated(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogCreated(event);
    setSize(600, 450);
    centerWindow();
    setTitle("Quicken " + getWizardValue(3) + " Import");
    addPage(new Quicken200xImpWelcomePage(this, "Welcome"));
    addPage(new QuickenImportFileSelectPage(this, "Pick a File"));
    addPage(new FinanceManagerImportPreviewPage(this, "Preview"));
    addPage(new Quicken200xImpCompletedPage(this, "Done"));
    m_errorPage = new ImportErrorPage(this, "Error");
    addPage(m_errorPage);
}

Quicken200xTextPage::Quicken200xTextPage(ControlMgmt::Wizard* wizard, std::string title)
    : Quicken200xImportPage(wizard, std::move(title)) {}

void Quicken200xTextPage::paint(GraphicsMgmt::Graphics& graphics) {
    ImportPage::paint(graphics);
    if (!getContentGlyph().isNull())
        getContentGlyph()->paint(graphics);
}

void Quicken200xTextPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ImportPage::onBoundsChanged(bounds);
    layoutContent(bounds);
}

Quicken200xImpWelcomePage::Quicken200xImpWelcomePage(ControlMgmt::Wizard* wizard, std::string title)
    : Quicken200xTextPage(wizard, std::move(title)) {
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "");
    addHeading(compiler, "Welcome to Quicken ");
    compiler.createColoredTextGlyph(Heading, GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle), 3);
    addHeading(compiler, " Import");
    compiler.addTextParagraph(Body, "Welcome to the Import Wizard for Mavlet which will import your ");
    compiler.createTextGlyph(Body, 1);
    compiler.addText(Body, " data from Intuit's Quicken\xAE ");
    compiler.createTextGlyph(Body, 3);
    compiler.addText(Body, ". You will be given the chance to cancel the import process ");
    compiler.addText(Body, "should you change your mind.");
    compiler.addTextParagraph(
        Body, "As you go through the interview, you can edit or delete the imported information.");
}

QuickenImportFileSelectPage::QuickenImportFileSelectPage(ControlMgmt::Wizard* wizard, std::string title)
    : FinanceFileSelectPage(wizard, std::move(title),
                            // Quicken data files, and the interchange files the converter also reads.
                            {"Quicken", " Data File", false, "qdf;qif", "QDF;QIF", 5, 0}) {}

Quicken200xImpCompletedPage::Quicken200xImpCompletedPage(ControlMgmt::Wizard* wizard, std::string title)
    : Quicken200xTextPage(wizard, std::move(title)) {
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "");
    addHeading(compiler, "Quicken ");
    compiler.createColoredTextGlyph(Heading, GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle), 3);
    addHeading(compiler, " Completed");
    compiler.addTextParagraph(Body, "Data was successfully imported from ");
    compiler.createTextGlyph(Emphasis, 4);
    compiler.addText(Body, ".  You should save your data.");
}

void Quicken200xImpCompletedPage::onPageActivate(short buttonId) {
    Quicken200xTextPage::onPageActivate(buttonId);
    getWizard()->setButtonMode(6);
}

} // namespace WizardMgmt
