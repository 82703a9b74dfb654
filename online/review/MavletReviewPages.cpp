#include "online/review/MavletReviewPages.h"

#include "online/review/MavletReviewWizard.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/graphics/Size.h"

#include <algorithm>

#include <utility>

namespace WizardMgmt {

MavletReviewPage::MavletReviewPage(MavletReviewWizard* wizard, std::string title)
    : ControlMgmt::WizardPage(std::move(title)), m_reviewWizard(wizard),
      m_banner(std::make_unique<GraphicsMgmt::DIBitmap>("IPELLWORTH", false)) {}

MavletReviewPage::~MavletReviewPage() = default;

void MavletReviewPage::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Size size = getClientSize();
    const int divider = m_reviewWizard->getDividerPosition();
    const GraphicsMgmt::Rect right(divider, 0, size.width, size.height);
    const GraphicsMgmt::Rect left(0, 0, divider, size.height);
    const GraphicsMgmt::Color background(50);
    graphics.setFillColor(background);
    graphics.setPenColor(background);
    graphics.drawRect(right);
    graphics.drawRect(left);
    // A banner that is not installed has no size: the strip stays plain.
    if (m_banner->getWidth() > 0 && m_banner->getHeight() > 0) {
        const int x = left.left + std::max(0, left.getWidth() / 2 - m_banner->getWidth() / 2);
        const int y = left.top + 30;
        m_banner->draw(graphics,
                       GraphicsMgmt::Rect(x, y, x + m_banner->getWidth(), y + m_banner->getHeight()),
                       GraphicsMgmt::Point(0, 0));
    }
}

short MavletReviewPage::nextId() const {
    return static_cast<short>(m_reviewWizard->getUserButtonIdBase() + 3);
}

MavletReviewQuestionPage::MavletReviewQuestionPage(MavletReviewWizard* wizard, std::string title, int valueId)
    : MavletReviewPage(wizard, std::move(title)), m_valueId(valueId) {}

void MavletReviewQuestionPage::buildContent() {
    MavletReviewPage::buildContent();
    const int id = getReviewWizard()->getUserButtonIdBase() + 6;
    m_box = new ControlMgmt::MultiLineEditBox(static_cast<unsigned short>(id), this, true);
    addControl(m_box, static_cast<short>(id));
    // In the text column, right of the banner strip.
    m_box->setBounds(130, 150, 420, 180);
}

void MavletReviewQuestionPage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    if (m_box)
        m_box->setText(getWizardValue(m_valueId));
}

bool MavletReviewQuestionPage::validatePage(short) {
    if (m_box)
        setWizardValue(m_valueId, m_box->getText());
    return true;
}

MavletReviewQuestOnePage::MavletReviewQuestOnePage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewQuestionPage(wizard, std::move(title), MavletReviewWizard::kQuestionOne) {}

MavletReviewQuestTwoPage::MavletReviewQuestTwoPage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewQuestionPage(wizard, std::move(title), MavletReviewWizard::kQuestionTwo) {}

MavletReviewQuestThreePage::MavletReviewQuestThreePage(MavletReviewWizard* wizard, std::string title)
    : MavletReviewQuestionPage(wizard, std::move(title), MavletReviewWizard::kQuestionThree) {}

bool MavletReviewSendReturnPage::validatePage(short buttonId) {
    if (buttonId != nextId())
        return false;
    beginWaitCursor();
    bool sent = false;
    try {
        sent = getReviewWizard()->sendReview();
    } catch (...) {
        endWaitCursor();
        throw;
    }
    endWaitCursor();
    return sent;
}

void MavletReviewSendReturnPage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    getReviewWizard()->setLayoutMode(0);
}

void MavletReviewCompletePage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    getReviewWizard()->setLayoutMode(2);
}

void MavletReviewTooEarlyPage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    getReviewWizard()->setLayoutMode(1);
}

void MavletReviewTooLatePage::onPageActivate(short buttonId) {
    MavletReviewPage::onPageActivate(buttonId);
    getReviewWizard()->setButtonMode(2);
}

} // namespace WizardMgmt
