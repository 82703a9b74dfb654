/*
 * Builds the review wizard's pages on a shared base page. The concrete pages compile their text
 * into a glyph tree in their constructors; the base measures the tree, shifts it into the text
 * column and paints it. Controls come later, in buildContent, and are laid over their place
 * holders after each layout, so layout has to precede placement. Activating a page repeats the
 * layout through the virtual onBoundsChanged, and some pages then set the wizard's layout or
 * buttons. Question text is read from the wizard on activation and written back in validatePage.
 */
#include "online/review/MavletReviewPages.h"

#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "online/review/MavletReviewWizard.h"
#include "online/review/MeasureReviewWizardGlyphVisitor.h"
#include "online/review/ReviewPageText.h"
#include "online/review/ReviewUserInterface.h"
#include "toolkit/controls/Control.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/graphics/Size.h"
#include "toolkit/mvc/MvcComponent.h"

#include <algorithm>
#include <utility>

namespace WizardMgmt {

namespace {

// The banner strip and the text column: text starts this far right.
constexpr int TextOffset = 100;
// Like ListBoxWidth, used by layoutForm alone, and counted before the text is shifted by
// TextOffset.
constexpr int FormLeftEdge = 30;
constexpr int ListBoxWidth = 144;
constexpr int BannerTop = 30;
constexpr int ControlBottomMargin = 8;

} // namespace

MavletReviewPage::MavletReviewPage(MavletReviewWizard* wizard, std::string title)
    : ControlMgmt::WizardPage(std::move(title)), m_reviewWizard(wizard),
      m_bannerGlyph(new GlyphMgmt::ImageGlyph("IPELLWORTH")) {}

MavletReviewPage::~MavletReviewPage() {
    // m_topLevel still points to the tree given up here, so nothing may paint or lay out through
    // it from now on.
    m_pageGlyph = GlyphMgmt::GlyphPtr();
    m_bannerGlyph = GlyphMgmt::GlyphPtr();
}

// Keeps the tree twice: m_pageGlyph holds it for the page's life, and m_topLevel gives access to
// it under its full type. Both have to change together. Until this is called m_topLevel is null,
// and painting and layout skip the text.
void MavletReviewPage::setPageGlyph(GlyphMgmt::TopLevelGlyph* glyph) {
    m_topLevel = glyph;
    m_pageGlyph = GlyphMgmt::GlyphPtr(glyph);
}

void MavletReviewPage::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Size size = getClientSize();
    const int divider = m_reviewWizard->getDividerPosition();
    // The two rectangles meet at the divider and cover the whole client area, so nothing old shows
    // through behind the banner and text drawn later.
    const GraphicsMgmt::Rect right(divider, 0, size.width, size.height);
    const GraphicsMgmt::Rect left(0, 0, divider, size.height);
    const GraphicsMgmt::Color background(50);
    graphics.setFillColor(background);
    graphics.setPenColor(background);
    graphics.drawRect(right);
    graphics.drawRect(left);
    // A banner that is not installed has no bitmap: the strip stays plain.
    auto* banner = dynamic_cast<GlyphMgmt::ImageGlyph*>(m_bannerGlyph.get());
    if (banner != nullptr && banner->hasBitmap()) {
        // Centres the banner in the strip. With the divider at 100, a banner 60 wide starts at 50
        // - 30 = 20; one 140 wide would start at -20 and is held at 0, so that its left edge stays
        // visible.
        const int x = left.left + std::max(0, left.getWidth() / 2 - banner->getWidth() / 2);
        banner->setLocation(x, left.top + BannerTop);
        banner->paint(graphics);
    }
    if (m_topLevel != nullptr)
        m_topLevel->paint(graphics);
}

void MavletReviewPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ControlMgmt::WizardPage::onBoundsChanged(bounds);
    layoutText(bounds.getWidth());
}

void MavletReviewPage::onPageActivate(short buttonId) {
    ControlMgmt::WizardPage::onPageActivate(buttonId);
    const GraphicsMgmt::Size size = getClientSize();
    // With no width yet there is nothing to lay out. The call is virtual, so a derived page's
    // controls are placed again along with its text.
    if (size.width > 0)
        onBoundsChanged(getBounds());
}

