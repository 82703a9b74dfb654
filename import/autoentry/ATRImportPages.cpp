/*
 * Builds the pages of the Auto Entry import wizard and decides what each one shows, which buttons
 * it offers and when the user may leave it. A page compiles its text into a content glyph, in
 * which placeholder glyphs reserve room for real controls; once the content has been laid out, the
 * controls are moved onto those placeholders. Pages share data through numbered wizard values,
 * such as the sign-on captions, the typed credentials and the partner's link. Activation refreshes
 * whatever depends on those values and lays the page out again, and validatePage returns false to
 * keep the user where they are.
 */
#include "import/autoentry/ATRImportPages.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandle.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "import/autoentry/ATRImportWizard.h"
#include "import/wizards/WizardFonts.h"
#include "import/wizards/WizardViewport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/MaskedEditBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/mvc/MvcEvents.h"
#include "uibridge/RetailUserInterface.h"

namespace WizardMgmt {

namespace {

// Display-list fonts of the page texts.

// The sign-on status codes that keep the sign-on page, with their message.
const char* signOnMessage(long code) {
    // A null result means that the code does not hold the user on the sign-on page. For example,
    // 15500 gives a message and blocks, while 0 and 15501 give null and let the wizard go on.
    switch (code) {
    case 2002:
        return "General Account Error";
    case 2003:
    case 15500:
        return "Account and Password do not match";
    case 2004:
        return "Account Closed";
    case 2005:
        return "Account Not Authorized";
    case 2006:
        return "Password Invalid for Account";
    // Here -1 stands for no readable answer from the server. On the error page the same number
    // means that data was imported with errors, so the two sets of codes must not be mixed.
    case -1:
        return "Could not make connection to Auto-Entry server\nPress Cancel and try again later\n"
               "If problem persists, diagnose using Linkprobe";
    default:
        return nullptr;
    }
}

} // namespace

// ---- the page base

ATRImportPage::ATRImportPage(ControlMgmt::Wizard* wizard, std::string title)
    : ImportPage(wizard, std::move(title)) {}

// Gives null when the page sits in a wizard of another type. Code that dereferences the result
// directly relies on the page being run by an ATRImportWizard.
ATRImportWizard* ATRImportPage::getATRWizard() const {
    return dynamic_cast<ATRImportWizard*>(getWizard());
}

int ATRImportPage::getFormType() const {
    ATRImportWizard* wizard = getATRWizard();
    // Without an ATRImportWizard the type is 0, which lies outside the range 1 to 3 that
    // buildContent tests, so such a page gets no banner.
    return wizard != nullptr ? wizard->getFormType() : 0;
}

void ATRImportPage::buildContent() {
    ImportPage::buildContent();
    // The banner belongs to the runs of a form type; the bare Auto Entry
    // page of a run without one shows none.
    const int formType = getFormType();
    if (formType >= 1 && formType <= 3)
        setImageGlyph(new GlyphMgmt::ImageGlyph("IPELLWORTH"));
}

void ATRImportPage::paint(GraphicsMgmt::Graphics& graphics) {
    ImportPage::paint(graphics);
    // The content is painted after the base page so that it lies on top, and a page whose content
    // has not been set yet paints just the base.
    if (!getContentGlyph().isNull())
        getContentGlyph()->paint(graphics);
}

void ATRImportPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ImportPage::onBoundsChanged(bounds);
    // Overrides call this first and place their controls afterwards, because they read the bounds
    // of placeholder glyphs that belong to the content laid out here.
    layoutContent(bounds);
}

void ATRImportPage::setButtons(Buttons kind, int mode, bool backEnabled) {
    // Only stores the choice. It takes effect in onPageActivate, so it can be called from a
    // constructor.
    m_buttons = kind;
    m_mode = mode;
    m_backEnabled = backEnabled;
}

