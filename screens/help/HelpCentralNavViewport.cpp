/*
 * Builds and runs the help window's content: a toolbar above an embedded browser, with a
 * controller that turns command ids into calls on the presentation model. buildContent() makes the
 * controller, layout, toolbar and browser in that order and registers the viewport as listener.
 * Commands go from the viewport's onCommand() to the controller, then to the model, which for
 * navigation comes back to this viewport's browser. The presentation model must be set before
 * buildContent(), because the controller takes its pointer then.
 */
#include "screens/help/HelpCentralNavViewport.h"

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "html/binder/HtmlPageBinder.h"
#include "mainwindow/layout/ToolBarContainer.h"
#include "screens/help/HelpCentralPresentModel.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/WebBrowser.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

namespace {

// Used both as the height of each button and as the height of the background strip drawn in
// paint(), so the two stay in step.
constexpr int HelpToolbarHeight = 45;
constexpr int HelpPrimaryGroup = 2;
constexpr int HelpSecondaryGroup = 3;

// The container must not be null here. The result may be null when no child has the key, and it
// stays owned elsewhere.
MvcMgmt::MvcComponent* childWithKey(MvcMgmt::MvcContainer* container, int key) {
    return container->getWithKey(key).get();
}

} // namespace

// The ids repeat those in the button table of buildToolbar(); a button whose id has no entry here
// is not handled by this controller.
MVC_COMMAND_MAP(HelpController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommand<&HelpController::showContents>(6071),
    MvcMgmt::onCommand<&HelpController::goBack>(6072),
    MvcMgmt::onCommand<&HelpController::goForward>(6073),
    MvcMgmt::onCommand<&HelpController::printTopic>(6074),
    MvcMgmt::onCommand<&HelpController::openRapidFind>(6020),
    MvcMgmt::endOfCommandMap(),
};

// Like the other commands, does nothing until a model has been given to the controller.
void HelpController::showContents() {
    if (m_model != nullptr)
        m_model->showContents();
}

void HelpController::goBack() {
    if (m_model != nullptr)
        m_model->goBack();
}

void HelpController::goForward() {
    if (m_model != nullptr)
        m_model->goForward();
}

void HelpController::printTopic() {
    if (m_model != nullptr)
        m_model->printTopic();
}

void HelpController::openRapidFind() {
    if (m_model != nullptr)
        m_model->openRapidFind(true);
}

// Places the toolbar first on the full width, then gives the browser what is left. With bounds 400
// high, a toolbar of 45 and no insets, the browser starts 45 below the top and is 355 high.
void HelpCentralLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    GraphicsMgmt::Rect r = container->getBounds();
    MvcMgmt::MvcComponent* toolbar = childWithKey(container, HelpCentralNavViewport::ToolbarKey);
    MvcMgmt::MvcComponent* browser = childWithKey(container, HelpCentralNavViewport::BrowserKey);
    // A missing toolbar counts as height 0, so the browser then takes the whole area.
    const int toolbarHeight = toolbar != nullptr ? toolbar->getPreferredSize().height : 0;
    if (toolbar != nullptr)
        toolbar->setBounds(r.left, r.top, r.getWidth(), toolbarHeight);
    // The insets are taken off only after the toolbar has its bounds, so they narrow the browser
    // but not the toolbar. paint() fills the strips this leaves free.
    if (!container->getInsets().isEmpty())
        r.shrink(container->getInsets());
    r.top += toolbarHeight;
    // The toolbar arranges its own buttons once its new bounds are known.
    if (toolbar != nullptr)
        toolbar->validate();
    if (browser != nullptr)
        browser->setBounds(r.left, r.top, r.getWidth(), r.getHeight());
}

