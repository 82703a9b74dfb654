// The Error Check window's viewport: its construction, its controls and
// their decoration, the form view and the message list. How it reacts to
// the audit, to a chosen message and to its rack is in
// ErrorCheckNavigation.cpp; its status and help pages in
// ErrorCheckStatusPages.cpp.

#include "screens/errorcheck/ErrorCheckNavViewport.h"

#include <algorithm>

#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormViewport.h"
#include "glyphcontrols/DIBLabelButtonRack.h"
#include "glyphcontrols/RadioDIBBtnDescriptor.h"
#include "glyphcontrols/RadioDIBButton.h"
#include "mainwindow/layout/PanelContainers.h"
#include "mainwindow/layout/ToolBarContainer.h"
#include "printing/PrintMgr.h"
#include "screens/ComponentHelpers.h"
#include "screens/InterviewViewport.h"
#include "screens/errorcheck/ErrorCheckControllers.h"
#include "screens/errorcheck/ErrorCheckPresentModel.h"
#include "screens/errorcheck/ErrorCheckViewport.h"
#include "screens/errorcheck/ErrorContainer.h"
#include "screens/formscentral/CopySelectorItems.h"
#include "screens/help/HelpLinksViewport.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

namespace {

constexpr int PrimaryGroup = 2;
constexpr int SecondaryGroup = 3;
constexpr short FirstTabId = 5600;

// Messages the window works with.
constexpr short MsgEdit = 1169;
constexpr short MsgDeleteCopy = 1174;
constexpr short MsgJumpToField = 1185;
constexpr short MsgAudit = 1220;

using MvcMgmt::messageOf;

void fillBand(GraphicsMgmt::Graphics& graphics, int left, int top, int right, int bottom) {
    const GraphicsMgmt::Color white(GraphicsMgmt::ColorId_White);
    graphics.setPenColor(white);
    graphics.setFillColor(white);
    graphics.drawRect(left, top, right, bottom);
}

struct ToolbarButton {
    unsigned short key;
    const char* bitmap;
    int width;
    int height;
    const char* tooltip;
    bool shown;
    int position;
    int group;
};

} // namespace

ErrorCheckNavViewport::ErrorCheckNavViewport() {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_AppSideBars));
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary()));
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (short id : {MsgJumpToField, MsgAudit, MsgEdit, MsgDeleteCopy})
        dataTier.attach(this, messageOf(id));
}

ErrorCheckNavViewport::~ErrorCheckNavViewport() {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (short id : {MsgJumpToField, MsgAudit, MsgEdit, MsgDeleteCopy})
        dataTier.detach(this, messageOf(id));
    if (m_messagePane != nullptr)
        m_messagePane->removeObserver(this, messageOf(ErrorCheckViewport::MessageSelected));
    removeObserver(this, messageOf(ErrorCheckViewport::MessageSelected));
    if (m_copySelector != nullptr)
        releaseCopyHandles(*m_copySelector);
    setController(nullptr);
    delete m_controller;
    setLayout(nullptr);
    delete m_layout;
    if (m_errorContainer != nullptr)
        m_errorContainer->setLayout(nullptr);
    delete m_errorLayout;
    if (m_buttonPanel != nullptr)
        m_buttonPanel->setLayout(nullptr);
    delete m_buttonPanelLayout;
    if (m_topToolbar != nullptr)
        m_topToolbar->setLayout(nullptr);
    delete m_topToolbarLayout;
    if (m_formToolbar != nullptr)
        m_formToolbar->setLayout(nullptr);
    delete m_formToolbarLayout;
}

ErrorCheckPresentModel* ErrorCheckNavViewport::model() const {
    return dynamic_cast<ErrorCheckPresentModel*>(getPresentationModel());
}

MvcMgmt::MvcComponent* ErrorCheckNavViewport::child(int key) const {
    if (MvcMgmt::MvcComponent* own = getWithKey(key).get())
        return own;
    return m_errorContainer != nullptr ? m_errorContainer->getWithKey(key).get() : nullptr;
}

void ErrorCheckNavViewport::show(int key, bool visible) {
    if (MvcMgmt::MvcComponent* component = child(key))
        component->setVisible(visible);
}

bool ErrorCheckNavViewport::isFormMode() const {
    return m_errorContainer != nullptr && m_errorContainer->isFormMode();
}

