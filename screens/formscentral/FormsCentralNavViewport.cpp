/*
 * Runs the forms screen: it turns command ids into calls on the presentation model, and builds the
 * controls and keeps them in step with the data. A command enters through onCommand, goes through
 * the controller's map to the model, and the outcome comes back as a message to update(), which
 * switches between list mode and form mode. The visibility of the form pane is the mode that
 * painting, tooltips and the deletion handling go by. The selected tab id and return type are kept
 * as a pair, looked up in two parallel vectors. The presentation model must be set before
 * buildContent runs, and buildContent must run before the other methods that touch the controls.
 */
#include "screens/formscentral/FormsCentralNavViewport.h"

#include "commands/RetailCmds.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormViewport.h"
#include "formpane/RecentFormsList.h"
#include "glyphcontrols/RadioDIBBtnDescriptor.h"
#include "glyphcontrols/RadioDIBButton.h"
#include "mainwindow/layout/PanelContainers.h"
#include "mainwindow/layout/ToolBarContainer.h"
#include "screens/ComponentHelpers.h"
#include "screens/formscentral/CopySelectorItems.h"
#include "screens/formscentral/FormContainer.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "screens/formscentral/OpenFormInWindowCmd.h"
#include "screens/help/HelpLinksViewport.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/IconResource.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

namespace {

constexpr int PrimaryGroup = 2;
constexpr int SecondaryGroup = 3;
// Tab ids count up from here and double as command ids. The command map sends 5600 to 5655 to
// selectListTab, so there is room for 56 returns before an id falls outside the range.
constexpr short FirstTabId = 5600;
constexpr short MsgFormClosed = 1168;
constexpr short MsgFormOpened = 1192;
// The remembered state return is looked up at start only if the saved last active tab equals this
// value.
constexpr int StateTab = 5503;

using MvcMgmt::messageOf;

// Sets both pen and fill, since drawRect draws its outline with the pen and its inside with the
// fill. The colours stay changed afterwards, so paint saves the old ones at its start and puts
// them back at its end.
void fillBand(GraphicsMgmt::Graphics& graphics, int left, int top, int right, int bottom) {
    const GraphicsMgmt::Color white(GraphicsMgmt::ColorId_White);
    graphics.setPenColor(white);
    graphics.setFillColor(white);
    graphics.drawRect(left, top, right, bottom);
}

} // namespace

// The controller.

MVC_COMMAND_MAP(FormsController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommand<&FormsController::openSelectedForm>(6033),
    MvcMgmt::onCommand<&FormsController::closeForm>(6034),
    MvcMgmt::onCommand<&FormsController::showMiniWorksheets>(6035),
    MvcMgmt::onCommand<&FormsController::hideMiniWorksheets>(6036),
    MvcMgmt::onCommand<&FormsController::recalcAll>(6026),
    MvcMgmt::onCommand<&FormsController::printSelectedForm>(6029),
    MvcMgmt::onCommand<&FormsController::openCalculator>(6027),
    MvcMgmt::onCommand<&FormsController::newFormCopy>(6041),
    MvcMgmt::onCommand<&FormsController::deleteSelectedFormCopy>(6028),
    MvcMgmt::onCommand<&FormsController::openRapidFind>(6020),
    MvcMgmt::onCommand<&FormsController::showFormHelp>(6019),
    MvcMgmt::onCommand<&FormsController::showAllForms>(6094),
    MvcMgmt::onCommand<&FormsController::showFormsWithData>(6095),
    MvcMgmt::onCommandRange<&FormsController::selectListTab>(5600, 5655),
    MvcMgmt::onCommand<&FormsController::showRecentForms>(6030),
    MvcMgmt::onCommand<&FormsController::cut>(1173),
    MvcMgmt::onCommand<&FormsController::copy>(1170),
    MvcMgmt::onCommand<&FormsController::paste>(1196),
    MvcMgmt::onCommand<&FormsController::recalc>(1201),
    MvcMgmt::onCommand<&FormsController::addItemizedList>(1164),
    MvcMgmt::onCommand<&FormsController::openItemizedList>(1194),
    MvcMgmt::onCommand<&FormsController::moveItemizedList>(1189),
    MvcMgmt::onCommand<&FormsController::toggleTentative>(1187),
    MvcMgmt::onCommand<&FormsController::overrideEntry>(1175),
    MvcMgmt::onCommand<&FormsController::jumpToRelated>(1184),
    MvcMgmt::onCommandRange<&FormsController::openHelpMenu>(1037, 1049),
    MvcMgmt::onCommand<&FormsController::deleteSelectedFormCopy>(1174),
    MvcMgmt::onCommand<&FormsController::toggleMiniWorksheets>(1182),
    MvcMgmt::endOfCommandMap(),
};

// Ends in a bare return so that the call site supplies the semicolon, and therefore fits only
// functions returning void. A command that arrives while the controller has no model is dropped
// without effect.
#define WITH_MODEL                                                                                           \
    if (m_model == nullptr)                                                                                  \
    return