void ATRImportPage::onPageActivate(short buttonId) {
    ImportPage::onPageActivate(buttonId);
    // A page of kind Own skips both this step and the Back handling, and sets its buttons itself.
    // For the other kinds, a true m_backEnabled leaves Back as the mode has set it rather than
    // switching it on.
    if (m_buttons == Buttons::ButtonMode)
        getWizard()->setButtonMode(m_mode);
    else if (m_buttons == Buttons::LayoutMode)
        getATRWizard()->setLayoutMode(m_mode);
    if (m_buttons != Buttons::Own && !m_backEnabled)
        enableBack(false);
}

void ATRImportPage::relayout() {
    // The bounds have not changed, but passing them through the virtual onBoundsChanged again
    // makes the derived page move its controls to where the new texts and images have pushed the
    // placeholders.
    onBoundsChanged(getBounds());
    invalidate();
}

void ATRImportPage::enableBack(bool enabled) {
    // Button ids count up from the wizard's user button base, and Back is base + 2. The lookup can
    // come back null, in which case there is nothing to disable.
    MvcMgmt::MvcComponentPtr back = getWizard()->getWithKey(getWizard()->getUserButtonIdBase() + 2);
    if (!back.isNull())
        back->setEnabled(enabled);
}

void addClickTo(ImportWizardGlyphCompiler& compiler, const char* button, const char* rest) {
    // No spaces are added between the pieces, so the caller puts one at the end of button or at
    // the start of rest: "Next " with "to continue." reads "Click Next to continue."
    compiler.addTextParagraph(Body, "Click ");
    compiler.addText(Emphasis, button);
    compiler.addText(Body, rest);
}

void addImportedEntryLegend(ImportWizardGlyphCompiler& compiler, bool w2Kind) {
    compiler.beginParagraph(0);
    compiler.addText(Body, "  ");
    compiler.addText(Body, "  ");
    compiler.addToParagraph(new GlyphMgmt::ImageListGlyph("lb_atr", 1, 2));
    if (w2Kind) {
        compiler.addText(Body, " in a list indicates an imported Form ");
        compiler.createTextGlyph(Body, 2);
        compiler.addText(Body, ".");
    } else {
        compiler.addText(Body, " in a list indicates an imported Form 1099.");
    }
    compiler.beginParagraph(1);
    compiler.addText(Body, "  ");
    compiler.addText(Body, "  ");
    // Each word is a glyph of its own and needs its own colour. The colour comes from the id for
    // imported form-field text, so the sample follows that setting instead of a fixed green.
    for (const char* word : {"Green ", "text "}) {
        auto* glyph = new GlyphMgmt::TextGlyph(Body, word, 0);
        glyph->setColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormFieldImportedText));
        compiler.addToParagraph(glyph);
    }
    compiler.addText(Body, " indicates an imported entry.");
}

// ---- welcome pages

ATRImp1099WelcomePage::ATRImp1099WelcomePage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {
    // The text of this page needs nothing that is chosen later, so it is compiled in the
    // constructor rather than in buildContent or on activation.
    setButtons(Buttons::ButtonMode, 0, false);
    ImportWizardGlyphCompiler compiler(wizard);
    // compileInterview hands out the glyph that the following calls go on filling, which is why it
    // can be set as the content before any text exists.
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "Welcome to Auto Entry");
    compiler.addTextParagraph(Body,
                              "First make sure you are connected to the Internet. If you're not connected, "
                              "we'll prompt you to connect. ");
    compiler.addTextParagraph(Body, "Next, we'll guide you through the steps for importing your ");
    compiler.createTextGlyph(Body, 2);
    compiler.addText(Body, "s.");
    addClickTo(compiler, "Next ", "to continue.");
}

