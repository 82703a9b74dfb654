/*
 * Paints and lays out two kinds of button panel and a title area. The painting goes through
 * fillBorder, which leaves the pen and fill colours changed, so the paint methods save both before
 * drawing and put them back afterwards. The two panel layouts run the same code and differ only in
 * the metrics given to the base constructor. The title area creates its own layout manager, which
 * places the logo and passes size questions to the tool bar's manager.
 */
#include "mainwindow/layout/PanelContainers.h"

#include "mainwindow/layout/ToolBarContainer.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

using GraphicsMgmt::Color;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

namespace UIMgmt {

namespace {

void fillBorder(GraphicsMgmt::Graphics& graphics, const Color& color, int left, int top, int right,
                int bottom) {
    graphics.setPenColor(color);
    graphics.setFillColor(color);
    graphics.drawRect(left, top, right, bottom);
}

int preferredWidthOf(MvcMgmt::MvcContainer* container, int key) {
    MvcMgmt::MvcComponentPtr child = container->getWithKey(key);
    return child.isNull() ? 0 : child->getPreferredSize().width;
}

} // namespace

// ------------------------------------------------------------ panels

BtnPanelContainer::BtnPanelContainer() {
    // Only the sides with a 3-pixel inset get a band, as paintBorderBands skips zero ones. The
    // maximum height of -1 lasts until BtnPanelLayoutMgr is asked for the maximum, which stores
    // the preferred height instead.
    setInsets(GraphicsMgmt::Insets(0, 0, 3, 3));
    setPreferredSize(170, 200);
    setMinimumSize(170, -1);
    setMaximumSize(170, -1);
}

void BtnPanelContainer::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

// The bands overlap in the corners, which does not show because they share one colour. Pen and
// fill stay changed on return; the callers restore them.
void BtnPanelContainer::paintBorderBands(GraphicsMgmt::Graphics& graphics, const Color& color) {
    const Rect b = getBounds();
    const GraphicsMgmt::Insets& in = getInsets();
    if (in.top > 0)
        fillBorder(graphics, color, b.left, b.top, b.right, b.top + in.top);
    if (in.left > 0)
        fillBorder(graphics, color, b.left, b.top, b.left + in.left, b.bottom);
    if (in.right > 0)
        fillBorder(graphics, color, b.right - in.right, b.top, b.right, b.bottom);
    if (in.bottom > 0)
        fillBorder(graphics, color, b.left, b.bottom - in.bottom, b.right, b.bottom);
}

void BtnPanelContainer::paint(GraphicsMgmt::Graphics& graphics) {
    const Color pen = graphics.getPenColor();
    const Color fillColor = graphics.getFillColor();
    fillBorder(graphics, getBackground(), getBounds().left, getBounds().top, getBounds().right,
               getBounds().bottom);
    if (!getInsets().isEmpty() && m_border)
        paintBorderBands(graphics, getForeground());
    graphics.setPenColor(pen);
    graphics.setFillColor(fillColor);
}

MainBtnPanelContainer::MainBtnPanelContainer() {
    // These values replace the ones the base constructor has just set. With empty insets paint
    // returns at once, so no border appears until insets are set.
    setInsets(GraphicsMgmt::Insets(0, 0, 0, 0));
    setPreferredSize(150, 200);
    setMinimumSize(150, -1);
    setMaximumSize(150, -1);
}

void MainBtnPanelContainer::paint(GraphicsMgmt::Graphics& graphics) {
    // Nothing has touched the colours yet, so this exit needs no restore. Unlike the base version,
    // this one fills no background.
    if (getInsets().isEmpty() || !m_mainBorder)
        return;
    const Color pen = graphics.getPenColor();
    const Color fillColor = graphics.getFillColor();
    paintBorderBands(graphics, Color(GraphicsMgmt::ColorId_White));
    graphics.setPenColor(pen);
    graphics.setFillColor(fillColor);
}

void MainBtnPanelContainer::setButtonsVisible(bool visible) {
    for (int key : {BtnPanel_FirstButton, BtnPanel_SecondButton, BtnPanel_LinksView}) {
        MvcMgmt::MvcComponentPtr child = getWithKey(key);
        if (!child.isNull())
            child->setVisible(visible);
    }
}

// ------------------------------------------------------------ title

TitleContainer::TitleContainer() : m_ownLayout(new TitleLayoutMgr) {
    setInsets(GraphicsMgmt::Insets(0, 0, 0, 0));
    setLayout(m_ownLayout);
}

TitleContainer::~TitleContainer() {
    // Detached before the delete so that the base destructors cannot reach a freed manager. A
    // manager set from outside in the meantime is only detached here; the one made in the
    // constructor is still deleted.
    setLayout(nullptr);
    delete m_ownLayout;
}

void TitleContainer::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

void TitleContainer::paint(GraphicsMgmt::Graphics& graphics) {
    const Color pen = graphics.getPenColor();
    const Color fillColor = graphics.getFillColor();
    MvcMgmt::MvcComponentPtr logo = getWithKey(LogoKey);
    if (!logo.isNull())
        logo->paint(graphics);
    const GraphicsMgmt::Insets& in = getInsets();
    if (!in.isEmpty()) {
        const Rect b = getBounds();
        const Color app(GraphicsMgmt::ColorId_AppBackground);
        const Color nav(GraphicsMgmt::ColorId_PersistentNavBackground);
        fillBorder(graphics, getForeground(), b.left, b.top, b.right, b.top + in.top);
        if (in.left > 0) {
            // The second fill covers the outer half of the first. With b.left at 10, the first
            // colour fills 10 to 12 and the second 10 to 11, leaving one pixel of each, however
            // wide the inset is.
            fillBorder(graphics, app, b.left, b.top + 1, b.left + 2, b.bottom);
            fillBorder(graphics, nav, b.left, b.top + 1, b.left + 1, b.bottom);
        }
        if (in.right > 0) {
            fillBorder(graphics, app, b.right - 2, b.top + 1, b.right, b.bottom);
            fillBorder(graphics, nav, b.right - 1, b.top + 1, b.right, b.bottom);
        }
        fillBorder(graphics, getForeground(), b.left, b.bottom - in.bottom, b.right, b.bottom);
    }
    graphics.setPenColor(pen);
    graphics.setFillColor(fillColor);
}

// ------------------------------------------------------------ layouts

BtnPanelLayoutMgr::BtnPanelLayoutMgr() : BtnPanelLayoutMgr(BtnPanelMetrics{-7, 45, 0, 8, 28, 84}) {}

MainBtnPanelLayoutMgr::MainBtnPanelLayoutMgr() : BtnPanelLayoutMgr(BtnPanelMetrics{6, 55, 3, 2, 35, 98}) {}

void BtnPanelLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    Rect r = container->getBounds();
    if (!container->getInsets().isEmpty())
        r.shrink(container->getInsets());
    MvcMgmt::MvcComponentPtr first = container->getWithKey(BtnPanel_FirstButton);
    MvcMgmt::MvcComponentPtr second = container->getWithKey(BtnPanel_SecondButton);
    MvcMgmt::MvcComponentPtr view = container->getWithKey(BtnPanel_LinksView);
    // Centres the buttons as a pair, 4 pixels apart: an inner width of 160 and buttons of 60 give
    // (160 - 4 - 120) / 2 = 18, so they start 18 and 82 pixels in. Too little room makes the gap
    // negative and the pair spills over the sides. All three children must exist.
    const int gap = (r.getWidth() - 4 - first->getWidth() - second->getWidth()) / 2;
    const int y = r.top + 45 - first->getHeight() + m_metrics.buttonRowOffset;
    first->setLocation(r.left + gap, y);
    second->setLocation(r.left + gap + first->getWidth() + 4, y);
    r.left += gap;
    r.top += m_metrics.viewTop;
    r.right -= m_metrics.viewRight;
    r.bottom -= m_metrics.viewBottom;
    view->setBounds(r);
}

