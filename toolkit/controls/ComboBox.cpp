/*
 * Joins the portable combo box to a platform implementation made by the registered factory. List
 * contents, selection, texts and colours are not kept here: those calls go straight to m_imp,
 * which must be set before any of them. Visibility, bounds and enabling are recorded in the
 * component first and then passed to the window. A choice comes back through itemSelected, which
 * may relay it to the parent viewport's listener. For owner-drawn boxes, paint events enter at
 * paintComponent, which picks a draw method that takes its colours from the implementation.
 */
#include "toolkit/controls/ComboBox.h"

#include "toolkit/controls/ControlFactory.h"
#include "toolkit/controls/OwnerDrawState.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace ControlMgmt {

namespace {

// One test shared by all combo boxes in the process. While it is null, itemSelected drops its
// events.
ComboBox::InterviewListenerTest g_interviewListenerTest = nullptr;

} // namespace

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox() {
    setComponent(this);
}

ComboBox::ComboBox(unsigned short id, Viewport* parent) : ComboBox(id, parent, true) {}

// The delegated constructor sets the component link first. The factory is used without a null
// check, so one must be registered before a box is built.
ComboBox::ComboBox(unsigned short id, Viewport* parent, bool dropDownList) : ComboBox() {
    setImp(ControlFactory::getInstance()->createComboBoxImp(id, parent, this, dropDownList));
    m_parentViewport = parent;
    setItemListener(this);
}

ComboBox::~ComboBox() = default;

void ComboBox::setInterviewListenerTest(InterviewListenerTest test) {
    g_interviewListenerTest = test;
}

// Nothing is drawn through the component, because the platform window shows the box. Owner-drawn
// items arrive through paintComponent instead.
void ComboBox::paint(GraphicsMgmt::Graphics&) {}

void ComboBox::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    m_imp->setVisible(visible);
}

void ComboBox::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
    m_imp->setBounds(x, y, width, height);
}

void ComboBox::setEnabled(bool enabled) {
    MvcComponent::setEnabled(enabled);
    m_imp->setEnabled(enabled);
}

void ComboBox::setImp(ComboBoxImp* imp) {
    m_imp = ComboBoxImpPtr(imp);
}

void ComboBox::repaint(const GraphicsMgmt::Rect* area) {
    m_imp->repaint(area);
}

short ComboBox::addString(std::string text) {
    return m_imp->addString(std::move(text));
}

short ComboBox::insertString(short index, std::string text) {
    return m_imp->insertString(index, std::move(text));
}

void ComboBox::deleteString(short index) {
    m_imp->deleteString(index);
}

void ComboBox::setItemData(unsigned short index, int value) {
    m_imp->setItemData(index, value);
}

int ComboBox::getItemData(unsigned short index) {
    return m_imp->getItemData(index);
}

std::string ComboBox::getString(unsigned short index) {
    return m_imp->getString(index);
}

void ComboBox::setItemObject(unsigned short index, void* object) {
    m_imp->setItemObject(index, object);
}

void* ComboBox::getItemObject(unsigned short index) {
    return m_imp->getItemObject(index);
}

int ComboBox::getCurSel() {
    return m_imp->getCurSel();
}

void ComboBox::setCurSel(short index) {
    m_imp->setCurSel(index);
}

void ComboBox::resetContent() {
    m_imp->resetContent();
}

int ComboBox::getCount() {
    return m_imp->getCount();
}

int ComboBox::findStringExact(int start, std::string text) {
    return m_imp->findStringExact(start, std::move(text));
}

int ComboBox::selectString(std::string text) {
    return m_imp->selectString(std::move(text));
}

std::string ComboBox::getText() {
    return m_imp->getText();
}

GraphicsMgmt::Color ComboBox::getSelectedTextColor() {
    return m_imp->getSelectedTextColor();
}

GraphicsMgmt::Color ComboBox::getSelectedBackgroundColor() {
    return m_imp->getSelectedBackgroundColor();
}

GraphicsMgmt::Color ComboBox::getTextColor() {
    return m_imp->getTextColor();
}

GraphicsMgmt::Color ComboBox::getBackgroundColor() {
    return m_imp->getBackgroundColor();
}

void ComboBox::drawFocusRect(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& rect) {
    // The platform side takes the drawing implementation rather than the portable Graphics, so it
    // is unwrapped here.
    m_imp->drawFocusRect(graphics.getImpPtr().get(), rect);
}

