/*
 * Puts a list box in front of a platform implementation that holds the items, and lets the
 * owner-drawn kind paint them itself. List calls pass through m_imp, so setImp must have run
 * before them; bounds and visibility are also kept in MvcComponent. For OwnerDrawnListBox a paint
 * event enters at paintComponent, whose state bits pick the drawing method. Colours and text then
 * come from virtual methods that a subclass can override.
 */
#include "toolkit/controls/ListBox.h"

#include "toolkit/controls/ControlFactory.h"
#include "toolkit/controls/OwnerDrawState.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace ControlMgmt {

// ---------------------------------------------------------------- ListBox

ListBox::ListBox() {
    // The public constructor delegates here and subclasses start from here, so this registration
    // is made once for either route.
    setComponent(this);
}

ListBox::ListBox(unsigned short id, Viewport* parent, bool sorted) : ListBox() {
    // During construction this virtual call runs ListBox::setImp, even if a subclass overrides it.
    setImp(ControlFactory::getInstance()->createListBoxImp(id, parent, sorted));
}

ListBox::~ListBox() = default;

void ListBox::paint(GraphicsMgmt::Graphics&) {}

void ListBox::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    m_imp->setVisible(visible);
}

void ListBox::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
    m_imp->setBounds(x, y, width, height);
}

void ListBox::setImp(ListBoxImp* imp) {
    m_imp = ListBoxImpPtr(imp);
}

void ListBox::addString(std::string text) {
    m_imp->addString(std::move(text));
}

void ListBox::setItemData(int index, int value) {
    m_imp->setItemData(index, value);
}

int ListBox::getItemData(int index) {
    return m_imp->getItemData(index);
}

std::string ListBox::getString(int index) {
    return m_imp->getString(index);
}

void ListBox::setItemObject(int index, void* object) {
    m_imp->setItemObject(index, object);
}

void* ListBox::getItemObject(int index) {
    return m_imp->getItemObject(index);
}

int ListBox::getCurSel() {
    return m_imp->getCurSel();
}

void ListBox::setCurSel(int index) {
    m_imp->setCurSel(index);
}

void ListBox::scrollToItem(int index) {
    m_imp->scrollToItem(index);
}

void ListBox::resetContent() {
    m_imp->resetContent();
}

int ListBox::getCount() {
    return m_imp->getCount();
}

// This and the next three methods give the implementation's colours as defaults. useItemColors
// calls them virtually, which is how InstanceListBox colours its items one by one.
GraphicsMgmt::Color ListBox::getSelectedTextColor(int index) {
    return m_imp->getSelectedTextColor(index);
}

GraphicsMgmt::Color ListBox::getSelectedBackgroundColor() {
    return m_imp->getSelectedBackgroundColor();
}

GraphicsMgmt::Color ListBox::getTextColor(int index) {
    return m_imp->getTextColor(index);
}

GraphicsMgmt::Color ListBox::getBackgroundColor() {
    return m_imp->getBackgroundColor();
}

void ListBox::selectString(std::string text) {
    m_imp->selectString(std::move(text));
}

void ListBox::drawFocusRect(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& rect) {
    // The implementation draws on the platform graphics, so the wrapper is opened and only its
    // plain pointer is passed for the call.
    m_imp->drawFocusRect(graphics.getImpPtr().get(), rect);
}

// The folder goes through by reference so that the directory the implementation fills in for a
// null one gets back to the caller.
int ListBox::fillFromDirectory(IOMgmt::FileNamePtr& folder, std::string patterns) {
    return m_imp->fillFromDirectory(folder, std::move(patterns));
}

void ListBox::requestFocus() {
    m_imp->requestFocus();
}

void ListBox::setReadOnly(bool readOnly) {
    m_imp->setReadOnly(readOnly);
}

void ListBox::setBackgroundColor(GraphicsMgmt::Color color) {
    m_imp->setBackgroundColor(color);
}

void ListBox::setForegroundColor(GraphicsMgmt::Color color) {
    m_imp->setForegroundColor(color);
}

void ListBox::setFont(GraphicsMgmt::Font font) {
    m_imp->setFont(font);
}

void ListBox::clearModified() {
    m_imp->clearModified();
}

void ListBox::setModified() {
    m_imp->setModified();
}

bool ListBox::isModified() {
    return m_imp->isModified();
}

bool ListBox::hasFocus() {
    return m_imp->hasFocus();
}

// ---------------------------------------------------------------- OwnerDrawnListBox

OwnerDrawnListBox::OwnerDrawnListBox(unsigned short id, Viewport* parent) {
    // A subclass is not built yet at this point, so a virtual call made through this pointer now
    // would run this class's version and not the override.
    setImp(ControlFactory::getInstance()->createOwnerDrawnListBoxImp(id, parent, this));
    setPaintListener(this);
}

void OwnerDrawnListBox::paintComponent(MvcMgmt::MvcPaintEvent& event) {
    const int state = event.getState();
    // The first matching bit wins. An event with both the entire-item and the focus bit draws the
    // item and leaves the focus rectangle alone.
    if (state & DrawEntireItem)
        drawItem(event);
    else if (state & DrawSelectionChange)
        drawSelectionChange(event);
    else if (state & DrawFocusChange)
        drawFocusChange(event);
}

bool OwnerDrawnListBox::useItemColors(MvcMgmt::MvcPaintEvent& event, bool withFill) {
    // The selection is read from the event's state and not from getCurSel, so the colours follow
    // what the window asked to have drawn.
    const bool selected = (event.getState() & ItemSelected) != 0;
    const int index = event.getItem();
    setItemColors(*event.getGraphics(), selected ? getSelectedBackgroundColor() : getBackgroundColor(),
                  selected ? getSelectedTextColor(index) : getTextColor(index), withFill);
    return selected;
}

void OwnerDrawnListBox::drawItem(MvcMgmt::MvcPaintEvent& event) {
    // The colours must be set before anything is drawn, and the background comes before the text
    // because it would otherwise cover it.
    const bool selected = useItemColors(event, true);
    GraphicsMgmt::Graphics& graphics = *event.getGraphics();
    graphics.drawRect(event.getItemRect());
    drawItemText(graphics, event.getItem(), event.getItemRect(), selected);
}

void OwnerDrawnListBox::drawSelectionChange(MvcMgmt::MvcPaintEvent& event) {
    // Selection changes both the background and the text colour, so the whole item is drawn again.
    drawItem(event);
}

void OwnerDrawnListBox::drawFocusChange(MvcMgmt::MvcPaintEvent& event) {
    useItemColors(event, false);
    // The rectangle is inverted, so drawing it a second time removes it. One path therefore serves
    // both gaining and losing the focus, and the item's text is not redrawn.
    drawFocusRect(*event.getGraphics(), event.getItemRect());
}

// The selected flag is unused here because useItemColors has already set the matching colours.
// InstanceListBox overrides this method and uses the flag to pick its picture.
void OwnerDrawnListBox::drawItemText(GraphicsMgmt::Graphics& graphics, int index,
                                     const GraphicsMgmt::Rect& rect, bool) {
    graphics.drawString(rect.left, rect.top, getString(index));
}

} // namespace ControlMgmt