bool ATRImp1099WelcomePage::validatePage(short buttonId) {
    // The connection is checked at most once per page object. After the first attempt, whatever
    // its outcome, m_asked lets later attempts go straight to the base check.
    if (!m_asked) {
        // The text promised it: without the Internet the user is asked to
        // connect first.
        UIBridgeMgmt::RetailUserInterface* ui = getATRWizard()->getRetailUserInterface();
        if (ui != nullptr && !ui->isProductSiteReachable()) {
            unsigned char answer = 0;
            // The message is a reminder and not a barrier: the answer is not read, and the base
            // page alone decides whether the user may go on.
            ui->displayMessage("Please connect to the Internet, then click OK.", 0, 0, answer, 0, "");
        }
        m_asked = true;
    }
    return ATRImportPage::validatePage(buttonId);
}

ATRImpW2WelcomePage::ATRImpW2WelcomePage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {
    setButtons(Buttons::ButtonMode, 0, false);
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "Welcome to Auto Entry");
    compiler.addTextParagraph(Body, "First we'll check for an Internet connection.  If you're not connected, "
                                    "we'll prompt you to connect. ");
    compiler.addTextParagraph(Body,
                              "Once you're connected, we'll guide you through the steps of importing your ");
    compiler.createTextGlyph(Body, 2);
    compiler.addText(Body, " information from ");
    // Text number 3 stands where the partner's name belongs, as it does in the sign-on heading and
    // on the page shown after an import.
    compiler.createTextGlyph(Body, 3);
    compiler.addText(Body, ", your employer's payroll provider. ");
    addClickTo(compiler, "Next ", "to continue.");
}

// Prepares wizard value 12, which the sign-on page later offers in its SSN box. The number is
// found through the form copy the user was viewing; if the model, topic, form or return is
// missing, the value stays as it was.
void ATRImpW2WelcomePage::onPageActivate(short buttonId) {
    auto* model = dynamic_cast<UIMgmt::MavletPresentationModel*>(getPresentationModel());
    if (model != nullptr && model->getNavigationViewport() != nullptr) {
        const TopicMgmt::TopicHandle topic = model->getNavigationViewport()->getCurrentTopic();
        DataMgmt::TaxReturnHandle federal = model->getUSTaxReturn();
        // An empty topic is turned into an empty form handle, so the single copy.isEmpty() test
        // below covers both cases and runs before getID is called.
        const DataMgmt::TaxFormHandle copy =
            topic.isEmpty() ? DataMgmt::TaxFormHandle() : topic.getFormCopy();
        if (!copy.isEmpty() && copy.getID() == FormIds::Form52 && !federal.isEmpty()) {
            const Primitives::MVImmutableFormIdentifier& info = FormIds::Form92;
            // The W-2's first box says whose it is: the taxpayer's or the spouse's number.
            const bool taxpayers =
                federal.getFieldBool(copy.getID(), topic.getFormCopyNumber(), FieldIdTable14.Field1);
            // The numbers are read from copy 1 of the information form, so that copy must exist. A
            // true flag picks Field7, the taxpayer's number, and a false one Field8, the spouse's.
            if (federal.formExists(info, 1))
                setWizardValue(12, federal.getFieldAsString(info, 1,
                                                            taxpayers ? TaxpayerInfoFieldIds.Field7
                                                                      : TaxpayerInfoFieldIds.Field8));
            // The text was compiled in the constructor, so the page is laid out again now that a
            // value has been filled in.
            relayout();
        }
    }
    ATRImportPage::onPageActivate(buttonId);
}

// ---- partner list

ATRImpPartnerListPage::ATRImpPartnerListPage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {}

