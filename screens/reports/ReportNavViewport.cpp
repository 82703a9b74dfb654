/*
 * Runs the content of a report window, from asking for the report to drawing it, printing it and
 * jumping to a field from it. Button and tab commands enter at onCommand, pass through the
 * controller to the model, and the model calls back into the viewport. Reports travel separately:
 * buildContent asks the data tier, and the answer returns as a message through update to
 * showReport, which hands it to the report pane. The presentation model must be set before
 * buildContent, since the controller, the tabs and the request all read it there. Entry reports
 * stay in maps keyed by return type, so a tab change needs no new request.
 */
#include "screens/reports/ReportNavViewport.h"

#include "commands/RetailServices.h"
#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/base/MavletException.h"
#include "datatier/cmd/OpenReportCmd.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "glyphcontrols/RadioDIBBtnDescriptor.h"
#include "glyphcontrols/RadioDIBButton.h"
#include "mainwindow/MavletPresentationModel.h"
#include "printing/PrintMgr.h"
#include "screens/ComponentHelpers.h"
#include "screens/reports/ReportViewport.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"

namespace UIMgmt {

namespace {

// Tab commands are recognised by range, FirstTabId to LastTabId. With 5600 to 5655 that is 56
// tabs, and buildTabs numbers them upwards from 5600.
constexpr int HelpButton = 6019, PrintButton = 6029, CloseButton = 6024, RefileButton = 6025;
constexpr int LastTabId = 5655;
constexpr int RejectionReport = 13;
constexpr short FormPaneClosed = 1168;

using MvcMgmt::messageOf;

// Accepts null, so the result of a child lookup can be passed in directly. Anything that is not
// shown takes no room in the layout.
bool shown(MvcMgmt::MvcComponent* component) {
    return component != nullptr && component->isVisible();
}

// Joins the pieces into one message, so key "3" with " does not exist." gives "An key with id 3
// does not exist.". Because it is noreturn, callers may use a found map entry straight after the
// check that calls it.
[[noreturn]] void fail(const std::string& key, const char* what, const char* method) {
    throw Exceptions::MavletException("An key with id " + key + what, "ReportNavViewport", method);
}

// The title drawn for each report kind; the rejection report takes its
// title from the data tier.
const char* titleOf(int reportId) {
    // A null result makes showReport stop before it touches the title or the pane, so a new report
    // kind needs a title here as well as a case there.
    switch (reportId) {
    case 1:
        return "Pellworth Advantage";
    case 2:
        return "Review Last Year's Data";
    case 3:
        return "Review Gleanary Imports";
    case 4:
        return "Import Report";
    case 5:
        return "Review Your Entries";
    case 9:
        return "Rindle IRA Report";
    case 10:
        return "Pindrel Report";
    case 11:
        return "Other Taxpayer's Forms";
    case 12:
        return "Compare This Year's Data to  Last Year's";
    default:
        return nullptr;
    }
}

} // namespace

ReportPresentModel::ReportPresentModel(const DataMgmt::TaxDataStoreHandle& dataStore,
                                       MavletPresentationModel* mainModel)
    : m_dataStore(dataStore), m_mainModel(mainModel) {
    // The federal return is the current one until selectTab on the viewport sets another.
    m_federalReturn = m_dataStore.getTaxReturn(DataMgmt::kFederalReturn);
    m_currentReturn = m_federalReturn;
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
}

// Takes back the registration made in setNavViewport. The main model is dereferenced here, so it
// has to outlive this object.
ReportPresentModel::~ReportPresentModel() {
    if (m_mainModel != nullptr && m_navViewport != nullptr)
        m_mainModel->removeObserver(m_navViewport, messageOf(FormPaneClosed));
}

// The viewport itself is registered, not this model, so the message arrives in
// ReportNavViewport::update. Passing null only clears the pointer.
void ReportPresentModel::setNavViewport(ReportNavViewport* viewport) {
    m_navViewport = viewport;
    if (m_mainModel != nullptr && m_navViewport != nullptr)
        m_mainModel->addObserver(m_navViewport, messageOf(FormPaneClosed));
}

void ReportPresentModel::printReport() {
    if (m_navViewport != nullptr)
        m_navViewport->printReport();
}

// The rejection test looks for the words anywhere in the title, because that title comes from the
// data tier and may hold more text. "Import Report" becomes "Reports#Import Report".
std::string ReportPresentModel::helpKeyOf(const std::string& title) {
    if (title.empty())
        return "Reports";
    if (title.find("E-file Rejection Report") != std::string::npos)
        return "EfileRejectionReport";
    return "Reports#" + title;
}

// The key follows the title the viewport holds at this moment. Before a report has arrived that
// title is empty unless setTitle was called, and the general "Reports" key is used.
void ReportPresentModel::showReportHelp() {
    if (m_mainModel != nullptr && m_navViewport != nullptr)
        m_mainModel->openHelpForKey(helpKeyOf(m_navViewport->getTitle()));
}

// Needs neither the viewport nor the main model, because the command gets the whole store.
void ReportPresentModel::refile() {
    DataMgmt::TaxDataMgrHandle::getInstance().runDataCommand(m_dataStore, 1281);
}

// The viewport does the work and calls back setTaxReturn, which is how the current return here
// keeps up with the tab.
void ReportPresentModel::selectTab(int tabId) {
    if (m_navViewport != nullptr)
        m_navViewport->selectTab(tabId);
}

// Returns true just for commands it ran. CloseButton falls to the default branch and gives false,
// which tells the caller that the command is still open.
bool ReportController::onCmdMsg(unsigned id, int, void*) {
    if (m_model == nullptr)
        return false;
    switch (id) {
    case HelpButton:
        m_model->showReportHelp();
        return true;
    case PrintButton:
        m_model->printReport();
        return true;
    case RefileButton:
        m_model->refile();
        return true;
    default:
        if (id >= ReportNavViewport::FirstTabId && id <= LastTabId) {
            m_model->selectTab(static_cast<int>(id));
            return true;
        }
        return false;
    }
}

// Works down from the top for tabs, title band and pane, then along the bottom for the buttons.
// For bounds 0,0 to 600,400 with a tab rack 40 high, the rack sits at y 3 and top becomes 47, then
// 87 after the title band. The pane ends at 400 - 35 - 3 = 362, so it is 275 high. With the rack
// hidden the pane starts at 40 and is 322 high.
void ReportLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    const GraphicsMgmt::Rect b = container->getBounds();
    int top = b.top;
    MvcMgmt::MvcComponent* tabs = child(container, ReportNavViewport::TabRackKey);
    if (shown(tabs)) {
        const int height = tabs->getPreferredSize().height;
        tabs->setBounds(b.left, top + 3, b.getWidth(), height);
        top += 3 + height + 4;
    }
    top += ReportNavViewport::TitleBandHeight;
    const int bottom = b.bottom - ReportNavViewport::ButtonBandHeight - 3;
    // In a window lower than its bands, bottom lies above top. The clamp then gives the pane
    // height 0 instead of a negative one.
    if (MvcMgmt::MvcComponent* pane = child(container, ReportNavViewport::ReportPaneKey))
        pane->setBounds(b.left + 25, top, b.right - b.left - 25, std::max(0, bottom - top));
    int right = b.right - 10;
    // The list runs from right to left, so its first shown button gets the right edge. In a window
    // 600 wide without Refile, Close (83) starts at 507, Print (74) at 423 and Help (74) at 339. A
    // missing or hidden button leaves no gap, because right moves only for those placed.
    for (int id : {RefileButton, CloseButton, PrintButton, HelpButton}) {
        MvcMgmt::MvcComponent* button = child(container, id);
        if (!shown(button))
            continue;
        const GraphicsMgmt::Size size = button->getPreferredSize();
        right -= size.width;
        button->setBounds(right, b.bottom - ReportNavViewport::ButtonBandHeight, size.width, size.height);
        right -= 10;
    }
}

