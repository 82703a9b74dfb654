#pragma once

#include <algorithm>
#include <string>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "import/importers/BaseImporter.h"
#include "import/wizards/ImportPage.h"
#include "import/wizards/WizardFonts.h"
#include "platform/win32/kernel/Files.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/Wizard.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "uibridge/GenericOperations.h"

namespace WizardMgmt {

// What tells one finance program's file page from another's.
struct FinanceFileChoice {
    // The program as the texts name it: "Quicken", "Money".
    const char* program;
    // The end of the heading after the program's version.
    const char* headingEnd;
    // Whether the Browse sentence names the button in bold, with one more
    // empty line before the list.
    bool boldBrowse;
    // The file patterns the list shows, and the extensions Browse offers.
    const char* listPatterns;
    const char* browseExtensions;
    // The wizard values the page sets: the password's, and the folder's
    // when the wizard keeps one (0: it does not).
    int passwordKey;
    int folderKey;
};

// The page where the user picks the finance program's data file: the
// files of the current folder in a list, Browse for a file elsewhere
// (whose folder the list then shows) and the file's password. Value 4 is
// the file's name. PageBase is the wizard's own page class (its banner).
template <class PageBase> class FinanceFileSelectPage : public PageBase {
public:
    FinanceFileSelectPage(ControlMgmt::Wizard* wizard, std::string title, const FinanceFileChoice& choice)
        : PageBase(wizard, std::move(title)), m_choice(choice) {
        ImportWizardGlyphCompiler compiler(wizard);
        this->setContentGlyph(compiler.compileInterview());
        compiler.addTextParagraph(Heading, "");
        addHeading(compiler, std::string("Select your ") + choice.program + " ");
        compiler.createColoredTextGlyph(Heading, headingColor(), 3);
        addHeading(compiler, choice.headingEnd);
        compiler.addTextParagraph(Body, "");
        if (choice.boldBrowse) {
            compiler.addTextParagraph(Body, "If your file is not listed, click ");
            compiler.addText(Emphasis, "Browse");
            compiler.addText(Body, " to find your file.");
            compiler.addTextParagraph(Body, "");
        } else {
            compiler.addTextParagraph(Body, "If your file is not listed, click Browse to find your file.");
        }
        compiler.addTextParagraph(Body, "");
        m_listGlyph = compiler.addListBox(10, false, -1);
        if (m_listGlyph != nullptr)
            m_listGlyph->setWidth(410);
        compiler.addTextParagraph(Body, "");
        compiler.addTextParagraph(Body, std::string("If your ") + choice.program +
                                            " file is password protected, enter the password here.");
        compiler.addTextParagraph(Body, "Password: ");
        m_passwordGlyph = compiler.addEditBox(12, "******");
    }

    void buildContent() override {
        PageBase::buildContent();
        const int base = this->getWizard()->getUserButtonIdBase();
        m_list = new ControlMgmt::ListBox(static_cast<unsigned short>(base + 7), this, false);
        m_list->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
        this->addControl(m_list, static_cast<short>(base + 7));
        m_browse = new ControlMgmt::DIBButton("wbrwsbtn", static_cast<unsigned short>(base + 8), this);
        this->addControl(m_browse, static_cast<short>(base + 8));
        m_password = new ControlMgmt::PasswordEditBox(static_cast<unsigned short>(base + 6), this);
        // The font its place holder is measured with, so that what is typed fits.
        m_password->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_ValueFont));
        this->addControl(m_password, static_cast<short>(base + 6));
    }

    void onPageActivate(short buttonId) override {
        PageBase::onPageActivate(buttonId);
        if (m_list != nullptr && m_list->getCount() == 0)
            fillList();
    }

    // Browse: the file the user picks elsewhere is listed and chosen.
    bool onCommand(unsigned id, int code, void* extra) override {
        const unsigned browseId = static_cast<unsigned>(this->getWizard()->getUserButtonIdBase() + 8);
        ImportMgmt::BaseImporter* importer = this->getImporter();
        if (id == browseId && importer != nullptr && importer->getUserInterface() != nullptr) {
            auto* files = dynamic_cast<UIBridgeMgmt::GenericOperations*>(importer->getUserInterface());
            const std::string named =
                std::string(m_choice.program) + " " + this->getWizard()->getWizardValue(3);
            IOMgmt::FileNamePtr file = importer->getDefaultDirectory();
            if (files != nullptr &&
                files->getFileName(("Import " + named + " data from...").c_str(), (named + " file").c_str(),
                                   browseFilter(named + " file").c_str(), file, "", 1) &&
                !file.isNull()) {
                this->getWizard()->setWizardValue(4, file->getShortName());
                fillList();
            }
        }
        return PageBase::onCommand(id, code, extra);
    }

    // The chosen file and its password; the items of an earlier try go.
    // With no file chosen, the person is told how to choose one.
    bool validatePage(short) override {
        if (m_list == nullptr)
            return false;
        if (m_list->getCurSel() < 0) {
            ImportMgmt::BaseImporter* importer = this->getImporter();
            if (UIBridgeMgmt::UserInterface* ui =
                    importer != nullptr ? importer->getUserInterface() : nullptr) {
                unsigned char answer = 0;
                ui->displayMessage(std::string("Choose your ") + m_choice.program +
                                       " file in the list, or click Browse to find it.",
                                   0, 0, answer, 0, "kDlg_NoHelp");
            }
            return false;
        }
        ControlMgmt::Wizard* wizard = this->getWizard();
        wizard->setWizardValue(4, m_list->getString(m_list->getCurSel()));
        if (ImportMgmt::BaseImporter* importer = this->getImporter()) {
            ImportMgmt::ImportMapperPtr mapper = importer->getImportMapper();
            if (!mapper.isNull() && mapper->getImportWriter() != nullptr)
                mapper->getImportWriter()->clearItems();
        }
        wizard->setWizardValue(m_choice.passwordKey,
                               m_password != nullptr ? m_password->getText() : std::string());
        return true;
    }

    // Browse at the right end of the list, the list narrowed beside it.
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override {
        PageBase::onBoundsChanged(bounds);
        if (m_listGlyph == nullptr)
            return;
        GraphicsMgmt::Rect list = m_listGlyph->getBounds();
        if (m_browse != nullptr) {
            const GraphicsMgmt::Size size(89, 26);
            m_browse->setBounds(list.right - size.width, list.top, size.width, size.height);
            m_browse->setVisible(true);
            m_listGlyph->setBounds(list.left, list.top, list.getWidth() - size.width - 10, list.getHeight());
        }
        this->placeControl(m_password, m_passwordGlyph);
        this->placeControl(m_list, m_listGlyph);
    }

    ControlMgmt::ListBox* getListBox() const { return m_list; }
    ControlMgmt::PasswordEditBox* getPasswordBox() const { return m_password; }