void ComboBox::requestFocus() {
    m_imp->requestFocus();
}

void ComboBox::setReadOnly(bool readOnly) {
    m_imp->setReadOnly(readOnly);
}

void ComboBox::setBackgroundColor(GraphicsMgmt::Color color) {
    m_imp->setBackgroundColor(color);
}

void ComboBox::setForegroundColor(GraphicsMgmt::Color color) {
    m_imp->setForegroundColor(color);
}

void ComboBox::setFont(GraphicsMgmt::Font font) {
    m_imp->setFont(font);
}

void ComboBox::clearModified() {
    m_imp->clearModified();
}

void ComboBox::setModified() {
    m_imp->setModified();
}

bool ComboBox::isModified() {
    return m_imp->isModified();
}

bool ComboBox::hasFocus() {
    return m_imp->hasFocus();
}

void ComboBox::itemSelected(MvcMgmt::MvcItemEvent& event) {
    // The parent is checked before the test is called, so the test never receives a null or
    // disabled viewport. With a disabled parent the event ends here, although the box's own
    // selection is left as it is.
    if (!m_parentViewport || !m_parentViewport->isEnabled() || !g_interviewListenerTest)
        return;
    // The test runs again for each event and its answer is not stored. A null answer ends the
    // event quietly.
    if (MvcMgmt::MvcItemListener* pane = g_interviewListenerTest(m_parentViewport))
        pane->itemSelected(event);
}

// ---------------------------------------------------------------- OwnerDrawnComboBox

OwnerDrawnComboBox::OwnerDrawnComboBox(unsigned short id, Viewport* parent) {
    // The base's protected constructor ran, so the parent viewport stays null here. A subclass
    // that wants item events must handle them itself: the inherited itemSelected returns at its
    // first check. Being called from a constructor, setImp does not reach an override in a further
    // subclass.
    setImp(ControlFactory::getInstance()->createOwnerDrawnComboBoxImp(id, parent, this));
    setPaintListener(this);
}

void OwnerDrawnComboBox::paintComponent(MvcMgmt::MvcPaintEvent& event) {
    const int state = event.getState();
    // The first matching bit wins. A state with both DrawSelectionChange and DrawFocusChange runs
    // only drawSelectionChange, and a state with none of the three draws nothing.
    if (state & DrawEntireItem)
        drawItem(event);
    else if (state & DrawSelectionChange)
        drawSelectionChange(event);
    else if (state & DrawFocusChange)
        drawFocusChange(event);
}

// Prepares the surface with the selected or the normal colour pair and answers whether the item is
// selected, so that drawItem can tell drawItemText without testing the state again.
bool OwnerDrawnComboBox::useItemColors(MvcMgmt::MvcPaintEvent& event, bool withFill) {
    const bool selected = (event.getState() & ItemSelected) != 0;
    setItemColors(*event.getGraphics(), selected ? getSelectedBackgroundColor() : getBackgroundColor(),
                  selected ? getSelectedTextColor() : getTextColor(), withFill);
    return selected;
}

void OwnerDrawnComboBox::drawItem(MvcMgmt::MvcPaintEvent& event) {
    const bool selected = useItemColors(event, true);
    GraphicsMgmt::Graphics& graphics = *event.getGraphics();
    // The rectangle comes before the text, since it covers the whole item and would paint over
    // text already there.
    graphics.drawRect(event.getItemRect());
    drawItemText(graphics, event.getItem(), event.getItemRect(), selected);
}

void OwnerDrawnComboBox::drawSelectionChange(MvcMgmt::MvcPaintEvent& event) {
    // A change of selection swaps both background and text colours, so the item is drawn again in
    // full.
    drawItem(event);
}

void OwnerDrawnComboBox::drawFocusChange(MvcMgmt::MvcPaintEvent& event) {
    // No fill is asked for and no item rectangle or text is drawn, as only the focus mark changes.
    useItemColors(event, false);
    drawFocusRect(*event.getGraphics(), event.getItemRect());
}

// Item -1 (the selection field of a box with nothing chosen) has no text.
void OwnerDrawnComboBox::drawItemText(GraphicsMgmt::Graphics& graphics, int index,
                                      const GraphicsMgmt::Rect& rect, bool) {
    // The test must precede the cast: -1 as an unsigned short would become 65535 and be looked up
    // as an item.
    if (index >= 0)
        graphics.drawString(rect.left, rect.top, getString(static_cast<unsigned short>(index)));
}

} // namespace ControlMgmt
