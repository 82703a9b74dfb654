/*
 * Builds and steers the import dialog for three form types. dialogCreated picks the pages from
 * m_formType, so setFormType has to be called before it; dialogInitialized then shows the first
 * page. The numbered value map carries what the pages share, and the page pointers, null for steps
 * a run lacks, decide where buttons lead. Layout modes lay the wizard's own buttons over base
 * buttons, and onCommand turns their clicks into an accept or a return to the partner list. Errors
 * detour through one error page that onNext leaves by hand.
 */
#include "import/autoentry/ATRImportWizard.h"

#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/TopicHandle.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "import/autoentry/ATRImportPages.h"
#include "import/autoentry/ATRSummaryPages.h"
#include "import/wizards/WizardViewport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "toolkit/controls/DIBButton.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace WizardMgmt {

namespace {

// Each offset is added to getUserButtonIdBase(). With a base of 100, Next is 103 and Accept 104,
// while this class's own buttons are Finish 106, Sign On 107 and Another 108.
constexpr int BackOffset = 2;
constexpr int NextOffset = 3;
constexpr int AcceptOffset = 4;
constexpr int FinishOffset = 6;
constexpr int SignOnOffset = 7;
constexpr int AnotherOffset = 8;

} // namespace

ATRImportWizard::ATRImportWizard(int id, ControlMgmt::Viewport* parent, ImportMgmt::BaseImporter* importer)
    : ImportWizard(id, parent, importer) {
    // These are all the keys there are: setWizardValue drops any other, so a new shared value
    // needs an entry here first. The bracketed texts stay readable by the pages until something
    // replaces them.
    m_values = {{1, "<TaxYear>"},  {2, "<AtrFormType>"}, {3, "<Institution>"},
                {4, "<WebSite>"},  {5, "<Userid>"},      {6, "<Password>"},
                {7, "<My ID>"},    {8, "<My Password>"}, {9, "<License Agreement>"},
                {10, "<LogoUrl>"}, {11, "SSN"},          {12, "<My SSN>"},
                {13, "<ErrorMsg>"}};
    m_values[1] = std::to_string(getTaxYear());
}

ATRImportWizard::~ATRImportWizard() = default;