void FormsController::openSelectedForm() {
    WITH_MODEL;
    m_model->openSelectedForm();
}
void FormsController::closeForm() {
    WITH_MODEL;
    m_model->closeForm();
}
void FormsController::showMiniWorksheets() {
    WITH_MODEL;
    m_model->showMiniWorksheets();
}
void FormsController::hideMiniWorksheets() {
    WITH_MODEL;
    m_model->hideMiniWorksheets();
}
void FormsController::recalcAll() {
    WITH_MODEL;
    m_model->getTaxDataStore().recalc(true, true);
}
void FormsController::printSelectedForm() {
    WITH_MODEL;
    m_model->printSelectedForm();
}
void FormsController::openCalculator() {
    WITH_MODEL;
    m_model->openCalculator();
}
void FormsController::newFormCopy() {
    WITH_MODEL;
    m_model->newFormCopy();
}
void FormsController::deleteSelectedFormCopy() {
    WITH_MODEL;
    m_model->deleteSelectedFormCopy();
}
void FormsController::openRapidFind() {
    WITH_MODEL;
    m_model->openRapidFind(3);
}
void FormsController::showFormHelp() {
    WITH_MODEL;
    m_model->showFormHelp();
}
void FormsController::showAllForms() {
    WITH_MODEL;
    m_model->showAllForms();
}
void FormsController::showFormsWithData() {
    WITH_MODEL;
    m_model->showFormsWithData();
}
void FormsController::selectListTab(unsigned id) {
    WITH_MODEL;
    m_model->selectListTab(id);
}
void FormsController::showRecentForms() {
    WITH_MODEL;
    // The list opens only after the field being edited has been committed. If the commit returns
    // false, the user stays where they are.
    if (m_model->commitFieldEdit())
        m_model->showRecentForms();
}
void FormsController::cut() {
    WITH_MODEL;
    m_model->cut();
}
void FormsController::copy() {
    WITH_MODEL;
    m_model->copy();
}
void FormsController::paste() {
    WITH_MODEL;
    m_model->paste();
}
void FormsController::recalc() {
    WITH_MODEL;
    m_model->getTaxDataStore().recalc(false, false);
}
void FormsController::addItemizedList() {
    WITH_MODEL;
    m_model->addItemizedList();
}
void FormsController::openItemizedList() {
    WITH_MODEL;
    m_model->openItemizedList();
}
void FormsController::moveItemizedList() {
    WITH_MODEL;
    m_model->moveItemizedList();
}
void FormsController::toggleTentative() {
    WITH_MODEL;
    m_model->toggleTentative();
}
void FormsController::overrideEntry() {
    WITH_MODEL;
    m_model->overrideEntry();
}
void FormsController::jumpToRelated() {
    WITH_MODEL;
    m_model->jumpToRelated();
}
// The Help menu's items with a context of their own; the rest of the range
// is taken and does nothing here.
void FormsController::openHelpMenu(unsigned id) {
    WITH_MODEL;
    switch (id) {
    case 1037:
        m_model->openHelpCentral("uicontext:Help#Corbell");
        break;
    case 1038:
        m_model->openHelpCentral("uicontext:Help#IRS#Instructions");
        break;
    case 1040:
        m_model->openHelpCentral("uicontext:Help#ExplainThisForm");
        break;
    case 1043:
        // F1 on a form line: the line's help, as the side panel's Help gives it.
        m_model->showFormHelp();
        break;
    default:
        break;
    }
}
void FormsController::toggleMiniWorksheets() {
    WITH_MODEL;
    m_model->toggleMiniWorksheets();
}

#undef WITH_MODEL

// The viewport.

FormsCentralNavViewport::FormsCentralNavViewport() {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_AppSideBars));
    // The data tier is a shared instance that does not belong to this screen, so both
    // subscriptions have to be undone in the destructor, or it would go on notifying a dead
    // object.
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    dataTier.attach(this, messageOf(CmdMgmt::JumpToFieldCmd::kId));
    dataTier.attach(this, messageOf(CmdMgmt::DeleteCopyCmd::kId));
}

FormsCentralNavViewport::~FormsCentralNavViewport() {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    dataTier.detach(this, messageOf(CmdMgmt::JumpToFieldCmd::kId));
    dataTier.detach(this, messageOf(CmdMgmt::DeleteCopyCmd::kId));
    // The selector's items hold form handles that need an explicit release, and this has to happen
    // while the combo box still exists.
    if (m_copyComboBox != nullptr)
        releaseCopyHandles(*m_copyComboBox);
    // From here on the pattern is the same: take the controller or layout manager out of the
    // component that uses it, then delete it. The containers are still alive at this point, and
    // deleting first would leave them pointing at freed memory. The null checks cover a viewport
    // destroyed before buildContent ran.
    setController(nullptr);
    delete m_controller;
    setLayout(nullptr);
    delete m_layoutMgr;
    if (m_toolBar != nullptr)
        m_toolBar->setLayout(nullptr);
    delete m_toolBarLayoutMgr;
    if (m_btnPanel != nullptr)
        m_btnPanel->setLayout(nullptr);
    delete m_btnPanelLayoutMgr;
    if (m_formContainer != nullptr)
        m_formContainer->setLayout(nullptr);
    delete m_formLayoutMgr;
}

// Gives null if no model is set or if it is of another type. Most callers use the result
// unchecked, so they count on the right model being in place.
FormsCentralPresentModel* FormsCentralNavViewport::model() const {
    return dynamic_cast<FormsCentralPresentModel*>(getPresentationModel());
}

// Gives null until buildToolBar has made the tool bar. The tool bar's own pointer keeps the button
// alive, so the result must not be deleted by the caller.
MvcMgmt::MvcComponent* FormsCentralNavViewport::toolButton(int id) const {
    return m_toolBar != nullptr ? m_toolBar->getWithKey(id).get() : nullptr;
}

// The controller gets its model here, once. Setting another presentation model on the viewport
// later does not reach it through this code. The viewport keeps ownership and deletes the
// controller in its destructor.
void FormsCentralNavViewport::createControllers() {
    m_controller = new FormsController;
    setController(m_controller);
    m_controller->setPresentationModel(model());
    m_controller->setViewport(this);
}

bool FormsCentralNavViewport::onCommand(unsigned id, int code, void* extra) {
    MvcMgmt::MvcController* controller = getController();
    return controller != nullptr && controller->onCmdMsg(id, code, extra);
}

// The id serves as both the command id and the key in the container, which is how toolButton finds
// the button again. The tooltip is kept as a bare pointer in the client data, not as a copy, so it
// must outlive the button; the callers here pass string literals. bubbleHelpQuery turns the number
// back into text.
void FormsCentralNavViewport::createButton(MvcMgmt::MvcContainer& container, unsigned short id,
                                           const char* bitmap, int width, int height, const char* tooltip,
                                           bool visible) {
    auto* button = new ControlMgmt::DIBButton(bitmap, id, this);
    container.addWithKey(MvcMgmt::MvcComponentPtr(button), id);
    sizeFixed(*button, width, height);
    if (tooltip != nullptr)
        button->setClientData(reinterpret_cast<std::uintptr_t>(tooltip));
    if (!visible)
        button->setVisible(false);
}