void ErrorCheckNavViewport::createControllers() {
    m_controller = new ErrorController;
    setController(m_controller);
    m_controller->setPresentationModel(model());
    m_controller->setViewport(this);
    auto* rackController = new ErrBtnRackController;
    m_controller->addController(MvcMgmt::MvcControllerPtr(rackController));
    rackController->setPresentationModel(model());
    rackController->setViewport(this);
}

bool ErrorCheckNavViewport::onCommand(unsigned id, int code, void* extra) {
    MvcMgmt::MvcController* controller = getController();
    return controller != nullptr && controller->onCmdMsg(id, code, extra);
}

void ErrorCheckNavViewport::buildContent() {
    setHosted();
    createControllers();
    m_layout = new ErrorCheckLayoutMgr;
    setLayout(m_layout);
    ErrorCheckPresentModel* owner = model();
    m_pageReturn = owner->getTaxDataStore().getTaxReturn(DataMgmt::kFederalReturn);
    buildToolbars();
    m_toolBarBackground = GraphicsMgmt::DIBitmap("tbbkgd", false);
    m_copyRowBackground = GraphicsMgmt::DIBitmap("wfbkgd", false);
    m_formTitleBackground = GraphicsMgmt::DIBitmap("wftlebkgd", false);
    m_tabStripBackground = GraphicsMgmt::DIBitmap("tbstbkgd", false);
    addImage(6125, "wful");
    addImage(6126, "wfur");
    addImage(6123, "rbtmcap");
    addImage(6121, "lbtmcap");
    addImage(6122, "lbtmwfcap");
    addImage(6127, "ec_ur");
    addImage(6128, "ec_ul");
    buildHelpPanel();
    buildErrorContainer();
    buildReturnTabs();
    buildPanes();
    owner->addObserver(this, messageOf(MsgRackButton));
    owner->addObserver(this, messageOf(MsgOpenForm));
    runAudit();
    setMouseListener(this);
}

void ErrorCheckNavViewport::addButton(MvcMgmt::MvcContainer& container, unsigned short key,
                                      const char* bitmap, int width, int height, const char* tooltip,
                                      bool shown) {
    auto* button = new ControlMgmt::DIBButton(bitmap, key, this);
    container.addWithKey(MvcMgmt::MvcComponentPtr(button), key);
    sizeFixed(*button, width, height);
    if (tooltip != nullptr)
        button->setClientData(reinterpret_cast<std::uintptr_t>(tooltip));
    if (!shown)
        button->setVisible(false);
}

void ErrorCheckNavViewport::addImage(int key, const char* bitmap) {
    auto* image = new ControlMgmt::Image(bitmap);
    addWithKey(MvcMgmt::MvcComponentPtr(image), key);
    sizeFixed(*image, image->getWidth(), image->getHeight());
}

void ErrorCheckNavViewport::buildToolbars() {
    const auto makeToolbar = [this](ToolBarContainer*& toolbar, ToolBarLayoutMgr*& layout, int key,
                                    std::initializer_list<ToolbarButton> buttons) {
        toolbar = new ToolBarContainer;
        layout = new ToolBarLayoutMgr;
        toolbar->setLayout(layout);
        toolbar->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_AppBackground));
        toolbar->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Borders));
        toolbar->setSeparatorGap(29);
        toolbar->setPrimaryButtonSpacing(20);
        toolbar->setSecondaryButtonSpacing(15);
        addWithKey(MvcMgmt::MvcComponentPtr(toolbar), key);
        for (const ToolbarButton& b : buttons) {
            addButton(*toolbar, b.key, b.bitmap, b.width, b.height, b.tooltip, b.shown);
            toolbar->addButton(
                new ToolBarBtnDescriptor(b.key, static_cast<std::uint16_t>(b.position), b.group, 1, b.shown));
        }
    };
    makeToolbar(m_topToolbar, m_topToolbarLayout, ErrorCheckKey_TopToolbar,
                {
                    {6032, "tfrmbtn2", 68, 43, "Open a list of all forms", true, 1, PrimaryGroup},
                    {6031, "tfrmbtn", 68, 43, "Open a list of all forms", false, 1, PrimaryGroup},
                    {6025, "tclswbtn2", 124, 43, "Close Error Check window", true, 1, SecondaryGroup},
                    {6024, "tclswbtn", 124, 43, "Close Error Check window", false, 1, SecondaryGroup},
                });
    makeToolbar(m_formToolbar, m_formToolbarLayout, ErrorCheckKey_FormToolbar,
                {
                    {6031, "tfrmbtn", 68, 45, "Open a list of all forms", true, 1, PrimaryGroup},
                    {6030, "trecbtn", 68, 45, "Open a list of recently opened forms", true, 2, PrimaryGroup},
                    {6028, "tdelbtn", 68, 45, "Delete the selected form", true, 3, PrimaryGroup},
                    {6026, "trcalbtn", 68, 45, "Recalculate entire return", true, 4, PrimaryGroup},
                    {6036, "thidebtn", 68, 45, "Hide Mavlet mini-worksheets", true, 5, PrimaryGroup},
                    {6035, "tshowbtn", 68, 45, "Show Mavlet mini-worksheets", false, 5, PrimaryGroup},
                    {6029, "tprntbtn", 68, 45, "Print this form", true, 6, PrimaryGroup},
                    {6027, "tcalcbtn", 68, 45, "Open the Windows calculator", true, 7, PrimaryGroup},
                    {6034, "tclsbtn", 124, 45, "Close this form", true, 1, SecondaryGroup},
                });
    m_formToolbar->setVisible(false);
}