void ATRImpPartnerListPage::buildContent() {
    ATRImportPage::buildContent();
    ImportWizardGlyphCompiler compiler(getWizard());
    setContentGlyph(compiler.compileInterview());
    // Anything that is not a 1099 run gets the mortgage lender wording here, and onPageActivate
    // makes the same split when it asks for FORM_1099 or FORM_1098 partners. The two must agree.
    const bool forms1099 = getFormType() == ATRImportWizard::Form1099;
    compiler.addTextParagraph(Heading, forms1099 ? "Step 1 - Select Your Financial Institution"
                                                 : "Step 1 - Select Your Mortgage Lender");
    compiler.addTextParagraph(Body, "Select your ");
    compiler.addText(Body, forms1099 ? "institution " : "mortgage lender ");
    compiler.addText(Body, "from the list below and click ");
    compiler.addText(Emphasis, "Next");
    compiler.addText(Body, ".");
    if (forms1099) {
        compiler.addTextParagraph(Body,
                                  "If you have accounts with more than one institution, we'll give you the "
                                  "opportunity later to import that information.");
    } else {
        compiler.addTextParagraph(Body, "If your mortgage lender isn't listed, click ");
        compiler.addText(Emphasis, "Cancel");
        compiler.addText(Body, " to return to the interview.");
    }
    compiler.addTextParagraph(Body, "");
    // The list box glyph only reserves the space in the text. The real control is created next and
    // is moved onto it in onBoundsChanged.
    m_listGlyph = compiler.addListBox(6, false, -1);
    m_list = new ControlMgmt::ListBox(18, this, true);
    m_list->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
    addControl(m_list, 18);
}

void ATRImpPartnerListPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ATRImportPage::onBoundsChanged(bounds);
    placeControl(m_list, m_listGlyph);
}

void ATRImpPartnerListPage::onPageActivate(short buttonId) {
    ATRImportPage::onPageActivate(buttonId);
    // The list is filled only when the page is entered with button base + 3. Entering it another
    // way, for instance with Back (base + 2), keeps the entries and the selection.
    if (buttonId == getWizard()->getUserButtonIdBase() + 3 && m_list != nullptr)
        getATRWizard()->fillPartnerList(*m_list, getFormType() == ATRImportWizard::Form1099 ? "FORM_1099"
                                                                                            : "FORM_1098");
}

bool ATRImpPartnerListPage::validatePage(short) {
    // A negative index means that nothing is selected, and the user stays on the page without a
    // message.
    if (m_list == nullptr || m_list->getCurSel() < 0)
        return false;
    beginWaitCursor();
    ATRImportWizard* wizard = getATRWizard();
    // The partner is looked up by the text shown in the list, so the displayed name has to
    // identify it. The partner is loaded here because the sign-on page shows its logo, captions
    // and agreement.
    wizard->loadPartner(static_cast<int>(wizard->findPartnerId(m_list->getString(m_list->getCurSel()))));
    endWaitCursor();
    return true;
}

// ---- sign-on

ATRImp1099SignOnPage::ATRImp1099SignOnPage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {}