// The size is taken from the image object itself, so the layout gives the picture exactly its own
// width and height.
void FormsCentralNavViewport::addImage(MvcMgmt::MvcContainer& container, int key, const char* bitmap,
                                       bool visible) {
    auto* image = new ControlMgmt::Image(bitmap);
    container.addWithKey(MvcMgmt::MvcComponentPtr(image), key);
    sizeFixed(*image, image->getWidth(), image->getHeight());
    if (!visible)
        image->setVisible(false);
}

// The order matters: buildReturnTabs comes last because it checks the radio buttons, sets the
// legend on the form container and has the model fill the forms list, all of which must exist by
// then.
void FormsCentralNavViewport::buildContent() {
    setHosted();
    createControllers();
    m_layoutMgr = new FormsCentralLayoutMgr;
    setLayout(m_layoutMgr);
    buildToolBar();

    m_formContainer = new FormContainer;
    m_formLayoutMgr = new FormLayoutMgr;
    m_formContainer->setLayout(m_formLayoutMgr);
    // The outer layout manager is given a pointer to the inner one but does not own it; this
    // viewport deletes both.
    m_layoutMgr->setFormLayoutMgr(m_formLayoutMgr);
    m_formContainer->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
    m_formContainer->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));

    // The list the hosting view put here before building.
    const MvcMgmt::MvcComponentPtr list = getWithKey(FormsCentralKey_FormsList);
    // The list is optional here. If there is none under this key, the rest of the screen is still
    // built, and onFormClosed likewise checks for a missing list box.
    if (!list.isNull()) {
        m_formContainer->addWithKey(list, FormsCentralKey_FormsList);
        // Preferred, minimum and maximum width are all 622, which pins the width, while the height
        // is left to the layout.
        list->setPreferredSize(622, 200);
        list->setMinimumSize(622, -1);
        list->setMaximumSize(622, -1);
    }

    // Neither button is checked yet. buildReturnTabs sets the pair from the saved preference.
    m_showAllRadio = new ControlMgmt::RadioButton(FormsCentralKey_ShowAll, this, false);
    m_withDataRadio = new ControlMgmt::RadioButton(FormsCentralKey_ShowWithData, this, false);
    for (ControlMgmt::RadioButton* radio : {m_showAllRadio, m_withDataRadio}) {
        m_formContainer->addWithKey(MvcMgmt::MvcComponentPtr(radio), radio == m_showAllRadio
                                                                         ? FormsCentralKey_ShowAll
                                                                         : FormsCentralKey_ShowWithData);
        radio->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
        radio->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewBackground));
        sizeFixed(*radio, 16, 16);
    }
    auto* icon = new ControlMgmt::IconResource("MINI_PRINTER");
    m_formContainer->addWithKey(MvcMgmt::MvcComponentPtr(icon), FormsCentralKey_PrintIcon);
    sizeFixed(*icon, 16, 16);

    m_formViewport = new FormViewport(this, true);
    m_formViewport->setPresentationModel(getPresentationModel());
    // One smart pointer serves both registrations below. The form container holds the pane for its
    // layout, and this viewport holds it as a direct child, which bubbleHelpQuery relies on when
    // it compares its children with m_formViewport.
    const MvcMgmt::MvcComponentPtr formPane(m_formViewport);
    m_formContainer->addWithKey(formPane, FormsCentralKey_FormPane);
    addWithKey(formPane, FormsCentralKey_FormPane);
    m_formViewport->createPeer(this, false);
    // A hidden pane means list mode, so the screen starts with the list and the "Forms Central"
    // title.
    m_formViewport->setVisible(false);
    // Same sizes as the forms list, because the two take turns in the same place.
    m_formViewport->setPreferredSize(622, 200);
    m_formViewport->setMinimumSize(622, -1);
    m_formViewport->setMaximumSize(622, -1);
    addWithKey(MvcMgmt::MvcComponentPtr(m_formContainer), FormsCentralKey_FormContainer);

    // The new-copy button and the selector start hidden. onJumpToField shows them as the number of
    // copies a form allows requires.
    createButton(*m_formContainer, FormsCentralKey_NewCopy, "newcpbtn", 108, 43,
                 "Create new copy of this form", false);
    m_copyComboBox = new CopyComboBox(FormsCentralKey_CopySelector, this);
    m_formContainer->addWithKey(MvcMgmt::MvcComponentPtr(m_copyComboBox), FormsCentralKey_CopySelector);
    sizeFixed(*m_copyComboBox, 100, 200);
    m_copyComboBox->setVisible(false);

    m_toolBarBackground = GraphicsMgmt::DIBitmap("tbbkgd", false);
    m_titleBandBackground = GraphicsMgmt::DIBitmap("wfbkgd", false);
    m_formTitleBackground = GraphicsMgmt::DIBitmap("wftlebkgd", false);
    m_tabStripBackground = GraphicsMgmt::DIBitmap("tbstbkgd", false);
    // All five images are marked visible, yet not all are drawn at once: paint calls them by key
    // and picks 6121 in list mode or 6122 in form mode.
    addImage(*this, 6125, "wful", true);
    addImage(*this, 6126, "wfur", true);
    addImage(*this, 6123, "rbtmcap", true);
    addImage(*this, 6121, "lbtmcap", true);
    addImage(*this, 6122, "lbtmwfcap", true);

    m_btnPanel = new BtnPanelContainer;
    m_btnPanelLayoutMgr = new BtnPanelLayoutMgr;
    m_btnPanel->setLayout(m_btnPanelLayoutMgr);
    m_btnPanel->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
    m_btnPanel->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_HelpBackground));
    m_helpLinks = new HelpLinksViewport;
    m_helpLinks->setPresentationModel(getPresentationModel());
    m_btnPanel->addWithKey(MvcMgmt::MvcComponentPtr(m_helpLinks), FormsCentralKey_HelpLinks);
    m_helpLinks->createPeer(this, false);
    m_helpLinks->setPreferredSize(100, 100);
    m_helpLinks->setMinimumSize(-1, -1);
    m_helpLinks->setMaximumSize(100, -1);
    addWithKey(MvcMgmt::MvcComponentPtr(m_btnPanel), FormsCentralKey_HelpPanel);
    createButton(*m_btnPanel, 6019, "helpbtn", 78, 35, "Help on this form", true);
    createButton(*m_btnPanel, 6020, "srchbtn", 71, 35,
                 "Search for information, an interview topic, or a form", true);

    // These two messages come from the model, while the jump and deletion commands come from the
    // data tier. All four arrive in update().
    model()->addObserver(this, messageOf(MsgFormClosed));
    model()->addObserver(this, messageOf(MsgFormOpened));
    buildReturnTabs();
    setMouseListener(this);
}