const GraphicsMgmt::Size& HelpCentralLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    MvcMgmt::MvcComponent* toolbar = childWithKey(container, HelpCentralNavViewport::ToolbarKey);
    MvcMgmt::MvcComponent* browser = childWithKey(container, HelpCentralNavViewport::BrowserKey);
    // The size is stored in the container because the method returns a reference, which must
    // outlive this call.
    container->setPreferredSize(browser != nullptr ? browser->getPreferredSize().width : 0,
                                toolbar != nullptr ? toolbar->getPreferredSize().height : 0);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& HelpCentralLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    return ToolBarLayoutMgr().minimumLayoutSize(container);
}

const GraphicsMgmt::Size& HelpCentralLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    return ToolBarLayoutMgr().maximumLayoutSize(container);
}

// Creates no children. The member pointers stay null until buildContent() runs, which is why the
// destructor and paint() allow for a null toolbar.
HelpCentralNavViewport::HelpCentralNavViewport() {
    setInsets(GraphicsMgmt::Insets(0, 0, 0, 1));
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
}

// Each helper is detached before it is deleted, so that neither the viewport nor the toolbar is
// left pointing at a freed object. The toolbar and the browser are not deleted here, since they
// were handed over as component pointers. Deleting null is harmless if buildContent() never ran.
HelpCentralNavViewport::~HelpCentralNavViewport() {
    setController(nullptr);
    delete m_controller;
    setLayout(nullptr);
    delete m_layout;
    // The toolbar is still alive at this point, as base classes are destroyed only after this
    // body, so it must let go of its layout first.
    if (m_toolbar != nullptr)
        m_toolbar->setLayout(nullptr);
    delete m_toolbarLayout;
}

// Null when no presentation model is set or when it is of another type; callers check for that.
HelpCentralPresentModel* HelpCentralNavViewport::helpModel() const {
    return dynamic_cast<HelpCentralPresentModel*>(getPresentationModel());
}

void HelpCentralNavViewport::createControllers() {
    m_controller = new HelpController;
    setController(m_controller);
    // The controller keeps this pointer and does not ask again, so a model set on the viewport
    // later would not reach it.
    m_controller->setPresentationModel(helpModel());
    m_controller->setViewport(this);
}

// The controller comes first and the toolbar before the browser. The layout manager finds both
// children by key and not by position, so each must be added under its own constant.
void HelpCentralNavViewport::buildContent() {
    setHosted();
    createControllers();
    m_layout = new HelpCentralLayoutMgr;
    setLayout(m_layout);
    buildToolbar();

    m_browser = new ControlMgmt::WebBrowser(BrowserKey, this, this);
    m_browser->setPreferredSize(500, 300);
    m_browser->setMinimumSize(-1, -1);
    m_browser->setMaximumSize(500, -1);
    addWithKey(MvcMgmt::MvcComponentPtr(m_browser), BrowserKey);

    m_toolbarBackground = GraphicsMgmt::DIBitmap("tbbkgd", false);
    // These registrations bring bubble help, window events and browser events to the handlers
    // further down.
    setMouseListener(this);
    setWindowListener(this);
    setBrowserListener(this);

    // The installed help pages read both scripts; a failure leaves the old
    // ones, which still work for the pages.
    if (HelpCentralPresentModel* model = helpModel()) {
        // Neither result is checked: the second script is written even if the first could not be
        // updated.
        model->updateHelpScript('\n');
        model->writeHelpEnvironment();
    }
}

