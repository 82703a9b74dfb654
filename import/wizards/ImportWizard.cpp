#include "import/wizards/ImportWizard.h"

#include "toolkit/controls/DIBButton.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "uibridge/RetailSessionManager.h"

namespace WizardMgmt {

namespace {
GraphicsMgmt::Color WizardContentBackground() {
    return GraphicsMgmt::Color(50);
}
} // namespace

ImportWizard::ImportWizard(int id, ControlMgmt::Viewport* parent, ImportMgmt::BaseImporter* importer)
    : ControlMgmt::Wizard(static_cast<short>(id), parent), m_importer(importer) {}

ImportWizard::~ImportWizard() = default;

void ImportWizard::dialogCreated(MvcMgmt::MvcDialogEvent& event) {
    ControlMgmt::Wizard::dialogCreated(event);
    setBounds(20, 20, 500, 350);
    setTitle("Import");
}

void ImportWizard::createAcceptButton(short id) {
    auto* button = new ControlMgmt::DIBButton("wimptbtn", static_cast<unsigned short>(id), this);
    addControl(button, id);
    setAcceptButton(button);
}

bool ImportWizard::onCommand(unsigned id, int code, void* extra) {
    return ControlMgmt::Wizard::onCommand(id, code, extra);
}

void ImportWizard::prepare(MvcMgmt::MvcDialogEvent& event) {
    ControlMgmt::Wizard::prepare(event);
    const GraphicsMgmt::Size client = getClientSize();
    const GraphicsMgmt::Rect clientRect(0, 0, client.width, client.height);
    m_titleBand = GraphicsMgmt::Rect(clientRect.left, clientRect.top, clientRect.right, clientRect.top);
    m_contentBand =
        GraphicsMgmt::Rect(clientRect.left, m_titleBand.bottom, clientRect.right - 32, clientRect.bottom);
    setPageRect(
        GraphicsMgmt::Rect(m_contentBand.left, m_contentBand.top, m_contentBand.right, getPageRect().bottom));
}

void ImportWizard::paint(GraphicsMgmt::Graphics& graphics) {
    graphics.setFillColor(WizardContentBackground());
    graphics.setPenColor(WizardContentBackground());
    graphics.drawRect(m_titleBand);
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_H2Font));
    graphics.setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_InterviewTitle));
    if (m_titleBand.getHeight() > 0)
        graphics.drawString(m_titleBand.left + 5, m_titleBand.top, getCurrentPageTitle());
    const int divider = getDividerPosition();
    const GraphicsMgmt::Size client = getClientSize();
    graphics.setFillColor(WizardContentBackground());
    graphics.setPenColor(WizardContentBackground());
    graphics.drawRect(
        GraphicsMgmt::Rect(m_contentBand.left, m_contentBand.top, divider, m_contentBand.bottom));
    graphics.setFillColor(WizardContentBackground());
    graphics.setPenColor(WizardContentBackground());
    graphics.drawRect(GraphicsMgmt::Rect(divider, m_contentBand.top, client.width, m_contentBand.bottom));
}

void ImportWizard::onPageChanged(ControlMgmt::WizardPage*) {
    repaint(&m_titleBand);
}

void ImportWizard::showErrorPage(int, const std::string&, ImportPage*) {}

UIBridgeMgmt::RetailUserInterface* ImportWizard::getRetailUserInterface() {
    UIBridgeMgmt::RetailSessionManager* sessions = UIBridgeMgmt::RetailSessionManager::getInstance();
    return sessions == nullptr ? nullptr : sessions->getRetailUserInterface();
}

int ImportWizard::getDividerPosition() {
    return 115;
}

} // namespace WizardMgmt