void FormsCentralNavViewport::buildToolBar() {
    m_toolBar = new ToolBarContainer;
    m_toolBarLayoutMgr = new ToolBarLayoutMgr;
    m_toolBar->setLayout(m_toolBarLayoutMgr);
    m_toolBar->setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_AppBackground));
    m_toolBar->setForeground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Borders));
    m_toolBar->setSeparatorGap(29);
    m_toolBar->setPrimaryButtonSpacing(20);
    m_toolBar->setSecondaryButtonSpacing(25);
    addWithKey(MvcMgmt::MvcComponentPtr(m_toolBar), FormsCentralKey_Toolbar);
    // Two pairs share a slot: 6036 and 6035 both have order 5, and 6024 and 6034 both have order 1
    // in the secondary group. One of each pair starts visible and the other hidden. Code that
    // shows one must hide the other, or two buttons would claim the same place.
    const struct {
        unsigned short id;
        const char* bitmap;
        int width;
        const char* tooltip;
        bool visible;
        int order;
        int group;
    } buttons[] = {
        {6030, "trecbtn", 68, "Open a list of recently opened forms", true, 1, PrimaryGroup},
        {6033, "topnbtn", 68, "Open the selected form", true, 2, PrimaryGroup},
        {6028, "tdelbtn", 68, "Delete the selected form", true, 3, PrimaryGroup},
        {6026, "trcalbtn", 68, "Recalculate entire return", true, 4, PrimaryGroup},
        {6036, "thidebtn", 68, "Hide Mavlet mini-worksheets", true, 5, PrimaryGroup},
        {6035, "tshowbtn", 68, "Show Mavlet mini-worksheets", false, 5, PrimaryGroup},
        {6029, "tprntbtn", 68, "Print this form", true, 6, PrimaryGroup},
        {6027, "tcalcbtn", 68, "Open the Windows calculator", true, 7, PrimaryGroup},
        {6024, "tclswbtn", 124, "Close Forms Central", true, 1, SecondaryGroup},
        {6034, "tclsbtn", 124, "Close this form", false, 1, SecondaryGroup},
    };
    for (const auto& b : buttons) {
        // The button must be in the tool bar before the lines below run, because
        // updateRecentFormsButton and toolButton look it up there by id.
        createButton(*m_toolBar, b.id, b.bitmap, b.width, 45, b.tooltip, b.visible);
        m_toolBar->addButton(
            new ToolBarBtnDescriptor(b.id, static_cast<std::uint16_t>(b.order), b.group, 1, b.visible));
        if (b.id == 6030)
            updateRecentFormsButton();
        // No form is open yet, so there is nothing to print and no mini-worksheet to hide.
        // onFormClosed returns to the same state.
        if (b.id == 6036 || b.id == 6029)
            toolButton(b.id)->setEnabled(false);
    }
}

// Makes one tab for each return in the store, selects the remembered one, then fills the forms
// list for it. Entry i of m_tabIds and entry i of m_tabReturnTypes describe the same tab, so the
// two must grow together. With three returns the ids are 5600, 5601 and 5602.
void FormsCentralNavViewport::buildReturnTabs() {
    FormsCentralPresentModel* owner = model();
    DataMgmt::TaxDataStoreHandle store = owner->getTaxDataStore();
    auto* descriptors = new ControlMgmt::RadioDIBButton::DescriptorList;
    short id = FirstTabId;
    for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next()) {
        const DataMgmt::TaxReturnHandle& taxReturn = returns.getTaxReturnHandle();
        const std::string abbreviation = taxReturn.getTaxReturnDescriptor().getAbbreviation();
        m_tabIds.push_back(id);
        m_tabReturnTypes.push_back(taxReturn.getType());
        // The bitmap name is built around the return's abbreviation, so a bitmap with the full and
        // one with the compact name must exist for each return. Both variants carry the same id,
        // which lets the selection survive a change between 148 and 84 wide.
        auto* full =
            new ControlMgmt::RadioDIBBtnDescriptor("tb" + abbreviation + "full", id, 148, 40, 0, true);
        full->setCompact(
            new ControlMgmt::RadioDIBBtnDescriptor("tb" + abbreviation + "abbr", id, 84, 40, 0, true));
        descriptors->push_back(full);
        ++id;
    }
    m_returnTabs = new ControlMgmt::RadioDIBButton(descriptors, 0, this);
    addWithKey(MvcMgmt::MvcComponentPtr(m_returnTabs), FormsCentralKey_Tabs);
    DataMgmt::TaxReturnHandle& federal = store.getTaxReturn(DataMgmt::kFederalReturn);
    // The starting pair ties the first tab to the federal return. It stands when there is a single
    // tab or when the wanted return is not found, so it relies on the federal return coming first
    // in the store's iteration.
    m_selectedTabId = FirstTabId;
    m_selectedReturnType = DataMgmt::kFederalReturn;
    if (m_tabIds.size() == 1) {
        // Hidden, but selected: a narrow window switches the strip to its
        // compact buttons, which keep the selection.
        m_returnTabs->selectButton(m_selectedTabId);
        m_returnTabs->setVisible(false);
    } else {
        // The saved state return counts only if the state tab was the last active one. For
        // example, with that tab saved but its return since removed, the loop below finds no match
        // and the starting pair stays. Each property is tested for existence before it is read.
        int wanted = DataMgmt::kFederalReturn;
        if (federal.propertyExists("ui_prop_last_active_tab") &&
            federal.getMVInt16Property("ui_prop_last_active_tab") == StateTab &&
            federal.propertyExists("ui_prop_last_state_tab_return_type"))
            wanted = federal.getMVInt16Property("ui_prop_last_state_tab_return_type");
        // A remembered return that is not open falls back to the federal one.
        for (std::size_t i = 0; i < m_tabIds.size(); ++i)
            if (m_tabReturnTypes[i] == wanted) {
                m_selectedTabId = m_tabIds[i];
                m_selectedReturnType = wanted;
                break;
            }
        m_returnTabs->selectButton(m_selectedTabId);
    }
    // The current return has to be set before the list is filled, since the fill calls below ask
    // the model for it.
    owner->setCurrentReturn(store.getTaxReturn(m_selectedReturnType));
    const bool withData = federal.propertyExists("ui_prop_forms_with_data") &&
                          federal.getMVInt8Property("ui_prop_forms_with_data") != 0;
    // Writes the default so that the property exists from now on. The choice was already made
    // above, where a missing property counts as showing all forms, so this write does not change
    // it.
    if (!federal.propertyExists("ui_prop_forms_with_data"))
        federal.setMVInt8Property("ui_prop_forms_with_data", 0);
    if (withData)
        owner->addFormsWithDataToList(owner->getCurrentReturn());
    else
        owner->addAllFormsToList(owner->getCurrentReturn());
    // The radio buttons, the list contents and the legend must agree. The print legend belongs to
    // the forms-with-data view.
    m_showAllRadio->getImp()->setChecked(!withData);
    m_withDataRadio->getImp()->setChecked(withData);
    setPrintLegendShown(withData);
}