// The size is stored in the container first, because the method returns a reference and a local
// size would be gone by then. The tab rack is not counted in the height.
const GraphicsMgmt::Size& ReportLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    MvcMgmt::MvcComponent* close = child(container, CloseButton);
    MvcMgmt::MvcComponent* pane = child(container, ReportNavViewport::ReportPaneKey);
    // Three buttons of Close's width and four gaps of 10: 3 * 83 + 40 = 289. With a pane height of
    // 300 the height is 300 + 40 + 35 + 1 = 376. The literals 83 and 300 stand in while a child is
    // absent, and equal the sizes set in buildContent.
    const int width = 3 * (close != nullptr ? close->getPreferredSize().width : 83) + 40;
    const int height = (pane != nullptr ? pane->getPreferredSize().height : 300) +
                       ReportNavViewport::TitleBandHeight + ReportNavViewport::ButtonBandHeight + 1;
    container->setPreferredSize(width, height);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& ReportLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    return preferredLayoutSize(container);
}

const GraphicsMgmt::Size& ReportLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMaximumSize(-1, -1);
    return container->getMaximumSizeValue();
}

ReportNavViewport::ReportNavViewport() {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
    // Attached at construction, so the viewport is already listening when buildContent asks for
    // the report. A message that comes before the pane exists is dropped by showReport.
    DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(CmdMgmt::OpenReportCmd::kId));
}

