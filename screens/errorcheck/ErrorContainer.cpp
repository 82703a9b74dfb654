#include "screens/errorcheck/ErrorContainer.h"

#include <cstdio>

#include "glyphs/tree/FormSyncInfo.h"
#include "screens/ComponentHelpers.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"

namespace UIMgmt {

namespace {

constexpr int TitleBandHeight = 45;
constexpr int HeaderBandHeight = 31;
constexpr int FormTitleBandHeight = 27;
constexpr int ToolbarHeight = 43;

// Saves the pen, fill and text colours of a graphics and puts them back.
class SavedColors {
public:
    explicit SavedColors(GraphicsMgmt::Graphics& graphics)
        : m_graphics(graphics), m_pen(graphics.getPenColor()), m_fill(graphics.getFillColor()),
          m_text(graphics.getTextColor()) {}
    ~SavedColors() {
        m_graphics.setPenColor(m_pen);
        m_graphics.setFillColor(m_fill);
        m_graphics.setTextColor(m_text);
    }

private:
    GraphicsMgmt::Graphics& m_graphics;
    GraphicsMgmt::Color m_pen;
    GraphicsMgmt::Color m_fill;
    GraphicsMgmt::Color m_text;
};

void fill(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Color& color, int left, int top, int right,
          int bottom) {
    graphics.setPenColor(color);
    graphics.setFillColor(color);
    graphics.drawRect(left, top, right, bottom);
}

void text(GraphicsMgmt::Graphics& graphics, int font, int color, int x, int y, const std::string& line) {
    graphics.setFont(GraphicsMgmt::Font(font));
    graphics.setTextColor(GraphicsMgmt::Color(color));
    graphics.drawString(x, y, line);
}

void placeAt(MvcMgmt::MvcComponent* component, int x, int y) {
    if (component != nullptr)
        component->setLocation(x, y);
}

void giveBounds(MvcMgmt::MvcComponent* component, int left, int top, int width, int height) {
    if (component != nullptr)
        component->setBounds(left, top, width, height);
}

int widthOf(MvcMgmt::MvcComponent* component) {
    return component != nullptr ? component->getWidth() : 0;
}

int heightOf(MvcMgmt::MvcComponent* component) {
    return component != nullptr ? component->getHeight() : 0;
}

int maximumHeightOf(MvcMgmt::MvcComponent* component) {
    return component != nullptr ? component->getMaximumSize().height : 0;
}

int preferredHeightOf(MvcMgmt::MvcComponent* component) {
    return component != nullptr ? component->getPreferredSize().height : 0;
}

void addImage(ErrorContainer& container, int key, const char* bitmap) {
    auto* image = new ControlMgmt::Image(bitmap);
    container.addWithKey(MvcMgmt::MvcComponentPtr(image), key);
    const int width = image->getWidth();
    const int height = image->getHeight();
    image->setSize(width, height);
    image->setPreferredSize(width, height);
    image->setMinimumSize(width, height);
    image->setMaximumSize(width, height);
}

} // namespace

ErrorContainer::ErrorContainer(ErrorCheckNavViewport* navViewport) : m_navViewport(navViewport) {
    setInsets(GraphicsMgmt::Insets(3, 0, 0, 3));
    setPreferredSize(400, 400);
    setMinimumSize(622, -1);
    setMaximumSize(622, -1);
    m_listHeaderBackground = GraphicsMgmt::DIBitmap("wfbkgd", false);
    m_formTitleBackground = GraphicsMgmt::DIBitmap("wftlebkgd", false);
    addImage(*this, ErrorCheckKey_ErrorIcon, "audfail");
    addImage(*this, ErrorCheckKey_WarningIcon, "audwarn");
    addImage(*this, ErrorCheckKey_EFileMark, "audefile");
    addImage(*this, ErrorCheckKey_StateEFileMark, "astefile");
}

ErrorContainer::~ErrorContainer() = default;

MvcMgmt::MvcComponent* ErrorContainer::child(int key) const {
    return getWithKey(key).get();
}

void ErrorContainer::setLayout(MvcMgmt::MvcLayoutMgr* layout) {
    MvcContainer::setLayout(layout);
    m_layout = dynamic_cast<ErrorLayoutMgr*>(layout);
}

void ErrorContainer::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

void ErrorContainer::setFormPaneVisible(bool on) {
    if (MvcMgmt::MvcComponent* pane = child(ErrorCheckKey_FormPane))
        pane->setVisible(on);
    if (MvcMgmt::MvcComponent* viewForm = child(ErrorCheckKey_ViewForm))
        viewForm->setVisible(on && !m_formMode);
    m_navViewport->repaint(nullptr);
}

void ErrorContainer::setTitle(const std::string& title) {
    m_title = title;
    m_navViewport->repaint(&m_titleBand);
}

void ErrorContainer::setSubtitle(const std::string& subtitle) {
    m_subtitle = subtitle;
    m_navViewport->repaint(nullptr);
}

void ErrorContainer::setFormMode(bool on) {
    m_formMode = on;
    for (int key : {ErrorCheckKey_MessagePane, ErrorCheckKey_CountsPane})
        if (MvcMgmt::MvcComponent* pane = child(key))
            pane->setVisible(!on);
    if (MvcMgmt::MvcComponent* viewForm = child(ErrorCheckKey_ViewForm))
        viewForm->setVisible(!on && visible(child(ErrorCheckKey_FormPane)));
    if (m_layout != nullptr)
        m_layout->setFormMode(on);
}

void ErrorContainer::paint(GraphicsMgmt::Graphics& graphics) {
    const SavedColors saved(graphics);
    const GraphicsMgmt::Rect bounds = getBounds();
    GraphicsMgmt::Rect content = bounds;
    const GraphicsMgmt::Insets& insets = getInsets();
    if (!insets.isEmpty())
        content.shrink(insets);

    const GraphicsMgmt::Color background =
        m_formMode ? GraphicsMgmt::Color(GraphicsMgmt::ColorId_White) : getBackground();
    fill(graphics, background, bounds.left, bounds.top, bounds.right, bounds.bottom);
    if (!insets.isEmpty()) {
        const GraphicsMgmt::Color border = getForeground();
        if (insets.top > 0)
            fill(graphics, border, bounds.left, bounds.top, bounds.right, bounds.top + insets.top);
        if (insets.left > 0)
            fill(graphics, border, bounds.left, bounds.top, bounds.left + insets.left, bounds.bottom);
        if (insets.right > 0)
            fill(graphics, border, bounds.right - insets.right, bounds.top, bounds.right, bounds.bottom);
        if (insets.bottom > 0)
            fill(graphics, border, bounds.left, bounds.bottom - insets.bottom, bounds.right, bounds.bottom);
    }
    if (!m_formMode)
        paintReviewHeader(graphics, content);
    paintFormBands(graphics, content);
}

void ErrorContainer::paintEFileMark(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& content, int top) {
    if (!m_eFileMarkShown)
        return;
    MvcMgmt::MvcComponent* mark = child(m_stateReturn ? ErrorCheckKey_StateEFileMark : ErrorCheckKey_EFileMark);
    if (mark == nullptr)
        return;
    mark->setLocation(content.right - mark->getWidth() - 5, top);
    mark->paint(graphics);
}

void ErrorContainer::paintReviewHeader(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& content) {
    m_titleBand = GraphicsMgmt::Rect(content.left, content.top, content.right, content.top + TitleBandHeight);
    if (m_navViewport->isAtSummary()) {
        text(graphics, GraphicsMgmt::FontId_H1Font, GraphicsMgmt::ColorId_InterviewTitle, content.left + 30,
             content.top + 15, m_title);
        paintEFileMark(graphics, content, content.top + 13);
        MvcMgmt::MvcComponent* list = child(ErrorCheckKey_MessagePane);
        if (m_listShown && list != nullptr &&
            (m_navViewport->getErrorCount() > 0 || m_navViewport->getWarningCount() > 0)) {
            const int listTop = list->getBounds().top;
            m_listHeaderBackground.draw(
                graphics, GraphicsMgmt::Rect(content.left, listTop - HeaderBandHeight, content.right, listTop));
            text(graphics, GraphicsMgmt::FontId_BoldFont, GraphicsMgmt::ColorId_FormTitleText, content.left + 26,
                 listTop - HeaderBandHeight + 8, "List of Errors/Warnings");
            fill(graphics, GraphicsMgmt::Color(GraphicsMgmt::ColorId_White), content.left,
                 listTop - HeaderBandHeight - 3, content.right, listTop - HeaderBandHeight);
        }
        return;
    }
    if (visible(child(ErrorCheckKey_StatusPane))) {
        text(graphics, GraphicsMgmt::FontId_H1Font, GraphicsMgmt::ColorId_InterviewTitle, content.left + 30,
             content.top + 15, m_title);
        return;
    }
    paintMessageLine(graphics, content);
    const int iconWidth = widthOf(child(ErrorCheckKey_ErrorIcon));
    text(graphics, GraphicsMgmt::FontId_H1Font, GraphicsMgmt::ColorId_InterviewTitle, content.left + iconWidth,
         content.top + 15, m_title);
    paintEFileMark(graphics, content, content.top + 18);
}

void ErrorContainer::paintMessageLine(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& content) {
    const GlyphMgmt::FormAuditSyncInfoPtr message = m_navViewport->getCurrentMessage();
    if (message.isNull())
        return;
    const bool isError = message->isErrorMessage();
    MvcMgmt::MvcComponent* icon = child(isError ? ErrorCheckKey_ErrorIcon : ErrorCheckKey_WarningIcon);
    if (icon == nullptr)
        return;
    icon->setLocation(content.left + 155, content.top + 15);
    icon->paint(graphics);
    char line[64];
    if (isError)
        std::snprintf(line, sizeof line, "Error %d of %d", m_navViewport->getErrorNumber(),
                      m_navViewport->getErrorCount());
    else
        std::snprintf(line, sizeof line, "Warning %d of %d", m_navViewport->getWarningNumber(),
                      m_navViewport->getWarningCount());
    graphics.setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_ErrorCheckBoldFont));
    const int textHeight = graphics.getTextExtent(line).height;
    const GraphicsMgmt::Rect iconBounds = icon->getBounds();
    const int y = iconBounds.top + (iconBounds.getHeight() - textHeight) / 2 + (isError ? 1 : 2);
    text(graphics, GraphicsMgmt::FontId_ErrorCheckBoldFont, GraphicsMgmt::ColorId_InterviewText, content.left + 25,
         y, line);
}