void FormsCentralNavViewport::showHelpLinks(const DataMgmt::DisplayListPtr& list) {
    if (m_helpLinks == nullptr)
        return;
    // A null list is still handed on before the viewport is hidden, so the links viewport is told
    // of the change in either case.
    m_helpLinks->showDisplayList(list, model()->getCurrentReturn(), false);
    if (list.isNull())
        m_helpLinks->setVisible(false);
}

// Finds the return behind a tab id: 5601 is entry 1 of m_tabIds, so entry 1 of m_tabReturnTypes is
// made current. An id that matches no tab leaves the current return and the list as they were.
void FormsCentralNavViewport::selectListTab(short tabId) {
    m_returnTabs->selectButton(tabId);
    m_selectedTabId = tabId;
    for (std::size_t i = 0; i < m_tabIds.size(); ++i)
        if (m_tabIds[i] == tabId) {
            m_selectedReturnType = m_tabReturnTypes[i];
            // Passing false lets the checked radio button decide which forms are listed.
            selectReturnByType(m_selectedReturnType, false);
            break;
        }
    repaintWindow();
}

// The reverse lookup of selectListTab, from return type to tab. A type without a tab keeps the old
// tab selected, although the return itself still becomes the current one. With showAll set, all
// forms are listed whatever the radio buttons say, and the buttons are not moved, so keeping them
// in step is left to the caller.
void FormsCentralNavViewport::selectReturnByType(int returnType, bool showAll) {
    for (std::size_t i = 0; i < m_tabReturnTypes.size(); ++i)
        if (m_tabReturnTypes[i] == returnType) {
            m_selectedTabId = m_tabIds[i];
            m_selectedReturnType = returnType;
            break;
        }
    m_returnTabs->selectButton(m_selectedTabId);
    FormsCentralPresentModel* owner = model();
    DataMgmt::TaxDataStoreHandle store = owner->getTaxDataStore();
    owner->setCurrentReturn(store.getTaxReturn(returnType));
    if (!showAll && !m_showAllRadio->getImp()->isChecked()) {
        owner->addFormsWithDataToList(owner->getCurrentReturn());
        // Goes straight to the form container and not through setPrintLegendShown of this class,
        // so nothing is redrawn here. Callers repaint once when they are done, as selectListTab
        // does.
        m_formContainer->setPrintLegendShown(true);
    } else {
        owner->addAllFormsToList(owner->getCurrentReturn());
        m_formContainer->setPrintLegendShown(false);
    }
}

void FormsCentralNavViewport::setPrintLegendShown(bool shown) {
    m_formContainer->setPrintLegendShown(shown);
    repaintWindow();
}

// The layout is redone before the drawing, so that controls just shown or hidden and a changed
// copy row have their new bounds by the time they are painted.
void FormsCentralNavViewport::repaintWindow() {
    invalidate();
    validate();
    repaint(nullptr);
}

// This is the test for form mode. It is also false before the pane has been created.
bool FormsCentralNavViewport::isFormPaneVisible() const {
    return m_formViewport != nullptr && m_formViewport->isVisible();
}

// Gives null in list mode, so a field of the hidden pane is not reported as current.
DataMgmt::FormFieldHandle* FormsCentralNavViewport::getCurrentField() const {
    return isFormPaneVisible() ? m_formViewport->getCurrentField() : nullptr;
}

// Unlike getCurrentField this does not look at visibility: it describes the form the pane holds,
// or gives an empty handle if it holds none. The pane must already exist.
DataMgmt::TaxFormDescHandle FormsCentralNavViewport::getShownFormDescriptor() const {
    const DataMgmt::TaxFormHandle form = m_formViewport->getForm();
    return form.isEmpty() ? DataMgmt::TaxFormDescHandle() : form.getDescriptorHandle();
}

bool FormsCentralNavViewport::isWithDataChecked() const {
    return m_withDataRadio != nullptr && m_withDataRadio->getImp()->isChecked();
}

