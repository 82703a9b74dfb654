#include "import/wizards/GleanaryImportPages.h"

#include "identifiers/FormIds.h"

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/import/GleanaryMapper.h"
#include "datatier/model/SessionProperties.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/XmlDom.h"
#include "datatier/persistence/XmlTextReader.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "import/importers/BaseImporter.h"
#include "import/wizards/GleanaryImportWizard.h"
#include "import/wizards/WizardFonts.h"
#include "import/writer/FormClientProperties.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "uibridge/GenericOperations.h"
#include "uibridge/RetailUserInterface.h"

namespace WizardMgmt {

namespace {

// Emphasis: the first pages write it in the bold text font, the last pages
// in the small bold one.
constexpr int FirstPagesBold = GraphicsMgmt::FontId_BoldKBFont;
constexpr int LastPagesBold = GraphicsMgmt::FontId_SmallBoldKBFont;

using P = PageText;

// The text after the last "\" or "/".
std::string shortNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string formFileName(const DataMgmt::TaxFormHandle& form) {
    if (form.isEmpty())
        return std::string();
    const DataMgmt::SessionPropertiesPtr properties = form.getClientProperties();
    if (properties.isNull() || !properties->propertyExists(formprop_import_filename))
        return std::string();
    return properties->getStringProperty(formprop_import_filename);
}

} // namespace

std::string earlierGleanaryFile(GleanaryImportWizard* wizard) {
    if (wizard == nullptr)
        return std::string();
    DataMgmt::TaxReturnHandle taxReturn = wizard->getTaxReturn();
    if (taxReturn.isEmpty())
        return std::string();
    const Primitives::MVImmutableFormIdentifier& cash = FormIds::Form152;
    const std::string fromCash = formFileName(taxReturn.getOrCreateForm(cash, 1));
    if (!fromCash.empty())
        return fromCash;
    const Primitives::MVImmutableFormIdentifier& noncash = FormIds::Form208;
    const int count = taxReturn.getFormCount(noncash);
    for (int copy = 1; copy <= count; ++copy)
        if (taxReturn.formExists(noncash, copy)) {
            const std::string name = formFileName(taxReturn.getTaxForm(noncash, copy));
            if (!name.empty())
                return name;
        }
    return std::string();
}

// ---------------------------------------------------------------- GleanaryImportPage

GleanaryImportPage::GleanaryImportPage(ControlMgmt::Wizard* wizard, std::string title)
    : ImportPage(wizard, std::move(title)) {
    setImageGlyph(new GlyphMgmt::ImageGlyph("IPELLWORTH"));
}

GleanaryImportWizard* GleanaryImportPage::getGleanaryWizard() const {
    return dynamic_cast<GleanaryImportWizard*>(getWizard());
}

IOMgmt::FileNamePtr GleanaryImportPage::getDefaultFolder() const {
    GleanaryImportWizard* wizard = getGleanaryWizard();
    return wizard == nullptr ? IOMgmt::FileNamePtr() : wizard->getDefaultFolder();
}

void GleanaryImportPage::setText(const std::vector<PageText>& pieces, int boldFont,
                                 const std::function<void(ImportWizardGlyphCompiler&)>& more) {
    ImportWizardGlyphCompiler compiler(getWizard());
    m_text = compiler.compileInterview();
    setContentGlyph(m_text);
    m_plainText.clear();
    for (const PageText& piece : pieces) {
        switch (piece.kind) {
        case P::Heading: {
            auto* heading = new GlyphMgmt::TextGlyph(Heading, piece.text, 0);
            heading->setColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle));
            compiler.addGlyphInNewParagraph(heading);
            break;
        }
        case P::Paragraph:
            compiler.addTextParagraph(Body, piece.text);
            break;
        case P::Text:
            compiler.addText(Body, piece.text);
            break;
        case P::Bold:
            compiler.addText(boldFont, piece.text);
            break;
        case P::Imported: {
            auto* word = new GlyphMgmt::TextGlyph(Body, piece.text, 0);
            word->setColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormFieldImportedText));
            compiler.addToParagraph(word);
            break;
        }
        }
        if ((piece.kind == P::Heading || piece.kind == P::Paragraph) && !m_plainText.empty())
            m_plainText += '\n';
        m_plainText += piece.text;
    }
    if (more)
        more(compiler);
}