void ErrorCheckNavViewport::buildHelpPanel() {
    m_buttonPanel = new BtnPanelContainer;
    m_buttonPanelLayout = new BtnPanelLayoutMgr;
    m_buttonPanel->setLayout(m_buttonPanelLayout);
    m_buttonPanel->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
    m_buttonPanel->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_HelpBackground));
    m_helpLinks = new HelpLinksViewport;
    m_helpLinks->setPresentationModel(getPresentationModel());
    m_buttonPanel->addWithKey(MvcMgmt::MvcComponentPtr(m_helpLinks), ErrorCheckKey_HelpLinks);
    m_helpLinks->createPeer(this, false);
    m_helpLinks->setPreferredSize(100, 100);
    m_helpLinks->setMinimumSize(-1, -1);
    m_helpLinks->setMaximumSize(100, -1);
    addWithKey(MvcMgmt::MvcComponentPtr(m_buttonPanel), ErrorCheckKey_HelpPanel);
    addButton(*m_buttonPanel, 6019, "helpbtn", 78, 35, "Help on this topic", true);
    addButton(*m_buttonPanel, 6020, "srchbtn", 71, 35, "Search all tax and help topics", true);
}

void ErrorCheckNavViewport::buildErrorContainer() {
    m_errorContainer = new ErrorContainer(this);
    m_errorLayout = new ErrorLayoutMgr;
    m_errorContainer->setLayout(m_errorLayout);
    m_errorContainer->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
    m_errorContainer->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
    if (m_inEfiling)
        m_errorContainer->setEFileMarkShown(true);
    ErrorContainer& container = *m_errorContainer;
    addButton(container, ErrorCheckKey_ViewForm, "bholebtn", 113, 31, "View the entire form", true);
    addButton(container, ErrorCheckKey_NewCopy, "newcpbtn", 108, 43, "Create new copy of this form", false);
    m_copySelector = new CopyComboBox(ErrorCheckKey_CopySelector, this);
    container.addWithKey(MvcMgmt::MvcComponentPtr(m_copySelector), ErrorCheckKey_CopySelector);
    sizeFixed(*m_copySelector, 100, 200);
    m_copySelector->setVisible(false);
    addButton(container, ErrorCheckKey_HideList, "echdlst", 113, 31, "Hide the list of errors/warnings",
              false);
    addButton(container, ErrorCheckKey_PrintList, "ecpntlst", 113, 31, "Print this report", false);
    addButton(container, ErrorCheckKey_ShowList, "ecshwlst", 124, 45, "Show the list of errors/warnings",
              true);

    // 15 slots: as many buttons as the pools hold together.
    m_rack = new ControlMgmt::DIBLabelButtonRack(15, 13, this);
    m_rack->setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Default_Btn_Label));
    const struct {
        short firstId;
        unsigned short count;
        short type;
        const char* bitmap;
        short leftCap;
        short rightCapStart;
        short stateWidth;
    } pools[] = {
        {5001, 2, 1, "bbackbtn", 38, 86, 102}, {5003, 5, 0, "taskbtnlg", 16, 85, 102},
        {5008, 3, 2, "bnextbtn", 16, 64, 102}, {5011, 3, 3, "bnextbtn", 16, 64, 102},
        {6081, 1, 4, "bnextbtn", 16, 64, 102}, {6080, 1, 5, "bnextbtn", 16, 64, 102},
    };
    for (const auto& pool : pools)
        m_rack->createButtonPool(pool.firstId, pool.count, pool.type, this, pool.bitmap, pool.leftCap,
                                 pool.rightCapStart, pool.stateWidth, GraphicsMgmt::FontId_NavBtnFont);
    container.addWithKey(MvcMgmt::MvcComponentPtr(m_rack), ErrorCheckKey_Rack);
    m_rack->setLayoutWord1(3);
}