void ErrorContainer::paintFormBands(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& content) {
    MvcMgmt::MvcComponent* pane = child(ErrorCheckKey_FormPane);
    if (!visible(pane))
        return;
    const GraphicsMgmt::Rect form = pane->getBounds();
    const GraphicsMgmt::Color white(GraphicsMgmt::ColorId_White);
    if (m_formMode) {
        m_formTitleBackground.draw(
            graphics, GraphicsMgmt::Rect(form.left - 20, form.top - FormTitleBandHeight, form.right, form.top));
        text(graphics, GraphicsMgmt::FontId_H2Font, GraphicsMgmt::ColorId_Black, form.left - 2, form.top - 22,
             m_subtitle);
    } else {
        m_listHeaderBackground.draw(
            graphics, GraphicsMgmt::Rect(content.left, form.top - HeaderBandHeight, content.right, form.top));
        text(graphics, GraphicsMgmt::FontId_BoldFont, GraphicsMgmt::ColorId_FormTitleText, content.left + 15,
             form.top - 23, m_subtitle);
        fill(graphics, white, content.left, form.top - HeaderBandHeight - 3, content.right,
             form.top - HeaderBandHeight);
    }
    fill(graphics, white, form.left - 20, form.top, form.left, form.bottom);
}

void ErrorLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    GraphicsMgmt::Rect r = container->getBounds();
    if (!container->getInsets().isEmpty())
        r.shrink(container->getInsets());
    if (m_formMode)
        layoutFormMode(container, r);
    else
        layoutReviewMode(container, r);
}

