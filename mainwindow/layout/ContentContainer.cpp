/*
 * Arranges and paints a window's content area, where an interview browser and a form pane share
 * the space or one of them gives way. The container holds the state flags, switches its children
 * on and off and passes the flags to its layout manager, which keeps its own copies and works out
 * the bounds from them. Painting then measures its strips and margins from where the layout put
 * the form pane, so a layout pass has to come before it. Pixel offsets in the two halves depend on
 * each other and have to be changed together.
 */
#include "mainwindow/layout/ContentContainer.h"

#include "datatier/config/MavletConfiguration.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcViewport.h"

using GraphicsMgmt::Color;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;
using MvcMgmt::MvcComponentPtr;

namespace UIMgmt {

namespace {

// The arrangement's fixed numbers.
constexpr int CaptionStripHeight = 27;
constexpr int FormTitleHeight = 31;
constexpr int ButtonBandAllowance = 45;
// Space to the right of the form pane. The layout takes it off the pane's width and the painting
// fills the same strip, so both have to use this constant.
constexpr int RightColumnWidth = 165;

// Sets the pen as well as the fill colour, so that the rectangle gets no outline in another
// colour. Both stay changed afterwards; paint saves and restores them.
void fill(GraphicsMgmt::Graphics& graphics, int colorId, int left, int top, int right, int bottom) {
    const Color color(colorId);
    graphics.setPenColor(color);
    graphics.setFillColor(color);
    graphics.drawRect(left, top, right, bottom);
}

void placeChildAt(const MvcComponentPtr& child, int x, int y) {
    child->setLocation(x, y);
}

} // namespace

// ------------------------------------------------------------ container

ContentContainer::ContentContainer(MvcMgmt::MvcViewport* owner)
    : m_owner(owner), m_stripBackground("wfbkgd", false), m_captionBackground("wftlebkgd", false) {
    // These three pixels on each side are what paint fills with white.
    setInsets(GraphicsMgmt::Insets(3, 3, 3, 3));
    setPreferredSize(400, 400);
    setMinimumSize(600, -1);
    setMaximumSize(580, -1);
}

void ContentContainer::setLayout(MvcMgmt::MvcLayoutMgr* layout) {
    MvcContainer::setLayout(layout);
    // Null when the layout is of another class. setTopicState allows for that, but the setters for
    // the form pane, the interview and the report inset use the pointer directly, so a
    // ContentLayoutMgr has to be set before they are called.
    m_contentLayout = dynamic_cast<ContentLayoutMgr*>(layout);
}

void ContentContainer::setBounds(int x, int y, int width, int height) {
    // Names the MvcComponent version outright, so a setBounds of MvcContainer, if there is one, is
    // not run.
    MvcComponent::setBounds(x, y, width, height);
}

void ContentContainer::setChildVisible(int key, bool visible) {
    MvcComponentPtr child = getWithKey(key);
    // Windows differ in the children they have, so a missing one is passed over; isChildVisible
    // likewise answers false for it.
    if (!child.isNull())
        child->setVisible(visible);
}

bool ContentContainer::isChildVisible(int key) const {
    MvcComponentPtr child = getWithKey(key);
    return !child.isNull() && child->isVisible();
}

void ContentContainer::relayoutOwner() {
    if (m_owner == nullptr)
        return;
    // Invalidates before repainting, so that drawing starts from new bounds and not from those of
    // the previous arrangement.
    m_owner->invalidate();
    m_owner->repaint(nullptr);
}

void ContentContainer::setFormPaneVisible(bool visible, bool) {
    setChildVisible(Content_FormPane, visible);
    // The button needs both the form pane and the interview on show. setInterviewHidden applies
    // the same condition from its side, so the two setters can be called in either order with the
    // same result.
    setChildVisible(Content_ViewFormButton, visible && !m_interviewHidden);
    m_formPaneVisible = visible;
    // The layout's copy of the flag has to be set before relayoutOwner, or the new pass would
    // still use the old arrangement.
    m_contentLayout->setFormPaneVisible(visible);
    relayoutOwner();
}

void ContentContainer::setErrorPaneVisible(bool visible) {
    MvcComponentPtr pane = getWithKey(Content_ErrorPane);
    // A call that changes nothing ends here and so costs no layout pass or repaint.
    if (pane.isNull() || pane->isVisible() == visible)
        return;
    pane->setVisible(visible);
    relayoutOwner();
}

// If the error pane is visible as well, placeFullScreenTopic gives bounds to that one and leaves
// this pane where it was.
void ContentContainer::setReportPaneVisible(bool visible) {
    MvcComponentPtr pane = getWithKey(Content_ReportPane);
    if (pane.isNull() || pane->isVisible() == visible)
        return;
    pane->setVisible(visible);
    relayoutOwner();
}

void ContentContainer::setPaneTitle(const std::string& title) {
    m_title = title;
    if (m_owner != nullptr)
        m_owner->repaint(&m_titleRect);
}

void ContentContainer::setInterviewHidden(bool hidden) {
    m_interviewHidden = hidden;
    setChildVisible(Content_InterviewBrowser, !hidden);
    setChildVisible(Content_ViewFormButton, !hidden && m_formPaneVisible);
    // No new layout is asked for here, unlike in setFormPaneVisible, so the change takes effect at
    // the next pass.
    m_contentLayout->setInterviewHidden(hidden);
}

void ContentContainer::setFormPaneReplaced(bool hideFormProperty, bool hasForm, bool replaced) {
    if (replaced == m_formPaneReplaced)
        return;
    m_formPaneReplaced = replaced;
    // Without a form, or with the form hidden by the property, the children stay as they are and
    // just the flag reaches the layout.
    if (hasForm && !hideFormProperty) {
        setChildVisible(Content_FormPane, !replaced);
        setChildVisible(Content_ViewFormButton, !replaced);
    }
    m_contentLayout->setFormPaneReplaced(replaced);
}

void ContentContainer::setReportPaneInset(bool on) {
    m_contentLayout->setReportPaneInset(on);
}

void ContentContainer::setTopicState(int state) {
    m_topicState = state;
    if (m_contentLayout != nullptr)
        m_contentLayout->setTopicState(state);
}

void ContentContainer::paint(GraphicsMgmt::Graphics& graphics) {
    // The colours are kept here and put back at the end, because fill and the strip painting
    // change them.
    const Color pen = graphics.getPenColor();
    const Color fillColor = graphics.getFillColor();
    const Color text = graphics.getTextColor();
    graphics.setPenColor(getBackground());
    graphics.setFillColor(getBackground());

    const Rect b = getBounds();
    const GraphicsMgmt::Insets& in = getInsets();
    if (!in.isEmpty()) {
        // The top border is one pixel deeper than its inset: with an inset of 3 it covers 4
        // pixels. A side without an inset is skipped.
        if (in.top > 0)
            fill(graphics, GraphicsMgmt::ColorId_White, b.left, b.top, b.right, b.top + in.top + 1);
        if (in.left > 0)
            fill(graphics, GraphicsMgmt::ColorId_White, b.left, b.top, b.left + in.left, b.bottom);
        if (in.right > 0)
            fill(graphics, GraphicsMgmt::ColorId_White, b.right - in.right, b.top, b.right, b.bottom);
        if (in.bottom > 0)
            fill(graphics, GraphicsMgmt::ColorId_White, b.left, b.bottom - in.bottom, b.right, b.bottom);
    }
    if (m_formPaneVisible)
        paintFormStrips(graphics);
    else if (m_formPaneReplaced) {
        // Both panes can be tried in turn, since paintPaneFrame draws nothing for a missing or
        // hidden one.
        paintPaneFrame(graphics, Content_ReportPane);
        paintPaneFrame(graphics, Content_ErrorPane);
    }
    graphics.setPenColor(pen);
    graphics.setFillColor(fillColor);
    graphics.setTextColor(text);
}

void ContentContainer::paintFormStrips(GraphicsMgmt::Graphics& graphics) {
    Rect i = getBounds();
    i.shrink(getInsets());
    MvcComponentPtr pane = getWithKey(Content_FormPane);
    const Rect f = pane.isNull() ? Rect() : pane->getBounds();
    const int column = RightColumnWidth;
    if (m_interviewHidden) {
        m_stripBackground.draw(graphics, Rect(i.left, i.top, i.right, i.top + HeaderStripHeight));
        // From 46 to 73 is 27 pixels, the CaptionStripHeight that placeHeaderStrip leaves free
        // above the form pane.
        m_captionBackground.draw(graphics, Rect(i.left, i.top + 46, i.right - column, i.top + 73));
        graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_H2Font));
        graphics.setTextColor(Color(GraphicsMgmt::ColorId_Black));
        graphics.drawString(i.left + 20, i.top + 52, m_caption);
        fill(graphics, GraphicsMgmt::ColorId_White, f.left - 20, f.top - 30, f.right + column, f.top - 27);
        // The layout indents the form pane by 20 pixels, so this white margin fills exactly the
        // space between the inner left edge and the pane.
        fill(graphics, GraphicsMgmt::ColorId_White, f.left - 20, f.top, f.left, f.bottom);
        fill(graphics, GraphicsMgmt::ColorId_HelpBackground, f.right, f.top - 27, f.right + column, f.bottom);
        return;
    }
    // The title strip sits directly on top of the form pane, with a white line of 3 pixels above
    // it. For a pane that starts at 400, the line covers 366 to 369 and the strip 369 to 400.
    m_stripBackground.draw(graphics, Rect(i.left, f.top - FormTitleHeight, f.right - 3, f.top));
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_H3Font));
    graphics.setTextColor(Color(GraphicsMgmt::ColorId_FormTitleText));
    graphics.drawString(i.left + 10, f.top - 24, m_caption);
    fill(graphics, GraphicsMgmt::ColorId_White, i.left, f.top - 34, f.right - 3, f.top - 31);
    fill(graphics, GraphicsMgmt::ColorId_White, f.right - 3, f.top - 34, f.right, f.top);
    fill(graphics, GraphicsMgmt::ColorId_White, f.left - 20, f.top, f.left, f.bottom);
    fill(graphics, GraphicsMgmt::ColorId_HelpBackground, f.right, f.top - 34, f.right + column, f.bottom);
}