// The toolbar has its own layout manager, kept in a member because the destructor has to detach
// and delete it.
void HelpCentralNavViewport::buildToolbar() {
    m_toolbar = new ToolBarContainer;
    m_toolbarLayout = new ToolBarLayoutMgr;
    m_toolbar->setLayout(m_toolbarLayout);
    m_toolbar->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_AppBackground));
    m_toolbar->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Borders));
    m_toolbar->setSeparatorGap(29);
    m_toolbar->setPrimaryButtonSpacing(20);
    m_toolbar->setSecondaryButtonSpacing(15);
    m_toolbar->setLeftEdgeVisible(false);
    m_toolbar->setRightEdgeVisible(false);
    addWithKey(MvcMgmt::MvcComponentPtr(m_toolbar), ToolbarKey);

    // Positions count from 1 within each group, so the secondary group starts again at 1. Rows
    // with a false enable flag are added without being enabled here.
    const struct {
        unsigned short id;
        const char* bitmap;
        int width;
        const char* bubbleText;
        int position;
        int group;
        bool enable;
    } buttons[] = {
        {6071, "thcntbtn", 68, "Contents for current topic", 1, HelpPrimaryGroup, true},
        {6072, "thbckbtn", 68, "Go to previous Help topic", 2, HelpPrimaryGroup, true},
        {6073, "thnxtbtn", 68, "Go to next Help topic", 3, HelpPrimaryGroup, true},
        {6020, "thschbtn", 68, "Search for information, an interview topic, or a form", 4, HelpPrimaryGroup,
         true},
        {6074, "tprntbtn", 68, "Print current screen", 5, HelpPrimaryGroup, false},
        {6024, "tclswbtn", 124, "Close Help window", 1, HelpSecondaryGroup, false},
    };
    for (const auto& b : buttons) {
        addToolbarButton(*m_toolbar, b.id, b.bitmap, b.width, HelpToolbarHeight, b.bubbleText, true,
                         b.position, b.group);
        // No null check is needed, as the call above has just added a button under this id.
        if (b.enable)
            childWithKey(m_toolbar, b.id)->setEnabled(true);
    }
}

// Adds two things under one id: the button itself and a descriptor that gives the toolbar layout
// its position and group.
void HelpCentralNavViewport::addToolbarButton(ToolBarContainer& container, unsigned short id,
                                              const char* bitmap, int width, int height,
                                              const char* bubbleText, bool visible, int position, int group) {
    auto* button = new ControlMgmt::DIBButton(bitmap, id, this);
    container.addWithKey(MvcMgmt::MvcComponentPtr(button), id);
    // Setting the actual, preferred, minimum and maximum size alike keeps the layout from
    // stretching or shrinking the bitmap button.
    button->setSize(width, height);
    button->setPreferredSize(width, height);
    button->setMinimumSize(width, height);
    button->setMaximumSize(width, height);
    // Only the address of the text is stored, so the text must live as long as the button; the
    // string literals in buildToolbar() do. bubbleHelpQuery() casts it back.
    if (bubbleText != nullptr)
        button->setClientData(reinterpret_cast<std::uintptr_t>(bubbleText));
    if (!visible)
        button->setVisible(false);
    container.addButton(new ToolBarBtnDescriptor(id, static_cast<std::uint16_t>(position), group, 1, true));
}

// Answers false when there is no controller, so the command counts as not handled.
bool HelpCentralNavViewport::onCommand(unsigned id, int code, void* extra) {
    MvcMgmt::MvcController* controller = getController();
    return controller != nullptr && controller->onCmdMsg(id, code, extra);
}

void HelpCentralNavViewport::showURL(const std::string& address) {
    if (HelpCentralPresentModel* model = helpModel())
        model->showURL(address);
}

// Builds the full start page address first, then tries to reduce it to the page itself. When no
// page is found the browser gets the full address.
void HelpCentralNavViewport::showHelpContext(const std::string& context) {
    HelpCentralPresentModel* model = helpModel();
    if (model != nullptr && m_browser != nullptr)
        m_browser->navigate(model->resolveHelpAddress(model->buildHelpURL(context)));
}

