#include "import/money/Money2002ImportWizard.h"

#include <optional>

#include "datatier/base/StringUtils.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportSources.h"
#include "datatier/import/ImportWriterIfc.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "import/importers/ImportFiles.h"
#include "import/money/Money2002Importer.h"
#include "import/wizards/FinanceManagerImportPreviewPage.h"
#include "import/wizards/ImportErrorPage.h"
#include "import/wizards/WizardFonts.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/ToggleListBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/mvc/MvcEvents.h"
#include "uibridge/GenericOperations.h"

namespace WizardMgmt {

namespace {

// The colour of headings (the colour pool exists only once the program runs).
GraphicsMgmt::Color interviewTitle() {
    return GraphicsMgmt::Color(29);
}

void addHeading(ImportWizardGlyphCompiler& compiler, const std::string& text) {
    auto* glyph = new GlyphMgmt::TextGlyph(Heading, text, 0);
    glyph->setColor(interviewTitle());
    compiler.addToParagraph(glyph);
}

// Whether a file of the current folder lies in the program's installation
// folder: the sample statements there are nobody's own data.
bool isInstallationFile(const std::string& name) {
    const IOMgmt::FileNamePtr folder =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getInstallationFolder();
    if (folder.isNull())
        return false;
    char current[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof current, current);
    const std::optional<std::string> file = win32::fullWindowsPath(std::string(current) + "\\" + name);
    const std::optional<std::string> inside = win32::fullWindowsPath(folder->getDisplayName(-1));
    return file && inside && file->size() > inside->size() && (*file)[inside->size()] == '\\' &&
           Utils::MVStringUtils::stricmp(file->substr(0, inside->size()), *inside) == 0;
}

ImportMgmt::ImportWriterIfc* writerOf(ImportMgmt::BaseImporter* importer) {
    if (importer == nullptr)
        return nullptr;
    ImportMgmt::ImportMapperPtr mapper = importer->getImportMapper();
    return mapper.isNull() ? nullptr : mapper->getImportWriter();
}

} // namespace

Money2002ImportWizard::Money2002ImportWizard(int id, ControlMgmt::Viewport* parent,
                                             ImportMgmt::BaseImporter* importer)
    : FinanceImportWizard(id, parent, importer) {
    m_values = {{1, "<TaxYear>"},  {2, "Money"},      {3, "<MoneyVersion>"},
                {4, "<FileName>"}, {5, "<FilePath>"}, {6, "<Password>"}};
    if (ImportMgmt::ImportWriterIfc* writer = writerOf(importer))
        writer->setPosting(false);
    m_values[1] = std::to_string(getTaxYear());
}

Money2002ImportWizard::~Money2002ImportWizard() = default;

// The finance program's most recent file is the person's, and is chosen
// for them; the sample statements a sample installation registers as that
// file are not: their folder is listed, and the person picks a file.
void Money2002ImportWizard::setInitialFile(const IOMgmt::FileNamePtr& file) {
    if (!file.isNull() && !isInstallationFile(file->getDisplayName(-1)))
        setChosenFile(file);
}

ImportMgmt::Money2002Importer* Money2002ImportWizard::getMoneyImporter() const {
    return dynamic_cast<ImportMgmt::Money2002Importer*>(getImporter());
}

bool Money2002ImportWizard::onBack() {
    const bool onError = getCurrentPageTitle() == "Error";
    if (ControlMgmt::WizardPage* page = getCurrentPage())
        page->onPageDeactivate(static_cast<short>(getUserButtonIdBase() + 2));
    if (onError && m_errorPage != nullptr && m_errorPage->getReturnPage() != nullptr)
        showPage(m_errorPage->getReturnPage(), static_cast<short>(getUserButtonIdBase() + 2));
    return false;
}

void Money2002ImportWizard::dialogCreated(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogCreated(event);
    setSize(600, 450);
    centerWindow();
    if (getWizardValue(3) > "2000")
        setTitle("Money " + getWizardValue(3) + " Import");
    m_errorPage = new ImportErrorPage(this, "Error");
    addPage(m_errorPage);
    ImportMgmt::Money2002Importer* importer = getMoneyImporter();
    if (importer == nullptr || !importer->isMoneyLibraryLoaded()) {
        showErrorPage(3, "Microsoft Money is not installed.", nullptr);
        return;
    }
    m_welcomePage = new Money2002ImpWelcomePage(this, "Welcome");
    addPage(m_welcomePage);
    addPage(new Money2002ImpFileSelectPage(this, "Pick a File"));
    addPage(new Money2002ImpAcctFilterPage(this, "Select your accounts"));
    addPage(new FinanceManagerImportPreviewPage(this, "Preview"));
    addPage(new Money2002ImpCompletedPage(this, "Done"));
}

void Money2002ImportWizard::dialogInitialized(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogInitialized(event);
    if (m_welcomePage != nullptr)
        showPage(m_welcomePage, -1);
    else if (m_errorPage != nullptr)
        showPage(m_errorPage, -1);
}

// ---- pages

Money2002ImportPage::Money2002ImportPage(ControlMgmt::Wizard* wizard, std::string title)
    : ImportPage(wizard, std::move(title)) {
    setImageGlyph(new GlyphMgmt::ImageGlyph("IPELLWORTH"));
}

void Money2002ImportPage::paint(GraphicsMgmt::Graphics& graphics) {
    ImportPage::paint(graphics);
    if (!getContentGlyph().isNull())
        getContentGlyph()->paint(graphics);
}

void Money2002ImportPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ImportPage::onBoundsChanged(bounds);
    layoutContent(bounds);
}