void ATRImp1099SignOnPage::buildContent() {
    ATRImportPage::buildContent();
    ImportWizardGlyphCompiler compiler(getWizard());
    setContentGlyph(compiler.compileInterview());
    // The partner list page is headed Step 1, so sign-on counts as Step 2, except in a W-2 run,
    // where it is the first numbered step.
    compiler.addTextParagraph(Heading, getFormType() == ATRImportWizard::FormW2 ? "Step 1" : "Step 2");
    compiler.addText(Heading, " - Sign on to ");
    compiler.createTextGlyph(Heading, 3);
    compiler.beginParagraph(1);
    // The image is a placeholder until onPageActivate sets the partner's logo. The link carries
    // the number 4, and mousePressed uses a link's number to pick the wizard value that holds the
    // address to open.
    m_logo = new GlyphMgmt::ImageGlyph("nul");
    compiler.addLinkedGlyph(m_logo, compiler.makeHyperLinkInfo("", 4));
    compiler.addTextParagraph(Body, "");
    m_agreementGlyph = compiler.addListBox(8, false, -1);
    compiler.addTextParagraph(Body, "");
    compiler.beginParagraph(1);
    // This caption and its width are provisional, as are the other two: onPageActivate replaces
    // them with the partner's own wording, so the glyphs are kept in members.
    m_userIdCaption = new GlyphMgmt::TextGlyph(Body, "UserID", 0);
    m_userIdCaption->setLogWidth(10);
    compiler.addToParagraph(m_userIdCaption);
    m_userIdGlyph = compiler.addEditBox(15, "");
    compiler.beginParagraph(0);
    m_passwordCaption = new GlyphMgmt::TextGlyph(Body, "Password", 0);
    compiler.addToParagraph(m_passwordCaption);
    m_passwordGlyph = compiler.addEditBox(15, "");
    compiler.beginParagraph(0);
    m_ssnCaption = new GlyphMgmt::TextGlyph(Body, "SSN", 0);
    compiler.addToParagraph(m_ssnCaption);
    m_ssnGlyph = compiler.addEditBox(15, "");
    // Fetched once the linked logo has been added. Both mouse handlers use these hot spots to find
    // out what the glyph under the pointer does.
    m_hotSpots = compiler.getHotSpots();
    setMouseListener(this);

    m_userId = new ControlMgmt::EditBox(18, this);
    addControl(m_userId, 18);
    m_password = new ControlMgmt::PasswordEditBox(19, this);
    addControl(m_password, 19);
    m_ssn = new ControlMgmt::MaskedEditBox(20, this, false);
    // The mask asks for 3, 2 and 4 digits joined by two hyphens, which makes 3 + 1 + 2 + 1 + 4 =
    // 11 characters, the same as the text limit below. Change the two together.
    m_ssn->setMask("^[0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9]$");
    m_ssn->setOptionFlag(true);
    m_ssn->getImp()->setLimitText(11);
    addControl(m_ssn, 20);
    // The boxes take the font their place holders are measured with, so
    // that what is typed fits them.
    for (ControlMgmt::EditBox* box :
         {static_cast<ControlMgmt::EditBox*>(m_userId), static_cast<ControlMgmt::EditBox*>(m_password),
          static_cast<ControlMgmt::EditBox*>(m_ssn)})
        box->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_ValueFont));
    m_agreement = new ImportSummaryViewport();
    m_agreement->setPresentationModel(getPresentationModel());
    m_agreement->createPeer(this, false);
    addComponent(MvcMgmt::MvcComponentPtr(m_agreement));
}

void ATRImp1099SignOnPage::onPageActivate(short buttonId) {
    ATRImportPage::onPageActivate(buttonId);
    ATRImportWizard* wizard = getATRWizard();
    wizard->setLayoutMode(0);
    GlyphMgmt::GlyphHotSpotsPtr hotSpots;
    // The call returns the agreement and fills in the hot spots that go with it. Both are replaced
    // together, since hot spots are looked up by glyph and would not fit another agreement.
    m_agreement->setGlyph(wizard->createAgreementGlyph(hotSpots));
    m_agreement->setHotSpots(hotSpots);

    const std::string userId = getWizardValue(5) + ":";
    const std::string password = getWizardValue(6) + ":";
    // The captions share one width so that the boxes line up. The colon is already counted:
    // "UserID:" has 7 characters and "Password:" has 9, so the width becomes 9 + 2 = 11.
    const int width = static_cast<int>(std::max(userId.size(), password.size())) + 2;
    m_userIdCaption->setText(userId);
    m_userIdCaption->setLogWidth(width);
    m_passwordCaption->setText(password);
    m_passwordCaption->setLogWidth(width);
    // Selection 1 is the case in which the partner wants the SSN as well. onBoundsChanged and
    // validatePage repeat this test, so the box is shown, placed and read under the same
    // condition.
    const bool askSsn = wizard->getInterviewSelection() == 1;
    // The placeholder and the control are separate things, so both have to be hidden; otherwise an
    // empty frame or a loose edit box would remain.
    m_ssnGlyph->setPaintSuppressed(!askSsn);
    m_ssn->setVisible(askSsn);
    m_ssn->setEnabled(askSsn);
    m_ssnCaption->setPaintSuppressed(!askSsn);
    if (askSsn) {
        m_ssn->setText(getWizardValue(12));
        m_ssnCaption->setText(getWizardValue(11) + ":");
        m_ssnCaption->setLogWidth(width);
    } else {
        m_ssnCaption->setText("");
    }
    m_logo->setBitmap(wizard->getPartnerLogo());
    // Credentials are cleared when the page is entered with button base + 3, since they may belong
    // to another partner. Any other way in keeps what was typed.
    if (buttonId == wizard->getUserButtonIdBase() + 3) {
        m_userId->setText("");
        m_password->setText("");
    }
    // Comes last because the caption widths and the logo set above can move the placeholders.
    relayout();
}

