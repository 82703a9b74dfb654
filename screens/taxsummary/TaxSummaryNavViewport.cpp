/*
 * Sums up a store's tax returns in one window: a title band, a federal report pane, a second pane
 * once the store holds two returns, and a band of buttons. buildContent makes the controller, the
 * layout and the panes, then calls fetchSummaries to fill them. Later the data tier's
 * recalculation message leads through update back to fetchSummaries. Commands pass from onCommand
 * to the controller and on to the model. Fetching sets the title band's height, and both layout
 * and painting read it, so a new summary needs a new layout before it is painted.
 */
#include "screens/taxsummary/TaxSummaryNavViewport.h"

#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "screens/ComponentHelpers.h"
#include "screens/reports/ReportViewport.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/TextFormat.h"

namespace UIMgmt {

namespace {

// The constructor, the destructor and update must agree on this id, or the window would stay
// attached or miss the message.
constexpr short RecalculatedMessage = 1201;
// PaneHeight is a pane's own preferred height. The window's preferred height counts 60 a pane
// instead, and the layout divides whatever space there really is.
constexpr int PaneWidth = 520, PaneHeight = 155;

// Shared by every summary window and its layout: the last summary decides it.
int g_titleBandHeight = 50;

using MvcMgmt::messageOf;

} // namespace

TaxSummaryPresentModel::TaxSummaryPresentModel(const DataMgmt::TaxDataStoreHandle& dataStore,
                                               MavletPresentationModel* mainModel)
    : m_dataStore(dataStore), m_mainModel(mainModel) {
    m_federalReturn = m_dataStore.getTaxReturn(DataMgmt::kFederalReturn);
    m_currentReturn = m_federalReturn;
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
}

TaxSummaryPresentModel::~TaxSummaryPresentModel() = default;

void TaxSummaryPresentModel::showHelp() {
    if (m_mainModel != nullptr)
        m_mainModel->openHelpForKey("QuickTaxSummary");
}

// Returns false for an id other than Help, Close included, so that the caller can tell the command
// is still unhandled.
bool TaxSummaryController::onCmdMsg(unsigned id, int, void*) {
    if (id != TaxSummaryNavViewport::HelpButton || m_model == nullptr)
        return false;
    m_model->showHelp();
    return true;
}

// Splits the space between the two bands. With bounds from 0 to 400 and a title band of 50, the
// panes share 50 to 365 and split is 50 + 315 / 2 = 207. The federal pane is 157 high and the
// state pane starts at 210 with 155, which leaves three rows for the dividing lines in paint.
// Without a state pane, split is the bottom and the federal pane takes everything. std::max keeps
// heights from going negative in a very low window.
void TaxSummaryLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    const GraphicsMgmt::Rect b = container->getBounds();
    const int top = b.top + TaxSummaryNavViewport::getTitleBandHeight();
    const int bottom = b.bottom - TaxSummaryNavViewport::BottomBandHeight;
    MvcMgmt::MvcComponent* federal = child(container, TaxSummaryNavViewport::FederalPaneKey);
    MvcMgmt::MvcComponent* state = child(container, TaxSummaryNavViewport::StatePaneKey);
    const int split = state != nullptr ? top + (bottom - top) / 2 : bottom;
    if (federal != nullptr)
        federal->setBounds(b.left, top, b.getWidth(), std::max(0, split - top));
    if (state != nullptr)
        state->setBounds(b.left, split + 3, b.getWidth(), std::max(0, bottom - split - 3));
    int right = b.right - 10;
    // Placed from right to left, so Close ends up outermost. With a right edge of 520, Close (83
    // wide) starts at 427 and Help (74 wide) at 343, with 10 between them.
    for (int id : {TaxSummaryNavViewport::CloseButton, TaxSummaryNavViewport::HelpButton}) {
        if (MvcMgmt::MvcComponent* button = child(container, id)) {
            const GraphicsMgmt::Size size = button->getPreferredSize();
            right -= size.width;
            button->setBounds(right, bottom, size.width, size.height);
            right -= 10;
        }
    }
}

