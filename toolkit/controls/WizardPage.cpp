/*
 * Supplies the default behaviour of a wizard step, which derived pages override where they differ.
 * The page learns its wizard when its window is made, and key handling and the shared values go
 * through that pointer. Until then, or inside another kind of parent, Tab stays within the page,
 * reads give an empty string and writes are dropped.
 */
#include "toolkit/controls/WizardPage.h"

#include "toolkit/controls/Control.h"
#include "toolkit/controls/Wizard.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace ControlMgmt {

WizardPage::WizardPage(std::string title) : m_title(std::move(title)) {
    setKeyListener(this);
}

WizardPage::~WizardPage() = default;

void WizardPage::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Size client = getClientSize();
    const GraphicsMgmt::Color background = getBackground();
    graphics.setFillColor(background);
    // The pen takes the fill colour too, so the rectangle shows no outline.
    graphics.setPenColor(background);
    graphics.drawRect(0, 0, client.width, client.height);
}

void WizardPage::createControllers() {}

void WizardPage::buildContent() {
    setMouseInside(true);
}

void WizardPage::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) {}

bool WizardPage::onCommand(unsigned, int, void*) {
    return false;
}

void WizardPage::createPeer(Viewport* parent, bool noPeer) {
    // Set before the base call, so code that runs while the window is being made already finds the
    // wizard.
    m_wizard = dynamic_cast<Wizard*>(parent);
    Viewport::createPeer(parent, noPeer);
}

void WizardPage::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    // Past the page's last (or first) control the focus goes on to the
    // wizard's buttons.
    switch (event.getKeyCode()) {
    case MvcMgmt::KeyTab:
        // The wizard is asked only when the page could not move the focus itself.
        if (!focusNextControl() && m_wizard)
            m_wizard->focusNextControl();
        break;
    case MvcMgmt::KeyShiftTab:
        if (!focusPreviousControl() && m_wizard)
            m_wizard->focusPreviousControl();
        break;
    default:
        break;
    }
}

bool WizardPage::validatePage(short) {
    return true;
}

void WizardPage::onPageActivate(short) {
    setMouseInside(true);
}

void WizardPage::onPageDeactivate(short) {}

// With no override, the size the caller passed in is the result, so it must be set beforehand.
void WizardPage::getImageSize(GraphicsMgmt::Size&) {}

void WizardPage::addControl(Control* control, short id) {
    addWithKey(MvcMgmt::MvcComponentPtr(control->getComponent()), id);
}

std::string WizardPage::getWizardValue(int key) {
    return m_wizard ? m_wizard->getWizardValue(key) : std::string();
}

// A value set in a derived page's constructor is lost, because the wizard is not known yet.
void WizardPage::setWizardValue(int key, std::string value) {
    if (m_wizard)
        m_wizard->setWizardValue(key, std::move(value));
}

} // namespace ControlMgmt