const Size& BtnPanelLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    // The first button is counted twice, so the second is taken to be as wide; a missing first
    // button counts as 0. Only the width is new, the stored height is kept.
    const int buttons = 2 * preferredWidthOf(container, BtnPanel_FirstButton);
    container->setPreferredSize(buttons + m_metrics.preferredExtra,
                                container->getPreferredSizeValue().height);
    return container->getPreferredSizeValue();
}

const Size& BtnPanelLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    const int buttons = 2 * preferredWidthOf(container, BtnPanel_FirstButton);
    container->setMaximumSize(buttons + m_metrics.maximumExtra, container->getPreferredSizeValue().height);
    return container->getMaximumSizeValue();
}

const Size& BtnPanelLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMinimumSize(maximumLayoutSize(container));
    return container->getMinimumSizeValue();
}

void TitleLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    Rect r = container->getBounds();
    if (!container->getInsets().isEmpty())
        r.shrink(container->getInsets());
    MvcMgmt::MvcComponentPtr logo = container->getWithKey(TitleContainer::LogoKey);
    if (!logo.isNull())
        logo->setLocation(r.left, r.top);
}

const Size& TitleLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    // The same measure as a tool bar's.
    return ToolBarLayoutMgr().preferredLayoutSize(container);
}

const Size& TitleLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    // The temporary manager is gone once this returns, so the returned reference has to lead to a
    // size held outside it.
    return ToolBarLayoutMgr().minimumLayoutSize(container);
}

const Size& TitleLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    return ToolBarLayoutMgr().maximumLayoutSize(container);
}

} // namespace UIMgmt
