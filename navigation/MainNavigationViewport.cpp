#include "navigation/MainNavigationViewport.h"

#include <cstdint>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "formpane/CopyComboBox.h"
#include "formpane/FormViewport.h"
#include "html/HTMLMgmtTempStorage.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/controllers/MainControllers.h"
#include "mainwindow/layout/ContentContainer.h"
#include "mainwindow/layout/MavletLayoutMgr.h"
#include "mainwindow/layout/PanelContainers.h"
#include "mainwindow/layout/ToolBarContainer.h"
#include "navigation/NavigationKeys.h"
#include "navigation/StateMeterComboBox.h"
#include "navigation/ViewHandler.h"
#include "platform/win32/user/WinUser.h"
#include "screens/GlyphPaneDescription.h"
#include "screens/errorcheck/ErrorCheckViewport.h"
#include "screens/help/HelpLinksViewport.h"
#include "screens/reports/ReportViewport.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/WebBrowser.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace UIMgmt {

namespace {

// The data-tier messages the viewport follows from its construction.
constexpr short kViewportDataMessages[] = {1185, 1201, 1174};
// The main model's messages it follows once built.
constexpr short kViewportModelMessages[] = {13, 14, 17, 1247, 1219, 1178, 5};

using MvcMgmt::messageOf;

void setSizes(MvcMgmt::MvcComponent& component, int width, int height) {
    component.setSize(width, height);
    component.setPreferredSize(width, height);
    component.setMinimumSize(width, height);
    component.setMaximumSize(width, height);
}

struct ToolButton {
    int id;
    const char* bitmap;
    int width;
    const char* tooltip;
    std::uint16_t position;
    int group;
    bool shown;
};

// The form tool bar, in the order it is built.
constexpr ToolButton kToolButtons[] = {
    {6030, "trecbtn", 68, "Open a list of recently opened forms", 1, 2, true},
    {6028, "tdelbtn", 68, "Delete the selected form", 2, 2, true},
    {6026, "trcalbtn", 68, "Recalculate entire return", 3, 2, true},
    {6036, "thidebtn", 68, "Hide Mavlet mini-worksheets", 4, 2, true},
    {6035, "tshowbtn", 68, "Show Mavlet mini-worksheets", 4, 2, false},
    {6029, "tprntbtn", 68, "Print this form", 5, 2, true},
    {6027, "tcalcbtn", 68, "Open the Windows calculator", 6, 2, true},
    {6034, "tclsbtn", 124, "Close this form", 1, 3, true},
};

struct CapImage {
    int key;
    const char* bitmap;
};

// The decorative pieces of the frame, in the order they are made.
constexpr CapImage kCapImages[] = {
    {6117, "refendcap"}, {6118, "pnendcap"}, {6121, "btmlftcap"},   {6123, "btmrgtcap"}, {6124, "hlpbullet"},
    {6125, "wful"},      {6126, "wfur"},     {6120, "tbwelsingle"}, {6119, "rwelpncap"}, {6122, "lbtmwfcap"}};

// The screen, as the windows of the program see it.
GraphicsMgmt::Size screenSize() {
    return GraphicsMgmt::Size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

} // namespace

MainNavigationViewport::MainNavigationViewport() {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_AppSideBars));
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (short id : kViewportDataMessages)
        dataTier.attach(this, messageOf(id));
    m_tempStorage = std::make_unique<HTMLMgmt::HTMLMgmtTempStorage>();
    const GraphicsMgmt::Size screen = screenSize();
    const DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    m_smallScreen =
        screen.width == configuration.getMinScreenResX() && screen.height == configuration.getMinScreenResY();
}

MainNavigationViewport::~MainNavigationViewport() {
    GlyphPaneDescription::remove(this);
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (short id : kViewportDataMessages)
        dataTier.detach(this, messageOf(id));
    if (m_model != nullptr)
        for (short id : kViewportModelMessages)
            m_model->removeObserver(this, messageOf(id));
    clearCopies();
    attachTopicNavigator(nullptr, nullptr);
    m_viewHandler.reset();
    setController(nullptr);
    delete m_rootController;
    setLayout(nullptr);
    delete m_layout;
    if (m_buttonPanel != nullptr)
        m_buttonPanel->setLayout(nullptr);
    delete m_buttonPanelLayout;
    if (m_content != nullptr)
        m_content->setLayout(nullptr);
    delete m_contentLayout;
    if (m_toolBar != nullptr)
        m_toolBar->setLayout(nullptr);
    delete m_toolBarLayout;
}