// Registrations go first, so no message can reach a half-destroyed viewport. Controller and layout
// belong to this object and are detached from the base before being deleted, which keeps the base
// from holding a dead pointer. The pane and the buttons were handed to the container and are not
// deleted here.
ReportNavViewport::~ReportNavViewport() {
    if (m_reportPane != nullptr)
        m_reportPane->removeObserver(this, messageOf(ReportViewport::FormSyncClicked));
    DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(CmdMgmt::OpenReportCmd::kId));
    setController(nullptr);
    delete m_controller;
    setLayout(nullptr);
    delete m_layout;
}

// Null when no model is set or when it is of another type, so callers test the result before using
// it, except where the path to them already proves it.
ReportPresentModel* ReportNavViewport::reportModel() const {
    return dynamic_cast<ReportPresentModel*>(getPresentationModel());
}

// The controller keeps the model found now. A model set on the viewport later does not reach it.
void ReportNavViewport::createControllers() {
    m_controller = new ReportController;
    setController(m_controller);
    m_controller->setPresentationModel(reportModel());
}

// Preferred, minimum and maximum size are all the same, which fixes the button at its bitmap's
// size. The layout reads the preferred size to place it.
void ReportNavViewport::addButton(int id, const char* bitmap, int width, int height) {
    auto* button = new ControlMgmt::DIBButton(bitmap, static_cast<unsigned short>(id), this);
    addWithKey(MvcMgmt::MvcComponentPtr(button), id);
    button->setSize(width, height);
    button->setPreferredSize(width, height);
    button->setMinimumSize(width, height);
    button->setMaximumSize(width, height);
}

// The order matters towards the end. The tabs come before the request because buildTabs picks the
// return type that showReport looks up, and the answer may arrive while generateReport is still
// running.
void ReportNavViewport::buildContent() {
    setHosted();
    createControllers();
    m_layout = new ReportLayoutMgr;
    setLayout(m_layout);
    m_buttonBandBitmap = GraphicsMgmt::DIBitmap("rpbtmbkgd", false);
    m_tabBandBitmap = GraphicsMgmt::DIBitmap("tbstbkgd", false);

    m_reportPane = new ReportViewport(this, 0);
    m_reportPane->setPresentationModel(getPresentationModel());
    addWithKey(MvcMgmt::MvcComponentPtr(m_reportPane), ReportPaneKey);
    m_reportPane->createPeer(this, false);
    m_reportPane->buildContent();
    m_reportPane->setPreferredSize(170, 300);
    m_reportPane->setMinimumSize(-1, -1);
    m_reportPane->setMaximumSize(170, -1);

    ReportPresentModel* model = reportModel();
    // Without a model the id is 0, so the window gets its three standard buttons, no tabs and no
    // request.
    const int reportId = model != nullptr ? model->getReportId() : 0;
    addButton(HelpButton, "dhelpbtn", 74, 35);
    addButton(PrintButton, "dprtbtn", 74, 35);
    addButton(CloseButton, "dclosbtn", 83, 35);
    if (reportId == RejectionReport)
        addButton(RefileButton, "drefilebtn", 130, 35);
    if (reportId == 5)
        buildTabs();
    if (model != nullptr)
        DataMgmt::TaxDataMgrHandle::getInstance().generateReport(model->getDataStore(), reportId);
    // Registered last because the pane sends FormSyncClicked after installing a page as well as on
    // a click. A report delivered during generateReport therefore cannot make this viewport jump
    // to a field.
    m_reportPane->addObserver(this, messageOf(ReportViewport::FormSyncClicked));
}

