#include "screens/formscentral/FormContainer.h"

#include "screens/ComponentHelpers.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"

namespace UIMgmt {

namespace {

constexpr int HeaderRow = 32;
constexpr int TitleBand = 27;
constexpr int CopyRow = 43;
constexpr int ColumnWidth = 788;
constexpr int PanelWidth = 165;

void fillRect(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Color& color, int left, int top,
              int right, int bottom) {
    graphics.setPenColor(color);
    graphics.setFillColor(color);
    graphics.drawRect(left, top, right, bottom);
}

void writeLine(GraphicsMgmt::Graphics& graphics, int font, int color, int x, int y, const std::string& line) {
    graphics.setFont(GraphicsMgmt::Font(font));
    graphics.setTextColor(GraphicsMgmt::Color(color));
    graphics.drawString(x, y, line);
}

void validate(MvcMgmt::MvcComponent* component) {
    if (component != nullptr)
        component->validate();
}

} // namespace

FormContainer::FormContainer() {
    m_titleBitmap = GraphicsMgmt::DIBitmap("wftlebkgd", false);
    setInsets(GraphicsMgmt::Insets(3, 0, 0, 3));
}

void FormContainer::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Color pen = graphics.getPenColor();
    const GraphicsMgmt::Color fillColor = graphics.getFillColor();
    const GraphicsMgmt::Color textColor = graphics.getTextColor();
    GraphicsMgmt::Rect b = getBounds();
    fillRect(graphics, getBackground(), b.left, b.top, b.right, b.bottom);
    const GraphicsMgmt::Insets& insets = getInsets();
    if (!insets.isEmpty()) {
        if (insets.top > 0)
            fillRect(graphics, GraphicsMgmt::Color(GraphicsMgmt::ColorId_White), b.left, b.top, b.right,
                     b.top + insets.top);
        if (insets.left > 0)
            fillRect(graphics, getForeground(), b.left, b.top, b.left + insets.left, b.bottom);
        if (insets.right > 0)
            fillRect(graphics, getForeground(), b.right - insets.right, b.top, b.right, b.bottom);
        if (insets.bottom > 0)
            fillRect(graphics, getForeground(), b.left, b.bottom - insets.bottom, b.right, b.bottom);
        b.shrink(insets);
    }
    if (visible(child(this, FormsCentralKey_FormsList)))
        paintListMode(graphics, b);
    else
        paintFormMode(graphics);
    graphics.setPenColor(pen);
    graphics.setFillColor(fillColor);
    graphics.setTextColor(textColor);
}

void FormContainer::paintListMode(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& inner) {
    const GraphicsMgmt::Rect list = child(this, FormsCentralKey_FormsList)->getBounds();
    const int headerBottom = inner.top + HeaderRow + 3;
    const GraphicsMgmt::Rect frame(list.left - 1, list.top - 30, list.right + 1,
                                   list.bottom + (m_printLegendShown ? 20 : 1));
    graphics.setPenColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormListSeparator));
    graphics.drawLine(frame.left, frame.top, frame.right, frame.top);
    graphics.drawLine(frame.left, frame.top, frame.left, frame.bottom);
    graphics.drawLine(frame.left, frame.bottom, frame.right, frame.bottom);
    graphics.drawLine(frame.right, frame.top, frame.right, frame.bottom);
    fillRect(graphics, GraphicsMgmt::Color(GraphicsMgmt::ColorId_White), frame.left + 1, frame.top + 1,
             frame.right - 1, frame.top + 30);
    const GraphicsMgmt::Color separator(GraphicsMgmt::ColorId_FormListSeparator);
    graphics.setPenColor(separator);
    graphics.setFillColor(separator);
    graphics.drawLine(frame.left + 4, frame.top + 26, frame.right - 4, frame.top + 26);
    writeLine(graphics, GraphicsMgmt::FontId_H3Font, GraphicsMgmt::ColorId_Black, list.left + 20,
              list.top - 25, "Form");
    writeLine(graphics, GraphicsMgmt::FontId_H3Font, GraphicsMgmt::ColorId_Black, list.left + 250,
              list.top - 25, "Description");
    const struct {
        int key;
        const char* label;
    } radios[] = {{FormsCentralKey_ShowAll, "Show All Forms"},
                  {FormsCentralKey_ShowWithData, "Show Forms with Data"}};
    for (const auto& radio : radios) {
        MvcMgmt::MvcComponent* button = child(this, radio.key);
        if (button == nullptr)
            continue;
        const GraphicsMgmt::Point at = button->getLocation();
        writeLine(graphics, GraphicsMgmt::FontId_NormalFont, GraphicsMgmt::ColorId_Black,
                  at.x + button->getWidth() + 4, headerBottom - button->getHeight() - 7, radio.label);
    }
    if (!m_printLegendShown)
        return;
    fillRect(graphics, GraphicsMgmt::Color(GraphicsMgmt::ColorId_ToolBarBackground), list.left, list.bottom,
             list.right + 1, list.bottom + 20);
    if (MvcMgmt::MvcComponent* icon = child(this, FormsCentralKey_PrintIcon)) {
        icon->paint(graphics);
        const GraphicsMgmt::Point at = icon->getLocation();
        writeLine(graphics, GraphicsMgmt::FontId_NormalFont, GraphicsMgmt::ColorId_Black,
                  at.x + icon->getWidth() + 4, at.y,
                  "Forms marked with this symbol will print with your return!");
    }
}