void GleanaryImportPage::paint(GraphicsMgmt::Graphics& graphics) {
    ImportPage::paint(graphics);
    if (!getContentGlyph().isNull())
        getContentGlyph()->paint(graphics);
}

void GleanaryImportPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ImportPage::onBoundsChanged(bounds);
    layoutContent(bounds);
}

// ---------------------------------------------------------------- welcome and not available

GleanaryImpWelcomePage::GleanaryImpWelcomePage(ControlMgmt::Wizard* wizard, std::string title, bool)
    : GleanaryImportPage(wizard, std::move(title)) {
    setText({{P::Heading, ""},
             {P::Heading, "Welcome to the Gleanary Import Wizard"},
             {P::Paragraph, "Welcome to the Gleanary Import Wizard. The wizard imports your contribution "
                            "information from Gleanary into Mavlet."},
             {P::Paragraph, "Next we'll help you select the Gleanary file you'd like to import."}},
            FirstPagesBold);
}

void GleanaryImpWelcomePage::onPageActivate(short buttonId) {
    GleanaryImportPage::onPageActivate(buttonId);
    getWizard()->setButtonMode(0);
    const MvcMgmt::MvcComponentPtr back = getWizard()->getWithKey(getWizard()->getUserButtonIdBase() + 2);
    if (!back.isNull())
        back->setEnabled(false);
}

GleanaryNotAvailablePage::GleanaryNotAvailablePage(ControlMgmt::Wizard* wizard, std::string title)
    : GleanaryImportPage(wizard, std::move(title)) {
    setText({{P::Heading, "Gleanary Not Installed"},
             {P::Paragraph, "Gleanary is not currently installed on your computer. Click "},
             {P::Bold, "Cancel"},
             {P::Text, " to return to the Interview."}},
            FirstPagesBold);
}

void GleanaryNotAvailablePage::onPageActivate(short buttonId) {
    getWizard()->setButtonMode(2);
    const MvcMgmt::MvcComponentPtr back = getWizard()->getWithKey(getWizard()->getUserButtonIdBase() + 2);
    if (!back.isNull())
        back->setEnabled(false);
    GleanaryImportPage::onPageActivate(buttonId);
}

// ---------------------------------------------------------------- file choice

GleanaryImportFileSelectPage::GleanaryImportFileSelectPage(ControlMgmt::Wizard* wizard, std::string title)
    : GleanaryImportPage(wizard, std::move(title)) {
    setText({{P::Heading, "Select Gleanary File"},
             {P::Paragraph, ""},
             {P::Paragraph, "Select the file that contains the Gleanary information you'd like to import."},
             {P::Paragraph, "If your file is not listed, click "},
             {P::Bold, "Browse"},
             {P::Text, " to find it."},
             {P::Paragraph, ""}},
            FirstPagesBold, [this](ImportWizardGlyphCompiler& compiler) {
                m_listGlyph = compiler.addListBox(10, false, -1);
                if (m_listGlyph != nullptr)
                    m_listGlyph->setWidth(410);
            });
}

void GleanaryImportFileSelectPage::buildContent() {
    GleanaryImportPage::buildContent();
    const int base = getWizard()->getUserButtonIdBase();
    m_list = new ControlMgmt::ListBox(static_cast<unsigned short>(base + 7), this, true);
    m_list->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
    addControl(m_list, static_cast<short>(base + 7));
    m_browse = new ControlMgmt::DIBButton("wbrwsbtn", static_cast<unsigned short>(base + 8), this);
    addControl(m_browse, static_cast<short>(base + 8));
}

void GleanaryImportFileSelectPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    GleanaryImportPage::onBoundsChanged(bounds);
    if (m_listGlyph == nullptr)
        return;
    const GraphicsMgmt::Rect list = m_listGlyph->getBounds();
    if (m_browse != nullptr) {
        const GraphicsMgmt::Size size(89, 26);
        const GraphicsMgmt::Rect box(list.right - size.width, list.top, list.right, list.top + size.height);
        m_listGlyph->setBounds(list.left, list.top, box.left - 10 - list.left, list.getHeight());
        m_browse->setBounds(box.left, box.top, size.width, size.height);
        m_browse->setVisible(true);
    }
    placeControl(m_list, m_listGlyph);
}

void GleanaryImportFileSelectPage::onPageActivate(short buttonId) {
    GleanaryImportPage::onPageActivate(buttonId);
    if (m_list != nullptr && m_list->getCount() == 0)
        fillFileList(false);
}

