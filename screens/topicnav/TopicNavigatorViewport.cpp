/*
 * Shows the list of interview topics with filter buttons beside it, and moves the interview to the
 * topic the user picks. A button command goes from the viewport's onCommand through the
 * controller's command map to the model, which passes it back to the viewport when it needs the
 * list or the filters, and otherwise on to the main model. An activated list entry skips that path
 * and goes from the list box straight to the viewport. Both ways of choosing a topic end in
 * jumpTo, which closes the pane unless it is to be kept open. buildContent has to run before the
 * rest is of use, since it creates the controller, the layout manager and the controls.
 */
#include "screens/topicnav/TopicNavigatorViewport.h"

#include "core/mvc/MvcNotifyDictionary.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "screens/ComponentHelpers.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/TextFormat.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

namespace {

// The one event id that NavTopicListBox acts on.
constexpr int ItemActivated = 700;
// Sets the height of the Help and Search row: with a 35 pixel button the row starts 45 - 35 - 7 =
// 3 pixels below the top of the column.
constexpr int ToolBarHeight = 45;

// The status each filter button shows, in the order of the buttons.
constexpr int FilterStatuses[] = {-1, 0, 1, 3, 4, 2};

// Moves a component and keeps its present size. Null is accepted, so the layout can pass on the
// result of child() without a check.
void placeAt(MvcMgmt::MvcComponent* component, int x, int y) {
    if (component == nullptr)
        return;
    const GraphicsMgmt::Size size = component->getSize();
    component->setBounds(x, y, size.width, size.height);
}

} // namespace

// ---------------------------------------------------------------- TopicNavigatorModel

TopicNavigatorModel::TopicNavigatorModel(MavletPresentationModel* mainModel,
                                         NavigationViewport* navigationViewport)
    : m_navigationViewport(navigationViewport), m_mainModel(mainModel) {
    setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
}

TopicNavigatorModel::~TopicNavigatorModel() = default;

// Resets the error check flag on the federal return, if there is one, before the interview moves
// to the topic.
void TopicNavigatorModel::goToTopic(const TopicMgmt::TopicHandle& topic) {
    if (m_mainModel == nullptr)
        return;
    DataMgmt::TaxReturnHandle& federal = m_mainModel->getUSTaxReturn();
    if (!federal.isEmpty())
        federal.setMVInt8Property("ui_prop_error_check_invoked", 0);
    m_mainModel->goToTopic(topic);
}

// Only the viewport knows which entry is selected, so the request goes back to it.
void TopicNavigatorModel::goToSelected() {
    if (m_topicNavigatorViewport != nullptr)
        m_topicNavigatorViewport->goToSelected();
}

void TopicNavigatorModel::openHelp() {
    if (m_mainModel != nullptr)
        m_mainModel->openHelpForKey("TopicNavigator");
}

void TopicNavigatorModel::selectFilter(int id) {
    if (m_topicNavigatorViewport != nullptr)
        m_topicNavigatorViewport->selectFilter(id);
}

// The navigation viewport does the closing, not the pane itself.
void TopicNavigatorModel::close() {
    if (m_navigationViewport != nullptr)
        m_navigationViewport->closeNavigator();
}

void TopicNavigatorModel::search() {
    if (m_mainModel != nullptr)
        m_mainModel->openRapidFind(true);
}

// ---------------------------------------------------------------- TopicController

MVC_COMMAND_MAP(TopicController, MvcMgmt::MvcController) = {
    MvcMgmt::onCommand<&TopicController::onGoTo>(TopicNavigatorViewport::GoToButton),
    MvcMgmt::onCommand<&TopicController::onHelp>(TopicNavigatorViewport::HelpButton),
    MvcMgmt::onCommand<&TopicController::onSearch>(TopicNavigatorViewport::SearchButton),
    MvcMgmt::onCommandRange<&TopicController::onFilter>(TopicNavigatorViewport::FirstFilter,
                                                        TopicNavigatorViewport::LastFilter),
    MvcMgmt::endOfCommandMap(),
};

void TopicController::onGoTo() {
    if (m_model != nullptr)
        m_model->goToSelected();
}

