#include "screens/errorcheck/ErrorCheckControllers.h"

#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "screens/errorcheck/ErrorCheckPresentModel.h"
#include "screens/errorcheck/ErrorContainer.h"
#include "toolkit/graphics/Rect.h"

namespace UIMgmt {

MVC_COMMAND_MAP(ErrorController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommand<&ErrorController::recalc>(1201),
    MvcMgmt::onCommand<&ErrorController::openFormView>(6037),
    MvcMgmt::onCommand<&ErrorController::closeFormView>(6034),
    MvcMgmt::onCommand<&ErrorController::showCalculator>(6027),
    MvcMgmt::onCommand<&ErrorController::recalcAll>(6026),
    MvcMgmt::onCommand<&ErrorController::showMiniWorksheets>(6035),
    MvcMgmt::onCommand<&ErrorController::hideMiniWorksheets>(6036),
    MvcMgmt::onCommand<&ErrorController::openHelpCentral>(6019),
    MvcMgmt::onCommand<&ErrorController::openRapidFind>(6020),
    MvcMgmt::onCommand<&ErrorController::newFormCopy>(6041),
    MvcMgmt::onCommand<&ErrorController::printForm>(6029),
    MvcMgmt::onCommand<&ErrorController::printMessageList>(6074),
    MvcMgmt::onCommand<&ErrorController::deleteCurrentFormCopy>(6028),
    MvcMgmt::onCommandRange<&ErrorController::selectReturn>(5600, 5655),
    MvcMgmt::onCommand<&ErrorController::showRecentForms>(6030),
    MvcMgmt::onCommand<&ErrorController::cut>(1173),
    MvcMgmt::onCommand<&ErrorController::copy>(1170),
    MvcMgmt::onCommand<&ErrorController::paste>(1196),
    MvcMgmt::onCommand<&ErrorController::addItemizedList>(1164),
    MvcMgmt::onCommand<&ErrorController::openItemizedList>(1194),
    MvcMgmt::onCommand<&ErrorController::moveItemizedList>(1189),
    MvcMgmt::onCommand<&ErrorController::toggleTentative>(1187),
    MvcMgmt::onCommand<&ErrorController::overrideEntry>(1175),
    MvcMgmt::onCommand<&ErrorController::jumpToRelated>(1184),
    MvcMgmt::onCommandRange<&ErrorController::openHelpMenu>(1037, 1049),
    MvcMgmt::onCommand<&ErrorController::deleteCurrentFormCopy>(1174),
    MvcMgmt::onCommand<&ErrorController::toggleMiniWorksheets>(1182),
    MvcMgmt::onCommand<&ErrorController::showFormsList>(6031),
    MvcMgmt::onCommand<&ErrorController::showFormsList>(6032),
    MvcMgmt::onCommand<&ErrorController::hideMessageList>(6085),
    MvcMgmt::onCommand<&ErrorController::showMessageList>(6084),
    MvcMgmt::endOfCommandMap(),
};

// Every handler reaches the model; without one a command is consumed.
#define WITH_MODEL                                                                                           \
    if (m_model == nullptr)                                                                                  \
    return

void ErrorController::recalc() {
    WITH_MODEL;
    m_model->getTaxDataStore().recalc(false, false);
}

void ErrorController::recalcAll() {
    WITH_MODEL;
    m_model->getTaxDataStore().recalc(true, true);
}

void ErrorController::openFormView() {
    WITH_MODEL;
    if (m_model->commitFieldEdit())
        m_model->openFormView();
}

void ErrorController::closeFormView() {
    WITH_MODEL;
    if (m_model->commitFieldEdit())
        m_model->closeFormView();
}

void ErrorController::showCalculator() {
    WITH_MODEL;
    m_model->showCalculator();
}

void ErrorController::showMiniWorksheets() {
    WITH_MODEL;
    m_model->showMiniWorksheets();
}

void ErrorController::hideMiniWorksheets() {
    WITH_MODEL;
    m_model->hideMiniWorksheets();
}

void ErrorController::openHelpCentral() {
    WITH_MODEL;
    m_model->openHelpCentral();
}

void ErrorController::openRapidFind() {
    WITH_MODEL;
    m_model->openRapidFind(false);
}

void ErrorController::newFormCopy() {
    WITH_MODEL;
    m_model->newFormCopy();
}

void ErrorController::printForm() {
    WITH_MODEL;
    m_model->printForm();
}

void ErrorController::printMessageList() {
    WITH_MODEL;
    m_model->printMessageList();
}

void ErrorController::deleteCurrentFormCopy() {
    WITH_MODEL;
    m_model->deleteCurrentFormCopy();
}

void ErrorController::selectReturn(unsigned id) {
    WITH_MODEL;
    m_model->selectReturn(static_cast<short>(id));
}

void ErrorController::showRecentForms() {
    WITH_MODEL;
    if (m_model->commitFieldEdit())
        m_model->showRecentForms();
}

void ErrorController::cut() {
    WITH_MODEL;
    m_model->cut();
}

void ErrorController::copy() {
    WITH_MODEL;
    m_model->copy();
}

void ErrorController::paste() {
    WITH_MODEL;
    m_model->paste();
}

void ErrorController::addItemizedList() {
    WITH_MODEL;
    m_model->addItemizedList();
}

void ErrorController::openItemizedList() {
    WITH_MODEL;
    m_model->openItemizedList();
}

void ErrorController::moveItemizedList() {
    WITH_MODEL;
    m_model->moveItemizedList();
}

void ErrorController::toggleTentative() {
    WITH_MODEL;
    m_model->toggleTentative();
}

void ErrorController::overrideEntry() {
    WITH_MODEL;
    m_model->overrideEntry();
}

void ErrorController::jumpToRelated() {
    WITH_MODEL;
    m_model->jumpToRelated();
}

// The Help menu's items that have a context of their own; the others of
// the range are taken and do nothing here.
void ErrorController::openHelpMenu(unsigned id) {
    WITH_MODEL;
    switch (id) {
    case 1037:
        m_model->openHelpCentralAt("uicontext:Help#Corbell");
        break;
    case 1038:
        m_model->openHelpCentralAt("uicontext:Help#IRS#Instructions");
        break;
    case 1040:
        m_model->openHelpCentralAt("uicontext:Help#ExplainThisForm");
        break;
    default:
        break;
    }
}

void ErrorController::toggleMiniWorksheets() {
    WITH_MODEL;
    m_model->toggleMiniWorksheets();
}

void ErrorController::showFormsList() {
    WITH_MODEL;
    if (m_model->commitFieldEdit())
        m_model->showFormsList();
}

void ErrorController::hideMessageList() {
    WITH_MODEL;
    m_model->hideMessageList();
}

void ErrorController::showMessageList() {
    WITH_MODEL;
    m_model->showMessageList();
}

MVC_COMMAND_MAP(ErrBtnRackController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommandRange<&ErrBtnRackController::runButtonRackCommand>(5001, 5013),
    MvcMgmt::endOfCommandMap(),
};

void ErrBtnRackController::runButtonRackCommand(unsigned id) {
    WITH_MODEL;
    m_model->runButtonRackCommand(static_cast<short>(id));
}

#undef WITH_MODEL

namespace {

constexpr int ColumnWidth = 800;
constexpr int ToolbarHeight = 43;
constexpr int ToolbarBand = 46;

MvcMgmt::MvcComponent* keyed(MvcMgmt::MvcContainer* container, int key) {
    return container->getWithKey(key).get();
}

void placeAt(MvcMgmt::MvcComponent* component, int x, int y) {
    if (component != nullptr)
        component->setLocation(x, y);
}

void giveBounds(MvcMgmt::MvcComponent* component, int left, int top, int width, int height) {
    if (component != nullptr)
        component->setBounds(left, top, width, height);
}

void validate(MvcMgmt::MvcComponent* component) {
    if (component != nullptr)
        component->validate();
}

} // namespace

void ErrorCheckLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    GraphicsMgmt::Rect r = container->getBounds();
    const GraphicsMgmt::Size column = minimumLayoutSize(container);
    const int dx = column.width != -1 && r.getWidth() > column.width ? (r.getWidth() - column.width) / 2 : 0;
    const int dy =
        column.height != -1 && r.getHeight() > column.height ? (r.getHeight() - column.height) / 2 : 0;
    r.shrink(dx, dy + 1, dx, dy + 1);