void ErrorCheckNavViewport::buildReturnTabs() {
    auto* descriptors = new ControlMgmt::RadioDIBButton::DescriptorList;
    ErrorCheckPresentModel* owner = model();
    DataMgmt::TaxDataStoreHandle store = owner->getTaxDataStore();
    const auto abbreviationOf = [](const DataMgmt::TaxReturnHandle& taxReturn) {
        return taxReturn.getTaxReturnDescriptor().getAbbreviation();
    };
    if (m_inEfiling) {
        m_currentReturnType = m_pageReturn.propertyExists("ui_prop_file_return_type")
                                  ? m_pageReturn.getMVInt16Property("ui_prop_file_return_type")
                                  : 1;
        const std::string abbreviation = abbreviationOf(store.getTaxReturn(m_currentReturnType));
        m_tabIds.push_back(FirstTabId);
        m_tabReturnTypes.push_back(m_currentReturnType);
        descriptors->push_back(new ControlMgmt::RadioDIBBtnDescriptor("tb" + abbreviation + "full",
                                                                      FirstTabId, 148, 40, 0, true));
    } else {
        short id = FirstTabId;
        for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL();
             returns.next()) {
            const DataMgmt::TaxReturnHandle& taxReturn = returns.getTaxReturnHandle();
            const std::string abbreviation = abbreviationOf(taxReturn);
            m_tabIds.push_back(id);
            m_tabReturnTypes.push_back(taxReturn.getType());
            auto* full =
                new ControlMgmt::RadioDIBBtnDescriptor("tb" + abbreviation + "full", id, 148, 40, 0, true);
            full->setCompact(
                new ControlMgmt::RadioDIBBtnDescriptor("tb" + abbreviation + "abbr", id, 84, 40, 0, true));
            descriptors->push_back(full);
            ++id;
        }
    }
    m_returnTabs = new ControlMgmt::RadioDIBButton(descriptors, 0, this);
    addWithKey(MvcMgmt::MvcComponentPtr(m_returnTabs), ErrorCheckKey_Tabs);
    if (m_inEfiling) {
        m_returnTabs->selectButton(FirstTabId);
        m_selectedTabId = FirstTabId;
        m_errorContainer->setStateReturn(m_currentReturnType != 1);
    } else if (m_tabIds.size() == 1) {
        m_selectedTabId = FirstTabId;
        m_returnTabs->selectButton(m_selectedTabId);
        m_returnTabs->setVisible(false);
        m_currentReturnType = 1;
        m_openedReturnType = 1;
    } else {
        m_openedReturnType = m_currentReturnType;
        m_selectedTabId = FirstTabId;
        for (std::size_t i = 0; i < m_tabIds.size(); ++i)
            if (m_tabReturnTypes[i] == m_currentReturnType) {
                m_selectedTabId = m_tabIds[i];
                break;
            }
        m_returnTabs->selectButton(m_selectedTabId);
    }
    owner->setFormContext(m_currentReturnType);
}

