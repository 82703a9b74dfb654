/*
 * Forwards a dialog's window operations to its platform implementation and supplies default
 * behaviour for subclasses to override. The dialog registers itself as its own dialog and paint
 * listener, so window creation arrives in dialogCreated and painting in paintComponent. An OK or
 * Cancel command reaches onCommand, which asks onOk or onCancel and, if allowed, passes the
 * button's id to endDialog. The ids come from the control factory both when the buttons are
 * requested and when commands are compared, so the two sides agree.
 */
#include "toolkit/controls/ModalDialogBox.h"

#include "toolkit/controls/Control.h"
#include "toolkit/controls/ControlFactory.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/DIBLabelButton.h"
#include "toolkit/controls/ModalDialogBoxImp.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"

namespace ControlMgmt {

namespace {

// The dialog-box focus goes to bitmap buttons only.
Control* bitmapButtonOf(MvcMgmt::MvcComponent* child) {
    // A null child fails both casts and gives null, as does a control of another kind.
    if (auto* button = dynamic_cast<DIBButton*>(child))
        return button;
    if (auto* button = dynamic_cast<DIBLabelButton*>(child))
        return button;
    return nullptr;
}

} // namespace

ModalDialogBox::ModalDialogBox(unsigned short id, Viewport* parent, bool flag)
    : m_dialogImp(ControlFactory::getInstance()->createDialogBoxImp(id, parent, this, flag)) {
    setImp(m_dialogImp);
    setDialogListener(this);
    setPaintListener(this);
}

// Releasing the implementation here matters: once this body ends and the base destructors run,
// virtual calls no longer reach this class's overrides. m_dialogImp must not be used after this.
ModalDialogBox::~ModalDialogBox() {
    setImp(nullptr);
}

void ModalDialogBox::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Size client = getClientSize();
    // Pen and fill share one colour, so the rectangle has no visible border.
    const GraphicsMgmt::Color white(GraphicsMgmt::ColorId_Banners);
    graphics.setPenColor(white);
    graphics.setFillColor(white);
    graphics.drawRect(0, 0, client.width, client.height);
}

bool ModalDialogBox::isVisible() const {
    return m_dialogImp->isShowing();
}

void ModalDialogBox::createControllers() {}

void ModalDialogBox::buildContent() {
    setMouseInside(true);
}

// When onOk or onCancel refuses, the dialog stays open. Otherwise the id handed to endDialog is
// the one doModal returns.
bool ModalDialogBox::onCommand(unsigned id, int, void*) {
    if (id == static_cast<unsigned>(getOkButtonId())) {
        if (onOk())
            endDialog(static_cast<int>(id));
    } else if (id == static_cast<unsigned>(getCancelButtonId())) {
        if (onCancel())
            endDialog(static_cast<int>(id));
    }
    return false;
}

void ModalDialogBox::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) {}

void ModalDialogBox::dialogCreated(MvcMgmt::MvcDialogEvent&) {
    // The bounds come first, so that the button hooks run on a dialog that already has a size.
    setBounds(20, 20, 400, 300);
    createOkButton(getOkButtonId());
    createCancelButton(getCancelButtonId());
}

void ModalDialogBox::paintComponent(MvcMgmt::MvcPaintEvent& event) {
    paint(*event.getGraphics());
}

bool ModalDialogBox::onOk() {
    return true;
}

bool ModalDialogBox::onCancel() {
    return true;
}

void ModalDialogBox::createOkButton(int) {}

void ModalDialogBox::createCancelButton(int) {}

int ModalDialogBox::getOkButtonId() const {
    return ControlFactory::getInstance()->getOkButtonId();
}

int ModalDialogBox::getCancelButtonId() const {
    return ControlFactory::getInstance()->getCancelButtonId();
}

int ModalDialogBox::getUserButtonIdBase() const {
    return ControlFactory::getInstance()->getUserButtonIdBase();
}

bool ModalDialogBox::isShowing() const {
    return m_dialogImp->isShowing();
}

int ModalDialogBox::doModal() {
    return m_dialogImp->doModal();
}

void ModalDialogBox::showModeless(Viewport* parent) {
    m_dialogImp->showModeless(parent);
}

void ModalDialogBox::centerWindow() {
    m_dialogImp->centerWindow();
}

void ModalDialogBox::placeInOwner(int xPercent, int yPercent, int widthPercent, int heightPercent) {
    m_dialogImp->placeInOwner(xPercent, yPercent, widthPercent, heightPercent);
}

void ModalDialogBox::setDefaultButton(int id) {
    m_dialogImp->setDefaultButton(id);
}

int ModalDialogBox::getDefaultButton() {
    return m_dialogImp->getDefaultButton();
}

void ModalDialogBox::endDialog(int id) {
    m_dialogImp->endDialog(id);
}

void ModalDialogBox::setTitle(std::string title) {
    m_dialogImp->setTitle(title);
}

// The id is the key focusButton looks up later. The control must not be null, since it is
// dereferenced here.
void ModalDialogBox::addControl(Control* control, int id) {
    addWithKey(MvcMgmt::MvcComponentPtr(control->getComponent()), id);
}

// A key that leads to anything but a bitmap button leaves the focus where it is.
void ModalDialogBox::focusButton(int id) {
    MvcMgmt::MvcComponentPtr child = getWithKey(id);
    if (Control* button = bitmapButtonOf(child.get()))
        button->requestFocus();
}

bool ModalDialogBox::isCreated() const {
    return m_dialogImp->isCreated();
}

} // namespace ControlMgmt