void FormsCentralNavViewport::emptyCopySelector() {
    clearCopySelector(*m_copyComboBox);
}

// Both layout managers keep a flag of their own, one for placing the screen's children and one for
// placing the form container's. Changing just one would make the two layouts disagree about the
// copy row.
void FormsCentralNavViewport::setCopyRow(bool shown) {
    m_layoutMgr->setCopyRowShown(shown);
    m_formLayoutMgr->setCopyRowShown(shown);
}

void FormsCentralNavViewport::updateRecentFormsButton() {
    enable(toolButton(6030), RecentFormsList::getCount() > 0);
}

// Messages are told apart by id alone, so the sender is ignored. That works because the four ids
// subscribed to are distinct, as the switch requires.
void FormsCentralNavViewport::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    switch (message->getId()) {
    case MsgFormClosed:
        onFormClosed();
        break;
    case CmdMgmt::DeleteCopyCmd::kId:
        onCopyDeleted(message);
        break;
    case CmdMgmt::JumpToFieldCmd::kId:
        onJumpToField(message);
        break;
    case MsgFormOpened:
        updateRecentFormsButton();
        break;
    default:
        break;
    }
}

// Opens the form that holds the target field and sets the copy controls to suit it. There are
// three cases: a form for self and spouse, a form that allows several copies, and a single-copy
// form, for which the copy row is hidden.
void FormsCentralNavViewport::onJumpToField(const MvcMgmt::MvcMessagePtr& message) {
    auto* jump = dynamic_cast<CmdMgmt::JumpToFieldCmd*>(message.get());
    if (jump == nullptr)
        return;
    FormsCentralPresentModel* owner = model();
    // The old form's items must go first. The cases below append from index 0 and then select by
    // copy number, so leftovers would shift the selection onto the wrong copy.
    emptyCopySelector();
    DataMgmt::TaxDataStoreHandle store = owner->getTaxDataStore();
    store.recalc(false, false);
    const int copy = jump->getCopyNumber();
    const DataMgmt::FormFieldHandle field =
        DataMgmt::TaxDataMgrHandle::getInstance().getFormFieldOrCreate(store, jump->jumpToFieldDesc(), copy);
    const DataMgmt::TaxFormHandle form = field.getTaxFormHandle();
    const DataMgmt::TaxFormDescHandle desc = form.getDescriptorHandle();
    DataMgmt::TaxReturnHandle owned = form.getTaxReturnHandle();
    const Primitives::MVImmutableFormIdentifier id = desc.getID();
    MvcMgmt::MvcComponent* newCopy = m_formContainer->getWithKey(FormsCentralKey_NewCopy).get();
    // Both copies are fetched with getOrCreateForm, so the selector has two items here even if one
    // copy did not exist before. That is why the new-copy button has no use in this case.
    if (owned.getMaxCopies(id) == 2 && owned.isSelfSpouseForm(id)) {
        addCopyItem(*m_copyComboBox, "Self", owned.getOrCreateForm(id, 1));
        addCopyItem(*m_copyComboBox, "Spouse", owned.getOrCreateForm(id, 2));
        // Copy numbers start at 1 and selector indexes at 0, so a jump to copy 2 selects index 1,
        // "Spouse".
        m_copyComboBox->setCurSel(static_cast<short>(copy - 1));
        setCopyRow(true);
        m_copyComboBox->setVisible(true);
        show(newCopy, false);
    } else if (owned.getMaxCopies(id) > 1) {
        // The copies of the field's own return: the one the form belongs to.
        int count = 0;
        for (DataMgmt::TaxFormHandleIter copies = owned.getFormCopies(id); !copies.atEOL(); copies.next())
            addCopyItem(*m_copyComboBox, copyLabel(++count), copies.getTaxFormHandle());
        // The same step from copy number to index. It relies on the iterator giving the copies in
        // copy-number order without gaps.
        m_copyComboBox->setCurSel(static_cast<short>(copy - 1));
        m_copyComboBox->setVisible(true);
        setCopyRow(true);
        // The button goes once the limit is reached: with a maximum of 3 it shows at two copies
        // and hides at three.
        show(newCopy, count != desc.getMaxCopies());
    } else {
        m_copyComboBox->setVisible(false);
        show(newCopy, false);
        setCopyRow(false);
    }
    // The form is put into the pane before the field, since the field has to be found on the form
    // being shown. The second argument is the mini-worksheet setting: a jump turns it on, while
    // addNewCopy and onCopySelected pass on the current one.
    m_formViewport->showForm(form, true);
    m_formViewport->showField(&field);
    m_formContainer->setTitle(formTitle(desc.getMenuName()));
    showHelpLinks(desc.getVHLDisplayList());
    repaintWindow();
}