Money2002ImpWelcomePage::Money2002ImpWelcomePage(ControlMgmt::Wizard* wizard, std::string title)
    : Money2002ImportPage(wizard, std::move(title)) {}

void Money2002ImpWelcomePage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    if (!getContentGlyph().isNull())
        Money2002ImportPage::onBoundsChanged(bounds);
}

void Money2002ImpWelcomePage::onPageActivate(short buttonId) {
    ControlMgmt::Wizard* wizard = getWizard();
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "");
    addHeading(compiler, "Welcome to Money ");
    compiler.createColoredTextGlyph(Heading, interviewTitle(), 3);
    addHeading(compiler, " Import");
    compiler.addTextParagraph(Body, "Welcome to the Import Wizard for Mavlet which will import your ");
    compiler.createTextGlyph(Body, 1);
    compiler.addText(Body, " data from Microsoft Money\xAE ");
    compiler.createTextGlyph(Body, 3);
    compiler.addText(Body, ".");
    compiler.addTextParagraph(Body, "You will be allowed to choose which of your Money accounts to import.");
    compiler.addTextParagraph(
        Body, "Finally, you will be given a chance to review your choices before starting the "
              "import, or cancel, should you change your mind.");
    Money2002ImportPage::onPageActivate(buttonId);
    wizard->setButtonMode(0);
    MvcMgmt::MvcComponentPtr back = wizard->getWithKey(wizard->getUserButtonIdBase() + 2);
    if (!back.isNull())
        back->setEnabled(false);
    onBoundsChanged(getBounds());
    invalidate();
}

Money2002ImpFileSelectPage::Money2002ImpFileSelectPage(ControlMgmt::Wizard* wizard, std::string title)
    : FinanceFileSelectPage(wizard, std::move(title),
                            // The finance program's files here are statements in the open
                            // exchange format as well as its own.
                            {"Money", " File.", true, "mny;ofx;qfx", "MNY;OFX;QFX", 6, 5}) {}

void Money2002ImpFileSelectPage::onPageActivate(short buttonId) {
    FinanceFileSelectPage::onPageActivate(buttonId);
    getWizard()->setButtonMode(0);
}

bool Money2002ImpFileSelectPage::validatePage(short buttonId) {
    if (!FinanceFileSelectPage::validatePage(buttonId))
        return false;
    auto* importer = dynamic_cast<ImportMgmt::Money2002Importer*>(getImporter());
    if (importer == nullptr)
        return false;
    auto* wizard = static_cast<Money2002ImportWizard*>(getWizard());
    const std::string file = getWizard()->getWizardValue(4);
    if (ImportMgmt::isEmptyFile(file)) {
        wizard->showErrorPage(1, ImportMgmt::emptyFileText(ImportMgmt::ImportSources::fullPathOf(file)),
                              this);
        return false;
    }
    // The file is opened once to see that it can be.
    ImportMgmt::MoneyConnectionHandle test =
        importer->openMoneyConnection(MavletCOMSupport::TaxImportListenerCallbackPtr());
    const int status = test->getStatus();
    importer->closeMoneyConnection(test);
    // The library, loaded, could not read a file that is there: the file
    // is what is wrong, not the finance program.
    if (status == 3 && importer->isMoneyLibraryLoaded() &&
        GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES)
        wizard->showErrorPage(
            1,
            "The finance program cannot read " + ImportMgmt::ImportSources::fullPathOf(file) +
                ": it is neither a Money file nor a statement your bank exports (OFX or QFX).",
            this);
    else if (status == 3)
        wizard->showErrorPage(5, "2006", this);
    return status == 0;
}