const GraphicsMgmt::Size& TaxSummaryLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    const int panes = child(container, TaxSummaryNavViewport::StatePaneKey) != nullptr ? 2 : 1;
    // With a title band of 50, one pane gives 50 + 60 + 35 = 145 and two give 205, so the result
    // changes with the summary last fetched.
    container->setPreferredSize(PaneWidth, TaxSummaryNavViewport::getTitleBandHeight() + 60 * panes +
                                               TaxSummaryNavViewport::BottomBandHeight);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& TaxSummaryLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    return preferredLayoutSize(container);
}

const GraphicsMgmt::Size& TaxSummaryLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMaximumSize(PaneWidth, -1);
    return container->getMaximumSizeValue();
}

TaxSummaryNavViewport::TaxSummaryNavViewport() {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
    DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(RecalculatedMessage));
}

// Detaches first, so that no recalculation reaches a window being torn down. The controller and
// the layout are unhooked from the base class before they are deleted, because it would otherwise
// still point at them.
TaxSummaryNavViewport::~TaxSummaryNavViewport() {
    DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(RecalculatedMessage));
    setController(nullptr);
    delete m_controller;
    setLayout(nullptr);
    delete m_layoutManager;
}

int TaxSummaryNavViewport::getTitleBandHeight() {
    return g_titleBandHeight;
}

// Null when there is no model or it is of another type; fetchSummaries, buildContent and the
// controller each check for that.
TaxSummaryPresentModel* TaxSummaryNavViewport::summaryModel() const {
    return dynamic_cast<TaxSummaryPresentModel*>(getPresentationModel());
}

bool TaxSummaryNavViewport::hasSeveralReturns(const DataMgmt::TaxDataStoreHandle& store) {
    return store.getTaxReturns().size() >= 2;
}

void TaxSummaryNavViewport::createControllers() {
    m_controller = new TaxSummaryController;
    setController(m_controller);
    m_controller->setPresentationModel(summaryModel());
}

// The key is what the layout manager later finds the pane by. The pane gets its model before its
// content is built.
ReportViewport* TaxSummaryNavViewport::addPane(int key) {
    auto* pane = new ReportViewport(this, 0);
    pane->setPresentationModel(getPresentationModel());
    addWithKey(MvcMgmt::MvcComponentPtr(pane), key);
    pane->createPeer(this, false);
    pane->buildContent();
    pane->setPreferredSize(PaneWidth, PaneHeight);
    pane->setMinimumSize(-1, -1);
    pane->setMaximumSize(PaneWidth, -1);
    return pane;
}

// The id serves twice: as the command the button sends and as the key the layout looks it up by.
// Setting the four sizes alike fixes the button at its given size.
void TaxSummaryNavViewport::addButton(int id, const char* bitmap, int width, int height) {
    auto* button = new ControlMgmt::DIBButton(bitmap, static_cast<unsigned short>(id), this);
    addWithKey(MvcMgmt::MvcComponentPtr(button), id);
    button->setSize(width, height);
    button->setPreferredSize(width, height);
    button->setMinimumSize(width, height);
    button->setMaximumSize(width, height);
}

void TaxSummaryNavViewport::buildContent() {
    setHosted();
    createControllers();
    m_layoutManager = new TaxSummaryLayoutMgr;
    setLayout(m_layoutManager);
    // Must come before fetchSummaries, which uses the federal pane without checking it.
    m_federalPane = addPane(FederalPaneKey);
    TaxSummaryPresentModel* model = summaryModel();
    if (model != nullptr && hasSeveralReturns(model->getDataStore()))
        m_statePane = addPane(StatePaneKey);
    addButton(HelpButton, "dhelpbtn", 74, 35);
    addButton(CloseButton, "dclosbtn", 83, 35);
    m_bottomBand = GraphicsMgmt::DIBitmap("rpbtmbkgd", false);
    m_titleBand = GraphicsMgmt::DIBitmap("tktlebck", false);
    fetchSummaries(false);
}