// Brings the screen in line after a copy is gone. In list mode at most the list is refilled. In
// form mode the form is closed if no copy is left; otherwise the selector is rebuilt and a
// remaining copy is shown.
void FormsCentralNavViewport::onCopyDeleted(const MvcMgmt::MvcMessagePtr& message) {
    auto* deleted = dynamic_cast<CmdMgmt::DeleteCopyCmd*>(message.get());
    if (deleted == nullptr)
        return;
    FormsCentralPresentModel* owner = model();
    DataMgmt::TaxReturnHandle currentReturn = owner->getCurrentReturn();
    if (!isFormPaneVisible()) {
        // Deleting a copy can take a form out of the forms-with-data list, so that view is
        // refilled. The list of all forms is left alone.
        if (isWithDataChecked())
            owner->addFormsWithDataToList(currentReturn);
        updateRecentFormsButton();
        return;
    }
    const DataMgmt::TaxFormDescHandle desc = deleted->getTaxFormDescHandle();
    const Primitives::MVImmutableFormIdentifier id = desc.getID();
    MvcMgmt::MvcComponent* newCopy = m_formContainer->getWithKey(FormsCentralKey_NewCopy).get();
    // This test comes before the selector is rebuilt, because the code below assumes that at least
    // one copy remains to be shown.
    if (currentReturn.getFormCount(id) == 0) {
        owner->closeForm();
        if (isWithDataChecked())
            owner->addFormsWithDataToList(currentReturn);
        updateRecentFormsButton();
        return;
    }
    DataMgmt::TaxDataStoreHandle store = owner->getTaxDataStore();
    store.recalc(false, true);
    if (currentReturn.getMaxCopies(id) == 2 && currentReturn.isSelfSpouseForm(id)) {
        const int copy = deleted->getCopyNumber();
        // The first label tells which copies were listed: "Spouse" in front means that Self had
        // already gone. It has to be read before the selector is emptied.
        const std::string first = m_copyComboBox->getCount() > 0 ? m_copyComboBox->getString(0) : "";
        // The selector is refilled or emptied on every way, so none of its
        // items keeps a handle that was released.
        emptyCopySelector();
        // With "Self" and "Spouse" listed, deleting copy 2 leaves "Self" alone and shows copy 1.
        // With just "Spouse" listed, deleting copy 2 leaves nothing to select, so the next case
        // closes the form.
        if (copy == 2 && first != "Spouse") {
            addCopyItem(*m_copyComboBox, "Self", currentReturn.getOrCreateForm(id, 1));
            m_copyComboBox->setCurSel(0);
            m_copyComboBox->setVisible(true);
            setCopyRow(true);
            m_formViewport->showForm(*copyAt(*m_copyComboBox, 0), true);
        } else if (copy == 2) {
            m_copyComboBox->setVisible(false);
            setCopyRow(false);
            owner->closeForm();
        } else if (first == "Self") {
            // Self was deleted and Spouse remains. Spouse is still copy 2 of the form but now sits
            // at selector index 0, so in this state an index is no longer the copy number less
            // one.
            addCopyItem(*m_copyComboBox, "Spouse", currentReturn.getOrCreateForm(id, 2));
            m_copyComboBox->setCurSel(0);
            m_copyComboBox->setVisible(true);
            setCopyRow(true);
            m_formViewport->showForm(*copyAt(*m_copyComboBox, 0), true);
        } else {
            m_copyComboBox->setVisible(false);
            setCopyRow(false);
        }
    } else {
        emptyCopySelector();
        int count = 0;
        // Labels are numbered afresh by position: after one of three copies is deleted, the
        // remaining two take the labels for 1 and 2.
        for (DataMgmt::TaxFormHandleIter copies = currentReturn.getFormCopies(id); !copies.atEOL();
             copies.next())
            addCopyItem(*m_copyComboBox, copyLabel(++count), copies.getTaxFormHandle());
        m_copyComboBox->setCurSel(0);
        // Copy 1 is shown to match the selection of index 0 just made.
        m_formViewport->showForm(currentReturn.getTaxForm(id, 1), true);
        m_copyComboBox->setVisible(true);
        setCopyRow(true);
        // A deletion can bring the form back under its limit, so the new-copy button may return:
        // with a maximum of 3, two remaining copies show it again.
        show(newCopy, currentReturn.getFormCount(id) != desc.getMaxCopies());
        repaintWindow();
    }
    updateRecentFormsButton();
}

// Takes the screen back to list mode. If the pane does not accept the entry in progress, nothing
// changes and the form stays open, so a pending entry is not hidden from the user.
void FormsCentralNavViewport::onFormClosed() {
    if (!m_formViewport->isEntryAccepted())
        return;
    m_formViewport->setVisible(false);
    emptyCopySelector();
    FormsCentralPresentModel* owner = model();
    // The list may be missing, so it is checked both here and before the focus is set. It is made
    // visible first, as a hidden control could not take the focus.
    if (ControlMgmt::ListBox* list = owner->getFormListBox())
        list->setVisible(true);
    enable(toolButton(6033), true);
    show(toolButton(6034), false);
    // Whichever of the two buttons fits the current mini-worksheet setting stays in the shared
    // slot, 6036 while they are shown and 6035 while they are not. It is disabled, as there is no
    // open form for it to act on.
    MvcMgmt::MvcComponent* switchButton = toolButton(m_formViewport->areMiniWorksheetsShown() ? 6036 : 6035);
    show(switchButton, true);
    enable(switchButton, false);
    enable(toolButton(6029), false);
    show(toolButton(6024), true);
    show(m_formContainer->getWithKey(FormsCentralKey_NewCopy).get(), false);
    m_copyComboBox->setVisible(false);
    m_showAllRadio->setVisible(true);
    m_withDataRadio->setVisible(true);
    // The recalculation comes before the refill further down, so the forms-with-data list is built
    // from current values.
    owner->getTaxDataStore().recalc(false, false);
    // With a single return the tab strip stays hidden, as buildReturnTabs left it.
    if (m_tabIds.size() > 1)
        m_returnTabs->setVisible(true);
    if (ControlMgmt::ListBox* list = owner->getFormListBox())
        list->requestFocus();
    if (isWithDataChecked())
        owner->addFormsWithDataToList(owner->getCurrentReturn());
    repaintWindow();
}

// The number of selector items is taken as the number of existing copies, so the selector must
// already list the others. With two items the new copy gets the label for 3.
void FormsCentralNavViewport::addNewCopy(const DataMgmt::TaxFormHandle& form) {
    const int count = m_copyComboBox->getCount();
    const int index = addCopyItem(*m_copyComboBox, copyLabel(count + 1), form);
    m_formViewport->showForm(form, m_formViewport->areMiniWorksheetsShown());
    m_copyComboBox->setCurSel(static_cast<short>(index));
    // count was read before the new item was added, so count + 1 is the total now. With a maximum
    // of 5 and four earlier items, the fifth copy hides the button.
    if (form.getDescriptorHandle().getMaxCopies() == count + 1)
        show(m_formContainer->getWithKey(FormsCentralKey_NewCopy).get(), false);
    repaintWindow();
}