void ATRImp1099SignOnPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ATRImportPage::onBoundsChanged(bounds);
    placeControl(m_userId, m_userIdGlyph);
    placeControl(m_password, m_passwordGlyph);
    ATRImportWizard* wizard = getATRWizard();
    if (wizard != nullptr && wizard->getInterviewSelection() == 1)
        placeControl(m_ssn, m_ssnGlyph);
    if (m_agreementGlyph != nullptr && m_agreement != nullptr) {
        // The glyph draws the frame and the viewport shows the scrolling text. The viewport is set
        // one unit inside on each side so that it does not cover the frame.
        m_agreementGlyph->setPaintSuppressed(false);
        GraphicsMgmt::Rect inside = m_agreementGlyph->getBounds();
        inside.shrink(1, 1, 1, 1);
        m_agreement->setBounds(inside);
    }
}

bool ATRImp1099SignOnPage::validatePage(short) {
    ATRImportWizard* wizard = getATRWizard();
    // The entries are stored before the request is sent, and they stay in the wizard if sign-on
    // fails. Only an empty user id stops the page at this point; an empty password is passed on.
    setWizardValue(7, m_userId->getText());
    setWizardValue(8, m_password->getText());
    if (wizard->getInterviewSelection() == 1)
        setWizardValue(12, m_ssn->getText());
    if (getWizardValue(7).empty())
        return false;
    beginWaitCursor();
    const bool answered = wizard->sendRequest();
    endWaitCursor();
    // Without an answer there is no response to read.
    long code = -1;
    // The code stays at -1 if the request got no answer or the status cannot be read, so both
    // cases end in the connection message.
    try {
        if (answered)
            code = wizard->readResponseStatus("SIGNONMSGSRSV1");
    } catch (const Exceptions::MavletException&) {
        code = -1;
    }
    const char* message = signOnMessage(code);
    if (message == nullptr)
        return true;
    unsigned char answer = 0;
    wizard->getRetailUserInterface()->displayMessage(message, 0, 0, answer, 0,
                                                     "AutoEntryWizard#SignOnPage#InvalidInfo");
    return false;
}

// Follows a click from the glyph under the pointer to its link, from the link's number to a wizard
// value, and from there to the browser. A glyph without a link ends the search.
void ATRImp1099SignOnPage::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (!event.isLeftButtonDown() || getContentGlyph().isNull() || m_hotSpots.isNull())
        return;
    GlyphMgmt::Glyph* glyph = getContentGlyph()->getGlyphAt(event.getPoint());
    if (glyph == nullptr)
        return;
    const GlyphMgmt::HyperLinkInfoPtr link = m_hotSpots->getHyperLinkInfo(glyph);
    auto* model = dynamic_cast<UIMgmt::MavletPresentationModel*>(getPresentationModel());
    if (link.isNull() || model == nullptr)
        return;
    const std::string address = getWizardValue(link->getLinkId());
    // The value is opened only if it contains one of these three markers, so a partner without a
    // web address leaves the logo inert. The comparison is case-sensitive.
    if (address.find("http://") != std::string::npos || address.find("www.") != std::string::npos ||
        address.find(".com") != std::string::npos)
        model->showURL(address);
}