    auto image = [container](int key) { return keyed(container, key); };
    auto width = [](MvcMgmt::MvcComponent* c) { return c != nullptr ? c->getWidth() : 0; };
    auto height = [](MvcMgmt::MvcComponent* c) { return c != nullptr ? c->getHeight() : 0; };
    placeAt(image(6128), r.left, r.top);
    placeAt(image(6127), r.right - width(image(6127)), r.top);
    placeAt(image(6122), r.left, r.bottom - height(image(6122)));
    placeAt(image(6121), r.left, r.bottom - height(image(6121)));
    placeAt(image(6123), r.right - width(image(6123)), r.bottom - height(image(6123)));

    MvcMgmt::MvcComponent* topToolbar = keyed(container, ErrorCheckKey_TopToolbar);
    MvcMgmt::MvcComponent* formToolbar = keyed(container, ErrorCheckKey_FormToolbar);
    giveBounds(topToolbar, r.left, r.top + 3, r.right - dx, ToolbarHeight);
    giveBounds(formToolbar, r.left, r.top + 4, r.right - dx, ToolbarHeight);
    placeAt(image(6125), r.left, r.top);
    placeAt(image(6126), r.right - width(image(6126)), r.top);

    MvcMgmt::MvcComponent* tabs = keyed(container, ErrorCheckKey_Tabs);
    const bool tabsShown = tabs != nullptr && tabs->isVisible();
    const int tabsHeight = tabs != nullptr ? tabs->getHeight() : 0;
    r.top += ToolbarBand;
    if (tabsShown)
        r.top += tabsHeight;