void MavletReviewPage::layoutText(int width) {
    if (m_topLevel == nullptr)
        return;
    GraphicsMgmt::Graphics graphics = getGraphics();
    // At a page width of 500 the text is measured for 400 and then moved right by 100, which keeps
    // it within the page. The shift has to follow the measuring, since it moves the positions that
    // measuring gave.
    m_topLevel->measure(graphics, width - TextOffset);
    m_topLevel->moveBy(TextOffset, 0);
}

void MavletReviewPage::layoutForm(int width) {
    if (m_topLevel == nullptr)
        return;
    GraphicsMgmt::Graphics graphics = getGraphics();
    // Same width and shift as in layoutText, but this visitor does the measuring and also takes
    // the left edge and the list box width.
    GlyphMgmt::MeasureReviewWizardGlyphVisitor visitor(&graphics, FormLeftEdge, width - TextOffset);
    visitor.setListBoxWidth(ListBoxWidth);
    m_topLevel->accept(visitor);
    m_topLevel->moveBy(TextOffset, 0);
}

void MavletReviewPage::placeControl(ControlMgmt::Control* control, GlyphMgmt::Glyph* placeHolder) {
    if (placeHolder == nullptr)
        return;
    MvcMgmt::MvcComponent* component = control != nullptr ? control->getComponent() : nullptr;
    // A control that has no component yet is treated like a missing one: the place holder paints
    // in its stead until a later call finds the component.
    if (component == nullptr) {
        placeHolder->setPaintSuppressed(false);
        return;
    }
    const GraphicsMgmt::Rect at = placeHolder->getBounds();
    // A control that would reach below the page, into the button row, ends
    // a little above the page's bottom instead.
    const int lowest = getClientSize().height - ControlBottomMargin;
    // In a page 400 high the lowest edge is 392, so a place from 360 to 410 gives a height of 32
    // instead of 50. A place that starts at or below 392 keeps its full height, as cutting it
    // would leave zero or less.
    const int height = at.bottom > lowest && lowest > at.top ? lowest - at.top : at.getHeight();
    component->setBounds(at.left, at.top, at.getWidth(), height);
    component->setVisible(true);
    placeHolder->setPaintSuppressed(true);
}

short MavletReviewPage::controlId(int offset) const {
    return static_cast<short>(m_reviewWizard->getUserButtonIdBase() + offset);
}

void MavletReviewPage::showProblem(const std::string& text, const std::string& helpKey) {
    // displayMessage needs a variable for the reply; nothing here depends on it.
    unsigned char answer = 0;
    m_reviewWizard->getRetailUserInterface()->displayMessage(text, 0, 0, answer, 0, helpKey);
}

void MavletReviewPage::checkPerson(FieldChecks& checks, const PersonTexts& person, const char* zipFailure,
                                   const std::function<void(int, bool)>& outcome) {
    // Listed from the bottom of the form upwards because FieldChecks keeps the last failure: with
    // zip code and city both wrong, the user reads "City Required". The field numbers are part of
    // what callers rely on and must stay with their rows if the order changes.
    const struct {
        int field;
        bool passed;
        const char* failure;
    } fields[] = {
        {5, person.zip.size() == 5, zipFailure},
        {4, person.state.size() == 2, "Blank or Invalid State Abbreviation"},
        {3, !person.city.empty(), "City Required"},
        {2, !person.address.empty(), "Address Required"},
        {1, !person.lastName.empty(), "Last Name Required"},
        {0, !person.firstName.empty(), "First Name Required"},
    };
    for (const auto& field : fields) {
        checks.check(field.passed, field.failure);
        // An empty function, the default, tests false and is skipped. Otherwise it hears of passed
        // fields as well as failed ones, so the receiver can clear an older failure.
        if (outcome)
            outcome(field.field, field.passed);
    }
}

bool MavletReviewPage::finishChecks(const FieldChecks& checks, short buttonId, const std::string& helpKey) {
    // An empty message is the only sign that all checks passed, so a check must not be given an
    // empty failure text.
    if (checks.message().empty())
        return true;
    if (buttonId == nextId())
        showProblem(checks.message(), helpKey);
    return false;
}

// The text-only pages.

MavletReviewWelcomePage::MavletReviewWelcomePage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewPage(wizard, std::move(title)) {
    WizardGlyphCompiler compiler(wizard);
    // The page takes the tree first and the compiler then goes on filling it; the other pages here
    // keep the same order.
    setPageGlyph(compiler.compileInterview());
    reviewtext::addWelcomeText(compiler);
}

MavletReviewSendReturnPage::MavletReviewSendReturnPage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewPage(wizard, std::move(title)) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    reviewtext::addSendReturnText(compiler);
}