void ATRImp1099SignOnPage::mouseMoved(MvcMgmt::MvcMouseEvent& event) {
    if (getContentGlyph().isNull() || m_hotSpots.isNull())
        return;
    GlyphMgmt::Glyph* glyph = getContentGlyph()->getGlyphAt(event.getPoint());
    // Away from any glyph the cursor is left as it is.
    if (glyph != nullptr)
        setCursor(m_hotSpots->getHotSpotId(glyph));
}

// ---- after a 1099 import

ATRImpAnyMorePage::ATRImpAnyMorePage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {
    // The text below tells the user to click Another or Next, so the layout mode and the wording
    // have to be changed together.
    setButtons(Buttons::LayoutMode, 2, false);
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "Step 4 - Tax Information Imported.");
    compiler.addTextParagraph(Body, "Mavlet has imported your tax information from ");
    compiler.createTextGlyph(Emphasis, 3);
    compiler.addText(Body, ".");
    compiler.addTextParagraph(Body, "If you need to import from another institution, click ");
    compiler.addText(Emphasis, "Another");
    compiler.addText(Body, ".");
    compiler.addTextParagraph(Body, "If you've imported all of your financial information, click ");
    compiler.addText(Emphasis, "Next");
    compiler.addText(Body, ".");
}

// ---- not available

ATRImpNotAvailablePage::ATRImpNotAvailablePage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {
    // Button mode 2 is also what the error page uses when its text offers nothing but Cancel.
    setButtons(Buttons::ButtonMode, 2, false);
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "Welcome to Auto Entry");
    compiler.addTextParagraph(Body,
                              "Auto Entry is not available at this time. It will be available in mid-January "
                              "in the Mavlet federal program update. Please update your program then, and "
                              "try Auto Entry again. ");
}

// ---- error

ATRImpErrorPage::ATRImpErrorPage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {}

void ATRImpErrorPage::buildContent() {
    ATRImportPage::buildContent();
    // Only the report viewport is created here. The text depends on m_code and is compiled at each
    // activation.
    m_report = new ImportSummaryViewport();
    m_report->setPresentationModel(getPresentationModel());
    m_report->createPeer(this, false);
    addComponent(MvcMgmt::MvcComponentPtr(m_report));
}

std::string ATRImpErrorPage::getStatusTitle(int code) {
    switch (code) {
    case 0:
        return "Success";
    case 2000:
        return "General Error";
    case 14100:
        return "Update Mavlet";
    case 14500:
    case 14600:
    case 14700:
        // Codes 14500, 14600 and 14700 share this title and the following three share the next
        // one; wizard value 2 supplies the kind of form, so the titles need no case of their own
        // for each kind.
        return getWizardValue(2) + " Forms Not Yet Available for " + getWizardValue(1);
    case 14501:
    case 14601:
    case 14701:
        return getWizardValue(2) + " Forms Not Available for User ID";
    case 15000:
        return "Must Change User Password";
    case 15500:
        return "Unsuccessful Sign-On";
    case 15501:
        return "Customer Account Already in Use";
    case 15502:
        return "User Password Lockout";
    case -2:
        return "Partner data not found";
    case -1:
        return "Data was imported with errors";
    default:
        // An unlisted code is shown as a number, so 14000 reads "An error (14000) occurred".
        return "An error (" + std::to_string(code) + ") occurred";
    }
}

