#pragma once

#include <map>
#include <string>

#include "datatier/io/FileName.h"
#include "glyphs/compilers/GlyphHtmlParser.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "import/wizards/ImportWizard.h"
#include "toolkit/graphics/DIBitmap.h"

namespace ControlMgmt {
class DIBButton;
class ListBox;
class WizardPage;
} // namespace ControlMgmt
namespace GlyphMgmt {
class ReportGlyph;
class ScreenGlyphCompiler;
} // namespace GlyphMgmt

namespace WizardMgmt {

class ATRImpErrorPage;

// Auto Entry: fetches a user's W-2, 1099 or 1098 records from a partner
// institution and imports them. The wizard keeps the values its pages
// share, knows the partner list, writes the request, has the bridge post it
// to the Auto Entry server and reads the status of the answer; its pages
// (ATRImportPages.h) say what the user sees.
class ATRImportWizard : public ImportWizard {
public:
    // Form types.
    enum { NoForm = 0, Form1098 = 1, Form1099 = 2, FormW2 = 3 };

    ATRImportWizard(int id, ControlMgmt::Viewport* parent, ImportMgmt::BaseImporter* importer);
    ~ATRImportWizard() override;

    bool onCommand(unsigned id, int code, void* extra) override;
    bool onCancel() override;
    // The Close button shows as Finish.
    void createOkButton(int id) override;
    std::string getWizardValue(int key) override;
    void setWizardValue(int key, std::string value) override;
    void setButtonMode(int mode) override;
    void createAcceptButton(short id) override;
    void createNextButton(short id) override;
    bool onAccept() override;
    bool onNext(short buttonId) override;
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;
    void dialogInitialized(MvcMgmt::MvcDialogEvent& event) override;
    // Moves one of the wizard's own buttons into the place of a base
    // button (0 to 4); any other mode only focuses the default button.
    virtual void setLayoutMode(int mode);

    void setFormType(int formType) { m_formType = formType; }
    int getFormType() const { return m_formType; }
    int getInterviewSelection() const { return m_interviewSelection; }
    // The W-2 copy the interview showed when a W-2 run started (0: none):
    // the W-2 whose partner is asked, and whose person the request names.
    int getInterviewW2Copy() const { return m_interviewW2Copy; }
    void setImported() { m_imported = true; }
    bool isImported() const { return m_imported; }
    GraphicsMgmt::DIBitmap& getPartnerLogo() { return m_partnerLogo; }
    GlyphMgmt::ReportGlyph* createAgreementGlyph(GlyphMgmt::GlyphHotSpotsPtr& hotSpots);
    GlyphMgmt::ReportGlyph* createErrorMessageGlyph(GlyphMgmt::GlyphHotSpotsPtr& hotSpots);
    // Shows the error page for a partner status or page code; its Next
    // leads back to the page given, or to the sign-on page without one.
    void showError(int code, ControlMgmt::WizardPage* returnPage);
    ControlMgmt::WizardPage* getSignOnPage() const { return m_signOnPage; }
    ControlMgmt::WizardPage* getPartnerListPage() const { return m_partnerListPage; }

    // The files of the exchange with the Auto Entry server.
    IOMgmt::FileNamePtr getPartnerListFile();
    IOMgmt::FileNamePtr getRequestFile();
    IOMgmt::FileNamePtr getResponseFile();
    // The names of the partners offering a document ("FORM_1099" ...; null:
    // every partner).
    void fillPartnerList(ControlMgmt::ListBox& list, const char* documentType);
    long findPartnerId(const std::string& name);
    bool loadPartner(int partnerId);
    bool downloadPartnerLogo(int partnerId);
    // The request document, written in memory (it holds the password).
    std::string writeRequest();
    // The partner id the last request carried; -1 before one was written.
    long getRequestPartnerId() const { return m_requestPartnerId; }
    // Writes the request, has it posted and keeps the answer; false when
    // the server could not be reached or refused.
    bool sendRequest();
    // The CODE of the STATUS inside the first element of that name, 0 when
    // there is none; its MESSAGE becomes value 13.
    long readResponseStatus(const std::string& element);

    // The name a kept copy of the response gets: the partner's initials,
    // the response's name and the local time.
    static std::string savedResponseName(const std::string& partnerName, const std::string& responseShortName,
                                         const struct tm& now);

private:
    ControlMgmt::DIBButton* makeOwnButton(const char* bitmap, int id);
    void readInterviewSelection();
    // The partners of the list, each its element text; empty when the list
    // cannot be read.
    std::vector<std::string> readPartners(int flag);
    const char* documentTag() const;
    GlyphMgmt::ReportGlyph* compileMarkup(int valueKey, bool readableErrors,
                                          GlyphMgmt::GlyphHotSpotsPtr& hotSpots);

    int m_formType = NoForm;
    std::map<int, std::string> m_values;
    ControlMgmt::WizardPage* m_welcomePage = nullptr;
    ControlMgmt::WizardPage* m_partnerListPage = nullptr;
    ControlMgmt::WizardPage* m_signOnPage = nullptr;
    ControlMgmt::WizardPage* m_summaryPage = nullptr;
    ControlMgmt::WizardPage* m_anyMorePage = nullptr;
    ControlMgmt::WizardPage* m_completedPage = nullptr;
    ATRImpErrorPage* m_errorPage = nullptr;
    ControlMgmt::WizardPage* m_notAvailablePage = nullptr;
    ControlMgmt::DIBButton* m_finishButton = nullptr;
    ControlMgmt::DIBButton* m_signOnButton = nullptr;
    ControlMgmt::DIBButton* m_anotherButton = nullptr;
    bool m_imported = false;
    int m_interviewSelection = -1;
    int m_interviewW2Copy = 0;
    long m_requestPartnerId = -1;
    GraphicsMgmt::DIBitmap m_partnerLogo;
};

// Shows a partner's message as readable text: a tag the markup parser does
// not know becomes a paragraph of its words followed by a colon.
class ATRErrorTextCompilerCallback : public GlyphMgmt::GlyphHtmlErrorCallback {
public:
    explicit ATRErrorTextCompilerCallback(GlyphMgmt::ScreenGlyphCompiler* compiler) : m_compiler(compiler) {}
    bool reportError(int kind, const std::string& text) override;

private:
    GlyphMgmt::ScreenGlyphCompiler* m_compiler;
};

} // namespace WizardMgmt
