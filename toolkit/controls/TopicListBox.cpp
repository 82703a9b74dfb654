/*
 * Fronts the topic list for the rest of the program while the platform object behind m_imp does
 * the work. The constructor gets that object from the control factory, and later calls pass
 * straight through to it, so the items, selection and modified state live there and not here.
 * Visibility and bounds are the exception: the component base records them first, then the window
 * follows.
 */
#include "toolkit/controls/TopicListBox.h"

#include "toolkit/controls/ControlFactory.h"
#include "toolkit/graphics/Font.h"

namespace ControlMgmt {

TopicListBox::TopicListBox(unsigned short id, Viewport* parent) {
    setComponent(this);
    // The factory is handed this control so that the implementation can refer back to it. The
    // other operations use m_imp without a null test, so it has to be set before construction
    // ends.
    setImp(ControlFactory::getInstance()->createTopicListBoxImp(id, parent, this));
}

TopicListBox::~TopicListBox() = default;

void TopicListBox::paint(GraphicsMgmt::Graphics&) {}

void TopicListBox::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    m_imp->setVisible(visible);
}

void TopicListBox::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
    m_imp->setBounds(x, y, width, height);
}

void TopicListBox::setImp(TopicListBoxImp* imp) {
    m_imp = TopicListBoxImpPtr(imp);
}

void TopicListBox::addString(std::string text) {
    m_imp->addString(std::move(text));
}

void TopicListBox::setItemData(int index, int value) {
    m_imp->setItemData(index, value);
}

void TopicListBox::setRedraw(bool redraw) {
    m_imp->setRedraw(redraw);
}

void TopicListBox::repaint(const GraphicsMgmt::Rect* area) {
    m_imp->repaint(area);
}

void TopicListBox::update() {
    m_imp->update();
}

int TopicListBox::getItemData(int index) {
    return m_imp->getItemData(index);
}

std::string TopicListBox::getString(int index) {
    return m_imp->getString(index);
}

void TopicListBox::setItemObject(int index, void* object) {
    m_imp->setItemObject(index, object);
}

void* TopicListBox::getItemObject(int index) {
    return m_imp->getItemObject(index);
}

int TopicListBox::getCurSel() {
    return m_imp->getCurSel();
}

void TopicListBox::setCurSel(int index) {
    m_imp->setCurSel(index);
}

// Forwards only: nothing here frees the handles the items carry, so the caller fetches each
// through getItemObject and frees it first.
void TopicListBox::resetContent() {
    m_imp->resetContent();
}

int TopicListBox::getCount() {
    return m_imp->getCount();
}

void TopicListBox::setCurrentTopic(const TopicMgmt::TopicHandle& topic) {
    m_imp->setCurrentTopic(topic);
}

void TopicListBox::setMarkedItem(int index) {
    m_imp->setMarkedItem(index);
}

// Passing the last hit as start steps to the next match. Because the search wraps, a loop over the
// matches must stop when an earlier index comes round again, not wait for -1.
int TopicListBox::findString(int start, std::string text) {
    return m_imp->findString(start, std::move(text));
}

void TopicListBox::requestFocus() {
    m_imp->requestFocus();
}

void TopicListBox::setReadOnly(bool readOnly) {
    m_imp->setReadOnly(readOnly);
}

void TopicListBox::setBackgroundColor(GraphicsMgmt::Color color) {
    m_imp->setBackgroundColor(color);
}

void TopicListBox::setForegroundColor(GraphicsMgmt::Color color) {
    m_imp->setForegroundColor(color);
}

void TopicListBox::setFont(GraphicsMgmt::Font font) {
    m_imp->setFont(font);
}

void TopicListBox::clearModified() {
    m_imp->clearModified();
}

void TopicListBox::setModified() {
    m_imp->setModified();
}

bool TopicListBox::isModified() {
    return m_imp->isModified();
}

bool TopicListBox::hasFocus() {
    return m_imp->hasFocus();
}

} // namespace ControlMgmt