// Called only when the report id is 5, which can come only from an existing model, so the model is
// used without a test. m_tabIds and m_tabReturnTypes grow together, and one index names the same
// tab in both. The first return gets id 5600, the second 5601, and the controller stops accepting
// ids after 5655.
void ReportNavViewport::buildTabs() {
    ReportPresentModel* model = reportModel();
    auto* descriptors = new ControlMgmt::RadioDIBButton::DescriptorList;
    short id = FirstTabId;
    for (DataMgmt::TaxReturnHandleIter returns = model->getDataStore().getTaxReturns(); !returns.atEOL();
         returns.next()) {
        const DataMgmt::TaxReturnHandle& taxReturn = returns.getTaxReturnHandle();
        const std::string abbreviation = taxReturn.getTaxReturnDescriptor().getAbbreviation();
        m_tabIds.push_back(id);
        m_tabReturnTypes.push_back(taxReturn.getType());
        // Both descriptors carry the same id, so the wide tab (148) and the compact one (84) raise
        // the same command. An abbreviation "XX" gives the bitmap names "tbXXfull" and "tbXXabbr".
        auto* full =
            new ControlMgmt::RadioDIBBtnDescriptor("tb" + abbreviation + "full", id, 148, 40, 0, true);
        full->setCompact(
            new ControlMgmt::RadioDIBBtnDescriptor("tb" + abbreviation + "abbr", id, 84, 40, 0, true));
        descriptors->push_back(full);
        ++id;
    }
    m_tabRack = new ControlMgmt::RadioDIBButton(descriptors, 0, this);
    addWithKey(MvcMgmt::MvcComponentPtr(m_tabRack), TabRackKey);
    // A single return needs no choice. The hidden rack is skipped by the layout, and return type 1
    // is the one showReport will look up.
    if (m_tabIds.size() <= 1) {
        m_tabRack->setVisible(false);
        m_currentTabId = FirstTabId;
        m_currentReturnType = 1;
        return;
    }
    // The tab of the return the main window showed last.
    const DataMgmt::TaxReturnHandle& federal = model->getDataStore().getTaxReturn(DataMgmt::kFederalReturn);
    // A property that was never stored gives the fallback instead of being read.
    const auto property16 = [&](const char* key, int otherwise) {
        return federal.propertyExists(key) ? static_cast<int>(federal.getMVInt16Property(key)) : otherwise;
    };
    // Only 5503 and 5504 lead to a stored return type, and any other value means type 1. If the
    // last tab is 5503 and the state property holds 7, the loop below searches for the tab whose
    // return type is 7.
    const int lastTab = property16("ui_prop_last_active_tab", 0);
    int type = 1;
    if (lastTab == 5503)
        type = property16("ui_prop_last_state_tab_return_type", 1);
    else if (lastTab == 5504)
        type = property16("ui_prop_file_return_type", 1);
    m_currentReturnType = type;
    for (std::size_t i = 0; i < m_tabIds.size(); ++i)
        if (m_tabReturnTypes[i] == type) {
            m_currentTabId = m_tabIds[i];
            // The button is selected directly and not through selectTab, because m_yourEntriesMap
            // is still empty and selectTab would throw.
            m_tabRack->selectButton(m_currentTabId);
            break;
        }
}

// False means that nobody handled the command, either because there is no controller or because it
// declined the id.
bool ReportNavViewport::onCommand(unsigned id, int code, void* extra) {
    MvcMgmt::MvcController* controller = getController();
    return controller != nullptr && controller->onCmdMsg(id, code, extra);
}

// The message id alone decides, since data tier, report pane and main model all report here.
void ReportNavViewport::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    if (message.isNull())
        return;
    if (message->getId() == CmdMgmt::OpenReportCmd::kId)
        showReport(message);
    else if (message->getId() == ReportViewport::FormSyncClicked)
        followFormSync();
    else if (message->getId() == FormPaneClosed)
        if (auto* services = UIRetailCmdMgmt::RetailServices::findInstance())
            services->activateReport();
}