void GleanaryImportFileSelectPage::fillFileList(bool browsed) {
    if (m_list == nullptr)
        return;
    m_list->resetContent();
    m_patterns = getWizard()->getWizardValue(5);
    IOMgmt::FileNamePtr folder = browsed ? IOMgmt::FileNamePtr() : getDefaultFolder();
    m_list->fillFromDirectory(folder, m_patterns);
    const IOMgmt::FileName chosen(getWizard()->getWizardValue(8));
    m_list->selectString(chosen.getShortName());
}

bool GleanaryImportFileSelectPage::onCommand(unsigned id, int code, void* extra) {
    const unsigned browseId = static_cast<unsigned>(getWizard()->getUserButtonIdBase() + 8);
    ImportMgmt::BaseImporter* importer = getImporter();
    if (id == browseId && importer != nullptr && importer->getUserInterface() != nullptr) {
        auto* files = dynamic_cast<UIBridgeMgmt::GenericOperations*>(importer->getUserInterface());
        const std::string release = getWizard()->getWizardValue(4);
        IOMgmt::FileNamePtr file = getDefaultFolder();
        if (files != nullptr &&
            files->getFileName(("Import Gleanary " + release + " data from...").c_str(),
                               ("Gleanary " + release + " data file").c_str(), m_patterns.c_str(), file, "",
                               1) &&
            !file.isNull()) {
            getWizard()->setWizardValue(8, file->getDisplayName(-1));
            fillFileList(true);
        }
    }
    return GleanaryImportPage::onCommand(id, code, extra);
}

bool GleanaryImportFileSelectPage::validatePage(short buttonId) {
    const IOMgmt::FileName chosen(getWizard()->getWizardValue(8));
    const std::string display = chosen.getDisplayName(-1);
    const std::string shortName = chosen.getShortName();
    const int base = getWizard()->getUserButtonIdBase();
    if ((m_list == nullptr || m_list->getCurSel() < 0) && buttonId == base + 3) {
        auto* wizard = dynamic_cast<ImportWizard*>(getWizard());
        if (UIBridgeMgmt::RetailUserInterface* ui =
                wizard != nullptr ? wizard->getRetailUserInterface() : nullptr) {
            unsigned char answer = 0;
            ui->displayMessage(
                std::string("Please select a Gleanary file from the list box.\n\n") +
                    "If you don't see your file, you may have saved it in a different\nlocation. " +
                    "Click the Browse button on the Wizard to find your file.",
                0, 0, answer, 0, "");
        }
        return false;
    }
    if (m_list == nullptr || m_list->getCurSel() < 0)
        return false;
    std::string path =
        display.substr(0, display.size() >= shortName.size() ? display.size() - shortName.size() : 0);
    path += m_list->getString(m_list->getCurSel());
    const std::string separator =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getSeparator();
    if (path.find(separator) == std::string::npos) {
        const IOMgmt::FileNamePtr folder = getDefaultFolder();
        path = (folder.isNull() ? std::string() : folder->getDisplayName(-1)) + separator + path;
    }
    const std::string earlier = earlierGleanaryFile(getGleanaryWizard());
    if (!earlier.empty() && earlier != path)
        getWizard()->setWizardValue(9, earlier);
    getWizard()->setWizardValue(8, path);
    try {
        DataMgmt::MavletConfiguration::getInstance().setStringProperty("ui_prop_gnry_open_dir", path);
    } catch (const Exceptions::MavletException&) {
        // Without the program's settings the folder is not remembered.
    }
    if (GleanaryImportWizard* wizard = getGleanaryWizard())
        wizard->loadFile();
    return true;
}

// ---------------------------------------------------------------- reimport

GNImpReimportPage::GNImpReimportPage(ControlMgmt::Wizard* wizard, std::string title)
    : GleanaryImportPage(wizard, std::move(title)) {}