void ErrorLayoutMgr::layoutFormMode(MvcMgmt::MvcContainer* container, GraphicsMgmt::Rect r) {
    MvcMgmt::MvcComponent* newCopy = container->getWithKey(ErrorCheckKey_NewCopy).get();
    MvcMgmt::MvcComponent* selector = container->getWithKey(ErrorCheckKey_CopySelector).get();
    const int px = r.left + 18;
    const int py = r.top + 5 + (ToolbarHeight - heightOf(newCopy)) / 2;
    placeAt(newCopy, px, py);
    if (visible(newCopy))
        placeAt(selector, px + widthOf(newCopy) + 23, py + 11);
    else if (visible(selector))
        placeAt(selector, r.left + 23, py + 14);
    r.top += m_copyRowShown ? FormTitleBandHeight + ToolbarHeight + 8 : FormTitleBandHeight + 5;
    r.left += 20;
    giveBounds(container->getWithKey(ErrorCheckKey_FormPane).get(), r.left, r.top, r.getWidth(), r.getHeight());
}

void ErrorLayoutMgr::layoutReviewMode(MvcMgmt::MvcContainer* container, GraphicsMgmt::Rect r) {
    auto keyed = [container](int key) { return container->getWithKey(key).get(); };
    MvcMgmt::MvcComponent* status = keyed(ErrorCheckKey_StatusPane);
    MvcMgmt::MvcComponent* messages = keyed(ErrorCheckKey_MessagePane);
    MvcMgmt::MvcComponent* counts = keyed(ErrorCheckKey_CountsPane);
    MvcMgmt::MvcComponent* rack = keyed(ErrorCheckKey_Rack);
    MvcMgmt::MvcComponent* showList = keyed(ErrorCheckKey_ShowList);
    MvcMgmt::MvcComponent* hideList = keyed(ErrorCheckKey_HideList);
    MvcMgmt::MvcComponent* printList = keyed(ErrorCheckKey_PrintList);
    const int topInset = container->getInsets().top;
    auto placeRack = [&](int left, int widthLess) {
        giveBounds(rack, left, r.top, r.getWidth() - widthLess, maximumHeightOf(rack));
        if (rack != nullptr)
            rack->validate();
    };
    r.top += TitleBandHeight;
    if (visible(messages) && visible(status)) {
        r.left += 15;
        giveBounds(status, r.left, r.top, r.getWidth(), maximumHeightOf(status) - 50);
        r.top += maximumHeightOf(status) - 49;
        giveBounds(counts, r.left, r.top, r.getWidth(), preferredHeightOf(counts));
        r.top += preferredHeightOf(counts) + 6;
        placeRack(r.left + 32, 56);
        r.top += maximumHeightOf(rack) + 12;
        placeAt(hideList, r.right - widthOf(hideList) - 34,
                r.top + topInset + (FormTitleBandHeight - heightOf(hideList)) / 2 + 1);
        if (hideList != nullptr)
            placeAt(printList, hideList->getX() - widthOf(printList) - 10, hideList->getY());
        placeAt(showList, r.right - widthOf(showList) - 34, r.bottom - heightOf(showList) - 10);
        r.top += HeaderBandHeight + topInset;
        r.left -= 15;
        giveBounds(messages, r.left, r.top, r.getWidth(), r.getHeight());
    } else if (visible(messages)) {
        r.left += 15;
        for (MvcMgmt::MvcComponent* button : {showList, hideList, printList})
            if (button != nullptr)
                button->setVisible(false);
        giveBounds(messages, r.left, r.top, r.getWidth(), maximumHeightOf(messages));
        r.top += maximumHeightOf(messages) + 6;
        placeRack(r.left + 10, 36);
        r.top += maximumHeightOf(rack) + 12;
        MvcMgmt::MvcComponent* viewForm = keyed(ErrorCheckKey_ViewForm);
        placeAt(viewForm, r.right - widthOf(viewForm) - 32, r.top);
        r.top += HeaderBandHeight + topInset;
        r.left += 5;
        giveBounds(keyed(ErrorCheckKey_FormPane), r.left, r.top, r.getWidth(), r.getHeight());
    } else {
        r.left += 15;
        if (visible(counts)) {
            giveBounds(status, r.left, r.top, r.getWidth(), maximumHeightOf(status) - 50);
            r.top += maximumHeightOf(status) - 50;
            giveBounds(counts, r.left, r.top, r.getWidth(), preferredHeightOf(counts));
            r.top += preferredHeightOf(counts) + 6;
        } else {
            giveBounds(status, r.left, r.top, r.getWidth(), maximumHeightOf(status) + 10);
            r.top += maximumHeightOf(status) + 11;
        }
        placeRack(r.left + 32, 56);
        placeAt(showList, r.right - widthOf(showList) - 34, r.bottom - heightOf(showList) - 10);
    }
}