// Stores the title and passes the report's contents to the pane method that fits its kind. Reports
// per return are kept in a map first and the wanted one is taken from there. A missing or repeated
// key throws through fail.
void ReportNavViewport::showReport(const MvcMgmt::MvcMessagePtr& message) {
    const auto* report = dynamic_cast<const CmdMgmt::OpenReportCmd*>(message.get());
    ReportPresentModel* model = reportModel();
    if (report == nullptr || model == nullptr || m_reportPane == nullptr)
        return;
    const int id = report->getReportType();
    // Only the report this window asked for; a report for another window is not ours.
    if (id != model->getReportId())
        return;
    DataMgmt::TaxDataStoreHandle& store = model->getDataStore();
    // Handled before the title lookup, because titleOf has no entry for this kind and would end
    // the method.
    if (id == RejectionReport) {
        m_title = report->getReportTitle();
        m_reportPane->showTextReport(id, report->getReportContents(), store);
        return;
    }
    const char* title = titleOf(id);
    if (title == nullptr)
        return;
    // Set before the pane gets the report, since installing a page can repaint this viewport and
    // paint draws m_title.
    m_title = title;
    switch (id) {
    case 1:
        m_reportPane->showParagraphReport(id, report->getReportParagraphs());
        break;
    case 2:
    case 3:
    case 4:
    case 12:
        m_reportPane->showEntryListReport(id, report->getReportEntries(), store);
        break;
    case 5:
    case 11: {
        auto& map = id == 5 ? m_yourEntriesMap : m_spouseFormsMap;
        // Emptied first so that a report sent again does not collide with its own earlier entries.
        // A collision after this means that one message held two reports for the same return type.
        map.clear();
        for (ReportMgmt::YourEntriesReportIter it = id == 5 ? report->getYourEntriesReports()
                                                            : report->getSpouseFormsReports();
             !it.atEOL(); it.next()) {
            const ReportMgmt::YourEntriesReportPtr entries = it.getYourEntriesReport();
            const int type = entries->getTaxReturnHandle().getType();
            if (!map.emplace(type, entries).second)
                fail(std::to_string(type), " already exists.", "update, CMD_OPEN_REPORT, kRptYourEntries");
        }
        // The entries report opens on the type chosen by the tabs, while the other report has no
        // tabs and uses type 1.
        const int type = id == 5 ? m_currentReturnType : 1;
        const auto found = map.find(type);
        if (found == map.end())
            fail(std::to_string(type), " does not exist.",
                 id == 5 ? "update, kRptYourEntries" : "update, kRptSpouseForms");
        m_reportPane->showEntriesReport(id, found->second, store);
        break;
    }
    case 9:
    case 10: {
        // Only the first report is taken and it is filed under key 1. An empty iterator has to be
        // caught before getYourEntriesReport is called.
        m_optionMap.clear();
        ReportMgmt::YourEntriesReportIter it =
            id == 9 ? report->getRNIRAEntriesReports() : report->getPindrelReports();
        if (it.atEOL())
            fail("1", " does not exist.", "update, kRptRNIRAEntries");
        m_optionMap.emplace(1, it.getYourEntriesReport());
        m_reportPane->showEntriesReport(id, m_optionMap[1], store);
        break;
    }
    default:
        break;
    }
}

// Shows the stored entries of the tab's return without asking the data tier. An id that is not in
// m_tabIds becomes the current tab but leaves the page as it is.
void ReportNavViewport::selectTab(int tabId) {
    ReportPresentModel* model = reportModel();
    if (model == nullptr || m_reportPane == nullptr)
        return;
    // Installing the new page makes the pane send FormSyncClicked, which would run followFormSync.
    // The viewport stops listening until the page is in place.
    m_reportPane->removeObserver(this, messageOf(ReportViewport::FormSyncClicked));
    if (m_tabRack != nullptr)
        m_tabRack->selectButton(static_cast<short>(tabId));
    m_currentTabId = static_cast<short>(tabId);
    for (std::size_t i = 0; i < m_tabIds.size(); ++i) {
        if (m_tabIds[i] != tabId)
            continue;
        m_currentReturnType = m_tabReturnTypes[i];
        const auto found = m_yourEntriesMap.find(m_currentReturnType);
        if (found == m_yourEntriesMap.end()) {
            // The exception skips the end of the method, so listening has to resume before fail is
            // called.
            m_reportPane->addObserver(this, messageOf(ReportViewport::FormSyncClicked));
            fail(std::to_string(m_currentReturnType), " does not exist.", "selectTab, yourEntriesMap");
        }
        // Keeps the model's current return in step with the page about to be shown.
        model->setTaxReturn(model->getDataStore().getTaxReturn(m_currentReturnType));
        m_reportPane->showEntriesReport(model->getReportId(), found->second, model->getDataStore());
        break;
    }
    m_reportPane->addObserver(this, messageOf(ReportViewport::FormSyncClicked));
    invalidate();
    validate();
    repaint(nullptr);
}