// An unknown key reads as an empty string, the same as a known key whose value is empty.
std::string ATRImportWizard::getWizardValue(int key) {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

// Replaces the value of a key seeded by the constructor; any other key is ignored without notice.
void ATRImportWizard::setWizardValue(int key, std::string value) {
    const auto found = m_values.find(key);
    if (found != m_values.end())
        found->second = std::move(value);
}

// The button starts hidden because it shares its place with a base button; setLayoutMode shows it
// when a page asks for it.
ControlMgmt::DIBButton* ATRImportWizard::makeOwnButton(const char* bitmap, int id) {
    auto* button = new ControlMgmt::DIBButton(bitmap, static_cast<unsigned short>(id), this);
    addControl(button, static_cast<short>(id));
    button->setVisible(false);
    return button;
}

void ATRImportWizard::createOkButton(int id) {
    setCloseButton(makeOwnButton("wfinibtn", id));
}

// The two extra buttons exist only after this call, which is why setButtonMode and setLayoutMode
// test the pointers.
void ATRImportWizard::createAcceptButton(short id) {
    ImportWizard::createAcceptButton(id);
    const int base = getUserButtonIdBase();
    m_signOnButton = makeOwnButton("wsignonbtn", base + SignOnOffset);
    m_finishButton = makeOwnButton("wfinibtn", base + FinishOffset);
}

void ATRImportWizard::createNextButton(short id) {
    m_anotherButton = makeOwnButton("wanothbtn", getUserButtonIdBase() + AnotherOffset);
    ImportWizard::createNextButton(id);
}

// The wizard's own buttons are hidden first, since the base class does not manage their swap.
// Without this, a Sign On button from the previous page would stay over the row of the next one.
void ATRImportWizard::setButtonMode(int mode) {
    for (ControlMgmt::DIBButton* own : {m_finishButton, m_signOnButton, m_anotherButton})
        if (own != nullptr)
            own->setVisible(false);
    ImportWizard::setButtonMode(mode);
}

// Each mode names a base button row, the own button to add, the base button it covers and the
// default button. Mode 3, for instance, takes row 0, puts Another where Next was, hides Next and
// makes Another the default.
void ATRImportWizard::setLayoutMode(int mode) {
    const int base = getUserButtonIdBase();
    struct Layout {
        int buttonMode;
        ControlMgmt::DIBButton* extra;
        ControlMgmt::DIBButton* replaced;
        int defaultId;
    };
    Layout layout{};
    switch (mode) {
    case 0:
        layout = {1, m_signOnButton, getAcceptButton(), base + SignOnOffset};
        break;
    case 1:
        // Finish covers Cancel here, yet Next stays the default button, so the two ids differ on
        // purpose from mode 0, where the added button is the default.
        layout = {0, m_finishButton, getCancelButton(), base + NextOffset};
        break;
    case 2:
        layout = {0, m_anotherButton, getBackButton(), base + NextOffset};
        break;
    case 3:
        layout = {0, m_anotherButton, getNextButton(), base + AnotherOffset};
        break;
    case 4:
        layout = {0, m_anotherButton, getCancelButton(), base + NextOffset};
        break;
    default:
        // This path returns before setButtonMode, so the visible buttons stay as they were.
        focusButton(getDefaultButton() & 0xFFFF);
        return;
    }
    // This has to come before the swap: it hides the wizard's own buttons and would otherwise undo
    // it.
    setButtonMode(layout.buttonMode);
    if (layout.extra != nullptr && layout.replaced != nullptr) {
        // The bounds are copied at each call, after the row is set, so the added button lands
        // where its base button is now. With either button missing the plain row remains, though
        // the default is still changed below.
        layout.extra->setBounds(layout.replaced->getBounds());
        layout.replaced->setVisible(false);
        layout.extra->setVisible(true);
    }
    setDefaultButton(layout.defaultId);
    focusButton(layout.defaultId);
}

// Finish and Sign On are passed on under the Accept id, so the base class treats all three alike:
// with a base of 100, 106 and 107 arrive there as 104.
bool ATRImportWizard::onCommand(unsigned id, int code, void* extra) {
    const int base = getUserButtonIdBase();
    if (static_cast<int>(id) == base + FinishOffset || static_cast<int>(id) == base + SignOnOffset)
        return ImportWizard::onCommand(static_cast<unsigned>(base + AcceptOffset), code, extra);
    // Only 1098 and 1099 runs create a partner list page; in a W-2 run this command does nothing.
    if (static_cast<int>(id) == base + AnotherOffset) {
        if (m_partnerListPage != nullptr)
            showPage(m_partnerListPage, static_cast<short>(base + AnotherOffset));
        return false;
    }
    return ImportWizard::onCommand(id, code, extra);
}

// The qualified call goes straight to the toolkit's wizard and passes by the onNext below, with
// its detour for the error page.
bool ATRImportWizard::onAccept() {
    return ControlMgmt::Wizard::onNext(static_cast<short>(getUserButtonIdBase() + AcceptOffset));
}

// Returning true leaves the step to the caller; false means that the page refused or that this
// method has already moved to another page itself.
bool ATRImportWizard::onNext(short buttonId) {
    if (buttonId == -1)
        buttonId = static_cast<short>(getUserButtonIdBase() + NextOffset);
    ControlMgmt::WizardPage* page = getCurrentPage();
    if (page == nullptr || !page->validatePage(buttonId))
        return false;
    if (page != m_errorPage)
        return true;
    // The error page leads to the page it names and stays there: after a
    // failed import that is the W-2 or 1098 summary again, or the 1099
    // run's next step; stepping on from it would pass a page the user has
    // not seen ("Done" though nothing was imported).
    if (ControlMgmt::WizardPage* back = m_errorPage->getReturnPage()) {
        // The target serves once. It is cleared so that a later Next on the error page does not
        // lead to a stale page.
        showPage(back, -1);
        m_errorPage->setReturnPage(nullptr);
        return false;
    }
    // Without a named page, Next leads to sign-on. When the W-2 partner could not be loaded there
    // is no sign-on page either, and the error page stays.
    if (m_signOnPage != nullptr)
        showPage(m_signOnPage, -1);
    return false;
}

// Closing needs a question only once setImported has been called; before that there is nothing to
// lose.
bool ATRImportWizard::onCancel() {
    if (!m_imported)
        return true;
    // Only an answer of 1 closes the wizard. Starting from 0 keeps it open if no answer is filled
    // in.
    unsigned char answer = 0;
    UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface()->displayMessageParts(
        "Do you want to exit?\n",
        "Your tax information has been imported, but you haven't completed all the steps.\n", "\n",
        "Click Yes to exit without completing the steps.\n", "Click No to return to AutoEntry.", "", 1, 2,
        answer, 0, "AutoEntryWizard#CancelBeforeDone");
    return answer == 1;
}

// Finds the partner chosen on the form the user is looking at. Both results are reset first, so
// each early return leaves -1 for no partner and 0 for no W-2 copy.
void ATRImportWizard::readInterviewSelection() {
    m_interviewSelection = -1;
    m_interviewW2Copy = 0;
    if (m_formType != FormW2 && m_formType != Form1098)
        return;
    auto* model = dynamic_cast<UIMgmt::MavletPresentationModel*>(getPresentationModel());
    if (model == nullptr || model->getNavigationViewport() == nullptr)
        return;
    const TopicMgmt::TopicHandle topic = model->getNavigationViewport()->getCurrentTopic();
    if (topic.isEmpty() || topic.getFormCopy().isEmpty())
        return;
    // The W-2's partner, or the 1098's (the 1098 has no constant of its own).
    const Primitives::MVImmutableIdentifier field =
        m_formType == FormW2 ? FieldIdTable14.Field180 : Primitives::MVImmutableIdentifier(353);
    DataMgmt::TaxReturnHandle& federal = model->getUSTaxReturn();
    const Primitives::MVImmutableFormIdentifier form = topic.getFormCopy().getID();
    if (federal.isEmpty() || !federal.formExists(form, topic.getFormCopyNumber()))
        return;
    // The copy number is kept only for this one form, and before the field is read, so it survives
    // a failed read of the partner.
    if (m_formType == FormW2 && form.getImmutableID() == FormIds::Form52.getImmutableID())
        m_interviewW2Copy = topic.getFormCopyNumber();
    try {
        m_interviewSelection =
            static_cast<int>(federal.getFieldValue(form, topic.getFormCopyNumber(), field));
    } catch (const std::exception&) {
        // The current form has no partner field.
        m_interviewSelection = -1;
    }
}

// The interview is read before any page is built, because a W-2 run takes its partner from it.
// Only a W-2 run loads a partner here.
void ATRImportWizard::dialogCreated(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogCreated(event);
    readInterviewSelection();
    setSize(600, 450);
    centerWindow();
    // This run has no error page, so showError does nothing in it.
    if (m_formType == NoForm) {
        setTitle("Auto Entry");
        m_welcomePage = new ATRImp1099CompletedPage(this, "Welcome");
        addPage(m_welcomePage);
        return;
    }
    m_errorPage = new ATRImpErrorPage(this, "Error");
    addPage(m_errorPage);
    m_notAvailablePage = new ATRImpNotAvailablePage(this, "Not Yet Available");
    addPage(m_notAvailablePage);
    // On failure no further pages are added. The welcome page stays null, and dialogInitialized
    // therefore opens on the error page with code -2.
    if (m_formType == FormW2 && !loadPartner(m_interviewSelection)) {
        m_errorPage->setErrorCode(-2);
        return;
    }
    switch (m_formType) {
    case Form1098:
        setTitle("1098 Auto Entry");
        setWizardValue(2, "1098");
        addPage(m_welcomePage = new ATRImp1099WelcomePage(this, "Welcome"));
        addPage(m_partnerListPage = new ATRImpPartnerListPage(this, "Step 1"));
        addPage(m_signOnPage = new ATRImp1099SignOnPage(this, "Step 2"));
        addPage(m_summaryPage = new ATRImpW2SummaryPage(this, "Step 3"));
        addPage(m_completedPage = new ATRImpW2CompletedPage(this, "Done"));
        break;
    case Form1099:
        setTitle("Auto Entry");
        setWizardValue(2, "1099");
        addPage(m_welcomePage = new ATRImp1099WelcomePage(this, "Welcome"));
        addPage(m_partnerListPage = new ATRImpPartnerListPage(this, "Step 1"));
        addPage(m_signOnPage = new ATRImp1099SignOnPage(this, "Step 2"));
        addPage(m_summaryPage = new ATRImpSummaryPage(this, "Step 3"));
        addPage(m_anyMorePage = new ATRImpAnyMorePage(this, "Step 4"));
        addPage(m_completedPage = new ATRImp1099CompletedPage(this, "Finished"));
        break;
    default:
        setTitle("W-2 Auto Entry");
        setWizardValue(2, "W-2");
        addPage(m_welcomePage = new ATRImpW2WelcomePage(this, "Welcome"));
        addPage(m_signOnPage = new ATRImp1099SignOnPage(this, "Step 1"));
        addPage(m_summaryPage = new ATRImpW2SummaryPage(this, "Step 2"));
        addPage(m_completedPage = new ATRImpW2CompletedPage(this, "Done"));
        break;
    }
}

// The availability setting counts as 1 when it is absent, so only an explicit other value opens
// the "Not Yet Available" page.
void ATRImportWizard::dialogInitialized(MvcMgmt::MvcDialogEvent& event) {
    ImportWizard::dialogInitialized(event);
    const bool available =
        DataMgmt::MavletConfiguration::getInstance().getIntegerProperty("ui_prop_ae_avail", 1) == 1;
    ControlMgmt::WizardPage* first = nullptr;
    if (available || m_notAvailablePage == nullptr)
        first = m_welcomePage != nullptr ? m_welcomePage : m_errorPage;
    else
        first = m_notAvailablePage;
    if (first != nullptr)
        showPage(first, -1);
}

// Code and return page are set before showPage, so the error page already holds them when it
// appears.
void ATRImportWizard::showError(int code, ControlMgmt::WizardPage* returnPage) {
    if (m_errorPage == nullptr)
        return;
    m_errorPage->setReturnPage(returnPage);
    m_errorPage->setErrorCode(code);
    showPage(m_errorPage, -1);
}

GlyphMgmt::ReportGlyph* ATRImportWizard::compileMarkup(int valueKey, bool readableErrors,
                                                       GlyphMgmt::GlyphHotSpotsPtr& hotSpots) {
    // The markup parser reads its macros from a return: the user's, when the
    // wizard runs over the main window.
    auto* model = dynamic_cast<UIMgmt::MavletPresentationModel*>(getPresentationModel());
    GlyphMgmt::ReportGlyphCompiler compiler{model != nullptr ? model->getUSTaxReturn()
                                                             : DataMgmt::TaxReturnHandle()};
    // The report is allocated here, filled through the compiler and returned as a raw pointer;
    // this method does not delete it.
    auto* report = new WizardReportGlyph();
    compiler.beginReport(report);
    if (readableErrors) {
        // The callback points at the local compiler, so neither may be kept beyond this call.
        ATRErrorTextCompilerCallback callback(&compiler);
        compiler.parseMarkup(getWizardValue(valueKey), &callback);
    } else {
        compiler.parseMarkup(getWizardValue(valueKey));
    }
    // The hot spots are fetched only after parsing, since it is the parsed markup that yields
    // them.
    hotSpots = compiler.getHotSpots();
    return report;
}

// Value 9 is the agreement text that loadPartner stores.
GlyphMgmt::ReportGlyph* ATRImportWizard::createAgreementGlyph(GlyphMgmt::GlyphHotSpotsPtr& hotSpots) {
    return compileMarkup(9, false, hotSpots);
}

// Value 13 is the message readResponseStatus stores; unknown tags in it are turned into readable
// text.
GlyphMgmt::ReportGlyph* ATRImportWizard::createErrorMessageGlyph(GlyphMgmt::GlyphHotSpotsPtr& hotSpots) {
    return compileMarkup(13, true, hotSpots);
}

// Handles errors of kind 1 only and returns false for the rest. The text "<Bad login>" becomes "
// Bad login:" and is added as a paragraph of its own.
bool ATRErrorTextCompilerCallback::reportError(int kind, const std::string& text) {
    if (kind != 1)
        return false;
    std::string readable = text;
    for (char& c : readable) {
        if (c == '<')
            c = ' ';
        else if (c == '>')
            c = ':';
    }
    m_compiler->addTextParagraph(1, readable);
    return true;
}

} // namespace WizardMgmt