void TopicController::onHelp() {
    if (m_model != nullptr)
        m_model->openHelp();
}

void TopicController::onSearch() {
    if (m_model != nullptr)
        m_model->search();
}

// The button's id is passed on unchanged; the viewport turns it into a position among the filters.
void TopicController::onFilter(unsigned id) {
    if (m_model != nullptr)
        m_model->selectFilter(static_cast<int>(id));
}

// ---------------------------------------------------------------- TopicNavigatorLayoutMgr

void TopicNavigatorLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    // Children are placed in the same coordinates as the container's own bounds, so each position
    // starts from r and not from 0,0.
    GraphicsMgmt::Rect r = container->getBounds();
    if (MvcMgmt::MvcComponent* goTo = child(container, TopicNavigatorViewport::GoToButton))
        placeAt(goTo, r.right - goTo->getSize().width, r.top);
    // The Go To button needed the full top edge, so the title band is cut off only after it is
    // placed.
    r.top += 53;
    if (MvcMgmt::MvcComponent* close = child(container, TopicNavigatorViewport::CloseButton))
        placeAt(close, r.right - close->getSize().width, r.bottom - close->getSize().height);
    // Close was placed against the real bottom edge; from here on r ends above the 38 pixel bottom
    // strip. paint() uses the same 38 for the panel, so the two must change together.
    r.bottom -= 38;
    MvcMgmt::MvcComponent* list = child(container, TopicNavigatorViewport::TopicListKey);
    int listWidth = 0;
    if (list != nullptr) {
        // The list takes what the fixed right column leaves; in a container narrower than that
        // column its width is 0, not negative.
        listWidth = std::max(0, r.right - ColumnWidth - r.left);
        list->setBounds(r.left, r.top, listWidth, std::max(0, r.getHeight()));
    }
    GraphicsMgmt::Rect c = r;
    // The right column starts where the list ends, or at the left edge when there is no list.
    c.left += listWidth;
    c.bottom -= 3;
    MvcMgmt::MvcComponent* help = child(container, TopicNavigatorViewport::HelpButton);
    MvcMgmt::MvcComponent* search = child(container, TopicNavigatorViewport::SearchButton);
    const int helpWidth = help != nullptr ? help->getSize().width : 0;
    const int helpHeight = help != nullptr ? help->getSize().height : 0;
    const int searchWidth = search != nullptr ? search->getSize().width : 0;
    // Centres Help, a 4 pixel gap and Search. With widths of 78 and 71 in a column of 193, the
    // margin is (193 - 4 - 78 - 71) / 2 = 20, which puts Help at 20 and Search at 102.
    const int margin = (c.getWidth() - 4 - helpWidth - searchWidth) / 2;
    const int offset = ToolBarHeight - helpHeight - 7;
    placeAt(help, c.left + margin, c.top + offset);
    placeAt(search, c.left + margin + helpWidth + 4, c.top + offset);
    c.left += margin;
    // Steps over the gap and the 35 pixel buttons, so the legend starts right under them.
    c.top += offset + 35;
    MvcMgmt::MvcComponent* legend = child(container, TopicNavigatorViewport::LegendKey);
    placeAt(legend, c.left, c.top);
    // Without a legend an empty rectangle at the same spot stands in, so the filter buttons and
    // the label below still have an anchor.
    const GraphicsMgmt::Rect l =
        legend != nullptr ? legend->getBounds() : GraphicsMgmt::Rect(c.left, c.top, c.left, c.top);
    // One filter every 20 pixels, measured from the top of the legend: the first at 44, the second
    // at 64, the third at 84.
    for (int id = TopicNavigatorViewport::FirstFilter; id <= TopicNavigatorViewport::LastFilter; ++id)
        placeAt(child(container, id), l.left + 18,
                l.top + 44 + 20 * (id - TopicNavigatorViewport::FirstFilter));
    MvcMgmt::MvcComponent* keepLabel = child(container, TopicNavigatorViewport::KeepOpenLabelKey);
    placeAt(keepLabel, c.left, l.top + 180);
    if (keepLabel != nullptr) {
        // The bounds are read after the label has been placed, because the check box is positioned
        // from them.
        const GraphicsMgmt::Rect k = keepLabel->getBounds();
        placeAt(child(container, TopicNavigatorViewport::KeepOpenBoxKey), k.left + 18, k.top + 25);
    }
}

