/*
 * Arranges the main window by carrying one rectangle down the column: rows are set against its
 * edges, its top and bottom move inward, and the content area and button panel share what is left.
 * The order in layoutContainer matters, because later steps read positions that earlier ones set.
 * invalidateLayout works out a comparable arrangement but only records it as saved bounds. The
 * size queries store their answers on the container, and both passes get the column's margin
 * through them.
 */
#include "mainwindow/layout/MavletLayoutMgr.h"

#include <algorithm>

#include "mainwindow/layout/ContentContainer.h"
#include "toolkit/mvc/MvcContainer.h"

using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;
using MvcMgmt::MvcComponentPtr;
using MvcMgmt::MvcContainer;

namespace UIMgmt {

namespace {

// The content area's strip heights that the button panel steps around.

MvcComponentPtr child(const MvcContainer& container, int key) {
    // A key without a child gives a null pointer. Callers test isNull for optional children; the
    // helpers below dereference at once, so they suit only children that must exist.
    return container.getWithKey(key);
}

// Moves the child, keeping its size.
void placeAt(const MvcContainer& container, int key, int x, int y) {
    child(container, key)->setLocation(x, y);
}

int widthOf(const MvcContainer& container, int key) {
    return child(container, key)->getWidth();
}

int heightOf(const MvcContainer& container, int key) {
    return child(container, key)->getHeight();
}

void placeAndValidate(const MvcContainer& container, int key, int x, int y, int width, int height) {
    MvcComponentPtr c = child(container, key);
    c->setBounds(x, y, width, height);
    c->validate();
}

void saveBounds(const MvcContainer& container, int key, int x, int y) {
    MvcComponentPtr c = child(container, key);
    c->setSavedBounds(x, y, c->getWidth(), c->getHeight());
}

} // namespace

// Half of the width beyond the column, rounded down: 1000 gives (1000 - 788) / 2 = 106, and 788 or
// less gives 0. The size query also rewrites the container's stored minimum and maximum.
int MavletLayoutMgr::columnMargin(MvcContainer* container) {
    const int columnWidth = minimumLayoutSize(container).width;
    const int width = container->getBounds().getWidth();
    return width > columnWidth ? (width - columnWidth) / 2 : 0;
}

void MavletLayoutMgr::layoutContainer(MvcContainer* container) {
    const MvcContainer& c = *container;
    const Rect b = c.getBounds();
    const int titleHeight = child(c, Main_Title)->getPreferredSize().height;
    MvcComponentPtr toolBar = child(c, Main_ToolBar);
    const int toolBarHeight = toolBar->getPreferredSize().height;
    // Asking makes the containers' own managers compute and store them.
    for (int key : {Main_Content, Main_BtnPanel}) {
        child(c, key)->getPreferredSize();
        child(c, key)->getMaximumSize();
    }

    const int dx = columnMargin(container);
    Rect r = b;
    r.shrink(dx, 0, dx, 0);

    // The third argument is a width. For a container starting at x = 0 and 1000 wide, dx is 106
    // and r.right is 894, so r.right - dx is 788, the column's width.
    toolBar->setBounds(r.left, r.top + 3, r.right - dx, toolBarHeight);
    placeAt(c, Main_TopLeftCap, r.left, r.top);
    placeAt(c, Main_TopRightCap, r.right - widthOf(c, Main_TopRightCap), r.top);
    placeAndValidate(c, Main_Title, r.left, r.top, r.right - dx, titleHeight);
    placeMeterRow(*container, r);

    // A visible tool bar replaces the tab and step rows, which then keep their old bounds. Either
    // way r.top ends where the content area begins.
    if (toolBar->isVisible())
        r.top += toolBarHeight;
    else
        placeTabsAndSteps(*container, r, dx, titleHeight);

    // The caps and form buttons hang from the container's bottom edge, so they are placed before
    // r.bottom moves up by the 39 pixels kept below the content area.
    const int bottomLeftY = r.bottom - heightOf(c, Main_BottomLeftCap) - 1;
    placeAt(c, Main_BottomLeftCap, r.left, bottomLeftY);
    placeAt(c, Main_BottomLeftFormCap, r.left, r.bottom - heightOf(c, Main_BottomLeftFormCap) - 1);
    placeAt(c, Main_BottomRightCap, r.right - widthOf(c, Main_BottomRightCap),
            r.bottom - heightOf(c, Main_BottomRightCap) - 1);
    for (int key : {Main_HideFormButton, Main_ShowFormButton})
        placeAt(c, key, r.right - widthOf(c, key) - 35, r.bottom - heightOf(c, key) - 4);

    r.bottom -= 39;
    // The content area gets the whole column width and the panel is laid over its right-hand part.
    // Validate it first: placeButtonPanel reads the form pane's bounds inside it.
    placeAndValidate(c, Main_Content, r.left, r.top, r.getWidth(), r.getHeight());
    placeButtonPanel(*container, r);
    toolBar->validate();
}

// Works from right to left, since the federal meters start from the state meter's position and the
// save indicator from the federal one. With r.right at 788 and meters 90 wide, the state pair
// starts at 788 - 90 - 8 = 690 and the federal pair at 600.
void MavletLayoutMgr::placeMeterRow(MvcContainer& c, const Rect& r) {
    for (int key : {Main_StateRefund, Main_StateOwe})
        placeAt(c, key, r.right - widthOf(c, key) - 8, r.top + 1);
    placeAt(c, Main_MeterEndCap, r.right - widthOf(c, Main_MeterEndCap), r.top + 1);
    const Point stateMeter = child(c, Main_StateOwe)->getLocation();
    for (int key : {Main_FederalRefund, Main_FederalOwe})
        placeAt(c, key, stateMeter.x - widthOf(c, key), r.top + 1);
    MvcComponentPtr combo = child(c, Main_MeterCombo);
    if (!combo.isNull()) {
        const Rect q = child(c, Main_StateRefund)->getBounds();
        combo->setLocation(q.left, q.top + 18);
    }
    const Point federal = child(c, Main_FederalRefund)->getLocation();
    placeAt(c, Main_SaveIndicator, federal.x - widthOf(c, Main_SaveIndicator) - 4, r.top);
}

// Moves the caller's r.top past the title, tab rack and step row, so the content area starts below
// them. A title of 30 and a rack of 25 move it by 30 + 25 + 2 + 33 = 90.
void MavletLayoutMgr::placeTabsAndSteps(MvcContainer& c, Rect& r, int dx, int titleHeight) {
    r.top += titleHeight;
    const int rowWidth = r.right - 2 * dx;
    placeAndValidate(c, Main_TabRack, r.left, r.top, rowWidth, heightOf(c, Main_TabRack));
    placeAt(c, Main_TabRowCap, r.left, r.top);
    r.top += heightOf(c, Main_TabRack) + 2;
    placeAt(c, Main_StepEndCap, r.right - widthOf(c, Main_StepEndCap), r.top - 2);
    placeAt(c, Main_StepWelcomeCap, r.right - widthOf(c, Main_StepWelcomeCap), r.top - 6);
    for (int key : {Main_WelcomeSteps, Main_FederalSteps, Main_FileSteps, Main_PlanSteps})
        placeAndValidate(c, key, r.left + 3, r.top - 2, rowWidth, heightOf(c, key));
    // The state racks and the state name exist only once state returns do.
    for (int key : {Main_StateSteps, Main_StateStepsOther})
        if (!child(c, key).isNull())
            placeAndValidate(c, key, r.left + 32, r.top - 2, rowWidth, heightOf(c, key));
    if (MvcComponentPtr name = child(c, Main_StateName); !name.isNull())
        name->setBounds(r.left + 3, r.top - 2, rowWidth, name->getHeight());
    r.top += 33;
}

// r is a copy, cut down here to the panel's rectangle. Main_Content must be a ContentContainer
// that holds a form pane, since both are used untested.
void MavletLayoutMgr::placeButtonPanel(MvcContainer& c, Rect r) {
    auto* content = dynamic_cast<ContentContainer*>(child(c, Main_Content).get());
    const Rect form = content->getWithKey(Content_FormPane)->getBounds();
    r.left = r.right - PanelWidth;
    // Tested first, so a replaced form pane wins over a visible one. With the interview hidden the
    // panel starts 1 + 43 = 44 pixels down, clear of the header strip.
    if (content->isFormPaneReplaced()) {
        r.top += 1 + (content->isInterviewHidden() ? ContentContainer::HeaderStripHeight : 0);
    } else if (content->isFormPaneVisible()) {
        if (content->isInterviewHidden()) {
            r.top += 37;
            r.bottom -= 34;
        } else {
            // The panel stays beside the interview and stops above the form. With r from 100 to
            // 560 and a form 200 high, it runs from 101 to 560 - 234 = 326.
            r.top += 1;
            r.bottom -= form.getHeight() + 34;
        }
    } else {
        r.top += 1;
    }
    placeAndValidate(c, Main_BtnPanel, r.left, r.top, r.getWidth(), r.getHeight());
    MvcComponentPtr topic = child(c, Main_TopicButton);
    topic->setLocation(r.right - topic->getWidth() - 27, r.top - topic->getHeight());
}

void MavletLayoutMgr::invalidateLayout(MvcContainer* container) {
    const MvcContainer& c = *container;
    Rect b = c.getBounds();
    const int titleHeight = child(c, Main_Title)->getPreferredSize().height;
    const Size contentPreferred = child(c, Main_Content)->getPreferredSize();
    const Size panelPreferred = child(c, Main_BtnPanel)->getPreferredSize();
    MvcComponentPtr toolBar = child(c, Main_ToolBar);
    const int toolBarHeight = toolBar->getPreferredSize().height;
    const Size contentMaximum = child(c, Main_Content)->getMaximumSize();
    const Size panelMaximum = child(c, Main_BtnPanel)->getMaximumSize();

    toolBar->setSavedBounds(b.left, b.top, b.getWidth(), toolBarHeight);
    const int dx = columnMargin(container);
    b.shrink(dx, 0, dx, 0);

    for (int key : {Main_StateRefund, Main_StateOwe})
        saveBounds(c, key, b.right - widthOf(c, key) - 2, b.top);
    const Point stateMeter = child(c, Main_StateOwe)->getLocation();
    for (int key : {Main_FederalRefund, Main_FederalOwe})
        saveBounds(c, key, stateMeter.x - widthOf(c, key), b.top);
    if (!child(c, Main_MeterCombo).isNull()) {
        const Rect q = child(c, Main_StateRefund)->getBounds();
        saveBounds(c, Main_MeterCombo, q.left + 30, q.top + 20);
    }
    const Point federal = child(c, Main_FederalRefund)->getLocation();
    saveBounds(c, Main_SaveIndicator, federal.x - widthOf(c, Main_SaveIndicator) - 4, b.top);

    if (toolBar->isVisible()) {
        b.top += toolBarHeight + 1;
    } else {
        b.top += std::max(titleHeight + 5, heightOf(c, Main_FederalRefund));
        b.top += heightOf(c, Main_TabRack);
    }

    Rect content = b;
    // A maximum of -1 means no limit. With room for both maxima the content area stops at its own;
    // otherwise the panel's preferred width is reserved first, so 788 with a panel preferring 170
    // leaves 618 for the content.
    if (b.getWidth() > panelMaximum.width + contentMaximum.width) {
        if (contentMaximum.width != -1 && contentMaximum.width <= b.getWidth())
            content.right = content.left + contentMaximum.width;
    } else {
        content.right = content.left + b.getWidth() - panelPreferred.width;
    }
    if (b.getHeight() > contentPreferred.height && contentMaximum.height != -1 &&
        contentMaximum.height <= b.getHeight())
        content.bottom = content.top + contentMaximum.height;
    child(c, Main_Content)->setSavedBounds(content);
    b.left += content.getWidth();
    child(c, Main_BtnPanel)->setSavedBounds(b);

    // The title and the tab rack, for the readers of saved bounds.
    const Rect v = c.getBounds();
    child(c, Main_Title)->setSavedBounds(Rect(content.left, v.top, v.right - 2 * dx, v.top + titleHeight));
    const Rect title = child(c, Main_Title)->getBounds();
    child(c, Main_TabRack)
        ->setSavedBounds(Rect(content.left + 18, title.bottom + 2, title.right,
                              title.bottom + 2 + heightOf(c, Main_TabRack)));
}

const Size& MavletLayoutMgr::preferredLayoutSize(MvcContainer* container) {
    const MvcContainer& c = *container;
    const Size tabs = child(c, Main_TabRack)->getPreferredSize();
    const int federal = child(c, Main_FederalRefund)->getPreferredSize().width;
    const int owe = child(c, Main_FederalOwe)->getPreferredSize().width;
    // The owe meter counts two and a half times, the half rounded down: tabs of 400, a refund
    // meter of 90 and an owe meter of 75 give 400 + 90 + 150 + 37 = 677.
    const int width = tabs.width + federal + 2 * owe + owe / 2;
    const int height = tabs.height + child(c, Main_Title)->getPreferredSize().height +
                       child(c, Main_Content)->getPreferredSize().height;
    container->setPreferredSize(width, height);
    return container->getPreferredSizeValue();
}

const Size& MavletLayoutMgr::maximumLayoutSize(MvcContainer* container) {
    container->setMaximumSize(ColumnWidth, -1);
    return container->getMaximumSizeValue();
}

const Size& MavletLayoutMgr::minimumLayoutSize(MvcContainer* container) {
    // The nested call stores the maximum first, so asking for the minimum refreshes both sizes.
    container->setMinimumSize(maximumLayoutSize(container));
    return container->getMinimumSizeValue();
}

} // namespace UIMgmt