void GNImpReimportPage::onPageActivate(short buttonId) {
    const std::string newFile = getWizard()->getWizardValue(8);
    const std::string newShort = shortNameOf(newFile);
    const std::string earlier = earlierGleanaryFile(getGleanaryWizard());
    const std::string earlierShort = shortNameOf(earlier);
    if (!earlier.empty() && earlier != newFile) {
        const bool sameShort = newShort == earlierShort;
        const std::string oldName = sameShort ? earlier : earlierShort;
        const std::string newName = sameShort ? newFile : newShort;
        setText(
            {{P::Heading, "New Import will Replace Information from Prior Import"},
             {P::Paragraph, "We see that you previously imported information from "},
             {P::Bold, oldName},
             {P::Text, " into this return."},
             {P::Paragraph, "Only the information from one Gleanary file can exist in a return. If you "
                            "continue with the import, the information from "},
             {P::Bold, newName},
             {P::Text, " will replace the information you previously imported from "},
             {P::Bold, oldName},
             {P::Text, ". If you want to import data from both files, you'll need to combine the files in "
                       "Gleanary and run the import again."}},
            FirstPagesBold);
    } else {
        setText(
            {{P::Heading, "Re-importing for Gleanary"},
             {P::Paragraph, "We see that you're re-importing information from "},
             {P::Bold, newShort},
             {P::Text, "."},
             {P::Paragraph, "To avoid duplicating entries, we replace the information you last imported "
                            "with the information you're importing now. Of course, we also import the new "
                            "information you've added to "},
             {P::Bold, newShort},
             {P::Text, " since your last import."}},
            FirstPagesBold);
    }
    GleanaryImportPage::onPageActivate(buttonId);
    onBoundsChanged(getBounds());
    repaint(nullptr);
}

// ---------------------------------------------------------------- ready

GleanaryImpReadyToGoPage::GleanaryImpReadyToGoPage(ControlMgmt::Wizard* wizard, std::string title,
                                                   ControlMgmt::WizardPage* returnPage)
    : GleanaryImportPage(wizard, std::move(title)), m_returnPage(returnPage) {}

void GleanaryImpReadyToGoPage::showError(int kind, const std::string& detail) {
    if (GleanaryImportWizard* wizard = getGleanaryWizard())
        wizard->showErrorPage(kind, detail, dynamic_cast<ImportPage*>(wizard->findPage("Pick a File")));
}

void GleanaryImpReadyToGoPage::onPageActivate(short buttonId) {
    GleanaryImportWizard* wizard = getGleanaryWizard();
    ImportMgmt::GleanaryMapper* mapper = wizard != nullptr ? wizard->getMapper() : nullptr;
    if (mapper == nullptr)
        return;
    const std::string y = getWizard()->getWizardValue(1);
    const std::string v6 = getWizard()->getWizardValue(6);
    const std::string v7 = getWizard()->getWizardValue(7);
    const std::string fileName = getWizard()->getWizardValue(8);
    const std::string s = fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : fileName;
    if (!mapper->hasData()) {
        showError(11, "");
        return;
    }
    const std::string r = mapper->getRelease();
    const std::string v = mapper->getDataVersion();
    const std::string t = "d" + (y.size() >= 4 ? y.substr(2, 2) : std::string());
    if (r == y) {
        if (s == t) {
            if (compareVersions(v, v6) > 0) {
                showError(15, "");
                return;
            }
            if (compareVersions(v, v6) < 0) {
                showError(13, "");
                return;
            }
        } else if (compareVersions(v, v7) < 0) {
            showError(14, "");
            return;
        }
    } else if (r > y) {
        showError(7, "File version is greater than current year - shouldn't be possible.");
        return;
    } else if (!DataMgmt::MavletConfiguration::getGleanaryInstallDirectory(y).isNull()) {
        showError(9, "");
        return;
    } else {
        const std::string lock = DataMgmt::MavletConfiguration::getGnryLockValue("2005-06");
        showError(lock.empty() ? 12 : lock == y ? 14 : 8, "");
        return;
    }

    // Importable, but the return lacks room for some of it.
    const int blankCash = mapper->getBlankCashEntries();
    const int balance = mapper->getNoncashBalance();
    std::vector<PageText> text{{P::Heading, "Ready for Partial Import from Gleanary"}};
    std::string also;
    if (blankCash == 0) {
        text.push_back({P::Paragraph,
                        "We see that all of the cash contribution entries in your return are "
                        "currently filled. There needs to be at least one blank cash contribution "
                        "entry for us to be able to import the Gleanary information into Mavlet."});
        also = "also ";
    }
    if (balance < 0) {
        text.push_back({P::Paragraph, "We "});
        text.push_back({P::Text, also});
        text.push_back(
            {P::Text, " see that the number of noncash contributions you'd like to import from "
                      "Gleanary currently exceeds the number of blank entries available in Mavlet by " +
                          std::to_string(-balance) + "."});
    }
    text.push_back({P::Paragraph,
                    "You'll need to consolidate some contribution entries in Mavlet to provide the "
                    "necessary space. If you choose to continue with the import, we'll import as "
                    "many entries as will fit."});
    text.push_back({P::Paragraph, "Click "});
    text.push_back({P::Bold, "Import"});
    text.push_back({P::Text, " to import your charitable information from Gleanary now, or "});
    text.push_back({P::Bold, "Cancel"});
    text.push_back({P::Text, " to exit the wizard without importing."});
    setText(text, FirstPagesBold);
    wizard->setLayoutMode(0);
    GleanaryImportPage::onPageActivate(buttonId);
    onBoundsChanged(getBounds());
    repaint(nullptr);
}