void FormContainer::paintFormMode(GraphicsMgmt::Graphics& graphics) {
    MvcMgmt::MvcComponent* pane = child(this, FormsCentralKey_FormPane);
    if (pane == nullptr)
        return;
    const GraphicsMgmt::Rect p = pane->getBounds();
    m_titleBitmap.draw(graphics, GraphicsMgmt::Rect(p.left - 20, p.top - TitleBand, p.right, p.top));
    writeLine(graphics, GraphicsMgmt::FontId_H2Font, GraphicsMgmt::ColorId_Black, p.left, p.top - 23,
              m_title);
    fillRect(graphics, GraphicsMgmt::Color(GraphicsMgmt::ColorId_White), p.left - 20, p.top, p.left,
             p.bottom);
}

void FormLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    GraphicsMgmt::Rect r = container->getBounds();
    if (!container->getInsets().isEmpty())
        r.shrink(container->getInsets());
    MvcMgmt::MvcComponent* list = child(container, FormsCentralKey_FormsList);
    if (visible(list)) {
        r.top += HeaderRow + 3;
        MvcMgmt::MvcComponent* showAll = child(container, FormsCentralKey_ShowAll);
        MvcMgmt::MvcComponent* withData = child(container, FormsCentralKey_ShowWithData);
        if (showAll != nullptr) {
            showAll->setLocation(r.left + 320, r.top - showAll->getHeight() - 6);
            if (withData != nullptr)
                withData->setLocation(showAll->getX() + 125, showAll->getY());
        }
        auto* owner = dynamic_cast<FormContainer*>(container);
        MvcMgmt::MvcComponent* icon = child(container, FormsCentralKey_PrintIcon);
        if (owner != nullptr && owner->isPrintLegendShown() && icon != nullptr) {
            r.bottom -= icon->getHeight();
            icon->setLocation(r.left + 16, r.bottom - 5);
        }
        r.shrink(10, 30, 10, 10);
        list->setBounds(r.left, r.top, r.getWidth(), r.getHeight());
        return;
    }
    MvcMgmt::MvcComponent* newCopy = child(container, FormsCentralKey_NewCopy);
    MvcMgmt::MvcComponent* selector = child(container, FormsCentralKey_CopySelector);
    GraphicsMgmt::Point p(r.left + 10, r.top + 2);
    if (newCopy != nullptr) {
        newCopy->setLocation(r.left + 10, r.top + (CopyRow - newCopy->getHeight()) / 2 + 2);
        p = newCopy->getLocation();
    }
    if (visible(newCopy) && selector != nullptr)
        selector->setLocation(p.x + newCopy->getWidth() + 15, p.y + 11);
    else if (visible(selector))
        selector->setLocation(r.left + 15, p.y + 11);
    r.top += m_copyRowShown ? TitleBand + CopyRow + 5 : TitleBand + 2;
    r.left += 20;
    if (MvcMgmt::MvcComponent* pane = child(container, FormsCentralKey_FormPane))
        pane->setBounds(r.left, r.top, r.getWidth(), r.getHeight());
}

const GraphicsMgmt::Size& FormLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    MvcMgmt::MvcComponent* list = child(container, FormsCentralKey_FormsList);
    int width = list != nullptr ? list->getPreferredSize().width : 0;
    int height = (list != nullptr ? list->getPreferredSize().height : 0) + 45;
    const GraphicsMgmt::Insets& insets = container->getInsets();
    if (!insets.isEmpty()) {
        width += insets.left + insets.right;
        height += insets.top + insets.bottom;
    }
    container->setPreferredSize(width, height);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& FormLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMaximumSize(preferredLayoutSize(container).width, -1);
    return container->getMaximumSizeValue();
}