// However long the list, the window asks for the same room.
const GraphicsMgmt::Size& TopicNavigatorLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setPreferredSize(PreferredWidth, PreferredHeight);
    return container->getPreferredSizeValue();
}

// Asks maximumLayoutSize for its values, so the minimum becomes -1, -1 as well, and the
// container's maximum is set along the way.
const GraphicsMgmt::Size& TopicNavigatorLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    const GraphicsMgmt::Size& maximum = maximumLayoutSize(container);
    container->setMinimumSize(maximum.width, maximum.height);
    return container->getMinimumSizeValue();
}

const GraphicsMgmt::Size& TopicNavigatorLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMaximumSize(-1, -1);
    return container->getMaximumSizeValue();
}

// ---------------------------------------------------------------- NavTopicListBox

NavTopicListBox::NavTopicListBox(unsigned short id, TopicNavigatorViewport* navigator)
    : ControlMgmt::TopicListBox(id, navigator), m_navigator(navigator) {
    // The list box is its own listener; itemSelected below picks out the activations.
    setItemListener(this);
}

void NavTopicListBox::itemSelected(MvcMgmt::MvcItemEvent& event) {
    if (event.getId() == ItemActivated && m_navigator != nullptr)
        m_navigator->itemActivated(event.getItem());
}

// Does nothing while the control has no implementation object.
void NavTopicListBox::requestFocus() {
    if (getImp() != nullptr)
        getImp()->requestFocus();
}

// ---------------------------------------------------------------- TopicNavigatorViewport

TopicNavigatorViewport::TopicNavigatorViewport(NavigationViewport* navigationViewport,
                                               TopicNavigatorModel* model)
    : m_navigationViewport(navigationViewport), m_model(model) {
    setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
}

TopicNavigatorViewport::~TopicNavigatorViewport() {
    // Controller and layout manager are detached before they are deleted, so the base class is not
    // left holding a dead pointer when its own destructor runs. The viewport owns both, but not
    // the model.
    setController(nullptr);
    delete m_controller;
    setLayout(nullptr);
    delete m_layoutMgr;
    // Undoes the attachment made in buildContent, so that the navigation viewport does not keep
    // pointers to the list and this pane. A null list means that buildContent never got that far.
    if (m_navigationViewport != nullptr && m_topicList != nullptr)
        m_navigationViewport->attachTopicNavigator(nullptr, nullptr);
}

void TopicNavigatorViewport::createControllers() {
    m_controller = new TopicController;
    setController(m_controller);
    // The model has to be set for any button to work: each handler in the controller does nothing
    // without it.
    m_controller->setPresentationModel(m_model);
    m_controller->setViewport(this);
}

// The component pointer passed to addWithKey takes over the new button. The viewport is given as
// its target, and the width and height are fixed.
void TopicNavigatorViewport::addButton(int id, const char* bitmap, int width, int height, bool visible) {
    auto* button = new ControlMgmt::DIBButton(bitmap, static_cast<unsigned short>(id), this);
    addWithKey(MvcMgmt::MvcComponentPtr(button), id);
    sizeFixed(*button, width, height);
    if (!visible)
        button->setVisible(false);
}