// The summary's bands and panes above the list as layoutReviewMode places
// them, the list at its greatest height, and the insets.
int ErrorLayoutMgr::heightShowingList(MvcMgmt::MvcContainer* container) const {
    auto keyed = [container](int key) { return container->getWithKey(key).get(); };
    const GraphicsMgmt::Insets& insets = container->getInsets();
    return insets.top + TitleBandHeight + maximumHeightOf(keyed(ErrorCheckKey_StatusPane)) - 49 +
           preferredHeightOf(keyed(ErrorCheckKey_CountsPane)) + 6 +
           maximumHeightOf(keyed(ErrorCheckKey_Rack)) + 12 + HeaderBandHeight + insets.top +
           maximumHeightOf(keyed(ErrorCheckKey_MessagePane)) + insets.bottom;
}

const GraphicsMgmt::Size& ErrorLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    MvcMgmt::MvcComponent* messages = container->getWithKey(ErrorCheckKey_MessagePane).get();
    MvcMgmt::MvcComponent* form = container->getWithKey(ErrorCheckKey_FormPane).get();
    const int paneWidth = messages != nullptr ? messages->getPreferredSize().width : 0;
    int width = paneWidth;
    int height = 2 * preferredHeightOf(messages) + preferredHeightOf(form) + HeaderBandHeight + TitleBandHeight;
    const GraphicsMgmt::Insets& insets = container->getInsets();
    if (!insets.isEmpty()) {
        width += insets.left + insets.right;
        height += insets.top + insets.bottom;
    }
    container->setPreferredSize(width, height);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& ErrorLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    return container->getMaximumSizeValue();
}

const GraphicsMgmt::Size& ErrorLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMinimumSize(container->getMaximumSizeValue());
    return container->getMinimumSizeValue();
}

} // namespace UIMgmt
