/*
 * Builds several kinds of edit box that differ mainly in the implementation each constructor
 * requests from ControlFactory. Text calls go straight to that implementation, so a subclass that
 * starts from the default constructor must call setImp before any of them.
 */
#include "toolkit/controls/EditBox.h"

#include "toolkit/controls/ControlFactory.h"

namespace ControlMgmt {

EditBox::EditBox() = default;

EditBox::EditBox(unsigned short id, Viewport* parent) {
    setImp(EditBoxImpPtr(ControlFactory::getInstance()->createEditBoxImp(id, parent)));
}

EditBox::~EditBox() = default;

void EditBox::setImp(EditBoxImpPtr imp) {
    m_imp = imp;
    // The window base gets a plain pointer to the object m_imp holds, so the two have to be
    // changed together, as here.
    setWindowImp(m_imp.get());
}

std::string EditBox::getText() {
    return m_imp->getText();
}

void EditBox::setText(std::string text) {
    m_imp->setText(std::move(text));
}

MultiLineEditBox::MultiLineEditBox(unsigned short id, Viewport* parent, bool bordered) {
    setImp(EditBoxImpPtr(ControlFactory::getInstance()->createMultiLineEditBoxImp(id, parent, bordered)));
    setKeyListener(this);
    setItemListener(this);
}

void MultiLineEditBox::paint(GraphicsMgmt::Graphics&) {}

void MultiLineEditBox::keyPressed(MvcMgmt::MvcKeyEvent&) {}

NoBorderEditBox::NoBorderEditBox(unsigned short id, Viewport* parent) {
    setImp(EditBoxImpPtr(ControlFactory::getInstance()->createNoBorderEditBoxImp(id, parent)));
}

PasswordEditBox::PasswordEditBox(unsigned short id, Viewport* parent) {
    setImp(EditBoxImpPtr(ControlFactory::getInstance()->createPasswordEditBoxImp(id, parent)));
}

} // namespace ControlMgmt
