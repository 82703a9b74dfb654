/*
 * Runs a modal dialog that leads the user through an ordered list of pages, one visible at a time,
 * above a row of bitmap buttons. Clicks arrive in onCommand, which consults the current page and
 * then has showPage switch to its neighbour; showPage picks a button mode, and setButtonMode shows
 * and lays out the buttons to suit. The index m_current ties these steps together. The buttons and
 * page windows are made in dialogCreated, which has to run before dialogInitialized measures the
 * client area and shows the first page. A check of zip codes against states is offered alongside.
 */
#include "toolkit/controls/Wizard.h"

#include <algorithm>
#include <iterator>

#include "datatier/base/StringUtils.h"
#include "datatier/base/UtilsTypes.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "datatier/utils/ZipCodes.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/WizardPage.h"
#include "toolkit/graphics/Size.h"

namespace ControlMgmt {

namespace {

// Added to getUserButtonIdBase() both when the buttons are made and when onCommand recognises a
// click. With a base of 100, Back is 102, Next 103 and Accept 104.
constexpr int BackOffset = 2;
constexpr int NextOffset = 3;
constexpr int AcceptOffset = 4;
// The space kept free under the button row and beside it.
constexpr int ButtonRowBottom = 20;
constexpr int ButtonRowMargin = 48;
// Between the pages and the button row.
constexpr int PageGap = 5;

// Matched against the title of the last page in showPage: a final page with this title offers
// Cancel where a normal one offers Close.
const char* const ErrorPageTitle = "Error";

// Which buttons each mode shows.
struct ButtonMode {
    bool back;
    bool next;
    bool accept;
    bool close;
    bool cancel;
};

// The mode number is the row index, so rows cannot be reordered. No row shows both Next and
// Accept, or both Close and Cancel, because layoutButtons gives each of these pairs a single
// place.
constexpr ButtonMode ButtonModes[] = {
    {true, true, false, false, true},   // 0
    {true, false, true, false, true},   // 1
    {true, false, false, false, true},  // 2
    {true, false, false, true, false},  // 3
    {false, true, false, false, true},  // 4
    {false, false, true, false, true},  // 5
    {false, false, false, true, false}, // 6
    {false, false, false, false, false} // 7
};
// The fallback for a mode number outside the table.
constexpr ButtonMode CancelOnly = {false, false, false, false, true};

// The postal abbreviations the program knows, with the data tier's state
// numbers. Oregon (38) is not among them: a zip given with "OR" is not
// checked.
struct StateCode {
    const char* abbreviation;
    Utils::StateType state;
};

// Entries are in upper case because isZipInState raises its input to upper case before comparing.
// The order does not matter.
constexpr StateCode StateCodes[] = {
    {"AL", Utils::kState_AL}, {"AK", Utils::kState_AK}, {"AZ", Utils::kState_AZ}, {"AR", Utils::kState_AR},
    {"CA", Utils::kState_CA}, {"CO", Utils::kState_CO}, {"CT", Utils::kState_CT}, {"DE", Utils::kState_DE},
    {"DC", Utils::kState_DC}, {"FL", Utils::kState_FL}, {"GA", Utils::kState_GA}, {"HI", Utils::kState_HI},
    {"ID", Utils::kState_ID}, {"IL", Utils::kState_IL}, {"IN", Utils::kState_IN}, {"IA", Utils::kState_IA},
    {"KS", Utils::kState_KS}, {"KY", Utils::kState_KY}, {"LA", Utils::kState_LA}, {"ME", Utils::kState_ME},
    {"MD", Utils::kState_MD}, {"MA", Utils::kState_MA}, {"MI", Utils::kState_MI}, {"MN", Utils::kState_MN},
    {"MS", Utils::kState_MS}, {"MO", Utils::kState_MO}, {"MT", Utils::kState_MT}, {"NE", Utils::kState_NE},
    {"NV", Utils::kState_NV}, {"NH", Utils::kState_NH}, {"NJ", Utils::kState_NJ}, {"NM", Utils::kState_NM},
    {"NY", Utils::kState_NY}, {"NC", Utils::kState_NC}, {"ND", Utils::kState_ND}, {"OH", Utils::kState_OH},
    {"OK", Utils::kState_OK}, {"PA", Utils::kState_PA}, {"PR", Utils::kState_PR}, {"RI", Utils::kState_RI},
    {"SC", Utils::kState_SC}, {"SD", Utils::kState_SD}, {"TN", Utils::kState_TN}, {"TX", Utils::kState_TX},
    {"UT", Utils::kState_UT}, {"VT", Utils::kState_VT}, {"VA", Utils::kState_VA}, {"WA", Utils::kState_WA},
    {"WV", Utils::kState_WV}, {"WI", Utils::kState_WI}, {"WY", Utils::kState_WY}, {"VI", Utils::kState_VI},
    {"GU", Utils::kState_GU}, {"AE", Utils::kState_AE}, {"AA", Utils::kState_AA}, {"MH", Utils::kState_MH},
    {"MP", Utils::kState_MP}, {"AS", Utils::kState_AS}, {"PW", Utils::kState_PW}, {"FM", Utils::kState_FM},
    {"AP", Utils::kState_AP},
};

// A button that was not made counts as hidden, so the layout code needs no null tests of its own.
bool isShown(const DIBButton* button) {
    return button && button->isVisible();
}

void show(DIBButton* button, bool visible) {
    if (button)
        button->setVisible(visible);
}

} // namespace

Wizard::Wizard(short id, Viewport* parent)
    : ModalDialogBox(static_cast<unsigned short>(id), parent, true),
      m_taxYear(static_cast<short>(Utils::UtilitiesMgr::getInstance().getInstallation().getTaxYear())) {}

Wizard::~Wizard() = default;

// Returns true for Accept, Next and Back even when the page refuses to move, and false for
// everything else, including the Close and Cancel clicks that are dealt with here.
bool Wizard::onCommand(unsigned id, int, void*) {
    const int command = static_cast<int>(id);
    const int base = getUserButtonIdBase();
    if (command == getOkButtonId()) {
        endDialog(command);
        return false;
    }
    if (command == getCancelButtonId()) {
        // A false answer from onCancel keeps the dialog open.
        if (onCancel())
            endDialog(command);
        return false;
    }
    if (command == base + AcceptOffset) {
        // On the last page pageAt gives null and showPage then does nothing: with three pages and
        // m_current at 2, index 3 is out of range and the wizard stays put.
        if (!m_pages.empty() && onAccept())
            showPage(pageAt(m_current + 1), static_cast<short>(command));
        return true;
    }
    if (command == base + NextOffset) {
        if (!m_pages.empty() && onNext(-1))
            showPage(pageAt(m_current + 1), static_cast<short>(command));
        return true;
    }
    if (command == base + BackOffset) {
        if (!m_pages.empty() && onBack() && m_current > 0)
            showPage(pageAt(m_current - 1), static_cast<short>(command));
        return true;
    }
    return false;
}

DIBButton* Wizard::makeButton(const char* bitmapName, int id) {
    auto* button = new DIBButton(bitmapName, static_cast<unsigned short>(id), this);
    addControl(button, id);
    return button;
}

// The Close button carries the dialog's OK id, which is how onCommand comes to end the dialog with
// it.
void Wizard::createOkButton(int id) {
    m_closeButton = makeButton("wclosbtn", id);
}

void Wizard::createCancelButton(int id) {
    m_cancelButton = makeButton("wcancbtn", id);
}

void Wizard::createAcceptButton(short id) {
    m_acceptButton = makeButton("wacptbtn", id);
}

void Wizard::createBackButton(short id) {
    m_backButton = makeButton("wbackbtn", id);
}

void Wizard::createNextButton(short id) {
    m_nextButton = makeButton("wnextbtn", id);
}

void Wizard::dialogCreated(MvcMgmt::MvcDialogEvent&) {
    setBounds(20, 20, 300, 150);
    setTitle("Abstract Wizard");
    const int base = getUserButtonIdBase();
    createBackButton(static_cast<short>(base + BackOffset));
    createNextButton(static_cast<short>(base + NextOffset));
    createOkButton(getOkButtonId());
    createAcceptButton(static_cast<short>(base + AcceptOffset));
    createCancelButton(getCancelButtonId());
    // From here on addPage makes windows itself. Pages added earlier get theirs in the loop below,
    // so each page goes through makePageWindow once.
    m_windowMade = true;
    for (WizardPage* page : m_pages)
        makePageWindow(page);
}

void Wizard::dialogInitialized(MvcMgmt::MvcDialogEvent& event) {
    const GraphicsMgmt::Size client = getClientSize();
    GraphicsMgmt::Size button;
    GraphicsMgmt::Size gap;
    getButtonMetrics(button, gap);
    // The pages fill the width and stop just above the buttons. For a client height of 400 and
    // buttons 26 high, the page area ends at 400 - 20 - 26 - 5 = 349, while layoutButtons puts the
    // row at 354.
    m_pageRect =
        GraphicsMgmt::Rect(0, 0, client.width, client.height - ButtonRowBottom - button.height - PageGap);
    setButtonMode(0);
    // Runs before the first page is shown, so pages added in prepare count, and the first of them
    // can be the opening page. The -1 passed to showPage afterwards says that no button led there.
    prepare(event);
    if (!m_pages.empty())
        showPage(m_pages.front(), -1);
}

void Wizard::prepare(MvcMgmt::MvcDialogEvent&) {}

// The base stores no values: any id yields this marker text, and setWizardValue drops what it is
// given.
std::string Wizard::getWizardValue(int) {
    return "<WizValue>";
}

void Wizard::setWizardValue(int, std::string) {}

void Wizard::setButtonMode(int mode) {
    const bool known = mode >= 0 && mode < static_cast<int>(std::size(ButtonModes));
    const ButtonMode& shown = known ? ButtonModes[mode] : CancelOnly;
    show(m_backButton, shown.back);
    show(m_nextButton, shown.next);
    show(m_acceptButton, shown.accept);
    show(m_closeButton, shown.close);
    show(m_cancelButton, shown.cancel);
    // Next is preferred as the default button, then Accept, then Close. Modes 2 and 7 show none of
    // these and leave the default as it was.
    if (shown.next && m_nextButton)
        setDefaultButton(getUserButtonIdBase() + NextOffset);
    else if (shown.accept && m_acceptButton)
        setDefaultButton(getUserButtonIdBase() + AcceptOffset);
    else if (shown.close && m_closeButton)
        setDefaultButton(getOkButtonId());
    // Has to follow the visibility changes above, since the layout counts and places only the
    // buttons that are shown.
    layoutButtons();
    // The default button's id is in the low 16 bits of the answer.
    focusButton(getDefaultButton() & 0xFFFF);
}

// Takes the same path as Next but passes the Accept id, so the page can tell which button was
// pressed.
bool Wizard::onAccept() {
    return onNext(static_cast<short>(getUserButtonIdBase() + AcceptOffset));
}

// A buttonId of -1 stands for the Next button. The result tells onCommand whether to move on;
// without a current page it is false.
bool Wizard::onNext(short buttonId) {
    WizardPage* page = getCurrentPage();
    if (!page)
        return false;
    if (buttonId == -1)
        buttonId = static_cast<short>(getUserButtonIdBase() + NextOffset);
    // Validation comes before deactivation, and its answer is held until the page has been told it
    // is being left.
    const bool ok = page->validatePage(buttonId);
    // Pages keep what the user entered when they are left, whether or not
    // they let the wizard go on.
    page->onPageDeactivate(buttonId);
    return ok;
}

// Going back does not validate the page, so incomplete entries do not trap the user there.
bool Wizard::onBack() {
    if (WizardPage* page = getCurrentPage())
        page->onPageDeactivate(static_cast<short>(getUserButtonIdBase() + BackOffset));
    return true;
}

void Wizard::onPageChanged(WizardPage*) {}

void Wizard::getButtonMetrics(GraphicsMgmt::Size& button, GraphicsMgmt::Size& gap) {
    button = GraphicsMgmt::Size(89, 26);
    gap = GraphicsMgmt::Size(10, 0);
}

// Spreads the shown buttons between the margins, keeping clear of the page's image at the left.
// With a client width of 600, an image 100 wide and three places of 89, the gap is (600 - 267 - 96
// - 100) / 2 = 68, and the places start at x = 463, 306 and 149.
void Wizard::layoutButtons() {
    const GraphicsMgmt::Size client = getClientSize();
    GraphicsMgmt::Size image(0, 0);
    if (WizardPage* page = getCurrentPage())
        page->getImageSize(image);
    GraphicsMgmt::Size button;
    GraphicsMgmt::Size gapSize;
    getButtonMetrics(button, gapSize);
    int gap = gapSize.width;
    const int y = client.height - ButtonRowBottom - button.height;

    // The places from right to left; each holds the buttons that share it.
    const std::vector<DIBButton*> places[] = {
        {m_cancelButton, m_closeButton}, {m_nextButton, m_acceptButton}, {m_backButton}};
    const auto occupied = [](const std::vector<DIBButton*>& place) {
        return std::any_of(place.begin(), place.end(), isShown);
    };
    const int n = static_cast<int>(std::count_if(std::begin(places), std::end(places), occupied));
    // The test also avoids a division by zero. With a single place the gap cancels out below, and
    // the button simply ends at the right margin.
    if (n > 1)
        gap = (client.width - n * button.width - 2 * ButtonRowMargin - image.width) / (n - 1);
    int x = client.width + gap - ButtonRowMargin;
    for (const std::vector<DIBButton*>& place : places) {
        // An empty place uses no room, so the remaining buttons stay evenly spaced.
        if (!occupied(place))
            continue;
        x -= button.width + gap;
        for (DIBButton* shownButton : place)
            if (isShown(shownButton))
                shownButton->setBounds(x, y, button.width, button.height);
    }
}

void Wizard::addPage(WizardPage* page) {
    // Set before the window is made, because making the window also builds the page's content,
    // which may need the model.
    page->setPresentationModel(getPresentationModel());
    // A page added before the dialog window exists (from a constructor)
    // gets its window once the dialog's is made.
    if (m_windowMade)
        makePageWindow(page);
    m_pages.push_back(page);
    // The container receives the page through a smart pointer while m_pages keeps a plain one, so
    // the caller must not delete the page after adding it.
    addComponent(MvcMgmt::MvcComponentPtr(page));
}

void Wizard::makePageWindow(WizardPage* page) {
    // The window must come first, as the calls after it go through to the implementation. Every
    // page keeps its own window, hidden and disabled until showPage picks it.
    page->createPeer(this, false);
    page->setTabStop();
    page->setVisible(false);
    page->setEnabled(false);
}

// Switches to a page and adjusts the buttons to its position. A null page, or one never added,
// leaves the current page as it is.
void Wizard::showPage(WizardPage* page, short buttonId) {
    const int index = indexOf(page);
    if (index < 0)
        return;
    if (WizardPage* current = getCurrentPage()) {
        current->setVisible(false);
        current->setEnabled(false);
    }
    // Placed at each showing, because page windows may be made in dialogCreated, before the page
    // area has been worked out.
    page->setBounds(m_pageRect.left, m_pageRect.top, m_pageRect.getWidth(), m_pageRect.getHeight());
    page->setVisible(true);
    page->setEnabled(true);
    // Compared before m_current is overwritten. Showing the current page again refreshes its
    // bounds and buttons but skips the callbacks below.
    const bool changed = index != m_current;
    // Must be set before setButtonMode, whose layout step asks the current page for its image
    // size.
    m_current = index;

    // With four pages, indices 0 to 2 get mode 0 and index 3 gets mode 3, or 2 for an error page.
    // The only page of a wizard counts as last.
    const bool last = index == static_cast<int>(m_pages.size()) - 1;
    if (last)
        setButtonMode(page->getTitle() == ErrorPageTitle ? 2 : 3);
    else
        setButtonMode(0);
    if (m_nextButton)
        m_nextButton->setEnabled(!last);
    // On the first page Back is disabled rather than hidden, so the row does not shift when the
    // user moves on.
    if (m_backButton)
        m_backButton->setEnabled(index != 0);

    if (changed) {
        // The callbacks come after the standard buttons are set, so they can choose another mode,
        // such as 1 for Accept, without it being overwritten here.
        onPageChanged(page);
        page->onPageActivate(buttonId);
    }
}

// When titles repeat, the page added first wins; null means no page has the title.
WizardPage* Wizard::findPage(const std::string& title) const {
    for (WizardPage* page : m_pages)
        if (page->getTitle() == title)
            return page;
    return nullptr;
}

WizardPage* Wizard::getCurrentPage() const {
    return pageAt(m_current);
}

std::string Wizard::getCurrentPageTitle() const {
    if (m_pages.empty())
        return "This Wizard has no pages.  Call addPage";
    const WizardPage* page = getCurrentPage();
    return page ? page->getTitle() : "";
}

bool Wizard::isZipInState(std::string state, std::string zip) {
    bool ok = false;
    const long prefix = Utils::strToNum(Utils::truncateString(zip, 4), ok);
    const long full = Utils::strToNum(Utils::truncateString(zip, 6), ok);
    // Works on the by-value copy, so "ca" matches "CA" and the caller's string is unchanged.
    Utils::MVStringUtils::toUpperCase(state);
    for (const StateCode& code : StateCodes)
        if (state == code.abbreviation)
            return Utils::zipInRange(code.state, prefix, full);
    // An unlisted state passes, so true means only that no mismatch was found.
    return true;
}

int Wizard::indexOf(const WizardPage* page) const {
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() || !page ? -1 : static_cast<int>(found - m_pages.begin());
}

// The one range check for page indices: callers pass m_current + 1 or m_current - 1 freely and get
// null beyond either end.
WizardPage* Wizard::pageAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[index] : nullptr;
}

} // namespace ControlMgmt