// Fills the inset strips with the foreground colour, then draws the toolbar over its background.
void HelpCentralNavViewport::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Rect bounds = getBounds();
    const GraphicsMgmt::Insets& insets = getInsets();
    const int toolbarHeight = m_toolbar != nullptr ? m_toolbar->getPreferredSize().height : 0;
    // The strips begin one pixel below the toolbar's preferred height.
    const int bandTop = bounds.top + toolbarHeight + 1;
    graphics.setPenColor(getForeground());
    graphics.setFillColor(getForeground());
    if (insets.top > 0)
        graphics.fillRect(bounds.left, bandTop, bounds.right, bandTop + insets.top);
    if (insets.left > 0)
        graphics.fillRect(bounds.left, bandTop, bounds.left + insets.left, bounds.bottom);
    // With a right edge at 800 and a right inset of 1, this fills from 799 to 800. An inset of 0
    // draws nothing.
    if (insets.right > 0)
        graphics.fillRect(bounds.right - insets.right, bandTop, bounds.right, bounds.bottom);
    if (insets.bottom > 0)
        graphics.fillRect(bounds.left, bounds.bottom - insets.bottom, bounds.right, bounds.bottom);
    if (m_toolbar != nullptr) {
        GraphicsMgmt::Rect area = m_toolbar->getBounds();
        // The background has the fixed toolbar height, whatever height the layout gave the
        // toolbar.
        area.bottom = area.top + HelpToolbarHeight;
        // The background goes first, or it would cover the buttons.
        m_toolbarBackground.draw(graphics, area);
        m_toolbar->paint(graphics);
    }
}

// The incoming event is not read: each direct child gets a fresh event with the same fixed id,
// whichever one arrived.
void HelpCentralNavViewport::windowEvent(MvcMgmt::MvcWindowEvent&) {
    for (int i = 0; i < getComponentCount(); ++i) {
        MvcMgmt::MvcWindowEvent event(getComponent(i).get(), 575);
        MvcMgmt::MvcDispatcher::getInstance()->dispatchEvent(event);
    }
}

// Finds the visible component under the mouse and hands its stored text to the caller through the
// event's extra value, which carries the address of a BubbleHelpInfo.
void HelpCentralNavViewport::bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) {
    const GraphicsMgmt::Point point = event.getPoint();
    for (int i = 0; i < getComponentCount(); ++i) {
        MvcMgmt::MvcComponent* child = getComponent(i).get();
        MvcMgmt::MvcComponent* candidate = nullptr;
        // For a container such as the toolbar, the component inside it at the point is wanted, not
        // the container.
        if (auto* container = dynamic_cast<MvcMgmt::MvcContainer*>(child))
            candidate = container->getComponentAt(point.x, point.y).get();
        else if (child->contains(point) && child->isVisible())
            candidate = child;
        if (candidate == nullptr || !candidate->isVisible())
            continue;
        // Both values are addresses held as integers, so zero means no text or nowhere to put it.
        if (candidate->getClientData() != 0 && event.getExtra() != 0)
            reinterpret_cast<BubbleHelpInfo*>(event.getExtra())->text =
                reinterpret_cast<const char*>(candidate->getClientData());
        // The first visible component found ends the search, even if it has no text.
        return;
    }
}

// Runs for each completed document and stops early if there is no model or no document to bind.
void HelpCentralNavViewport::documentComplete(MvcMgmt::MvcBrowserEvent& event) {
    HelpCentralPresentModel* model = helpModel();
    if (model == nullptr || event.getDocument().isNull())
        return;
    // Help pages carry the same macros and field elements as interview pages.
    DataMgmt::TaxDataStoreHandle store = model->getDataStore();
    // Both handles are declared before the binder, so they outlive it.
    DataMgmt::TaxReturnHandle taxReturn = model->getTaxReturn();
    HTMLMgmt::HtmlPageBinder binder(HTMLMgmt::documentOf(event.getDocument()), store, taxReturn, 1);
    binder.bindPage(false);
}

void HelpCentralNavViewport::videoLinkClicked(MvcMgmt::MvcBrowserEvent& event) {
    HelpCentralPresentModel* model = helpModel();
    if (model == nullptr)
        return;
    // Declared outside the try block because it is used after it; only the name lookup can be
    // answered by the catch.
    IOMgmt::FileNamePtr video;
    try {
        video = FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getMediaFile(
            event.getText());
    } catch (const Exceptions::MavletException&) {
        // A key that is no plain file name names no installed video.
        return;
    }
    // A valid name whose file is not installed opens nothing.
    if (video->fileExist())
        model->openPopup(video->getURLName());
}

} // namespace UIMgmt