DataMgmt::TaxDataStoreHandle MainNavigationViewport::dataStore() const {
    return m_model == nullptr ? DataMgmt::TaxDataStoreHandle() : m_model->getTaxDataStore();
}

DataMgmt::TaxReturnHandle MainNavigationViewport::federalReturn() const {
    return m_model == nullptr ? DataMgmt::TaxReturnHandle() : m_model->getUSTaxReturn();
}

void MainNavigationViewport::createControllers() {
    m_rootController = new TabController;
    setController(m_rootController);
    auto* commands = new CommandController;
    auto* buttonRack = new BtnRackController;
    m_rootController->addController(MvcMgmt::MvcControllerPtr(commands));
    m_rootController->addController(MvcMgmt::MvcControllerPtr(buttonRack));
    for (MainController* controller :
         {static_cast<MainController*>(m_rootController), static_cast<MainController*>(commands),
          static_cast<MainController*>(buttonRack)}) {
        controller->setPresentationModel(m_model);
        controller->setViewport(this);
    }
}

// Every command of the window but the clipboard's (which work on the entry
// as it is being typed) and the autosave timer's (which must not store a
// half-typed entry) first stores the entry being typed; a refused entry
// drops the command and keeps the user in the field.
bool MainNavigationViewport::onCommand(unsigned id, int code, void* extra) {
    constexpr unsigned kCopy = 1170, kCut = 1173, kPaste = 1196, kAutoSaveTimer = 1165;
    const bool leavesEntry = id != kCopy && id != kCut && id != kPaste && id != kAutoSaveTimer;
    if (leavesEntry && !commitPendingEntries())
        return true;
    MvcMgmt::MvcController* controller = getController();
    return controller != nullptr && controller->onCmdMsg(id, code, extra);
}

ControlMgmt::DIBButton* MainNavigationViewport::createButton(MvcMgmt::MvcContainer* parent, int key,
                                                             const char* bitmap, int width, int height,
                                                             const char* tooltip, bool visible,
                                                             bool transparent) {
    auto* button = new ControlMgmt::DIBButton(bitmap, static_cast<unsigned short>(key), this);
    if (transparent)
        button->setTransparent(true);
    parent->addWithKey(MvcMgmt::MvcComponentPtr(button), key);
    setSizes(*button, width, height);
    if (tooltip != nullptr)
        button->setClientData(reinterpret_cast<std::uintptr_t>(tooltip));
    if (!visible)
        button->setVisible(false);
    return button;
}

ControlMgmt::Image* MainNavigationViewport::createImage(MvcMgmt::MvcContainer* parent, int key,
                                                        const std::string& bitmap, bool visible) {
    auto* image = new ControlMgmt::Image(bitmap);
    parent->addWithKey(MvcMgmt::MvcComponentPtr(image), key);
    setSizes(*image, image->getWidth(), image->getHeight());
    if (!visible)
        image->setVisible(false);
    return image;
}

ControlMgmt::Image* MainNavigationViewport::createTitleImage(TitleContainer* title, int key,
                                                             const char* bitmap) {
    auto* image = new ControlMgmt::Image(bitmap);
    image->setVisible(true);
    title->addWithKey(MvcMgmt::MvcComponentPtr(image), key);
    setSizes(*image, image->getWidth(), image->getHeight());
    return image;
}

void MainNavigationViewport::createToolBar() {
    m_toolBar = new ToolBarContainer;
    m_toolBarLayout = new ToolBarLayoutMgr;
    m_toolBar->setLayout(m_toolBarLayout);
    m_toolBar->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_AppBackground));
    m_toolBar->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Borders));
    m_toolBar->setSeparatorGap(29);
    m_toolBar->setPrimaryButtonSpacing(20);
    m_toolBar->setSecondaryButtonSpacing(15);
    addWithKey(MvcMgmt::MvcComponentPtr(m_toolBar), Main_ToolBar);
    for (const ToolButton& tool : kToolButtons) {
        createButton(m_toolBar, tool.id, tool.bitmap, tool.width, 45, tool.tooltip, true, false);
        m_toolBar->addButton(new ToolBarBtnDescriptor(static_cast<std::uint16_t>(tool.id), tool.position,
                                                      tool.group, 1, tool.shown));
    }
    m_toolBar->setVisible(false);
}