void ContentContainer::paintPaneFrame(GraphicsMgmt::Graphics& graphics, int key) {
    MvcComponentPtr pane = getWithKey(key);
    if (pane.isNull() || !pane->isVisible())
        return;
    const Rect p = pane->getBounds();
    graphics.setPenColor(Color(GraphicsMgmt::ColorId_PersistentNavBackground));
    // The lines run one pixel outside the pane's bounds, where the pane's own painting does not
    // cover them. The right side stays open.
    graphics.drawLine(p.left, p.top - 1, p.right, p.top - 1);
    graphics.drawLine(p.left - 1, p.top, p.left - 1, p.bottom);
    graphics.drawLine(p.left, p.bottom + 1, p.right, p.bottom + 1);
}

// ------------------------------------------------------------ layout

ContentLayoutMgr::ContentLayoutMgr(const Size& screenSize) {
    const DataMgmt::MavletConfiguration& config = DataMgmt::MavletConfiguration::getInstance();
    // Both dimensions have to match exactly; a screen larger in just one of them gets the normal
    // spacing. This is decided once, from the size given at construction.
    m_atMinimumResolution =
        screenSize.width == config.getMinScreenResX() && screenSize.height == config.getMinScreenResY();
}

void ContentLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    Rect r = container->getBounds();
    DataMgmt::MavletConfiguration& config = DataMgmt::MavletConfiguration::getInstance();
    // The outer bounds are stored, before the insets come off, and are written again on each
    // layout pass.
    config.setIntegerProperty("ui_prop_main_cnt_width", r.getWidth());
    config.setIntegerProperty("ui_prop_main_cnt_height", r.getHeight());
    config.setIntegerProperty("ui_prop_main_cnt_x", r.left);
    config.setIntegerProperty("ui_prop_main_cnt_y", r.top);
    if (!container->getInsets().isEmpty())
        r.shrink(container->getInsets());

    // Asking for the sizes lets the children's own managers compute them.
    MvcComponentPtr browser = container->getWithKey(Content_InterviewBrowser);
    // The browser and the form pane must exist, as they are used without a null test. The maximum
    // height is read after this call, once the browser has brought its sizes up to date.
    browser->getPreferredSize();
    const int maxH = browser->getMaximumSize().height;
    container->getWithKey(Content_FormPane)->getPreferredSize();
    // The error-check and report panes are there only in windows that show
    // them.
    if (MvcComponentPtr pane = container->getWithKey(Content_ReportPane); !pane.isNull())
        pane->getPreferredSize();
    if (MvcComponentPtr pane = container->getWithKey(Content_ErrorPane); !pane.isNull())
        pane->getMaximumSize();

    // The first case that applies wins: a hidden interview, then a replaced form pane, then a
    // visible one, and last the interview alone.
    if (m_interviewHidden) {
        placeHeaderStrip(*container, r);
        return;
    }
    r.top += 8;
    if (m_formPaneReplaced)
        placeFullScreenTopic(*container, r);
    else if (m_formPaneVisible)
        placeInterviewAndForm(*container, r, maxH);
    else {
        // The 7 taken off the top is added to the height, so the browser begins one pixel below
        // the inner top edge and still ends at the inner bottom.
        browser->setBounds(r.left, r.top - 7, r.getWidth(), r.getHeight() + 7);
        Rect f = r;
        f.top += maxH + 2 + 32 + container->getInsets().top;
        f.left += 20;
        container->getWithKey(Content_FormPane)->setBounds(f);
    }
}

