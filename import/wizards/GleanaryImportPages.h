#pragma once

#include <functional>
#include <string>
#include <vector>

#include "import/wizards/ImportPage.h"

namespace ControlMgmt {
class DIBButton;
class ListBox;
} // namespace ControlMgmt
namespace GlyphMgmt {
class ListBoxGlyph;
class TopLevelGlyph;
} // namespace GlyphMgmt

namespace WizardMgmt {

class GleanaryImportWizard;
class ImportWizardGlyphCompiler;

// A piece of a page's text: a heading, a new paragraph, text that goes on
// in the paragraph, an emphasised word, the word in the colour of imported
// entries.
struct PageText {
    enum Kind { Heading, Paragraph, Text, Bold, Imported } kind;
    std::string text;
};

// The pages of the Gleanary import wizard: the banner in the strip, their
// text laid out beside it.
class GleanaryImportPage : public ImportPage {
public:
    GleanaryImportPage(ControlMgmt::Wizard* wizard, std::string title);

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;

    GleanaryImportWizard* getGleanaryWizard() const;
    IOMgmt::FileNamePtr getDefaultFolder() const;
    // The page's text as plain words, for a reader of the page.
    const std::string& getPlainText() const { return m_plainText; }

protected:
    // Compiles the pieces into the page's text, emphasis in boldFont; more
    // adds what follows the text.
    void setText(const std::vector<PageText>& pieces, int boldFont,
                 const std::function<void(ImportWizardGlyphCompiler&)>& more = {});
    GlyphMgmt::TopLevelGlyph* getTextGlyph() const { return m_text; }

private:
    GlyphMgmt::TopLevelGlyph* m_text = nullptr;
    std::string m_plainText;
};

// The file the return's earlier import of donations came from; "" when none.
std::string earlierGleanaryFile(GleanaryImportWizard* wizard);

class GleanaryImpWelcomePage : public GleanaryImportPage {
public:
    GleanaryImpWelcomePage(ControlMgmt::Wizard* wizard, std::string title, bool reimport);
    void onPageActivate(short buttonId) override;
};

class GleanaryNotAvailablePage : public GleanaryImportPage {
public:
    GleanaryNotAvailablePage(ControlMgmt::Wizard* wizard, std::string title);
    void onPageActivate(short buttonId) override;
};

class GleanaryImportFileSelectPage : public GleanaryImportPage {
public:
    GleanaryImportFileSelectPage(ControlMgmt::Wizard* wizard, std::string title);

    void buildContent() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void onPageActivate(short buttonId) override;
    bool onCommand(unsigned id, int code, void* extra) override;
    bool validatePage(short buttonId) override;
    // Lists the matching files of the default folder, or of the current
    // folder after Browse, and selects the chosen file.
    void fillFileList(bool browsed);

    ControlMgmt::ListBox* getListBox() const { return m_list; }

private:
    GlyphMgmt::ListBoxGlyph* m_listGlyph = nullptr;
    ControlMgmt::ListBox* m_list = nullptr;
    ControlMgmt::DIBButton* m_browse = nullptr;
    std::string m_patterns;
};

class GNImpReimportPage : public GleanaryImportPage {
public:
    GNImpReimportPage(ControlMgmt::Wizard* wizard, std::string title);
    void onPageActivate(short buttonId) override;
};

class GleanaryImpReadyToGoPage : public GleanaryImportPage {
public:
    GleanaryImpReadyToGoPage(ControlMgmt::Wizard* wizard, std::string title, ControlMgmt::WizardPage* returnPage);
    void onPageActivate(short buttonId) override;
    // Runs the import; false when it failed (the error page then shows).
    bool validatePage(short buttonId) override;

private:
    void showError(int kind, const std::string& detail);

    ControlMgmt::WizardPage* m_returnPage;
};

class GleanaryImpCompletedPage : public GleanaryImportPage {
public:
    GleanaryImpCompletedPage(ControlMgmt::Wizard* wizard, std::string title);
    void onPageActivate(short buttonId) override;
};

class GleanaryImpErrorPage : public GleanaryImportPage {
public:
    GleanaryImpErrorPage(ControlMgmt::Wizard* wizard, std::string title);

    void onPageActivate(short buttonId) override;
    void setReturnPage(ControlMgmt::WizardPage* page) { m_returnPage = page; }
    ControlMgmt::WizardPage* getReturnPage() const { return m_returnPage; }
    void setError(int kind, std::string detail);
    int getErrorKind() const { return m_kind; }
    std::string getErrorTitle();

private:
    int m_kind = 0;
    std::string m_detail;
    ControlMgmt::WizardPage* m_returnPage = nullptr;
};

} // namespace WizardMgmt