const GraphicsMgmt::Size& FormLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMinimumSize(maximumLayoutSize(container));
    return container->getMinimumSizeValue();
}

void FormsCentralLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    GraphicsMgmt::Rect r = container->getBounds();
    MvcMgmt::MvcComponent* toolbar = child(container, FormsCentralKey_Toolbar);
    MvcMgmt::MvcComponent* forms = child(container, FormsCentralKey_FormContainer);
    MvcMgmt::MvcComponent* panel = child(container, FormsCentralKey_HelpPanel);
    MvcMgmt::MvcComponent* tabs = child(container, FormsCentralKey_Tabs);
    if (toolbar != nullptr)
        toolbar->getPreferredSize();
    for (MvcMgmt::MvcComponent* sized : {forms, panel})
        if (sized != nullptr) {
            sized->getPreferredSize();
            sized->getMaximumSize();
        }
    const GraphicsMgmt::Size minimum = minimumLayoutSize(container);
    const int xm =
        minimum.width != -1 && r.getWidth() > minimum.width ? (r.getWidth() - minimum.width) / 2 : 0;
    const int ym =
        minimum.height != -1 && r.getHeight() > minimum.height ? (r.getHeight() - minimum.height) / 2 : 0;
    r.shrink(xm, ym + 1, xm, 1);
    if (toolbar != nullptr)
        toolbar->setBounds(r.left, r.top + 4, r.right - xm, CopyRow);
    const auto image = [container](int key) { return child(container, key); };
    for (int key : {6122, 6121})
        if (MvcMgmt::MvcComponent* corner = image(key))
            corner->setLocation(r.left, r.bottom - corner->getHeight());
    if (MvcMgmt::MvcComponent* corner = image(6123))
        corner->setLocation(r.right - corner->getWidth(), r.bottom - corner->getHeight());
    if (MvcMgmt::MvcComponent* corner = image(6125))
        corner->setLocation(r.left, r.top);
    if (MvcMgmt::MvcComponent* corner = image(6126))
        corner->setLocation(r.right - corner->getWidth(), r.top);
    r.top += 49;

    const bool tabsShown = visible(tabs);
    const int tabsHeight = tabs != nullptr ? tabs->getHeight() : 0;
    auto* formsContainer = dynamic_cast<MvcMgmt::MvcContainer*>(forms);
    const bool formMode =
        formsContainer != nullptr && visible(child(formsContainer, FormsCentralKey_FormPane));
    GraphicsMgmt::Rect c = r;
    if (formMode) {
        if (m_formLayoutMgr != nullptr)
            m_formLayoutMgr->setCopyRowShown(m_copyRowShown);
        c.right -= PanelWidth;
        if (forms != nullptr)
            forms->setBounds(c.left, c.top, c.getWidth(), c.getHeight());
        validate(forms);
        r.top += m_copyRowShown ? CopyRow + 5 : 2;
    } else {
        r.top += CopyRow + 2;
        if (tabsShown)
            r.top += tabsHeight;
        c = r;
        c.right -= PanelWidth;
        if (forms != nullptr)
            forms->setBounds(c.left, c.top, c.getWidth(), c.getHeight());
        validate(forms);
        if (tabsShown) {
            r.top -= CopyRow + 3;
            r.top += 9;
        } else {
            r.top += 3;
        }
    }
    r.left += c.getWidth();
    if (panel != nullptr)
        panel->setBounds(r.left, r.top, r.getWidth(), r.getHeight());
    validate(panel);
    validate(toolbar);
    if (tabsShown) { // a hidden strip is left alone: sizing it may show its compact buttons
        tabs->setBounds(c.left, c.top - tabsHeight, c.getWidth(), tabsHeight);
        tabs->validate();
    }
}

const GraphicsMgmt::Size& FormsCentralLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setPreferredSize(ColumnWidth, 570);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& FormsCentralLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMaximumSize(ColumnWidth, -1);
    return container->getMaximumSizeValue();
}

const GraphicsMgmt::Size& FormsCentralLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMinimumSize(maximumLayoutSize(container));
    return container->getMinimumSizeValue();
}

} // namespace UIMgmt