protected:
    // The dialog's list: the program's own files first, then every file
    // ("Quicken 2006 file (*.QDF;*.QIF)|*.QDF;*.QIF|All files (*.*)|*.*||").
    std::string browseFilter(const std::string& description) const {
        std::string patterns;
        const std::string extensions = m_choice.browseExtensions;
        for (std::size_t start = 0; start <= extensions.size();) {
            const std::size_t end = std::min(extensions.find(';', start), extensions.size());
            if (end > start)
                patterns += (patterns.empty() ? "*." : ";*.") + extensions.substr(start, end - start);
            start = end + 1;
        }
        return description + " (" + patterns + ")|" + patterns + "|All files (*.*)|*.*||";
    }

    // The files of the current folder; the one value 4 names is chosen. A
    // file picked with Browse among all files is listed too, whatever its
    // name ends with: a statement saved as ".txt" is still the person's
    // choice, and the finance program says whether it can read it.
    void fillList() {
        if (m_list == nullptr)
            return;
        m_list->resetContent();
        IOMgmt::FileNamePtr folder;
        m_list->fillFromDirectory(folder, m_choice.listPatterns);
        const std::string chosen = this->getWizard()->getWizardValue(4);
        bool listed = false;
        for (int i = 0; i < m_list->getCount() && !listed; ++i)
            if (m_list->getString(i) == chosen) {
                m_list->setCurSel(i);
                listed = true;
            }
        if (!listed && !chosen.empty() && GetFileAttributesA(chosen.c_str()) != INVALID_FILE_ATTRIBUTES &&
            (GetFileAttributesA(chosen.c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            m_list->addString(chosen);
            m_list->setCurSel(m_list->getCount() - 1);
        }
        if (m_choice.folderKey != 0 && !folder.isNull())
            this->getWizard()->setWizardValue(m_choice.folderKey, folder->getDisplayName(-1));
    }

private:
    static constexpr int Body = GraphicsMgmt::FontId_SmallKBFont;
    static constexpr int Emphasis = GraphicsMgmt::FontId_SmallBoldKBFont;
    static constexpr int Heading = GraphicsMgmt::FontId_H1Font;

    // The colour of headings (the colour pool exists only once the program runs).
    static GraphicsMgmt::Color headingColor() { return GraphicsMgmt::Color(29); }
    static void addHeading(ImportWizardGlyphCompiler& compiler, const std::string& text) {
        auto* glyph = new GlyphMgmt::TextGlyph(Heading, text, 0);
        glyph->setColor(headingColor());
        compiler.addToParagraph(glyph);
    }

    FinanceFileChoice m_choice;
    GlyphMgmt::ListBoxGlyph* m_listGlyph = nullptr;
    GlyphMgmt::EditBoxGlyph* m_passwordGlyph = nullptr;
    ControlMgmt::ListBox* m_list = nullptr;
    ControlMgmt::DIBButton* m_browse = nullptr;
    ControlMgmt::PasswordEditBox* m_password = nullptr;
};

} // namespace WizardMgmt