void ErrorCheckNavViewport::buildPanes() {
    const auto place = [this](ControlMgmt::Viewport* pane, int key) {
        pane->setPresentationModel(getPresentationModel());
        // One counted pointer for both: the pane is in the container's
        // layout and the viewport's key map.
        const MvcMgmt::MvcComponentPtr shared(pane);
        m_errorContainer->addWithKey(shared, key);
        addWithKey(shared, key);
        pane->createPeer(this, false);
    };
    m_formPane = new FormViewport(this);
    place(m_formPane, ErrorCheckKey_FormPane);
    m_formPane->setPreferredSize(580, 100);
    m_formPane->setMinimumSize(580, -1);
    m_formPane->setMaximumSize(580, -1);
    m_formPane->setVisible(false);
    show(ErrorCheckKey_ViewForm, false);

    // The status pane leaves the window's rack to the window.
    m_statusPane = new InterviewViewport;
    m_statusPane->setPresentationModel(getPresentationModel());
    m_statusPane->setFixedRackButtons(true);
    place(m_statusPane, ErrorCheckKey_StatusPane);
    m_statusPane->setPreferredSize(490, 200);
    m_statusPane->setMinimumSize(600, 200);
    m_statusPane->setMaximumSize(627, 200);

    m_messagePane = new ErrorCheckViewport(this, true);
    place(m_messagePane, ErrorCheckKey_MessagePane);
    m_messagePane->addObserver(this, messageOf(ErrorCheckViewport::MessageSelected));
    addObserver(this, messageOf(ErrorCheckViewport::MessageSelected));
    m_messagePane->setPreferredSize(490, 200);
    m_messagePane->setMinimumSize(600, 225);
    m_messagePane->setMaximumSize(627, 225);
    m_messagePane->setVisible(false);

    addWithKey(MvcMgmt::MvcComponentPtr(m_errorContainer), ErrorCheckKey_ErrorContainer);

    m_countsPane = new ErrorCheckViewport(this, true);
    place(m_countsPane, ErrorCheckKey_CountsPane);
    m_countsPane->setPreferredSize(490, 100);
    m_countsPane->setMinimumSize(600, 100);
    m_countsPane->setMaximumSize(627, 100);
    m_countsPane->setVisible(false);
}

void ErrorCheckNavViewport::runAudit() {
    DataMgmt::TaxDataMgrHandle::getInstance().auditAll(model()->getTaxDataStore(), m_inEfiling, false);
}

DataMgmt::TaxFormHandle* ErrorCheckNavViewport::getSelectedCopy() const {
    return m_copySelector != nullptr ? selectedCopy(*m_copySelector) : nullptr;
}

DataMgmt::FormFieldHandle* ErrorCheckNavViewport::getEditedField() const {
    auto* pane = dynamic_cast<FormViewport*>(getWithKey(ErrorCheckKey_FormPane).get());
    return pane != nullptr ? pane->getCurrentField() : nullptr;
}

DataMgmt::TaxFormHandle ErrorCheckNavViewport::getCurrentForm() const {
    return m_formPane != nullptr ? m_formPane->getForm() : DataMgmt::TaxFormHandle();
}

std::string ErrorCheckNavViewport::getReturnDisplayName() const {
    DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
    return store.getTaxReturn(m_currentReturnType).getDisplayName();
}

void ErrorCheckNavViewport::clearCopySelector() {
    if (m_copySelector != nullptr)
        UIMgmt::clearCopySelector(*m_copySelector);
}

void ErrorCheckNavViewport::setCopyRow(bool shown) {
    m_errorLayout->setCopyRowShown(shown);
    m_layout->setCopyRowShown(shown);
}