void MainNavigationViewport::buildContent() {
    m_model = dynamic_cast<MavletPresentationModel*>(getPresentationModel());
    setHosted();
    createControllers();
    m_layout = new MavletLayoutMgr;
    setLayout(m_layout);

    m_title = new TitleContainer;
    addWithKey(MvcMgmt::MvcComponentPtr(m_title), Main_Title);
    createTitleImage(m_title, Logo, "mvlogo")->setVisible(true);

    createToolBar();
    createTabControl();
    createStepPanels();

    createImage(this, Main_FederalRefund, "fedref", true);
    createImage(this, Main_StateRefund, "stateref", true);
    createImage(this, Main_FederalOwe, "fedowe", false);
    createImage(this, Main_StateOwe, "stateowe", false);
    createImage(this, Main_SaveIndicator, "save", false);
    createButton(this, Main_TopicButton, "navbtn", 119, 36, "Go to a selected Interview topic", true, false);

    m_buttonPanel = new MainBtnPanelContainer;
    m_buttonPanelLayout = new MainBtnPanelLayoutMgr;
    m_buttonPanel->setLayout(m_buttonPanelLayout);
    m_buttonPanel->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Borders));
    m_buttonPanel->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_HelpBackground));
    m_helpLinks = new HelpLinksViewport;
    m_helpLinks->setPresentationModel(m_model);
    m_buttonPanel->addWithKey(MvcMgmt::MvcComponentPtr(m_helpLinks), HelpLinks);
    m_helpLinks->createPeer(this, false);
    m_helpLinks->setPreferredSize(100, 100);
    m_helpLinks->setMinimumSize(-1, -1);
    m_helpLinks->setMaximumSize(100, -1);
    m_helpLinks->setVisible(false);
    addWithKey(MvcMgmt::MvcComponentPtr(m_buttonPanel), Main_BtnPanel);
    createButton(m_buttonPanel, HelpButton, "helpbtn", 78, 35, "Help on this topic", false, false);
    createButton(m_buttonPanel, SearchButton, "srchbtn", 71, 35,
                 "Search for information, an interview topic, or a form", false, false);
    createButton(this, HideFormButton, "bhidebtn", 102, 35, "Hide the form", false, false);
    createButton(this, ShowFormButton, "wshowbtn", 102, 35, "Show the form", false, false);

    m_content = new ContentContainer(this);
    m_contentLayout = new ContentLayoutMgr(screenSize());
    m_content->setLayout(m_contentLayout);
    m_content->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Borders));
    m_content->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
    createButton(m_content, ViewFormButton, "bholebtn", 113, 31, "View the entire form", false, false);
    createButton(m_content, NewCopyButton, "newcpbtn", 108, 43, "Create new copy of this form", false, false);
    createButton(m_content, BackToInterviewButton, "intvwbtn", 108, 43, "Go back to interview", false, false);

    m_copyCombo = new CopyComboBox(CopyCombo, this);
    m_copyCombo->setClientData(reinterpret_cast<std::uintptr_t>("Select a copy of this form to view"));
    m_content->addWithKey(MvcMgmt::MvcComponentPtr(m_copyCombo), CopyCombo);
    m_copyCombo->setVisible(false);
    setSizes(*m_copyCombo, 100, 200);

    m_formPane = new FormViewport(this, false);
    m_formPane->setReadOnly(true);
    m_formPane->setPresentationModel(m_model);
    // One counted reference for both containers: both list the pane.
    const MvcMgmt::MvcComponentPtr formPane(m_formPane);
    m_content->addWithKey(formPane, FormPane);
    addWithKey(formPane, FormPane);
    m_formPane->createPeer(this, false);
    m_formPane->setPreferredSize(580, 50);
    m_formPane->setMinimumSize(580, -1);
    m_formPane->setMaximumSize(580, -1);

    // The interview's own audit list: hidden until the interview asks for
    // one (Check for Savings), then floated over the page.
    auto* errorPane = new ErrorCheckViewport(this, false);
    m_errorPane = errorPane;
    errorPane->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_ReportBackground));
    errorPane->setPresentationModel(m_model);
    const MvcMgmt::MvcComponentPtr errorPaneRef(errorPane);
    m_content->addWithKey(errorPaneRef, ErrorPane);
    addWithKey(errorPaneRef, ErrorPane);
    errorPane->createPeer(this, false);
    errorPane->buildContent();
    errorPane->setVisible(false);
    errorPane->setPreferredSize(490, 50);
    errorPane->setMinimumSize(490, 280);
    errorPane->setMaximumSize(490, 280);

    // The report pane floats over a full-screen page that shows a report
    // or a chart of its own; hidden until the view handler shows it.
    auto* reportPane = new ReportViewport(this, 1);
    m_reportPane = reportPane;
    reportPane->setPresentationModel(m_model);
    const MvcMgmt::MvcComponentPtr reportPaneRef(reportPane);
    m_content->addWithKey(reportPaneRef, ReportPane);
    addWithKey(reportPaneRef, ReportPane);
    reportPane->createPeer(this, false);
    reportPane->buildContent();
    reportPane->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_ReportBackground));
    reportPane->setPreferredSize(490, 130);
    reportPane->setMinimumSize(490, 280);
    reportPane->setMaximumSize(490, 280);
    reportPane->setVisible(false);

    m_interviewBrowser = new ControlMgmt::WebBrowser2(InterviewBrowser, this, this);
    m_content->addWithKey(MvcMgmt::MvcComponentPtr(m_interviewBrowser), InterviewBrowser);
    m_interviewBrowser->setVisible(true);
    m_interviewBrowser->setPreferredSize(490, 273);
    m_interviewBrowser->setMinimumSize(600, 272);
    m_interviewBrowser->setMaximumSize(580, 272);
    m_reportBrowser = new ControlMgmt::WebBrowser2(ReportBrowser, this, this);
    m_content->addWithKey(MvcMgmt::MvcComponentPtr(m_reportBrowser), ReportBrowser);
    m_reportBrowser->setVisible(true);
    setSizes(*m_reportBrowser, 100, 100);
    // It only carries the pages that are printed; no layout places it, so
    // it takes no room on the screen.
    m_reportBrowser->setBounds(0, 0, 0, 0);

    addWithKey(MvcMgmt::MvcComponentPtr(m_content), Main_Content);
    m_buttonPanel->setButtonsVisible(false);

    m_stepBackground = GraphicsMgmt::DIBitmap("pnbkgd", false);
    m_bottomBackground = GraphicsMgmt::DIBitmap("btmbkgd", false);
    m_toolBarBackground = GraphicsMgmt::DIBitmap("tbbkgd", false);
    for (const CapImage& cap : kCapImages)
        createImage(this, cap.key, cap.bitmap, true);

    m_viewHandler = std::make_unique<ViewHandler>(this, m_helpLinks, m_interviewBrowser, m_reportBrowser,
                                                  m_formPane, m_errorPane);
    m_viewHandler->setPresentationModel(m_model);
    m_viewHandler->attachModelMessages();

    if (m_title != nullptr) {
        const GraphicsMgmt::Rect titleBounds = m_title->getBounds();
        repaint(&titleBounds);
    }
    if (m_model != nullptr)
        for (short id : kViewportModelMessages)
            m_model->addObserver(this, messageOf(id));
    // The meter's pictures, which a person points at for its tip, with what
    // the meter draws beside them.
    GlyphPaneDescription::add(
        this, {{}, {}, [this] {
                   std::vector<GlyphPaneDescription::Picture> shown;
                   for (int key : {Main_FederalRefund, Main_FederalOwe, Main_StateRefund, Main_StateOwe})
                       if (isChildVisible(key)) {
                           const bool federal = key == Main_FederalRefund || key == Main_FederalOwe;
                           shown.push_back({key, getWithKey(key)->getBounds(),
                                            federal ? federalMeterText() : stateMeterText()});
                       }
                   return shown;
               }});
    setMouseListener(this);
    setWindowListener(this);
    setKeyListener(this);
    setBrowserListener(this);

    DataMgmt::TaxDataStoreHandle store = dataStore();
    m_building = true;
    struct BuildingFlag {
        bool& building;
        ~BuildingFlag() { building = false; }
    } buildingFlag{m_building};
    DataMgmt::TaxDataMgrHandle::getInstance().startInterview(store);
    m_building = false;
    if (!store.isEmpty() && store.isCalcNeeded())
        store.recalc(false, true);
    updateMeterReturns();
    updateRefundMeter();
    if (!store.isEmpty())
        for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL();
             returns.next()) {
            DataMgmt::TaxReturnHandle taxReturn = returns.getTaxReturnHandle();
            taxReturn.setPropertyIsChanged(false);
        }
}