bool GleanaryImpReadyToGoPage::validatePage(short) {
    GleanaryImportWizard* wizard = getGleanaryWizard();
    ImportMgmt::BaseImporter* importer = getImporter();
    if (wizard == nullptr || importer == nullptr)
        return false;
    auto* returnPage = dynamic_cast<ImportPage*>(m_returnPage);
    try {
        if (importer->performImport())
            return true;
        wizard->showErrorPage(10, "", dynamic_cast<ImportPage*>(wizard->findPage("Pick a File")));
    } catch (const Exceptions::MavletException& failure) {
        wizard->showErrorPage(1, failure.getErrorText(), returnPage);
    } catch (const XmlDom::XmlDomException& failure) {
        wizard->showErrorPage(2, failure.what(), returnPage);
    } catch (const PersistanceMgmt::XmlReaderException& failure) {
        wizard->showErrorPage(2, failure.what(), returnPage);
    }
    return false;
}

// ---------------------------------------------------------------- completed

GleanaryImpCompletedPage::GleanaryImpCompletedPage(ControlMgmt::Wizard* wizard, std::string title)
    : GleanaryImportPage(wizard, std::move(title)) {}

void GleanaryImpCompletedPage::onPageActivate(short buttonId) {
    std::vector<PageText> text{
        {P::Heading, "Gleanary Import Complete"},
        {P::Paragraph, "Your Gleanary information was successfully imported into Mavlet."},
        {P::Paragraph, "As you go through the Interview topics, the entries that you imported from Gleanary "
                       "will appear in "},
        {P::Imported, "green"},
        {P::Text, " text.  Simply change anything you need to at that time.  It's that easy."},
        {P::Paragraph, "You can also review the information that you imported by selecting Review Gleanary "
                       "Imports from the Reports menu."}};
    GleanaryImportWizard* wizard = getGleanaryWizard();
    if (wizard != nullptr && wizard->hasPriorImport())
        text.push_back({P::Paragraph,
                        "If you modified any of the entries you first imported, those entries were "
                        "not replaced by this import. Return to the Charitable Contributions topics "
                        "to review the entries and be sure to delete any duplicate entries."});
    setText(text, LastPagesBold);
    getWizard()->setButtonMode(6);
    GleanaryImportPage::onPageActivate(buttonId);
    onBoundsChanged(getBounds());
    repaint(nullptr);
}

// ---------------------------------------------------------------- error

GleanaryImpErrorPage::GleanaryImpErrorPage(ControlMgmt::Wizard* wizard, std::string title)
    : GleanaryImportPage(wizard, std::move(title)) {}

void GleanaryImpErrorPage::setError(int kind, std::string detail) {
    m_kind = kind;
    m_detail = std::move(detail);
}

std::string GleanaryImpErrorPage::getErrorTitle() {
    const std::string y = getWizard()->getWizardValue(1);
    switch (m_kind) {
    case 1:
        return "Input File Error";
    case 2:
        return "File Format Error";
    case 8:
        return "Install Gleanary " + y;
    case 9:
        return "Import your file into Gleanary " + y;
    case 10:
        return "No Charitable Data Found";
    case 11:
        return "File cannot be imported";
    case 12:
        return "Run Import Again After Updating Gleanary";
    case 13:
        return "Update Gleanary " + y;
    case 14:
        return "Update Your Gleanary";
    case 15:
        return "Mavlet must be Updated";
    default:
        return "errorType not found";
    }
}