void TopicNavigatorViewport::buildContent() {
    setHosted();
    createControllers();
    m_layoutMgr = new TopicNavigatorLayoutMgr;
    setLayout(m_layoutMgr);
    addButton(GoToButton, "tkgobtn", 169, 50, true);
    addButton(HelpButton, "tkhlpbtn", 78, 35, true);
    addButton(CloseButton, "tkclsbtn", 83, 35, true);
    addButton(SearchButton, "tksrcbtn", 71, 35, true);
    for (const auto& [key, bitmap] :
         {std::pair{LegendKey, "legend"}, std::pair{KeepOpenLabelKey, "tkeepwin"}}) {
        auto* image = new ControlMgmt::Image(bitmap);
        addWithKey(MvcMgmt::MvcComponentPtr(image), key);
        image->setVisible(true);
        // The images take the size of their bitmaps, and the layout relies on it because placeAt
        // never changes a size.
        sizeFixed(*image, image->getWidth(), image->getHeight());
        // These two bitmaps are backgrounds for paint(), not children; the test on the key loads
        // them in just one of the loop's two passes.
        if (key == LegendKey) {
            m_bottomBitmap = GraphicsMgmt::DIBitmap("rpbtmbkgd", false);
            m_titleBitmap = GraphicsMgmt::DIBitmap("tktlebck", false);
        }
    }
    m_topicList = new NavTopicListBox(TopicListKey, this);
    // The handle holds the list while the navigation viewport is given the raw pointer, before
    // addWithKey makes the list a child.
    const MvcMgmt::MvcComponentPtr list(m_topicList);
    if (m_navigationViewport != nullptr)
        m_navigationViewport->attachTopicNavigator(m_topicList, this);
    addWithKey(list, TopicListKey);
    // These are only the sizes the list asks for; layoutContainer sets its actual bounds from the
    // room beside the right column.
    m_topicList->setPreferredSize(325, 320);
    m_topicList->setMinimumSize(325, -1);
    m_topicList->setMaximumSize(325, -1);

    const GraphicsMgmt::Color panel(GraphicsMgmt::ColorId_HelpBackground);
    for (int id = FirstFilter; id <= LastFilter; ++id) {
        auto* radio = new ControlMgmt::RadioButton(static_cast<unsigned short>(id), this, false);
        radio->setBackground(panel);
        radio->setForeground(panel);
        addWithKey(MvcMgmt::MvcComponentPtr(radio), id);
        sizeFixed(*radio, 16, 16);
        // The index is the distance from FirstFilter, the same one used for FilterStatuses, so
        // ids, buttons and statuses have to stay in step.
        m_filterButtons[id - FirstFilter] = radio;
    }
    // The first filter is marked directly and not through selectFilter, so building the pane does
    // not ask the navigation viewport to filter.
    m_currentFilterButton = m_filterButtons[0];
    m_currentFilterButton->getImp()->setChecked(true);

    m_keepOpenBox = new ControlMgmt::CheckBox(KeepOpenBoxKey, this, false);
    m_keepOpenBox->setBackground(panel);
    m_keepOpenBox->setForeground(panel);
    addWithKey(MvcMgmt::MvcComponentPtr(m_keepOpenBox), KeepOpenBoxKey);
    sizeFixed(*m_keepOpenBox, 14, 14);
}

// The keep-open box is handled here because it changes only this viewport; other commands go to
// the controller, and without one they are reported as not handled.
bool TopicNavigatorViewport::onCommand(unsigned id, int code, void* extra) {
    if (id == KeepOpenBoxKey) {
        // The flag is flipped on each command and not read from the box, so it has to start out in
        // agreement with it.
        m_keepOpen = !m_keepOpen;
        return true;
    }
    MvcMgmt::MvcController* controller = getController();
    return controller != nullptr && controller->onCmdMsg(id, code, extra);
}

// Gives null for an id outside the filter range, so a caller has to check the result.
ControlMgmt::RadioButton* TopicNavigatorViewport::getFilterButton(int id) const {
    if (id < FirstFilter || id > LastFilter)
        return nullptr;
    return m_filterButtons[id - FirstFilter];
}

// Common end of both ways to choose a topic. A negative index, an entry without a topic or a
// missing model leaves the interview where it is and the pane open.
void TopicNavigatorViewport::jumpTo(int index) {
    if (m_topicList == nullptr || index < 0)
        return;
    const auto* topic = static_cast<const TopicMgmt::TopicHandle*>(m_topicList->getItemObject(index));
    if (topic == nullptr || m_model == nullptr)
        return;
    // The main window refills the list when the interview moves: keep a
    // copy of the topic, not the entry's.
    const TopicMgmt::TopicHandle chosen = *topic;
    m_model->goToTopic(chosen);
    // Closing comes last, after the move, and nothing in this method uses the viewport after it.
    if (!m_keepOpen)
        m_model->close();
}