    auto* errors = dynamic_cast<ErrorContainer*>(keyed(container, ErrorCheckKey_ErrorContainer));
    MvcMgmt::MvcComponent* panel = keyed(container, ErrorCheckKey_HelpPanel);
    GraphicsMgmt::Rect s = r;
    if (errors != nullptr) {
        const GraphicsMgmt::Size maximum = errors->getMaximumSize();
        const int panelWidth = panel != nullptr ? panel->getMaximumSize().width : 0;
        if (r.getWidth() <= panelWidth + maximum.width ||
            (maximum.width != -1 && maximum.width <= r.getWidth()))
            s.right = s.left + maximum.width;
        if (r.getHeight() > errors->getPreferredSize().height && maximum.height != -1 &&
            maximum.height <= r.getHeight())
            s.bottom = s.top + maximum.height;
        errors->setBounds(s.left, s.top, s.getWidth(), s.getHeight());
        errors->validate();
        if (errors->isFormMode())
            r.top += m_copyRowShown ? 31 + 20 : 5;
        else if (tabsShown)
            r.top -= tabsHeight - 3;
        else
            r.top += 3;
    }
    r.left += s.getWidth();
    giveBounds(panel, r.left, r.top, r.getWidth(), r.getHeight());
    validate(panel);
    validate(topToolbar);
    validate(formToolbar);
    if (tabsShown) { // a hidden strip is left alone: sizing it may show its compact buttons
        tabs->setBounds(s.left, s.top - tabsHeight, s.getWidth() - 5, tabsHeight);
        tabs->validate();
    }
}

// The column's one-pixel edges, the toolbar band, the tabs when they show,
// and the error container at the height that shows its list.
int ErrorCheckLayoutMgr::heightShowingList(MvcMgmt::MvcContainer* container) const {
    MvcMgmt::MvcComponent* tabs = keyed(container, ErrorCheckKey_Tabs);
    auto* errors = dynamic_cast<ErrorContainer*>(keyed(container, ErrorCheckKey_ErrorContainer));
    auto* layout = errors != nullptr ? dynamic_cast<ErrorLayoutMgr*>(errors->getLayout()) : nullptr;
    const int tabsHeight = tabs != nullptr && tabs->isVisible() ? tabs->getHeight() : 0;
    return 2 + ToolbarBand + tabsHeight + (layout != nullptr ? layout->heightShowingList(errors) : 0);
}

const GraphicsMgmt::Size& ErrorCheckLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setPreferredSize(0, 0);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& ErrorCheckLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMaximumSize(ColumnWidth, -1);
    return container->getMaximumSizeValue();
}

const GraphicsMgmt::Size& ErrorCheckLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMinimumSize(maximumLayoutSize(container));
    return container->getMinimumSizeValue();
}

} // namespace UIMgmt