bool MavletReviewSendReturnPage::validatePage(short buttonId) {
    // Leaving by another button sends nothing and answers false.
    if (buttonId != nextId())
        return false;
    beginWaitCursor();
    bool sent = false;
    try {
        // sendReview may throw, and the wait cursor has to end on that path too; the exception
        // then goes on to the caller unchanged.
        sent = getReviewWizard()->sendReview();
    } catch (...) {
        endWaitCursor();
        throw;
    }
    endWaitCursor();
    // The result of the sending decides whether the page passes.
    return sent;
}

void MavletReviewSendReturnPage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    // Set on each activation, after the base has laid the page out, because other pages choose
    // other modes for the same wizard.
    getReviewWizard()->setLayoutMode(0);
}

MavletReviewCompletePage::MavletReviewCompletePage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewPage(wizard, std::move(title)) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    reviewtext::addCompleteText(compiler);
}

void MavletReviewCompletePage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    getReviewWizard()->setLayoutMode(2);
}

MavletReviewTooEarlyPage::MavletReviewTooEarlyPage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewPage(wizard, std::move(title)) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    reviewtext::addTooEarlyText(compiler);
}

void MavletReviewTooEarlyPage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    getReviewWizard()->setLayoutMode(1);
}

MavletReviewTooLatePage::MavletReviewTooLatePage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewPage(wizard, std::move(title)) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    reviewtext::addTooLateText(compiler);
}

void MavletReviewTooLatePage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    // This is the button mode, while the pages above set the layout mode; the 2 here and the 2 of
    // the complete page go to different setters.
    getReviewWizard()->setButtonMode(2);
}

// The question pages.

MavletReviewQuestionPage::MavletReviewQuestionPage(MavletReviewWizard* wizard, std::string title, int valueId)
    : MavletReviewPage(wizard, std::move(title)), m_valueId(valueId) {}

void MavletReviewQuestionPage::addQuestionBox(WizardGlyphCompiler& compiler) {
    m_placeHolder = compiler.addLabeledEditBox(60, 12, "");
}

void MavletReviewQuestionPage::buildContent() {
    MavletReviewPage::buildContent();
    // The three question pages use the same id; what keeps their answers apart is m_valueId.
    const short id = controlId(6);
    m_box = new ControlMgmt::MultiLineEditBox(static_cast<unsigned short>(id), this, true);
    addControl(m_box, id);
}

void MavletReviewQuestionPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    MavletReviewPage::onBoundsChanged(bounds);
    // Has to follow the base call, which lays out the text and with it the place holder.
    placeControl(m_box, m_placeHolder);
    if (m_box != nullptr) {
        GraphicsMgmt::Graphics graphics = getGraphics();
        // Paints the box right after it was moved instead of leaving that to the next paint.
        m_box->paint(graphics);
    }
}

void MavletReviewQuestionPage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    if (m_box)
        m_box->setText(getWizardValue(m_valueId));
}

// Checks nothing: whichever button was pressed, the text is stored, even when empty, and the page
// passes. Before buildContent there is no box, and the stored value stays as it was.
bool MavletReviewQuestionPage::validatePage(short) {
    if (m_box)
        setWizardValue(m_valueId, m_box->getText());
    return true;
}

MavletReviewQuestOnePage::MavletReviewQuestOnePage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewQuestionPage(wizard, std::move(title), MavletReviewWizard::kQuestionOne) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    reviewtext::addQuestionOneText(compiler);
    // Added after the text so that the place holder follows the paragraphs. Without this call
    // m_placeHolder stays null and placeControl leaves the box where it is.
    addQuestionBox(compiler);
}

MavletReviewQuestTwoPage::MavletReviewQuestTwoPage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewQuestionPage(wizard, std::move(title), MavletReviewWizard::kQuestionTwo) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    reviewtext::addQuestionTwoText(compiler);
    addQuestionBox(compiler);
}

// Differs from the first two question pages in its text and in the wizard value it names; filling,
// storing and placing the box are left to the shared base.
MavletReviewQuestThreePage::MavletReviewQuestThreePage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewQuestionPage(wizard, std::move(title), MavletReviewWizard::kQuestionThree) {
    WizardGlyphCompiler compiler(wizard);
    setPageGlyph(compiler.compileInterview());
    reviewtext::addQuestionThreeText(compiler);
    addQuestionBox(compiler);
}

} // namespace WizardMgmt