void ContentLayoutMgr::placeHeaderStrip(MvcMgmt::MvcContainer& container, Rect r) {
    MvcComponentPtr back = container.getWithKey(Content_BackToInterviewButton);
    MvcComponentPtr newCopy = container.getWithKey(Content_NewCopyButton);
    MvcComponentPtr combo = container.getWithKey(Content_CopyCombo);
    placeChildAt(back, r.right - back->getWidth() - 34,
                 r.top + 1 + (ContentContainer::HeaderStripHeight - back->getHeight()) / 2);
    placeChildAt(newCopy, r.left + 16,
                 r.top + 1 + (ContentContainer::HeaderStripHeight - newCopy->getHeight()) / 2);
    // Read after the button has been placed, and needed even when it is hidden, because the copy
    // selector takes its height in the strip from it.
    const GraphicsMgmt::Point p = newCopy->getLocation();
    // With an inner left edge of 3 and a button 80 wide, the button is at 19 and the selector at
    // 19 + 80 + 15 = 114. Without the button the selector moves to 33.
    if (newCopy->isVisible())
        placeChildAt(combo, p.x + newCopy->getWidth() + 15, p.y + 11);
    else if (combo->isVisible())
        placeChildAt(combo, r.left + 30, p.y + 11);
    r.top += ContentContainer::HeaderStripHeight + CaptionStripHeight;
    r.left += 20;
    r.top += container.getInsets().top;
    r.right -= RightColumnWidth;
    container.getWithKey(Content_FormPane)->setBounds(r);
}