// Compiles the page anew each time, because text, buttons and report all follow from m_code and
// the form type. m_code therefore has to be set before the page is activated.
void ATRImpErrorPage::onPageActivate(short buttonId) {
    ImportWizardGlyphCompiler compiler(getWizard());
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, getStatusTitle(m_code));
    for (int i = 0; i < 3; ++i)
        compiler.addTextParagraph(Body, "");
    ATRImportWizard* wizard = getATRWizard();
    // The old placeholder belonged to the content just replaced. Clearing the pointer keeps
    // onBoundsChanged from using it when the branch below adds no list.
    m_listGlyph = nullptr;
    if (m_code == -2) {
        compiler.addTextParagraph(
            Body, "The partner is recognized as valid, but no partner data is available. Press ");
        compiler.addText(Emphasis, "Cancel");
        compiler.addText(Body, " to return to the interview.");
        wizard->setButtonMode(2);
    } else {
        m_listGlyph = compiler.addListBox(6, false, -1);
        compiler.addTextParagraph(Body, "");
        if (m_code == -1 && getFormType() != ATRImportWizard::Form1099) {
            // A W-2 or 1098 run has no other partner to go on to.
            addClickTo(compiler, "Next", " to review your imported information or ");
            compiler.addText(Emphasis, "Cancel");
            compiler.addText(Body, " to return to the interview.");
            wizard->setButtonMode(4);
            enableBack(false);
        } else if (m_code == -1) {
            addClickTo(compiler, "Next", " to review your imported information or ");
            compiler.addText(Emphasis, "Another");
            compiler.addText(Body, " to import 1099 information from another partner.");
            wizard->setLayoutMode(4);
            // Rejected credentials can be corrected, so this branch leaves Back alone, unlike the
            // others that show a report. Texts 5 and 6 are the partner's own names for user id and
            // password, as in the sign-on captions.
            enableBack(false);
        } else if (m_code == 15500) {
            addClickTo(compiler, "Next", " to reenter your ");
            compiler.createTextGlyph(Body, 5);
            compiler.addText(Body, " and ");
            compiler.createTextGlyph(Body, 6);
            compiler.addText(Body, " or ");
            compiler.addText(Emphasis, "Cancel");
            compiler.addText(Body, " to return to the interview.");
            wizard->setButtonMode(4);
        } else if (getFormType() != ATRImportWizard::Form1099) {
            addClickTo(compiler, "Cancel", " to return to the interview.");
            // The text offers Cancel in either case, but the button mode also depends on whether a
            // return page has been set.
            wizard->setButtonMode(m_returnPage != nullptr ? 0 : 2);
            enableBack(false);
        } else {
            addClickTo(compiler, "Another", " to import 1099 information from another partner.  Click ");
            compiler.addText(Emphasis, "Cancel");
            compiler.addText(Body, " to go back to the interview.");
            wizard->setLayoutMode(3);
            enableBack(false);
        }
    }
    // The base call comes after the button choices above and would override them if setButtons had
    // given this page a mode.
    ATRImportPage::onPageActivate(buttonId);
    if (m_report != nullptr) {
        GlyphMgmt::GlyphHotSpotsPtr hotSpots;
        m_report->setGlyph(wizard->createErrorMessageGlyph(hotSpots));
        m_report->setHotSpots(hotSpots);
        // Code -2 has no list placeholder to hold the report, so the viewport is hidden instead of
        // staying at its old position.
        m_report->setVisible(m_code != -2);
    }
    relayout();
}

void ATRImpErrorPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ATRImportPage::onBoundsChanged(bounds);
    // Without a placeholder there are no bounds to take over. Otherwise the report sits one unit
    // inside the frame, like the agreement on the sign-on page.
    if (m_code == -2 || m_listGlyph == nullptr || m_report == nullptr)
        return;
    m_listGlyph->setPaintSuppressed(false);
    GraphicsMgmt::Rect inside = m_listGlyph->getBounds();
    inside.shrink(1, 1, 1, 1);
    m_report->setBounds(inside);
}

// ---- 1099 completion

ATRImp1099CompletedPage::ATRImp1099CompletedPage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {
    // Passing true means that activation does not touch Back, so it stays as button mode 3 sets
    // it.
    setButtons(Buttons::ButtonMode, 3, true);
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "You're Finished!");
    compiler.addTextParagraph(Body, "Now we'll return to the Interview so that you can review your entries.");
    compiler.addTextParagraph(Body, "As you go through the interview, here's how you can tell which entries "
                                    "you've imported:  ");
    // The false selects the fixed Form 1099 wording of the legend.
    addImportedEntryLegend(compiler, false);
    addClickTo(compiler, "Finish", " to return to the Interview.");
}

} // namespace WizardMgmt