void FormsCentralNavViewport::onCopySelected(int index) {
    // An index without an item gives null, and then the form on display stays.
    DataMgmt::TaxFormHandle* copy = copyAt(*m_copyComboBox, index);
    if (copy == nullptr)
        return;
    m_formViewport->showForm(*copy, m_formViewport->areMiniWorksheetsShown());
    // Showing a form must not take the keyboard away from the selector, so the focus is put back
    // for the user to go on choosing there.
    m_copyComboBox->requestFocus();
}

// Looks for the visible control under the mouse and hands over its tooltip. The search ends at the
// first visible hit, even if that control has no text.
void FormsCentralNavViewport::bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) {
    const GraphicsMgmt::Point point = event.getPoint();
    for (int i = 0; i < getComponentCount(); ++i) {
        MvcMgmt::MvcComponent* child = getComponent(i).get();
        MvcMgmt::MvcComponent* hit = nullptr;
        if (child == m_formViewport) {
            const GraphicsMgmt::Rect bounds = child->getBounds();
            // Controls inside the pane are placed relative to its corner, so the point is shifted
            // first. For a pane at left 100, top 150, the point 130, 170 becomes 30, 20.
            if (child->isVisible() && child->contains(point))
                hit = m_formViewport->getComponentAt(point.x - bounds.left, point.y - bounds.top).get();
        } else if (auto* container = dynamic_cast<MvcMgmt::MvcContainer*>(child);
                   container != nullptr && dynamic_cast<ControlMgmt::Viewport*>(child) == nullptr) {
            // Plain containers place their children in this viewport's own coordinates, so the
            // point goes in unshifted. Children that are viewports themselves are excluded by the
            // condition above and are tested as a whole below.
            hit = container->getComponentAt(point.x, point.y).get();
        } else if (child->contains(point) && child->isVisible()) {
            hit = child;
        }
        // A hidden control does not end the search, so a later child at the same point still gets
        // its turn.
        if (hit == nullptr || !hit->isVisible())
            continue;
        // The extra value of the event carries the address of the BubbleHelpInfo to fill in, and
        // zero means there is none. Client data other than zero is read as a C string, so controls
        // reachable from here must not keep anything else in it.
        if (hit->getClientData() != 0 && event.getExtra() != 0)
            reinterpret_cast<BubbleHelpInfo*>(event.getExtra())->text =
                reinterpret_cast<const char*>(hit->getClientData());
        return;
    }
}

// Draws the whole screen by hand, back to front: what comes later covers what came before, so the
// order of the calls is part of the result.
void FormsCentralNavViewport::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Color pen = graphics.getPenColor();
    const GraphicsMgmt::Color fillColor = graphics.getFillColor();
    const GraphicsMgmt::Color textColor = graphics.getTextColor();
    // The bounds read next must be up to date, because the bands and backgrounds are all placed
    // relative to them.
    validate();
    const GraphicsMgmt::Rect t = m_toolBar->getBounds();
    const GraphicsMgmt::Rect f = m_formContainer->getBounds();
    const GraphicsMgmt::Rect b = m_btnPanel->getBounds();
    const GraphicsMgmt::Rect s = m_returnTabs->getBounds();
    // The background reaches one pixel above and below the tool bar, to meet the white bands. For
    // a tool bar from 10 to 55 the upper band covers 6 to 9, the background 9 to 56 and the lower
    // band 56 to 59.
    m_toolBarBackground.draw(graphics, GraphicsMgmt::Rect(t.left, t.top - 1, t.right, t.bottom + 1));
    m_toolBar->paint(graphics);
    for (int key : {6125, 6126})
        getWithKey(key)->paint(graphics);
    fillBand(graphics, t.left + 5, t.top - 4, t.right - 5, t.top - 1);
    m_formContainer->paint(graphics);
    // The strip is drawn under the same conditions as the tabs are used: more than one return, and
    // list mode. Its background leaves three pixels free at top and bottom, which the two bands
    // fill; the top one runs on above the help panel.
    if (m_tabIds.size() > 1 && !isFormPaneVisible()) {
        m_tabStripBackground.draw(graphics, GraphicsMgmt::Rect(f.left + 2, s.top + 3, s.right, s.bottom - 3));
        fillBand(graphics, s.left, s.bottom - 3, s.right, s.bottom);
        fillBand(graphics, s.left, s.top, b.right, s.top + 3);
    }
    fillBand(graphics, t.left, t.bottom + 1, t.right, t.bottom + 4);
    // The title band is 43 high and three pixels narrower than the tool bar on both sides. For a
    // tool bar from 0 to 788 it spans 3 to 785, and the side bands of the frame fill 0 to 3 and
    // 785 to 788.
    const GraphicsMgmt::Rect w(t.left + 3, t.bottom + 4, t.right - 3, t.bottom + 47);
    const auto frame = [&graphics, &w] {
        fillBand(graphics, w.left, w.bottom, w.right + 3, w.bottom + 3);
        fillBand(graphics, w.left - 3, w.top, w.left, w.bottom);
        fillBand(graphics, w.right, w.top, w.right + 3, w.bottom);
    };
    if (isFormPaneVisible()) {
        // In form mode the band serves as the background of the copy row, so it is drawn only
        // while the selector is visible.
        if (m_copyComboBox->isVisible()) {
            m_titleBandBackground.draw(graphics, w);
            frame();
        }
        getWithKey(6122)->paint(graphics);
    } else {
        m_titleBandBackground.draw(graphics, w);
        graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_H2Font));
        graphics.setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormTitleText));
        graphics.drawString(w.left + 25, w.top + 13, "Forms Central");
        frame();
        getWithKey(6121)->paint(graphics);
    }
    m_btnPanel->paint(graphics);
    getWithKey(6123)->paint(graphics);
    // fillBand and the title text changed these colours, and the caller's drawing continues with
    // the same graphics object.
    graphics.setPenColor(pen);
    graphics.setFillColor(fillColor);
    graphics.setTextColor(textColor);
}

} // namespace UIMgmt