void GleanaryImpErrorPage::onPageActivate(short buttonId) {
    const std::string y = getWizard()->getWizardValue(1);
    const std::vector<PageText> backOrCancel{{P::Paragraph, "Click "},
                                             {P::Bold, "Back"},
                                             {P::Text, " to select a different Gleanary input file "},
                                             {P::Text, " or "},
                                             {P::Bold, "Cancel"},
                                             {P::Text, " to return to the interview."}};
    std::vector<PageText> text{{P::Heading, getErrorTitle()}, {P::Paragraph, ""}};
    auto add = [&text](std::vector<PageText> pieces) {
        text.insert(text.end(), pieces.begin(), pieces.end());
    };
    bool listed = true;
    switch (m_kind) {
    case 1:
        add({{P::Paragraph, "The input file that you selected could not be imported."},
             {P::Paragraph, m_detail},
             {P::Paragraph, "Click "},
             {P::Bold, "Back"},
             {P::Text, " to select a different Gleanary input file "},
             {P::Text, "or "},
             {P::Bold, "Cancel"},
             {P::Text, " to return to the interview."}});
        break;
    case 2:
        add({{P::Paragraph, "The input file that you selected could not be imported. "},
             {P::Paragraph, "The file format was not valid. "}});
        add(backOrCancel);
        break;
    case 8:
        add({{P::Paragraph,
              "Your Gleanary 2005-06 is locked to 2005. You'll need to install Gleanary 2006, import "
              "your Gleanary 2005 file, and create a new Gleanary 2006 file to import into Mavlet."}});
        break;
    case 9:
        add({{P::Paragraph, "Your "},
             {P::Text, y},
             {P::Text, " data cannot be imported in its current format."},
             {P::Paragraph,
              "Since you already have Gleanary 2006 installed,  you can import your Gleanary 2005-06 "
              "file into Gleanary 2006 and create a new Gleanary 2006 file to import into Mavlet."}});
        break;
    case 10:
        add({{P::Paragraph, "No "},
             {P::Text, y},
             {P::Text, " data was found in your Gleanary file. You can enter your "},
             {P::Text, y},
             {P::Text, " contribution information manually in the interview or install Gleanary "},
             {P::Text, y},
             {P::Text, " and import once you've entered your information there."},
             {P::Paragraph, "Click "},
             {P::Bold, "Back"},
             {P::Text, " to select a different Gleanary input file"},
             {P::Text, " or "},
             {P::Bold, "Cancel"},
             {P::Text, " to return to the interview."}});
        break;
    case 11:
        add({{P::Paragraph,
              "The Gleanary file is not for the current tax year. Therefore, it cannot be imported. "}});
        add(backOrCancel);
        break;
    case 12:
        add({{P::Paragraph,
              "Your 2006 data cannot be imported in its current format. You don't currently have "
              "Gleanary 2005-06 installed on this computer."},
             {P::Paragraph,
              "If you originally locked your program to 2006, you'll need to reinstall Gleanary "
              "2005-06, update the program, and resave your file before importing into Mavlet."},
             {P::Paragraph,
              "If you originally locked your program to 2005 (or don't recall), you'll need to "
              "install Gleanary 2006, import your Gleanary 2005 file, and create a new Gleanary "
              "2006 file to import into Mavlet."}});
        break;
    case 13:
        add({{P::Paragraph, "You need to update your Gleanary 2006 program and then resave your file before "
                            "importing into Mavlet."}});
        break;
    case 14:
        add({{P::Paragraph,
              "You need to update your Gleanary 2005-06 program and then resave your file to get the "
              "latest noncash valuations before importing into Mavlet."}});
        break;
    case 15:
        add({{P::Paragraph, "In order to import your Gleanary information, you must first update Mavlet."},
             {P::Paragraph, "To update Mavlet, click "},
             {P::Bold, "Cancel"},
             {P::Text,
              " to return to the interview and select Update from the Tools menu. To select a different "
              "Gleanary input file, click "},
             {P::Bold, "Back"},
             {P::Text, "."}});
        break;
    default:
        listed = false;
        add({{P::Paragraph, "Error Type not handled in "},
             {P::Text, "GleanaryImpErrPage"},
             {P::Text, "::onPageActivate."},
             {P::Paragraph, "["},
             {P::Text, m_detail},
             {P::Text, "]"}});
        break;
    }
    setText(text, LastPagesBold);
    if (listed)
        getWizard()->setButtonMode(2);
    GleanaryImportPage::onPageActivate(buttonId);
    onBoundsChanged(getBounds());
    repaint(nullptr);
}

} // namespace WizardMgmt