void ErrorCheckNavViewport::showFormView(bool on) {
    m_formToolbar->setVisible(on);
    m_topToolbar->setVisible(!on);
    show(ErrorCheckKey_StatusPane, false);
    if (on) {
        for (int key : {ErrorCheckKey_ShowList, ErrorCheckKey_HideList, ErrorCheckKey_PrintList})
            show(key, false);
        const bool miniWorksheets = m_formPane->areMiniWorksheetsShown();
        MvcMgmt::MvcComponent* hide = m_formToolbar->getWithKey(6036).get();
        MvcMgmt::MvcComponent* showButton = m_formToolbar->getWithKey(6035).get();
        hide->setVisible(miniWorksheets);
        hide->setEnabled(true);
        showButton->setVisible(!miniWorksheets);
        showButton->setEnabled(true);
        m_errorContainer->setFormMode(true);
        m_rack->setVisible(false);
        DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(MsgEdit));
        m_savedHelpLinks = m_helpLinks->getDisplayList();
        const DataMgmt::TaxFormHandle form = m_formPane->getForm();
        if (!form.isEmpty()) {
            const DataMgmt::TaxFormDescHandle desc = form.getDescriptorHandle();
            m_errorContainer->setSubtitle(formTitle(desc.getMenuName()));
            m_helpLinks->showDisplayList(desc.getVHLDisplayList(), model()->getCurrentReturn(), false);
            DataMgmt::TaxReturnHandle owner = form.getTaxReturnHandle();
            const Primitives::MVImmutableFormIdentifier id = form.getID();
            const int maximum = desc.getMaxCopies();
            const int selected =
                m_currentMessage.isNull() ? 0 : std::max(0, m_currentMessage->getFormCopy() - 1);
            clearCopySelector();
            if (maximum <= 1) {
                addCopyItem(*m_copySelector, copyLabel(1), owner.getOrCreateForm(id, 1));
                m_copySelector->setCurSel(0);
                show(ErrorCheckKey_NewCopy, false);
                m_copySelector->setVisible(false);
                setCopyRow(false);
            } else if (maximum == 2 && owner.isSelfSpouseForm(id)) {
                addCopyItem(*m_copySelector, "Self", owner.getOrCreateForm(id, 1));
                addCopyItem(*m_copySelector, "Spouse", owner.getOrCreateForm(id, 2));
                m_copySelector->setCurSel(static_cast<short>(std::min(selected, 1)));
                show(ErrorCheckKey_NewCopy, false);
                m_copySelector->setVisible(true);
                setCopyRow(true);
            } else {
                int count = 0;
                for (DataMgmt::TaxFormHandleIter copies = owner.getFormCopies(id); !copies.atEOL();
                     copies.next())
                    addCopyItem(*m_copySelector, copyLabel(++count), copies.getTaxFormHandle());
                // The copy shown is the one selected, whatever message led here.
                int shown = form.getCopy() - 1;
                if (shown < 0 || shown >= count)
                    shown = std::min(selected, count - 1);
                m_copySelector->setCurSel(static_cast<short>(shown));
                m_copySelector->setVisible(true);
                show(ErrorCheckKey_NewCopy, count != maximum);
                setCopyRow(true);
            }
        }
    } else {
        m_helpLinks->showDisplayList(m_savedHelpLinks, model()->getCurrentReturn(), false);
        clearCopySelector();
        m_copySelector->setVisible(false);
        show(ErrorCheckKey_NewCopy, false);
        setCopyRow(false);
        runAudit();
        DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(MsgEdit));
        if (m_atSummary || !m_hasMessages) {
            show(ErrorCheckKey_ViewForm, false);
            m_formPane->setVisible(false);
            m_statusPane->setVisible(true);
            m_errorContainer->setFormMode(false);
            if (m_hasMessages) {
                m_messagePane->setVisible(m_listVisible);
                m_countsPane->setVisible(true);
                show(ErrorCheckKey_ShowList, !m_listVisible);
                show(ErrorCheckKey_HideList, m_listVisible);
                show(ErrorCheckKey_PrintList, m_listVisible);
                m_rack->setVisible(true);
                m_rack->updateButtons();
            } else {
                m_messagePane->setVisible(false);
                m_countsPane->setVisible(false);
            }
        } else {
            m_errorContainer->setFormMode(false);
            postNotify(messageOf(ErrorCheckViewport::MessageSelected));
        }
    }
    invalidate();
    repaint(nullptr);
    m_formPane->setTrackRecentForms(on);
}

void ErrorCheckNavViewport::setListVisible(bool on) {
    m_listVisible = on;
    if (m_errorCount > 0 || m_warningCount > 0) {
        m_messagePane->setVisible(on);
        show(ErrorCheckKey_ShowList, !on);
        show(ErrorCheckKey_HideList, on);
        show(ErrorCheckKey_PrintList, on);
    } else {
        show(ErrorCheckKey_ShowList, false);
    }
    m_errorContainer->setListShown(on);
    invalidate();
    repaint(nullptr);
}

void ErrorCheckNavViewport::addNewCopy(const DataMgmt::TaxFormHandle& form) {
    const int index = addCopyItem(*m_copySelector, copyLabel(m_copySelector->getCount() + 1), form);
    m_formPane->showForm(form, true);
    m_copySelector->setCurSel(static_cast<short>(index));
    m_errorContainer->setSubtitle(formTitle(form.getDescriptorHandle().getMenuName()));
    if (m_copySelector->getCount() == form.getDescriptorHandle().getMaxCopies())
        show(ErrorCheckKey_NewCopy, false);
    repaint(nullptr);
}

void ErrorCheckNavViewport::selectCopy(int index) {
    DataMgmt::TaxFormHandle* copy = copyAt(*m_copySelector, index);
    if (copy == nullptr)
        return;
    m_formPane->showForm(*copy, true);
    m_errorContainer->setSubtitle(formTitle(copy->getDescriptorHandle().getMenuName()));
    repaint(nullptr);
    m_copySelector->requestFocus();
}