// Turns the pane's sync info into a jump in the main window, going from return to form to field
// description. The jump is issued before the main window is brought forward. A page without sync
// info gives null and ends the method early.
void ReportNavViewport::followFormSync() {
    ReportPresentModel* model = reportModel();
    m_formSync = m_reportPane != nullptr ? m_reportPane->getFormSyncInfo() : GlyphMgmt::FormSyncInfoPtr();
    if (m_formSync.isNull() || model == nullptr || !m_formSync->getFieldId().isValid())
        return;
    const DataMgmt::TaxReturnHandle taxReturn = m_formSync->getTaxReturn();
    const DataMgmt::TaxFormDescHandle form = taxReturn.getTaxFormDescriptor(m_formSync->getFormId());
    DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(
        model->getDataStore(), form.getFieldDesc(m_formSync->getFieldId()), m_formSync->getFormCopy(), false);
    if (auto* services = UIRetailCmdMgmt::RetailServices::findInstance())
        services->activateMainWindow();
}

// Without a pane there is nothing to refuse, so the answer is true.
bool ReportNavViewport::commitFieldEdit() {
    return m_reportPane == nullptr || m_reportPane->commitFieldEdit();
}

// Does nothing until a page has been installed. The glyph printed is the one the pane is showing,
// not a separate copy.
void ReportNavViewport::printReport() {
    if (m_reportPane == nullptr || m_reportPane->getGlyph().isNull())
        return;
    PrintMgmt::PrintMgr::getInstance()->printReport(m_reportPane->getGlyph(), m_reportPane);
    const GraphicsMgmt::Rect bounds = getBounds();
    setBounds(bounds.left, bounds.top, bounds.getWidth(), bounds.getHeight());
}

// Saves the three colours it changes and restores them at the end, while the font stays as set
// here. The local bounds shrink past the tab rack, so the title moves down with it: with top 0 and
// a rack 40 high, b.top becomes 44 and the title is drawn at 59 instead of 15.
void ReportNavViewport::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Color pen = graphics.getPenColor();
    const GraphicsMgmt::Color fill = graphics.getFillColor();
    const GraphicsMgmt::Color text = graphics.getTextColor();
    GraphicsMgmt::Rect b = getBounds();
    const GraphicsMgmt::Color white(GraphicsMgmt::ColorId_White);
    if (m_tabRack != nullptr && m_tabIds.size() > 1) {
        const GraphicsMgmt::Rect t = m_tabRack->getBounds();
        // The band starts 3 below the rack's top, and the white strip drawn next fills that gap.
        m_tabBandBitmap.draw(graphics, GraphicsMgmt::Rect(b.left, t.top + 3, b.right, t.bottom));
        graphics.setPenColor(white);
        graphics.setFillColor(white);
        graphics.drawRect(b.left, t.top, b.right, t.top + 3);
        graphics.drawRect(t.left, t.bottom - 3, t.right, t.bottom);
        m_tabRack->setVisible(true);
        b.top += t.getHeight() + 4;
    }
    validate();
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_H0Font));
    graphics.setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle));
    graphics.drawString(b.left + 33, b.top + 15, m_title);
    m_buttonBandBitmap.draw(graphics,
                            GraphicsMgmt::Rect(b.left, b.bottom - ButtonBandHeight, b.right, b.bottom));
    graphics.setPenColor(white);
    graphics.setFillColor(white);
    // This strip fills the 3 units that layoutContainer leaves between pane and buttons. With a
    // bottom of 400 it covers 362 to 365, and the button band covers 365 to 400.
    graphics.drawRect(b.left, b.bottom - ButtonBandHeight - 3, b.right, b.bottom - ButtonBandHeight);
    graphics.setPenColor(pen);
    graphics.setFillColor(fill);
    graphics.setTextColor(text);
}

} // namespace UIMgmt