void ContentLayoutMgr::placeFullScreenTopic(MvcMgmt::MvcContainer& container, Rect r) {
    container.getWithKey(Content_InterviewBrowser)
        ->setBounds(r.left, r.top - 7, r.getWidth(), r.getHeight() + 7);
    MvcComponentPtr pane = container.getWithKey(Content_ErrorPane);
    bool inset = true;
    // The error pane goes first and is always inset. The report pane gets its turn when there is
    // no visible error pane, and m_reportPaneInset decides about its inset.
    if (pane.isNull() || !pane->isVisible()) {
        pane = container.getWithKey(Content_ReportPane);
        if (pane.isNull() || !pane->isVisible())
            return;
        inset = m_reportPaneInset;
    }
    if (inset) {
        r.left += 30;
        r.top += 100;
    }
    // For an area of 1000 by 700, an inset pane becomes 805 by 450 and one without the inset 835
    // by 550.
    pane->setBounds(r.left, r.top + 1, r.getWidth() - RightColumnWidth, r.getHeight() - 150);
}

void ContentLayoutMgr::placeInterviewAndForm(MvcMgmt::MvcContainer& container, Rect r, int maxH) {
    // Copied before r is changed: f becomes the form pane's rectangle, while r is narrowed to the
    // one for the error pane.
    Rect f = r;
    const int browserHeight = maxH + (m_atMinimumResolution ? 68 : 78);
    container.getWithKey(Content_InterviewBrowser)->setBounds(r.left, r.top - 7, r.getWidth(), browserHeight);
    r.left += -13 + 107;
    r.top += -8 + maxH + 6 + 32;
    r.bottom -= 17;
    // The 22 or 32 here goes with the 68 or 78 in the browser's height. Both shrink by 10 at the
    // minimum resolution, which keeps the form pane's distance from the browser the same.
    f.top += maxH + 38 + (m_atMinimumResolution ? 22 : 32);
    f.right -= RightColumnWidth;
    MvcComponentPtr errors = container.getWithKey(Content_ErrorPane);
    if (!errors.isNull() && errors->isVisible())
        errors->setBounds(r);
    MvcComponentPtr viewForm = container.getWithKey(Content_ViewFormButton);
    // With a top inset of 3 the pane starts 35 pixels below this f.top, so its title strip of 31
    // starts 4 below. A button 21 high is centred in that strip at 4 + 5 = 9.
    placeChildAt(viewForm, f.right - viewForm->getWidth() - 5,
                 f.top + 4 + (FormTitleHeight - viewForm->getHeight()) / 2);
    f.top += 32 + container.getInsets().top;
    f.left += 20;
    if (m_atMinimumResolution)
        f.bottom += 38;
    container.getWithKey(Content_FormPane)->setBounds(f);
}

const Size& ContentLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    const Size browser = container->getWithKey(Content_InterviewBrowser)->getPreferredSize();
    const Size form = container->getWithKey(Content_FormPane)->getPreferredSize();
    const GraphicsMgmt::Insets& in = container->getInsets();
    // The width follows the browser alone. A browser of 600 by 300 above a form 400 high, with
    // insets of 3, gives 606 by 300 + 400 + 31 + 45 + 6 = 782.
    container->setPreferredSize(browser.width + in.left + in.right,
                                browser.height + form.height + FormTitleHeight + ButtonBandAllowance +
                                    in.top + in.bottom);
    return container->getPreferredSizeValue();
}

const Size& ContentLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    return container->getMaximumSizeValue();
}

const Size& ContentLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    // The minimum is made equal to the stored maximum, so a minimum set earlier is overwritten.
    container->setMinimumSize(maximumLayoutSize(container));
    return container->getMinimumSizeValue();
}

} // namespace UIMgmt