int ErrorCheckNavViewport::getHeightShowingList() {
    return m_layout != nullptr ? m_layout->heightShowingList(this) : 0;
}

void ErrorCheckNavViewport::printMessageList() {
    const GlyphMgmt::GlyphPtr page = m_messagePane->getGlyph();
    if (!page.isNull())
        PrintMgmt::PrintMgr::getInstance()->printReport(page, m_messagePane);
}

void ErrorCheckNavViewport::bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) {
    const GraphicsMgmt::Point point = event.getPoint();
    for (int i = 0; i < getComponentCount(); ++i) {
        MvcMgmt::MvcComponent* component = getComponent(i).get();
        MvcMgmt::MvcComponent* hit = nullptr;
        if (auto* container = dynamic_cast<MvcMgmt::MvcContainer*>(component);
            container != nullptr && dynamic_cast<ControlMgmt::Viewport*>(component) == nullptr)
            hit = container->getComponentAt(point.x, point.y).get();
        else if (component->contains(point) && component->isVisible())
            hit = component;
        if (hit == nullptr || !hit->isVisible())
            continue;
        if (hit->getClientData() != 0 && event.getExtra() != 0)
            reinterpret_cast<BubbleHelpInfo*>(event.getExtra())->text =
                reinterpret_cast<const char*>(hit->getClientData());
        return;
    }
}

void ErrorCheckNavViewport::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Color pen = graphics.getPenColor();
    const GraphicsMgmt::Color fillColor = graphics.getFillColor();
    const bool formMode = isFormMode();
    if (m_tabIds.size() > 1 || m_inEfiling) {
        m_returnTabs->setVisible(!formMode);
        if (!formMode) {
            const GraphicsMgmt::Rect tabs = m_returnTabs->getBounds();
            const GraphicsMgmt::Rect errors = m_errorContainer->getBounds();
            const GraphicsMgmt::Rect panel = m_buttonPanel->getBounds();
            m_tabStripBackground.draw(graphics, GraphicsMgmt::Rect(errors.left + 2, tabs.top + 3,
                                                                   panel.right - 2, tabs.bottom - 3));
            fillBand(graphics, tabs.left, tabs.bottom - 3, tabs.right + 5, tabs.bottom);
        }
    }
    validate();
    m_errorContainer->paint(graphics);
    if (formMode) {
        m_topToolbar->getWithKey(6024)->setVisible(false);
        m_topToolbar->getWithKey(6025)->setVisible(false);
        const GraphicsMgmt::Rect bar = m_formToolbar->getBounds();
        fillBand(graphics, bar.left, bar.top - 3, bar.right, bar.top);
        m_toolBarBackground.draw(graphics, GraphicsMgmt::Rect(bar.left, bar.top, bar.right, bar.top + 45));
        fillBand(graphics, bar.left, bar.top + 45, bar.right, bar.top + 48);
        if (m_copySelector->isVisible()) {
            const int top = bar.top + 48;
            m_copyRowBackground.draw(graphics, GraphicsMgmt::Rect(bar.left, top, bar.right, top + 43));
            fillBand(graphics, bar.left, top + 43, bar.right, top + 46);
        }
        m_formToolbar->paint(graphics);
        for (int key : {6125, 6126, 6122})
            child(key)->paint(graphics);
    } else {
        m_topToolbar->getWithKey(6024)->setVisible(false);
        m_topToolbar->getWithKey(6025)->setVisible(true);
        const GraphicsMgmt::Rect bar = m_topToolbar->getBounds();
        fillBand(graphics, bar.left, bar.top - 3, bar.right, bar.top);
        m_toolBarBackground.draw(graphics, bar);
        fillBand(graphics, bar.left, bar.bottom, bar.right, bar.bottom + 3);
        m_topToolbar->paint(graphics);
        const bool viewFormShown = child(ErrorCheckKey_ViewForm)->isVisible();
        child(viewFormShown ? 6122 : 6121)->paint(graphics);
        child(6128)->paint(graphics);
        child(6127)->paint(graphics);
    }
    m_buttonPanel->paint(graphics);
    child(6123)->paint(graphics);
    if (m_copySelector->isVisible())
        m_copySelector->repaint(nullptr);
    graphics.setPenColor(pen);
    graphics.setFillColor(fillColor);
}

} // namespace UIMgmt