void TopicNavigatorViewport::goToSelected() {
    if (m_topicList == nullptr)
        return;
    const int selected = m_topicList->getCurSel();
    // -1 means that nothing is selected, and the Go To button then has no effect.
    if (selected == -1)
        return;
    // The entry is marked before the jump, since the jump can refill the list and the index would
    // then no longer fit. itemActivated does not mark the entry.
    m_topicList->setMarkedItem(selected);
    jumpTo(selected);
}

void TopicNavigatorViewport::itemActivated(int index) {
    jumpTo(index);
}

void TopicNavigatorViewport::selectFilter(int id) {
    int position = id - FirstFilter;
    // An id outside the range falls back to the first filter. Otherwise the distance from
    // FirstFilter picks the status: the fourth button has position 3 and status 3, the sixth has
    // position 5 and status 2.
    if (position < 0 || position >= static_cast<int>(m_filterButtons.size()))
        position = 0;
    ControlMgmt::RadioButton* button = m_filterButtons[position];
    // Choosing the current filter again stops here, so the list is not filtered a second time.
    if (button == nullptr || button == m_currentFilterButton)
        return;
    // The buttons do not clear one another by themselves here: the old one is unchecked by hand
    // and the new one checked below.
    if (m_currentFilterButton != nullptr)
        m_currentFilterButton->getImp()->setChecked(false);
    m_currentFilterButton = button;
    m_filterStatus = FilterStatuses[position];
    if (m_navigationViewport != nullptr)
        m_navigationViewport->filterTopicNavigator(m_filterStatus);
    button->getImp()->setChecked(true);
}

// Goes back to the first filter and selects no entry in the list. When the first filter is already
// current, nothing happens.
void TopicNavigatorViewport::selectDefaultTopic() {
    selectFilter(FirstFilter);
}

void TopicNavigatorViewport::paint(GraphicsMgmt::Graphics& graphics) {
    // The three colours are kept here and put back at the end, so the caller's graphics state
    // survives the changes in between.
    const GraphicsMgmt::Color pen = graphics.getPenColor();
    const GraphicsMgmt::Color fill = graphics.getFillColor();
    const GraphicsMgmt::Color text = graphics.getTextColor();
    const GraphicsMgmt::Rect b = getBounds();
    m_titleBitmap.draw(graphics, GraphicsMgmt::Rect(b.left, b.top, b.right, b.top + TitleHeight));
    m_bottomBitmap.draw(graphics, GraphicsMgmt::Rect(b.left, b.bottom - BottomHeight, b.right, b.bottom));
    GraphicsMgmt::TextFormat format;
    format.setSingleLine(true);
    format.setHorizontalAlignment(1);
    format.setVerticalAlignment(1);
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_H2Font));
    graphics.setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormTitleText));
    // The instruction is centred in the title band, 20 pixels in from either side.
    graphics.drawText(GraphicsMgmt::Rect(b.left + 20, b.top + 2, b.right - 20, b.top + TitleHeight),
                      Instruction, format);
    if (m_topicList != nullptr) {
        // The panel begins at the list's right edge, so it follows the bounds given by the last
        // layout.
        const GraphicsMgmt::Rect list = m_topicList->getBounds();
        const GraphicsMgmt::Color panel(GraphicsMgmt::ColorId_HelpBackground);
        graphics.setPenColor(panel);
        graphics.setFillColor(panel);
        graphics.drawRect(list.right, list.top, b.right, b.bottom - 38);
    }
    // The images are painted after the panel colour, which would otherwise cover them.
    for (int key : {LegendKey, KeepOpenLabelKey})
        if (MvcMgmt::MvcComponent* image = getWithKey(key).get())
            image->paint(graphics);
    graphics.setPenColor(pen);
    graphics.setFillColor(fill);
    graphics.setTextColor(text);
}

} // namespace UIMgmt