void TaxSummaryNavViewport::fetchSummaries(bool afterRecalc) {
    TaxSummaryPresentModel* model = summaryModel();
    if (model == nullptr)
        return;
    const DataMgmt::TaxDataStoreHandle& store = model->getDataStore();
    m_reports = DataMgmt::TaxDataMgrHandle::getInstance().getTaxSummaryReports(store);
    // The first federal summary fills the pane and ends the loop. If the list has none, the pane,
    // the title and the band height stay as they were.
    for (ReportMgmt::TaxSummaryReportIter it = m_reports; !it.atEOL(); it.next()) {
        const ReportMgmt::TaxSummaryReportPtr report = it.getTaxSummaryReport();
        if (report->getReturnType() != DataMgmt::kFederalReturn)
            continue;
        m_federalPane->showParagraphReport(0, report->getParagraphs());
        m_title = report->getTitle();
        if (m_title.empty()) {
            g_titleBandHeight = 20;
        } else {
            // A kind other than these three keeps the height in force before, which is 50 if no
            // summary has set one yet.
            switch (report->getLayoutKind()) {
            case 0:
                g_titleBandHeight = 68;
                break;
            case 1:
                g_titleBandHeight = 80;
                break;
            case 2:
                g_titleBandHeight = 38;
                break;
            default:
                break;
            }
        }
        break;
    }
    // A return added since the window was built gets its pane here, before the next step, so that
    // it is filled in the same pass.
    if (afterRecalc && m_statePane == nullptr && hasSeveralReturns(store))
        m_statePane = addPane(StatePaneKey);
    if (m_statePane != nullptr)
        m_statePane->showTaxSummary(DataMgmt::TaxDataMgrHandle::getInstance().getTaxSummaryReports(store),
                                    store);
    // The band height may have changed and a pane may be new, so the window is laid out again
    // before it repaints.
    if (afterRecalc) {
        invalidate();
        validate();
        repaint(nullptr);
    }
}

bool TaxSummaryNavViewport::onCommand(unsigned id, int code, void* extra) {
    MvcMgmt::MvcController* controller = getController();
    return controller != nullptr && controller->onCmdMsg(id, code, extra);
}

void TaxSummaryNavViewport::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    // The window attaches in its constructor, so a recalculation can arrive before buildContent
    // has made the panes; it is ignored then.
    if (!message.isNull() && message->getId() == RecalculatedMessage && m_federalPane != nullptr)
        fetchSummaries(true);
}

void TaxSummaryNavViewport::paint(GraphicsMgmt::Graphics& graphics) {
    // The three colours are saved here and put back at the end, so that the caller's graphics
    // keeps them.
    const GraphicsMgmt::Color pen = graphics.getPenColor();
    const GraphicsMgmt::Color fill = graphics.getFillColor();
    const GraphicsMgmt::Color text = graphics.getTextColor();
    const GraphicsMgmt::Rect b = getBounds();
    GraphicsMgmt::Rect title(b.left, b.top, b.right, b.top + g_titleBandHeight);
    m_titleBand.draw(graphics, title);
    GraphicsMgmt::TextFormat format;
    format.setSingleLine(true);
    format.setHorizontalAlignment(1);
    format.setVerticalAlignment(0);
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_BoldFont));
    graphics.setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormTitleText));
    graphics.drawText(GraphicsMgmt::Rect(title.left + 5, title.top + 3, title.right + 5, title.bottom + 3),
                      m_title, format);
    m_bottomBand.draw(graphics, GraphicsMgmt::Rect(b.left, b.bottom - BottomBandHeight, b.right, b.bottom));
    if (m_statePane != nullptr) {
        // The two lines lie just above the state pane, in the gap of three that the layout leaves:
        // for a pane starting at 210 they are at 209 and 208.
        const GraphicsMgmt::Rect state = m_statePane->getBounds();
        graphics.setPenColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormTitleText));
        graphics.drawLine(state.left, state.top - 1, state.right, state.top - 1);
        graphics.drawLine(state.left, state.top - 2, state.right, state.top - 2);
    }
    graphics.setPenColor(pen);
    graphics.setFillColor(fill);
    graphics.setTextColor(text);
}

} // namespace UIMgmt