ControlMgmt::RadioDIBButton* MainNavigationViewport::getRack(int key) const {
    const auto found = m_racks.find(key);
    return found == m_racks.end() ? nullptr : found->second;
}

bool MainNavigationViewport::forwardButtonRackCommand(int buttonId) {
    return m_viewHandler != nullptr && m_viewHandler->handleButtonRackCommand(buttonId);
}

std::string MainNavigationViewport::getCurrentHelpTopicTag() const {
    std::string tag;
    if (m_viewHandler != nullptr)
        m_viewHandler->getHelpTopicTag(tag);
    return tag;
}

TopicMgmt::TopicHandle MainNavigationViewport::getCurrentTopic() const {
    return m_viewHandler == nullptr ? TopicMgmt::TopicHandle() : m_viewHandler->getCurrentTopic();
}

void MainNavigationViewport::setChildVisible(MvcMgmt::MvcContainer* container, int key, bool visible) {
    if (container == nullptr)
        return;
    MvcMgmt::MvcComponentPtr child = container->getWithKey(key);
    if (!child.isNull() && child->isVisible() != visible)
        child->setVisible(visible);
}

bool MainNavigationViewport::isChildVisible(int key) const {
    MvcMgmt::MvcComponentPtr child = getWithKey(key);
    return !child.isNull() && child->isVisible();
}