Money2002ImpAcctFilterPage::Money2002ImpAcctFilterPage(ControlMgmt::Wizard* wizard, std::string title)
    : Money2002ImportPage(wizard, std::move(title)) {
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "");
    addHeading(compiler, "Reading your Money ");
    compiler.createColoredTextGlyph(Heading, interviewTitle(), 3);
    addHeading(compiler, " File.");
    compiler.addTextParagraph(Body, "Mavlet has read your Money file.  Your ");
    compiler.createTextGlyph(Body, 1);
    compiler.addText(Body, " tax related transactions from the following accounts will be imported.");
    compiler.addTextParagraph(
        Body, "If some of these accounts don't apply to your taxes, feel free to uncheck them.  "
              "This may be true if you use Money to track an organization's finances or if "
              "you share Money with a family member that will be filing a separate return.");
    compiler.addTextParagraph(Body, "");
    m_listGlyph = compiler.addListBox(6, false, -1);
    compiler.addTextParagraph(Body, "Click ");
    compiler.addText(Emphasis, "Next");
    compiler.addText(Body, " to continue.");
}

Money2002ImpAcctFilterPage::~Money2002ImpAcctFilterPage() {
    closeConnection();
}

void Money2002ImpAcctFilterPage::buildContent() {
    Money2002ImportPage::buildContent();
    const int id = getWizard()->getUserButtonIdBase() + 6;
    m_accounts = new ControlMgmt::ToggleListBox(static_cast<unsigned short>(id), this);
    m_accounts->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
    addControl(m_accounts, static_cast<short>(id));
    m_accounts->setItemListener(this);
}

void Money2002ImpAcctFilterPage::closeConnection() {
    auto* importer = dynamic_cast<ImportMgmt::Money2002Importer*>(getImporter());
    if (m_connection.isNull() || importer == nullptr)
        return;
    importer->closeMoneyConnection(m_connection);
    m_connection = ImportMgmt::MoneyConnectionHandle();
}

void Money2002ImpAcctFilterPage::onPageActivate(short buttonId) {
    Money2002ImportPage::onPageActivate(buttonId);
    getWizard()->setButtonMode(0);
    beginWaitCursor();
    m_accounts->resetContent();
    auto* importer = dynamic_cast<ImportMgmt::Money2002Importer*>(getImporter());
    if (importer != nullptr) {
        closeConnection();
        m_connection = importer->openMoneyConnection(
            MavletCOMSupport::TaxImportListenerCallbackPtr(new Money2002ImpListboxLoader(m_accounts)));
        importer->readMoneyAccounts(m_connection, false);
    }
    if (m_accounts->getCount() == 0) {
        auto* wizard = static_cast<Money2002ImportWizard*>(getWizard());
        wizard->showErrorPage(4, "Import File created with different version of Money than installed here",
                              dynamic_cast<ImportPage*>(wizard->findPage("Pick a File")));
    }
    endWaitCursor();
}

void Money2002ImpAcctFilterPage::onPageDeactivate(short buttonId) {
    closeConnection();
    Money2002ImportPage::onPageDeactivate(buttonId);
}

void Money2002ImpAcctFilterPage::itemToggled(MvcMgmt::MvcItemEvent& event) {
    auto* importer = dynamic_cast<ImportMgmt::Money2002Importer*>(getImporter());
    const int index = event.getItem();
    if (importer == nullptr || m_connection.isNull() || index < 0)
        return;
    importer->setAccountCheckedStatus(m_connection,
                                      m_accounts->getItemValue(static_cast<unsigned short>(index)),
                                      m_accounts->isItemToggled(index));
}

void Money2002ImpAcctFilterPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    Money2002ImportPage::onBoundsChanged(bounds);
    placeControl(m_accounts, m_listGlyph);
    if (m_accounts != nullptr) {
        GraphicsMgmt::Rect list = m_accounts->getBounds();
        list.right = std::min(list.right, bounds.getWidth());
        list.bottom = std::min(list.bottom, bounds.getHeight());
        m_accounts->setBounds(list);
    }
}

Money2002ImpCompletedPage::Money2002ImpCompletedPage(ControlMgmt::Wizard* wizard, std::string title)
    : Money2002ImportPage(wizard, std::move(title)) {
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "");
    addHeading(compiler, "Money ");
    compiler.createColoredTextGlyph(Heading, interviewTitle(), 3);
    addHeading(compiler, " Import Completed");
    compiler.addTextParagraph(Body, "Data was successfully imported from ");
    compiler.createTextGlyph(Emphasis, 4);
    compiler.addText(Body, ".  You should save your data.");
}

bool Money2002ImpListboxLoader::onAccount(long account, std::string name, bool checked) {
    m_list->addToggleItem(name, static_cast<int>(account), checked);
    return true;
}

} // namespace WizardMgmt