void MainNavigationViewport::relayout() {
    invalidate();
    validate();
    repaint(nullptr);
}

void MainNavigationViewport::paintChild(GraphicsMgmt::Graphics& graphics, int key) {
    MvcMgmt::MvcComponentPtr child = getWithKey(key);
    if (!child.isNull() && child->isVisible())
        child->paint(graphics);
}

// A band of a bitmap stretched between the two images that cap it, with a
// white strip along its top.
void MainNavigationViewport::paintBand(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::DIBitmap& bitmap,
                                       int leftKey, int rightKey) {
    MvcMgmt::MvcComponentPtr left = getWithKey(leftKey);
    MvcMgmt::MvcComponentPtr right = getWithKey(rightKey);
    if (left.isNull() || right.isNull())
        return;
    const GraphicsMgmt::Rect l = left->getBounds();
    const GraphicsMgmt::Rect r = right->getBounds();
    const GraphicsMgmt::Rect band(l.right, l.top, r.left, l.bottom);
    if (band.right > band.left) {
        GraphicsMgmt::DIBitmap stretched = bitmap;
        stretched.draw(graphics, band);
        graphics.setPenColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
        graphics.setFillColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
        graphics.fillRect(band.left, band.top, band.right, band.top + 1);
    }
    left->paint(graphics);
    right->paint(graphics);
}

void MainNavigationViewport::paint(GraphicsMgmt::Graphics& graphics) {
    updateRefundMeter();
    const GraphicsMgmt::Color pen = graphics.getPenColor();
    const GraphicsMgmt::Color fill = graphics.getFillColor();
    const GraphicsMgmt::Color text = graphics.getTextColor();

    graphics.setFillColor(getBackground());
    graphics.setPenColor(getBackground());
    const GraphicsMgmt::Rect bounds = getBounds();
    graphics.fillRect(bounds.left, bounds.top, bounds.right, bounds.bottom);

    if (m_content != nullptr)
        m_content->paint(graphics);
    if (isFormPaneShown()) {
        if (m_toolBar != nullptr) {
            GraphicsMgmt::Rect area = m_toolBar->getBounds();
            GraphicsMgmt::DIBitmap background = m_toolBarBackground;
            background.draw(graphics, area);
            m_toolBar->paint(graphics);
        }
        paintBand(graphics, m_toolBarBackground, 6125, 6126);
        paintBand(graphics, m_bottomBackground, 6121, 6123);
    } else {
        paintChild(graphics, Main_Title);
        paintChild(graphics, Main_TabRack);
        paintChild(graphics, Main_BtnPanel);
        if (m_navigationHidden) {
            paintBand(graphics, m_stepBackground, 6119, 6120);
        } else {
            if (m_currentRack != nullptr && m_currentRack->isVisible()) {
                GraphicsMgmt::Rect area = m_currentRack->getBounds();
                GraphicsMgmt::DIBitmap background = m_stepBackground;
                background.draw(graphics, area);
                m_currentRack->paint(graphics);
            }
            paintChild(graphics, Main_StateName);
            paintChild(graphics, Main_TopicButton);
            paintMeter(graphics);
        }
        if (m_formPane != nullptr && m_formPane->isVisible() && m_smallScreen)
            paintBand(graphics, m_bottomBackground, 6122, 6123);
        else
            paintBand(graphics, m_bottomBackground, 6121, 6123);
        paintChild(graphics, HideFormButton);
        paintChild(graphics, ShowFormButton);
    }
    graphics.setPenColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_PersistentNavBackground));
    graphics.setFillColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_PersistentNavBackground));
    paintChild(graphics, Main_BtnPanel);
    paintChild(graphics, Main_SaveIndicator);

    graphics.setPenColor(pen);
    graphics.setFillColor(fill);
    graphics.setTextColor(text);
    DataMgmt::TaxDataMgrHandle::getInstance().setGUIIsShown(true);
}

} // namespace UIMgmt
