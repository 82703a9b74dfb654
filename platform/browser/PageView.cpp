/*
 * Shows the page of a browser control in a window: it keeps a tree of panes, one for the top
 * document and one for each frame that has a document, lays them out, paints them and turns
 * pointer, wheel and key input into calls on the documents. Changes in the DOM do not lay anything
 * out at once; they mark a pane dirty and post one task, which ends in update(). Painting, input
 * and most queries call update() first, so they work on a current layout. That call replaces the
 * panes if a new page was shown, lays out dirty panes and then scrolls to what must be revealed,
 * in this order. Handlers run by a document may change or replace the page, so panes and controls
 * are looked up again after such calls.
 */
#include "platform/browser/PageView.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/MediaPlayer.h"
#include "platform/browser/PageControls.h"
#include "platform/browser/PageDrawing.h"
#include "platform/browser/PageLayout.h"
#include "platform/browser/Strings.h"
#include "platform/browser/TaskQueue.h"
#include "platform/win32/gdi/Icons.h"
#include "platform/win32/gdi/SysColors.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace browser {

namespace {

// Width in pixels of a page's scroll bar and of the bar in an open drop-down list. The layout
// width, the hit tests and the drawing all use it, so they stay in step.
constexpr int BarWidth = 16;
// Thickness of the sunken edge around a frame. arrange() and layOut() both take it off each side
// of the pane's rectangle to get the view.
constexpr int EdgeWidth = 2;
// One step of the arrows and the wheel, in pixels (a line of the default font).
constexpr int LineStep = 19;
// Rows an open drop-down list shows at most.
constexpr int ListRows = 12;

// A rectangle with no width or no height counts as empty, and so does an inverted one, which is
// what intersection() computes first for two rectangles that do not meet.
bool empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The right and bottom edges do not belong to the rectangle, as usual in GDI. Two frames that
// share a border therefore do not both claim a point on it: with 0..100 and 100..200, x = 100 lies
// in the second.
bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that do not overlap give all zeros instead of inverted edges, so no caller passes
    // a negative extent on to the host or to GDI.
    if (empty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Climbs from the element itself to the nearest link around it. An anchor without href is passed
// over, so a mere named target gives no link cursor.
Element* linkAround(Element* element) {
    for (Element* up = element; up != nullptr; up = up->parent()) {
        if ((up->is(u"a") || up->is(u"area")) && up->findAttribute(u"href") != nullptr)
            return up;
    }
    return nullptr;
}

// Climbs from an option or option group, or from the select itself, to the select that holds it.
// Null when there is none, for example for an option not yet put into a list.
Element* selectAround(Element* element) {
    for (Element* up = element; up != nullptr; up = up->parent()) {
        if (up->is(u"select"))
            return up;
    }
    return nullptr;
}

// Whether the element is still in its document's tree.
bool attached(const Element* element, const Document& document) {
    // The element must not be null. The climb ends at the topmost ancestor, which for a removed
    // subtree is that subtree's own top and not the document's root.
    const Element* top = element;
    while (top->parent() != nullptr)
        top = top->parent();
    return top == document.root();
}

// Looks at direct children only and gives the first match. A null parent is accepted, so the root
// of a document can be passed without a check.
Element* childElement(Element* parent, std::u16string_view tag) {
    if (parent == nullptr)
        return nullptr;
    for (Node* child : parent->children()) {
        Element* element = child->asElement();
        if (element != nullptr && element->is(tag))
            return element;
    }
    return nullptr;
}

// The sizes of a frameset's rows or columns ("60,*", "25%,2*,100") over a
// length: pixels first, then percentages, then what is left by the weights
// of the relative ones.
std::vector<int> frameSizes(const std::u16string* spec, int length) {
    struct Part {
        enum class Kind { Pixels, Percent, Relative } kind;
        int value;
    };
    std::vector<Part> parts;
    std::u16string_view rest = spec != nullptr ? std::u16string_view(*spec) : std::u16string_view();
    // The test for no parts yet makes the loop run at least once, so a missing or blank attribute
    // still gives one part. That part ends up with the whole length, because the last part takes
    // the difference below. A trailing comma adds no part, while an empty item between two commas
    // counts as zero pixels.
    while (!rest.empty() || parts.empty()) {
        const std::size_t comma = rest.find(u',');
        std::u16string_view item = trimSpaces(rest.substr(0, comma));
        rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
        LONG number = 0;
        if (!item.empty() && item.back() == u'*') {
            // A bare "*" and a weight that is zero or negative count as 1. The cap of 1000, with
            // at most 64 parts, keeps the sum of the weights small.
            const bool given = parseLeadingInt(item.substr(0, item.size() - 1), number) && number > 0;
            parts.push_back(
                {Part::Kind::Relative, given ? static_cast<int>(std::min<LONG>(number, 1000)) : 1});
        } else if (!item.empty() && item.back() == u'%') {
            parseLeadingInt(item, number);
            parts.push_back({Part::Kind::Percent, static_cast<int>(std::clamp<LONG>(number, 0, 100))});
        } else {
            parseLeadingInt(item, number);
            parts.push_back({Part::Kind::Pixels, static_cast<int>(std::clamp<LONG>(number, 0, 1 << 20))});
        }
        // At most 64 parts are read. With the limits on the single values this also keeps the sum
        // of the sizes within an int for ordinary window lengths.
        if (parts.size() >= 64 || rest.empty())
            break;
    }
    std::vector<int> sizes(parts.size(), 0);
    int used = 0;
    int weights = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].kind == Part::Kind::Pixels)
            sizes[i] = parts[i].value;
        else if (parts[i].kind == Part::Kind::Percent)
            sizes[i] = static_cast<int>(static_cast<long long>(length) * parts[i].value / 100);
        else
            weights += parts[i].value;
        used += sizes[i];
    }
    int left = length - used;
    // Relative parts get something only when pixels and percentages leave room. For "25%,2*,100"
    // over 600 the fixed parts take 150 and 100, so left is 350 and the one relative part gets all
    // of it. When nothing is left they stay at 0.
    if (weights > 0 && left > 0) {
        int given = 0;
        int last = -1;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].kind != Part::Kind::Relative)
                continue;
            sizes[i] = static_cast<int>(static_cast<long long>(left) * parts[i].value / weights);
            given += sizes[i];
            last = static_cast<int>(i);
        }
        // The divisions round down, so the last relative part takes the pixels lost. For "*,*,*"
        // over 100 the shares are 33, 33 and 33, and the last one becomes 34.
        sizes[static_cast<std::size_t>(last)] += left - given;
        left = 0;
    }
    // Reached with a difference when there is no relative part, or when the fixed parts ask for
    // more than the length. "300,200" over 400 leaves -100 and gives 300 and 100. The last part
    // stops at 0, so the sizes can still add up to more than the length, as 500 and 0 do for
    // "500,50" over 400.
    if (left != 0 && !sizes.empty()) {
        // Too much or too little asked for: the last part takes the difference.
        sizes.back() = std::max(0, sizes.back() + left);
    }
    return sizes;
}

// A missing attribute is not "off", so callers get the default behaviour from a null pointer. Only
// "no", in any case, and "0" count, both with the spaces around them ignored.
bool isOff(const std::u16string* value) {
    return value != nullptr && (equalsNoCase(trimSpaces(*value), u"no") || trimSpaces(*value) == u"0");
}

} // namespace

// The cursor is made on the first call and kept in a function static, so all callers share one
// handle and must not destroy it.
HCURSOR linkCursor() {
    // A pointing hand: black outline, white inside, 32 x 32, hot spot at
    // the finger's tip.
    static HCURSOR cursor = [] {
        static constexpr const char* Picture[] = {
            "      ##        ", "     #..#       ", "     #..#       ", "     #..#       ",
            "     #..###     ", "     #..#..###  ", "     #..#..#..##", " ### #..#..#..#.#",
            "#..##........#.#", "#...#..........#", " #.............#", "  #............#",
            "  #...........# ", "   #..........# ", "   #.........#  ", "    #........#  ",
            "    ##########  ",
        };
        // All pixels start as transparent. Spaces in the picture are skipped below and stay that
        // way, while outline and filling are written with full alpha.
        std::vector<std::uint32_t> pixels(32 * 32, 0);
        // The picture is 17 rows of 16 characters and is placed one row down and four columns in.
        // It thus covers rows 1 to 17 and columns 4 to 19 of the 32 x 32 grid, so no index leaves
        // the buffer.
        for (int y = 0; y < static_cast<int>(std::size(Picture)); ++y) {
            for (int x = 0; Picture[y][x] != '\0' && x < 32; ++x) {
                const char c = Picture[y][x];
                if (c == '#')
                    pixels[static_cast<std::size_t>((y + 1) * 32 + x + 4)] = 0xFF000000u;
                else if (c == '.')
                    pixels[static_cast<std::size_t>((y + 1) * 32 + x + 4)] = 0xFFFFFFFFu;
            }
        }
        return static_cast<HCURSOR>(win32::gdi::createIcon(32, 32, pixels.data()));
    }();
    return cursor;
}

// One document and the area it is shown in. A pane is either a frameset, which has child panes in
// frames and no layout, or a page, which has a layout and no child panes. Panes are held by
// unique_ptr, so their address stays the same when arrange() moves them to a new list; the
// drawFrame callback set in layOut() depends on that.
struct PageView::Pane {
    ComRef<Document> document;
    // What the pane covers, and the page's part of it (less its edge and
    // scroll bar), in client coordinates.
    RECT rect{};
    // Provisional after arrange(), which does not yet know whether a scroll bar is needed. It is
    // final once layOut() has taken the bar's width off.
    RECT view{};
    bool edge = false;
    // Auto shows a bar only when the page is taller than the view, Always keeps it even for a
    // short page, and Never leaves the page without one, though the wheel and keys can still
    // scroll it.
    enum class Bar { Auto, Always, Never } bar = Bar::Auto;
    bool barShown = false;
    // The page's y coordinate at the top edge of the view, kept between 0 and maxScroll(). It is
    // the one difference in y between page and view coordinates, as pages do not scroll sideways.
    int scroll = 0;
    std::unique_ptr<PageLayout> layout;
    std::vector<std::unique_ptr<Pane>> frames;
    bool frameset = false;
    // Set when the pane needs a new layout. The next flag says that the whole pane must then be
    // repainted; without it refresh() repaints only what moved and the elements listed in changed.
    bool dirty = true;
    bool everything = true;
    // Elements changed since the last layout, as plain pointers that refresh() uses and then
    // clears. Repeated entries do no harm, as they only invalidate the same area again.
    std::vector<Element*> changed;
    // State of the controls that does not live in the DOM, such as a list's scroll position, a
    // pressed button or an open drop-down. It belongs to the pane and not to the layout, so it
    // survives a new layout.
    ControlStates states;
    // The pages of the page's inline frames, laid out in their boxes.
    std::unordered_map<const Element*, std::unique_ptr<PageLayout>> inlineFrames;
};

// The one drop-down list that can be open at a time. Its size and row count are fixed in
// openListFor(), while the options are read again from the select when needed, so code that uses
// an index must check it against the current count.
struct PageView::OpenList {
    ComRef<Document> document;
    Element* select = nullptr;
    // Index of the first option shown. The rows on screen are top up to, but not including, top +
    // rows.
    int top = 0;
    long highlight = 0;
    // The list in page coordinates of its pane.
    RECT box{};
    int rows = 0;
    int lineHeight = 1;
};

// What the mouse button went down on, kept from mouseDown() to mouseUp(). The kind decides what
// mouseMove() does with a drag and whether mouseUp() makes a click of it. A new page drops it in
// rebuild(), so code that has run page handlers must check that it still exists.
struct PageView::Press {
    enum class Kind { Page, Field, Button, PageThumb, ControlThumb } kind = Kind::Page;
    ComRef<Document> document;
    // Null means that the release makes no click, which is the case for the page's own scroll bar
    // and for presses on a control's bar that do not take its thumb.
    Element* target = nullptr;
    // The end of a text selection that stays put while the pointer drags the other one. Used by
    // the Field kind.
    long anchor = 0;
    // A dragged thumb: where in it the pointer took it.
    int grip = 0;
};

// Registers the view as the control's watcher, through which changes in the page reach it. Both
// the control and the host are kept by reference and must outlive the view.
PageView::PageView(WebBrowserControl& control, PageHost& host)
    : m_control(control), m_host(host), m_fonts(std::make_unique<FontCache>()),
      m_images(std::make_unique<ImageCache>()) {
    m_control.setPageWatcher(this);
}

PageView::~PageView() {
    *m_alive = false;
    // Another view may have registered itself in the meantime; clearing the watcher without this
    // test would cut that one off.
    if (m_control.pageWatcher() == this)
        m_control.setPageWatcher(nullptr);
}

// ---------------------------------------------------------------- following the DOM

void PageView::schedule() {
    // Many changes in a row share one task. The flag is cleared at the start of update() and
    // updateWhenFilled(), so a change made during either can post the next one.
    if (m_scheduled)
        return;
    m_scheduled = true;
    // The task can run after the view is gone, so it holds a weak reference to the flag that the
    // destructor sets to false and looks at it before it touches this.
    std::weak_ptr<bool> alive = m_alive;
    postTask([this, alive] {
        if (alive.expired() || !*alive.lock())
            return;
        updateWhenFilled();
    });
}

// Only notes that the panes are out of date. They are replaced later in showNewPage(), so the
// caller's document work is not interrupted by a layout.
void PageView::pageShown() {
    m_stale = true;
    schedule();
}

// Finds the pane whose page holds the document in an inline frame. The maps searched here are
// filled by drawInlineFrame() and emptied by layOut(), so a frame is found only once it has been
// drawn since the last layout. Until then there is no layout of it that could be out of date.
PageView::Pane* PageView::paneShowingInline(const Document* document) const {
    if (!m_root || document == nullptr)
        return nullptr;
    std::vector<Pane*> stack{m_root.get()};
    while (!stack.empty()) {
        Pane* pane = stack.back();
        stack.pop_back();
        for (const auto& [frame, layout] : pane->inlineFrames) {
            if (frame->frameDocument() == document)
                return pane;
        }
        for (const auto& frame : pane->frames)
            stack.push_back(frame.get());
    }
    return nullptr;
}

// Marks the pane for a new layout and leaves the work to the posted task. A null element stands
// for a change with no known place and repaints the whole pane, as does a change in a frameset.
// With an element, refresh() can limit the repainting to the blocks affected.
void PageView::contentChanged(Document& document, Element* where) {
    Pane* pane = paneOf(&document);
    if (pane == nullptr) {
        // A page in an inline frame is laid out again with the page around it.
        if (Pane* outer = paneShowingInline(&document)) {
            outer->dirty = true;
            outer->everything = true;
            schedule();
        }
        return;
    }
    // A change in a subtree that is not in the document cannot be seen. When the subtree is put in
    // later, that is a change of its own.
    if (where != nullptr && !attached(where, document))
        return;
    pane->dirty = true;
    if (where == nullptr || pane->frameset)
        pane->everything = true;
    else if (pane->changed.empty() || pane->changed.back() != where)
        pane->changed.push_back(where);
    schedule();
}

// Handles changes that need no new layout, such as a selection or the focus. The element's box is
// repainted at once if the layout is current; otherwise the element joins those that refresh()
// repaints. Lists to follow and the element to reveal are noted for reveal(), which needs a
// finished layout.
void PageView::stateChanged(Document& document, Element& changed) {
    Pane* pane = paneOf(&document);
    if (pane == nullptr) {
        if (Pane* outer = paneShowingInline(&document))
            m_host.invalidate(outer->view);
        return;
    }
    // A page waiting for its layout is drawn whole once laid out; what to
    // reveal or follow is still noted.
    if (!pane->layout && !pane->dirty)
        return;
    // Options have no box of their own to repaint here, so a change to one is treated as a change
    // to its select.
    Element* element = &changed;
    if (element->is(u"option") || element->is(u"optgroup")) {
        element = selectAround(element);
        if (element == nullptr)
            return;
    }
    if (element->is(u"select")) {
        m_listsToFollow.emplace_back(ComRef<Document>(&document), element);
        schedule();
    }
    if (element == document.activeElement() && !element->is(u"body")) {
        m_revealDocument = ComRef<Document>(&document);
        m_revealElement = element;
        schedule();
    }
    if (pane->dirty) {
        pane->changed.push_back(element);
        return;
    }
    // The layout exists here: a pane without one has either returned above as not dirty, or has
    // been handled as dirty.
    if (const std::optional<RECT> box = pane->layout->boxOf(*element))
        invalidatePage(*pane, *box);
}

// ---------------------------------------------------------------- panes

PageView::Pane* PageView::paneOf(const Document* document) const {
    // Searches the whole tree, framesets included, with a stack of its own instead of recursion. A
    // null document gives null, so callers may pass on what they were given without a test.
    if (!m_root || document == nullptr)
        return nullptr;
    std::vector<Pane*> stack{m_root.get()};
    while (!stack.empty()) {
        Pane* pane = stack.back();
        stack.pop_back();
        if (pane->document.get() == document)
            return pane;
        for (const auto& frame : pane->frames)
            stack.push_back(frame.get());
    }
    return nullptr;
}

// Goes down through framesets to the page under the point, given in client coordinates. A point on
// a part of a frameset that no frame covers gives null. The pane's full rectangle counts, so the
// point may also be on its edge or scroll bar.
PageView::Pane* PageView::paneAt(POINT point) const {
    Pane* pane = m_root.get();
    while (pane != nullptr && pane->frameset) {
        Pane* inner = nullptr;
        for (const auto& frame : pane->frames) {
            if (contains(frame->rect, point))
                inner = frame.get();
        }
        pane = inner;
    }
    return pane != nullptr && contains(pane->rect, point) ? pane : nullptr;
}

// Turns client coordinates into page coordinates, which layouts, controls and the open list use.
// With the view at (2, 2) and scroll at 100, the client point (12, 22) is (10, 120) on the page.
POINT PageView::pagePoint(const Pane& pane, POINT client) const {
    return POINT{client.x - pane.view.left, client.y - pane.view.top + pane.scroll};
}

// The opposite of pagePoint() for rectangles, cut to the view. A box scrolled out of sight
// therefore comes back as all zeros, which callers test with empty().
RECT PageView::clientRect(const Pane& pane, const RECT& page) const {
    const RECT moved{page.left + pane.view.left, page.top + pane.view.top - pane.scroll,
                     page.right + pane.view.left, page.bottom + pane.view.top - pane.scroll};
    return intersection(moved, pane.view);
}

// The bar lies to the right of the view and inside the pane's rectangle, because layOut() has
// narrowed the view by its width. Without a bar the result is all zeros, in which no point lies,
// so hit tests need no separate check.
RECT PageView::scrollBarRect(const Pane& pane) const {
    if (!pane.barShown)
        return RECT{0, 0, 0, 0};
    return RECT{pane.view.right, pane.view.top, pane.view.right + BarWidth, pane.view.bottom};
}

void PageView::invalidatePage(const Pane& pane, const RECT& page) {
    const RECT area = clientRect(pane, page);
    if (!empty(area))
        m_host.invalidate(area);
}

// The scroll position at which the end of the page meets the bottom of the view. Zero when the
// page fits: a page of 1000 in a view of 300 gives 700, one of 200 gives 0.
int PageView::maxScroll(const Pane& pane) const {
    if (!pane.layout)
        return 0;
    return std::max(0, pane.layout->height() - static_cast<int>(pane.view.bottom - pane.view.top));
}

// Callers may pass any position, even a negative one, since it is limited here. The whole pane is
// invalidated, because both the page and the thumb move.
void PageView::scrollTo(Pane& pane, int position) {
    position = std::clamp(position, 0, maxScroll(pane));
    if (position == pane.scroll)
        return;
    pane.scroll = position;
    m_host.invalidate(pane.rect);
}

// Throws away all panes and builds the tree for the control's current top document. Nothing is
// laid out here; arrange() leaves the page panes dirty for refresh().
void PageView::rebuild() {
    // Must come before the panes are dropped: closing the list looks up its pane to reset the
    // select's state. The press goes too, since it refers to an element of the old page.
    closeList();
    m_press.reset();
    if (m_root && m_root->layout) {
        // The old top page's layout is put away and kept, and layOut() takes it for the next top
        // page instead of making a new one.
        m_root->layout->putAway();
        m_spareLayout = std::move(m_root->layout);
    }
    m_root.reset();
    m_player.reset();
    Document* top = m_control.topDocument();
    if (top == nullptr)
        return;
    // A page with a video file gets a player as well as a pane. While the player exists, paint()
    // and the input methods go to it and leave the pane alone.
    if (!top->videoFile().empty()) {
        m_player = std::make_unique<MediaPlayer>(top->videoFile(),
                                                 [this](const RECT& area) { m_host.invalidate(area); });
        m_player->setSize(m_width, m_height);
    }
    m_root = std::make_unique<Pane>();
    m_root->document = ComRef<Document>(top);
    m_root->rect = RECT{0, 0, m_width, m_height};
    const Element* body = top->body();
    // The top page shows its bar even when it is short, unless the body says scroll="no". Frames
    // differ: they get a bar on demand, as arrangeFrames() sets them.
    m_root->bar =
        body != nullptr && isOff(body->findAttribute(u"scroll")) ? Pane::Bar::Never : Pane::Bar::Always;
    arrange(*m_root);
}

// Works out what a pane is, from the document as it is now, and divides a frameset among its
// frames. It does this again for each frame, whose document may be a frameset too. Page panes are
// only marked for a full layout, so this can be called on any change of size.
void PageView::arrange(Pane& pane) {
    Document& document = *pane.document.get();
    Element* frameset = childElement(document.root(), u"frameset");
    pane.frameset = frameset != nullptr;
    pane.view = pane.rect;
    if (pane.edge)
        pane.view = RECT{pane.rect.left + EdgeWidth, pane.rect.top + EdgeWidth,
                         std::max(pane.rect.left + EdgeWidth, pane.rect.right - EdgeWidth),
                         std::max(pane.rect.top + EdgeWidth, pane.rect.bottom - EdgeWidth)};
    if (pane.frameset) {
        pane.layout.reset();
        std::vector<std::unique_ptr<Pane>> old;
        // The old panes are kept aside while arrangeFrames() fills the list anew, so that those
        // still in use can be taken over below.
        old.swap(pane.frames);
        const std::u16string* border = frameset->findAttribute(u"frameborder");
        const std::u16string* width = frameset->findAttribute(u"border");
        arrangeFrames(pane, *frameset, pane.view, !isOff(border) && !isOff(width));
        // A frame that shows the same document keeps what it had (its
        // layout, scroll position and controls).
        for (auto& frame : pane.frames) {
            // A pane taken over leaves a null pointer in the old list, hence the test of before:
            // if two frames show the same document, the second cannot take the same pane again.
            // The new rectangle, edge and bar mode are saved first and put back, as they come from
            // the new arrangement.
            for (auto& before : old) {
                if (before && before->document.get() == frame->document.get()) {
                    const RECT rect = frame->rect;
                    const bool edge = frame->edge;
                    const Pane::Bar bar = frame->bar;
                    frame = std::move(before);
                    frame->rect = rect;
                    frame->edge = edge;
                    frame->bar = bar;
                    break;
                }
            }
            arrange(*frame);
        }
        // The frameset itself has nothing to lay out. Its frames carry their own flags, which the
        // calls above have set.
        pane.dirty = false;
        pane.everything = false;
        return;
    }
    pane.frames.clear();
    pane.dirty = true;
    pane.everything = true;
}

// Fills the cells of the grid row by row with the frame and frameset children, in document order.
// A nested frameset divides its cell in turn, but its frames go into the same flat list of the
// pane. Children beyond the number of cells are ignored.
void PageView::arrangeFrames(Pane& pane, Element& frameset, const RECT& area, bool edges) {
    const std::vector<int> rows = frameSizes(frameset.findAttribute(u"rows"), area.bottom - area.top);
    const std::vector<int> columns = frameSizes(frameset.findAttribute(u"cols"), area.right - area.left);
    std::size_t cell = 0;
    const std::size_t cells = rows.size() * columns.size();
    for (Node* child : frameset.children()) {
        Element* element = child->asElement();
        if (element == nullptr || !(element->is(u"frame") || element->is(u"frameset")))
            continue;
        if (cell >= cells)
            break;
        // With three columns, cell 4 falls in row 1 and column 1, both counted from 0. Neither
        // count can be 0, since frameSizes() gives at least one part.
        const std::size_t row = cell / columns.size();
        const std::size_t column = cell % columns.size();
        // Counted before the frame's document is looked at, so a frame that has none leaves its
        // cell blank and the next ones keep their places.
        ++cell;
        RECT rect{area.left, area.top, area.left, area.top};
        for (std::size_t i = 0; i < column; ++i)
            rect.left += columns[i];
        for (std::size_t i = 0; i < row; ++i)
            rect.top += rows[i];
        rect.right = rect.left + columns[column];
        rect.bottom = rect.top + rows[row];
        if (element->is(u"frameset")) {
            // A frameset can turn the edges off for everything in it, but an inner one cannot turn
            // them on again once an outer one has done so.
            arrangeFrames(pane, *element, rect, edges && !isOff(element->findAttribute(u"frameborder")));
            continue;
        }
        Document* shown = element->frameDocument();
        if (shown == nullptr)
            continue;
        auto frame = std::make_unique<Pane>();
        frame->document = ComRef<Document>(shown);
        frame->rect = rect;
        frame->edge = edges && !isOff(element->findAttribute(u"frameborder"));
        const std::u16string* scrolling = element->findAttribute(u"scrolling");
        frame->bar = isOff(scrolling) ? Pane::Bar::Never
                     : scrolling != nullptr && equalsNoCase(trimSpaces(*scrolling), u"yes")
                         ? Pane::Bar::Always
                         : Pane::Bar::Auto;
        pane.frames.push_back(std::move(frame));
    }
}

// Builds the layout from the document and flows it into the pane's width. It settles three things
// that depend on each other: whether there is a bar, how wide the view is and how tall the page
// gets. Only for page panes.
void PageView::layOut(Pane& pane) {
    if (!pane.layout && &pane == m_root.get() && m_spareLayout)
        pane.layout = std::move(m_spareLayout);
    if (!pane.layout)
        pane.layout = std::make_unique<PageLayout>(PageContainer::Medium::Screen, *m_fonts, *m_images);
    // The layouts of inline frames belong to the boxes of the previous layout. Dropping them makes
    // drawInlineFrame() build them again at their new size and with their current content.
    pane.inlineFrames.clear();
    Pane* shown = &pane;
    // The callback keeps the address of the pane, which is stable because the pane stays in the
    // same allocation even when its owner pointer is moved.
    pane.states.drawFrame = [this, shown](HDC dc, const Element& frame, const RECT& inside) {
        drawInlineFrame(dc, *shown, frame, inside);
    };
    pane.layout->build(*pane.document.get(), &pane.states);
    // The width of the page depends on the bar, so each try sets the view from the pane's
    // rectangle again before it takes off the edge and the bar. Starting from the view of the last
    // try would narrow it twice.
    auto layOutWith = [&](bool bar) {
        pane.barShown = bar;
        pane.view = pane.rect;
        if (pane.edge)
            pane.view = RECT{pane.rect.left + EdgeWidth, pane.rect.top + EdgeWidth,
                             std::max(pane.rect.left + EdgeWidth, pane.rect.right - EdgeWidth),
                             std::max(pane.rect.top + EdgeWidth, pane.rect.bottom - EdgeWidth)};
        if (bar)
            pane.view.right = std::max(pane.view.left, pane.view.right - BarWidth);
        pane.layout->layOut(pane.view.right - pane.view.left, pane.view.bottom - pane.view.top);
    };
    layOutWith(pane.bar == Pane::Bar::Always);
    // A bar on demand is decided by a first layout at full width. Only if that is taller than the
    // view is the page laid out again 16 pixels narrower, and the bar then stays whatever the
    // second height is.
    if (pane.bar == Pane::Bar::Auto && pane.layout->height() > pane.view.bottom - pane.view.top)
        layOutWith(true);
    // The page may have become shorter than the old position allows. This has to wait for the
    // final height and view.
    pane.scroll = std::clamp(pane.scroll, 0, maxScroll(pane));
}

// Lays out the dirty panes below this one and invalidates as little as it can. For a partial
// change it compares the boxes of all elements before and after the layout and repaints those that
// came, went, moved or changed size, together with the blocks of the elements reported as changed.
// Otherwise the whole pane is repainted.
void PageView::refresh(Pane& pane) {
    if (pane.frameset) {
        if (pane.dirty) {
            arrange(pane);
            m_host.invalidate(pane.rect);
        }
        for (auto& frame : pane.frames)
            refresh(*frame);
        return;
    }
    if (!pane.dirty)
        return;
    // Without a layout from before there are no old boxes to compare, so the pane counts as
    // changed everywhere. This also protects blockOf, which reads the layout.
    const bool everything = pane.everything || !pane.layout;
    std::unordered_map<const Element*, RECT> before;
    std::vector<RECT> damage;
    const COLORREF canvasBefore = pane.layout ? pane.layout->canvasColor(0xFFFFFF) : 0xFFFFFF;
    const bool barBefore = pane.barShown;
    const int scrollBefore = pane.scroll;
    const int heightBefore = pane.layout ? pane.layout->height() : 0;
    // A change inside the flow of a block repaints the block: text after a
    // changed inline element may have moved within it.
    auto blockOf = [&](Element* element) -> std::optional<RECT> {
        // Climbs to the nearest ancestor that stands for a whole area. A changed bold word in a
        // paragraph thus gives the paragraph's box, while a control gives its own, as its content
        // cannot move the text around it. Elements unknown to the layout are passed over.
        for (Element* up = element; up != nullptr; up = up->parent()) {
            if (!pane.layout->contains(*up))
                continue;
            if (ControlElement* control = pane.layout->controlOf(*up))
                return control->box();
            std::optional<RECT> box = pane.layout->boxOf(*up);
            // Laid out but not shown: there is nothing of it to paint.
            if (!box)
                return std::nullopt;
            if (up->is(u"span") || up->is(u"a") || up->is(u"b") || up->is(u"i") || up->is(u"font") ||
                up->is(u"u") || up->is(u"em") || up->is(u"strong") || up->is(u"label") || up->is(u"small") ||
                up->is(u"big") || up->is(u"nobr") || up->is(u"sub") || up->is(u"sup"))
                continue;
            return box;
        }
        return std::nullopt;
    };
    // The old boxes and the old blocks have to be read now, because layOut() builds the layout
    // anew. Old areas must be repainted too, or what an element left behind would stay on the
    // screen.
    if (!everything) {
        before = pane.layout->boxes();
        for (Element* element : pane.changed) {
            if (const std::optional<RECT> box = blockOf(element))
                damage.push_back(*box);
        }
    }
    layOut(pane);
    // A new background, a bar that came or went, or another scroll position affects all of the
    // view. When none of these changed, page coordinates map to the same client coordinates as
    // before, so old and new boxes can be invalidated alike in the branch below.
    if (everything || pane.layout->canvasColor(0xFFFFFF) != canvasBefore || pane.barShown != barBefore ||
        pane.scroll != scrollBefore) {
        m_host.invalidate(pane.rect);
    } else {
        const std::unordered_map<const Element*, RECT> after = pane.layout->boxes();
        for (const auto& [element, box] : after) {
            const auto old = before.find(element);
            if (old == before.end()) {
                damage.push_back(box);
                continue;
            }
            if (!sameRect(old->second, box)) {
                // Both places are repainted: the old one to remove the element, the new one to
                // show it. A box that moves from 10..30 to 50..70 damages both strips.
                damage.push_back(old->second);
                damage.push_back(box);
            }
        }
        for (const auto& [element, box] : before) {
            if (after.find(element) == after.end())
                damage.push_back(box);
        }
        // Needed besides the comparison, since a change of text or colour can leave the box just
        // as it was. Elements no longer in the document are skipped, as they have no block in the
        // new layout.
        for (Element* element : pane.changed) {
            if (attached(element, *pane.document.get())) {
                if (const std::optional<RECT> box = blockOf(element))
                    damage.push_back(*box);
            }
        }
        for (const RECT& box : damage)
            invalidatePage(pane, box);
        // The scroll bar, when its thumb shows another part of a taller or
        // shorter page.
        if (pane.barShown && pane.layout->height() != heightBefore) {
            const RECT bar = scrollBarRect(pane);
            const int page = pane.view.bottom - pane.view.top;
            const drawing::ScrollBar old = drawing::scrollBarParts(bar, heightBefore, page, pane.scroll);
            const drawing::ScrollBar now =
                drawing::scrollBarParts(bar, pane.layout->height(), page, pane.scroll);
            if (old.enabled != now.enabled || !sameRect(old.thumb, now.thumb))
                m_host.invalidate(bar);
        }
    }
    pane.changed.clear();
    pane.dirty = false;
    pane.everything = false;
}

// Brings everything up to date at once, without waiting for the posted task. A task still in the
// queue then finds nothing dirty and does little. The order matters: refresh() needs the panes of
// the current page, and reveal() needs their finished layouts.
void PageView::update() {
    m_scheduled = false;
    showNewPage();
    if (m_root)
        refresh(*m_root);
    reveal();
}

void PageView::updateWhenFilled() {
    // not used
    m_scheduled = false;
    // A page just shown is laid out once its completion handlers have run:
    // they fill it in (entries, the texts of its macros), and a layout made
    // before them would be made again at once.
    if (m_stale && m_control.completing()) {
        // This clears the stale flag, so the wait lasts for one more turn of the queue: the next
        // task goes straight to update(). The flag for a scheduled task was cleared above;
        // otherwise schedule() would return without posting anything.
        showNewPage();
        schedule();
        return;
    }
    update();
}

void PageView::showNewPage() {
    if (!m_stale)
        return;
    // Cleared first, so a page shown while the panes are being rebuilt sets it again and is not
    // lost.
    m_stale = false;
    rebuild();
    m_host.invalidate(RECT{0, 0, m_width, m_height});
}

// Runs the scrolling that stateChanged() has asked for. First the list boxes move to the option
// that must be seen, then the page moves to the focused element. Requests whose pane, layout or
// control no longer exists are dropped, not kept for later.
void PageView::reveal() {
    for (auto& [document, select] : m_listsToFollow) {
        Pane* pane = paneOf(document.get());
        if (pane == nullptr || !pane->layout)
            continue;
        ControlElement* control = pane->layout->controlOf(*select);
        if (control == nullptr || control->kind() != ControlElement::Kind::ListBox)
            continue;
        // The result is the number of lines to move by, with its sign, and zero when nothing has
        // to move. It is therefore added to the position and does not replace it.
        if (const int lines = control->linesToReveal()) {
            pane->states.of(select).scrollY += lines;
            invalidatePage(*pane, control->box());
        }
    }
    m_listsToFollow.clear();
    if (!m_revealDocument)
        return;
    Pane* pane = paneOf(m_revealDocument.get());
    Element* element = m_revealElement;
    // The request is cleared before it is carried out, so it is used once even when one of the
    // tests below ends it. The focus may have moved on since, in which case the element is not
    // scrolled to.
    m_revealDocument.reset();
    m_revealElement = nullptr;
    if (pane == nullptr || !pane->layout || pane->document->activeElement() != element)
        return;
    const std::optional<RECT> box = pane->layout->boxOf(*element);
    if (!box)
        return;
    const int height = pane->view.bottom - pane->view.top;
    // An element already in view does not move the page. Below the view, one at 400..420 with a
    // view of 300 scrolls to min(396, 124) = 124, which puts its end 4 pixels above the bottom.
    // One at 400..900 gives min(396, 604) = 396, so an element taller than the view shows its top.
    if (box->top < pane->scroll)
        scrollTo(*pane, box->top - 4);
    else if (box->bottom > pane->scroll + height)
        scrollTo(*pane, std::min<int>(box->top - 4, box->bottom - height + 4));
}

bool PageView::loading() const {
    return m_control.completing();
}

// Stores the new size and marks the panes for layout, but leaves the layout itself to the next
// update(), so several sizes in a row cost one layout. The list is closed because its place was
// worked out for the old size.
void PageView::setSize(int width, int height) {
    if (width == m_width && height == m_height)
        return;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    closeList();
    if (m_player) {
        m_player->setSize(m_width, m_height);
        m_host.invalidate(RECT{0, 0, m_width, m_height});
    }
    if (!m_root) {
        // There are no panes to resize, so the next update() tries to build them, with the size
        // just stored.
        m_stale = true;
        return;
    }
    m_root->rect = RECT{0, 0, m_width, m_height};
    arrange(*m_root);
    m_host.invalidate(m_root->rect);
}

// Repaints the focused element, whose look may depend on whether the window has the focus;
// paintPane() hands the current value to the control states. An open list is closed when the
// window loses it.
void PageView::setWindowFocus(bool focused) {
    if (m_windowFocused == focused)
        return;
    m_windowFocused = focused;
    if (!focused)
        closeList();
    if (Document* document = m_control.focusDocument()) {
        if (Pane* pane = paneOf(document);
            pane != nullptr && pane->layout && document->activeElement() != nullptr) {
            if (const std::optional<RECT> box = pane->layout->boxOf(*document->activeElement()))
                invalidatePage(*pane, *box);
        }
    }
}

// ---------------------------------------------------------------- painting

void PageView::paint(HDC dc, const RECT& area) {
    // Done before anything is drawn, so a paint that arrives before the posted task does not show
    // an old or missing layout.
    update();
    if (m_player) {
        m_player->paint(dc, area);
        return;
    }
    if (!m_root) {
        drawing::fill(dc, area, drawing::color(COLOR_WINDOW));
        return;
    }
    paintPane(dc, *m_root, area);
}

// Paints the part of a pane that meets the area, given in client coordinates. Clip and origin are
// changed for the page alone and restored before the bar is drawn, since the bar uses client
// coordinates and lies outside the view.
void PageView::paintPane(HDC dc, Pane& pane, const RECT& area) {
    if (empty(intersection(pane.rect, area)))
        return;
    if (pane.frameset) {
        // Shows in the places of the frameset that no frame covers, such as the cell of a frame
        // without a document. The frames paint over the rest.
        drawing::fill(dc, intersection(pane.rect, area), drawing::color(COLOR_BTNFACE));
        for (auto& frame : pane.frames)
            paintPane(dc, *frame, area);
        return;
    }
    if (pane.edge)
        drawing::sunkenEdge(dc, pane.rect);
    const RECT clip = intersection(pane.view, area);
    if (!empty(clip)) {
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        const COLORREF canvas = pane.layout ? pane.layout->canvasColor(drawing::color(COLOR_WINDOW))
                                            : drawing::color(COLOR_WINDOW);
        drawing::fill(dc, clip, canvas);
        if (pane.layout) {
            pane.states.windowFocused = m_windowFocused && pane.document.get() == m_control.focusDocument();
            POINT origin{0, 0};
            GetWindowOrgEx(dc, &origin);
            // Moves the origin so that the layout can draw in page coordinates. With a view at (2,
            // 2), scroll at 100 and an origin of (0, 0), the new origin is (-2, 98), and the
            // page's y of 100 lands at 2. The old origin is read and included, as the caller may
            // have set one.
            SetWindowOrgEx(dc, origin.x - pane.view.left, origin.y - pane.view.top + pane.scroll, nullptr);
            const RECT page{clip.left - pane.view.left, clip.top - pane.view.top + pane.scroll,
                            clip.right - pane.view.left, clip.bottom - pane.view.top + pane.scroll};
            pane.layout->draw(dc, page);
            // Drawn after the page so that it lies on top, and before the context is restored
            // because its box is in page coordinates.
            if (m_list && m_list->document.get() == pane.document.get())
                drawOpenList(dc, pane);
        }
        RestoreDC(dc, saved);
    }
    if (pane.barShown) {
        const RECT bar = scrollBarRect(pane);
        if (!empty(intersection(bar, area)))
            drawing::drawScrollBar(dc,
                                   drawing::scrollBarParts(bar, pane.layout ? pane.layout->height() : 0,
                                                           pane.view.bottom - pane.view.top, pane.scroll));
    }
}

// Draws the page of an inline frame into its box; the pane's layout calls it through drawFrame.
// The inner layout is made at the first drawing and kept until the pane is laid out again. It gets
// no control states of its own, so this page is a still picture without scrolling.
void PageView::drawInlineFrame(HDC dc, Pane& pane, const Element& frame, const RECT& inside) {
    Document* shown = frame.frameDocument();
    const int width = inside.right - inside.left;
    const int height = inside.bottom - inside.top;
    // Returning before the map is touched keeps empty entries out of it. The depth limit stops
    // pages nested too deeply in each other: the top document counts as 1, so pages down to depth
    // 4 still draw their inline frames.
    if (shown == nullptr || width <= 0 || height <= 0 || inlineFrameDepth(pane) > 4)
        return;
    std::unique_ptr<PageLayout>& layout = pane.inlineFrames[&frame];
    if (!layout) {
        layout = std::make_unique<PageLayout>(PageContainer::Medium::Screen, *m_fonts, *m_images);
        layout->build(*shown, nullptr);
        layout->layOut(width, height);
    }
    // Comes before the fill and before clip and origin change, so that it works on the device
    // context as the outer page has set it up.
    pane.layout->container().flushText(dc);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    drawing::fill(dc, inside, layout->canvasColor(drawing::color(COLOR_WINDOW)));
    POINT origin{0, 0};
    GetWindowOrgEx(dc, &origin);
    SetWindowOrgEx(dc, origin.x - inside.left, origin.y - inside.top, nullptr);
    layout->draw(dc, RECT{0, 0, width, height});
    RestoreDC(dc, saved);
}

// Counts the document and all its parents, through frames and inline frames alike, so a top
// document gives 1.
int PageView::inlineFrameDepth(const Pane& pane) const {
    int depth = 0;
    for (const Document* document = pane.document.get(); document != nullptr;
         document = document->parentDocument())
        ++depth;
    return depth;
}

// ---------------------------------------------------------------- what is shown

std::optional<RECT> PageView::boxOf(IHTMLElement* handle) {
    update();
    Element* element = Element::from(handle);
    if (element == nullptr)
        return std::nullopt;
    Pane* pane = paneOf(&element->document());
    if (pane == nullptr || !pane->layout)
        return std::nullopt;
    const std::optional<RECT> box = pane->layout->boxOf(*element);
    if (!box)
        return std::nullopt;
    const RECT shown = clientRect(*pane, *box);
    if (empty(shown))
        return std::nullopt;
    return shown;
}

int PageView::scrollTop(IHTMLDocument2* handle) {
    update();
    // A null handle asks for the top page. If there is none either, paneOf() accepts the null and
    // the answer is 0.
    Document* document = handle != nullptr ? Document::from(handle) : m_control.topDocument();
    const Pane* pane = paneOf(document);
    return pane != nullptr ? pane->scroll : 0;
}

// The view keeps the ownership. The pointer is null for ordinary pages and is no longer valid once
// another page has been built, so it should not be stored.
MediaPlayer* PageView::videoPlayer() {
    update();
    return m_player.get();
}

std::optional<RECT> PageView::openList() {
    return listRect();
}

// ---------------------------------------------------------------- the pointer

MouseInfo PageView::mouseInfo(const Pane& pane, POINT client, const Element* target) const {
    // Fills in the three sets of coordinates of an event: relative to the pane's view, to the
    // screen and to the target. For the last, the pointer is first turned into page coordinates,
    // since boxes are in those. With scroll at 100, a point 30 below the view's top and a box
    // starting at 120, offsetY is 130 - 120 = 10.
    MouseInfo info;
    info.clientX = client.x - pane.view.left;
    info.clientY = client.y - pane.view.top;
    const POINT screen = m_host.screenPoint(client);
    info.screenX = screen.x;
    info.screenY = screen.y;
    info.x = info.clientX;
    info.y = info.clientY;
    const POINT page = pagePoint(pane, client);
    if (target != nullptr && pane.layout) {
        if (const std::optional<RECT> box = pane.layout->boxOf(*target)) {
            info.offsetX = page.x - box->left;
            info.offsetY = page.y - box->top;
        }
    }
    return info;
}

// Returns true for any point on the bar, even if the bar is disabled and nothing happens, so that
// mouseDown() does not pass the press on to the page. Arrows move by a line and the track by
// nearly a page.
bool PageView::pressScrollBar(Pane& pane, POINT point) {
    const RECT bar = scrollBarRect(pane);
    if (!contains(bar, point))
        return false;
    const int page = pane.view.bottom - pane.view.top;
    const drawing::ScrollBar parts =
        drawing::scrollBarParts(bar, pane.layout ? pane.layout->height() : 0, page, pane.scroll);
    if (!parts.enabled)
        return true;
    if (contains(parts.up, point)) {
        scrollTo(pane, pane.scroll - LineStep);
    } else if (contains(parts.down, point)) {
        scrollTo(pane, pane.scroll + LineStep);
    } else if (contains(parts.thumb, point)) {
        m_press = std::make_unique<Press>();
        m_press->kind = Press::Kind::PageThumb;
        m_press->document = pane.document;
        // Remembers how far below the thumb's top it was taken, so the thumb does not jump when
        // the drag begins. The press has no target, which keeps mouseUp() from making a click of
        // it.
        m_press->grip = point.y - parts.thumb.top;
        m_host.captureMouse(true);
    } else if (point.y < parts.thumb.top) {
        // A page step leaves one line of the old view visible: a view of 300 moves by 281. In a
        // very low view the step is still a full line, so the position always moves.
        scrollTo(pane, pane.scroll - std::max(LineStep, page - LineStep));
    } else {
        scrollTo(pane, pane.scroll + std::max(LineStep, page - LineStep));
    }
    return true;
}

// Decides who gets the press, in this order: the video player, an open list, the pane's scroll
// bar, a control's own scroll bar, and at last the element under the pointer. userPress() can run
// page code, so what was looked up before it is looked up again before further use.
void PageView::mouseDown(POINT point, KeyModifiers modifiers) {
    update();
    if (m_player) {
        m_player->mouseDown(point);
        return;
    }
    if (m_list) {
        const std::optional<RECT> list = listRect();
        Pane* pane = paneOf(m_list->document.get());
        if (list && pane != nullptr && contains(*list, point)) {
            const POINT page = pagePoint(*pane, point);
            const int width = m_list->box.right - m_list->box.left;
            // The bar exists only when there are more options than rows, and it takes the right
            // end of the box. A press in its upper half moves the list by one row up, in its lower
            // half by one row down.
            const bool onBar = static_cast<int>(m_list->select->options().size()) > m_list->rows &&
                               page.x >= m_list->box.right - BarWidth && width > BarWidth;
            if (onBar) {
                m_list->top += page.y < (m_list->box.top + m_list->box.bottom) / 2 ? -1 : 1;
                m_list->top = std::clamp(
                    m_list->top, 0,
                    std::max(0, static_cast<int>(m_list->select->options().size()) - m_list->rows));
                invalidatePage(*pane, m_list->box);
                return;
            }
            // The 1 is the list's border. With top at 3, rows of 16 and a press 40 pixels below
            // the box's top, 39 / 16 is 2 and the index is 5. chooseFromList() rejects an index
            // past the last option.
            const long index = m_list->top + (page.y - m_list->box.top - 1) / m_list->lineHeight;
            chooseFromList(index);
            return;
        }
        // A press anywhere else only closes the list.
        closeList();
        return;
    }
    Pane* pane = paneAt(point);
    if (pane == nullptr || !pane->layout)
        return;
    if (pressScrollBar(*pane, point))
        return;
    const POINT page = pagePoint(*pane, point);
    // A reference of its own keeps the document alive through the handlers that the press may run,
    // even if the page is replaced by them.
    ComRef<Document> document = pane->document;
    Element* target = pane->layout->elementAt(page.x, page.y);
    if (target == nullptr)
        return;
    // Set before the handlers run, so that a new page shown by them can drop it in rebuild(). The
    // tests for a null press further down find out about that.
    m_press = std::make_unique<Press>();
    m_press->document = document;
    m_press->target = target;
    m_host.captureMouse(true);
    if (ControlElement* control = pane->layout->controlOf(*target)) {
        const RECT bar = control->scrollBarBox();
        if (!empty(bar) && contains(bar, page)) {
            // The scroll bar of a list or text area scrolls it.
            document->userPress(target);
            // The press on the bar has been reported to the page, so pane and control may have
            // changed. The control is asked for again and the press checked before the list or
            // text area is scrolled.
            pane = paneOf(document.get());
            control = pane != nullptr && pane->layout ? pane->layout->controlOf(*target) : nullptr;
            if (control == nullptr || m_press == nullptr)
                return;
            const drawing::ScrollBar parts = drawing::scrollBarParts(
                bar, control->totalLines(), control->visibleLines(), pane->states.of(target).scrollY);
            int& top = pane->states.of(target).scrollY;
            const int rows = control->visibleLines();
            if (contains(parts.up, page))
                --top;
            else if (contains(parts.down, page))
                ++top;
            else if (contains(parts.thumb, page)) {
                m_press->kind = Press::Kind::ControlThumb;
                m_press->grip = page.y - parts.thumb.top;
            } else {
                top += page.y < parts.thumb.top ? -rows : rows;
            }
            // The steps above may go past either end, so the result is limited here once for all
            // of them.
            top = std::clamp(top, 0, std::max(0, control->totalLines() - rows));
            invalidatePage(*pane, control->box());
            // With the target gone, mouseUp() makes no click of a press on the arrows or the
            // track. The thumb keeps it, because mouseMove() needs it to find the control; there
            // the kind prevents the click.
            if (m_press->kind != Press::Kind::ControlThumb)
                m_press->target = nullptr;
            return;
        }
    }
    // The press gives the focus; listeners may refuse it, or change the page.
    const bool focused = document->userPress(target);
    pane = paneOf(document.get());
    if (pane == nullptr || !pane->layout || !attached(target, *document.get()) || m_press == nullptr)
        return;
    ControlElement* control = pane->layout->controlOf(*target);
    // The press stays as a plain one for an element that is no control, and the release can still
    // become a click, as on a link. A disabled control gets none of the treatment below.
    if (control == nullptr || target->isDisabled())
        return;
    switch (control->kind()) {
    case ControlElement::Kind::TextField:
    case ControlElement::Kind::TextArea: {
        if (!focused || document->activeElement() != target)
            return;
        const long index = control->textIndexAt(page.x, page.y);
        // With Shift the selection's far end stays and the near one moves. If 3..8 is selected
        // with the caret at 3, the anchor is 8, and a press at 12 selects 8..12. Without Shift
        // both ends start at the press, and a drag extends from there.
        if (modifiers.shift) {
            const long anchor = document->selectionCaret() == document->selectionStart()
                                    ? document->selectionEnd()
                                    : document->selectionStart();
            document->extendSelection(anchor, index);
            m_press->anchor = anchor;
        } else {
            document->setSelection(index, index);
            m_press->anchor = index;
        }
        m_press->kind = Press::Kind::Field;
        break;
    }
    case ControlElement::Kind::ListBox: {
        const long option = control->optionAt(page.x, page.y);
        if (option >= 0)
            target->selectOptionIndex(option);
        break;
    }
    case ControlElement::Kind::DropDown:
        // Opens only if the select really took the focus. A press while the list is open does not
        // get here: it is handled at the top of this method and closes the list.
        if (document->activeElement() == target)
            openListFor(*pane, *target);
        break;
    case ControlElement::Kind::PushButton:
    case ControlElement::Kind::ImageButton:
        m_press->kind = Press::Kind::Button;
        // Shown pressed until the release. mouseMove() takes the look away while the pointer is
        // outside and brings it back when it returns.
        pane->states.of(target).pressed = true;
        invalidatePage(*pane, control->box());
        break;
    default:
        break;
    }
}

// Without a press it moves the highlight in an open list; with one it carries on the drag that
// mouseDown() began. The press that opened a list is still held at first, so the highlight follows
// the pointer only after the button is released.
void PageView::mouseMove(POINT point) {
    update();
    if (m_player)
        return;
    if (m_list && !m_press) {
        Pane* pane = paneOf(m_list->document.get());
        const std::optional<RECT> list = listRect();
        if (pane != nullptr && list && contains(*list, point)) {
            const POINT page = pagePoint(*pane, point);
            const long index = m_list->top + (page.y - m_list->box.top - 1) / m_list->lineHeight;
            const long count = static_cast<long>(m_list->select->options().size());
            if (index != m_list->highlight && index >= 0 && index < count) {
                m_list->highlight = index;
                invalidatePage(*pane, m_list->box);
            }
        }
        return;
    }
    if (!m_press)
        return;
    Pane* pane = paneOf(m_press->document.get());
    if (pane == nullptr || !pane->layout)
        return;
    const POINT page = pagePoint(*pane, point);
    switch (m_press->kind) {
    case Press::Kind::PageThumb: {
        const int height = pane->view.bottom - pane->view.top;
        const drawing::ScrollBar parts =
            drawing::scrollBarParts(scrollBarRect(*pane), pane->layout->height(), height, pane->scroll);
        // The pointer less the grip is where the thumb's top should be, and scrollPositionAt()
        // turns that into a page position. This works in client coordinates like the bar itself,
        // while a control's thumb below uses page coordinates.
        scrollTo(*pane,
                 drawing::scrollPositionAt(parts, point.y - m_press->grip, pane->layout->height(), height));
        break;
    }
    case Press::Kind::ControlThumb: {
        ControlElement* control = m_press->target ? pane->layout->controlOf(*m_press->target) : nullptr;
        if (control == nullptr)
            return;
        int& top = pane->states.of(m_press->target).scrollY;
        const drawing::ScrollBar parts = drawing::scrollBarParts(
            control->scrollBarBox(), control->totalLines(), control->visibleLines(), top);
        const int position = drawing::scrollPositionAt(parts, page.y - m_press->grip, control->totalLines(),
                                                       control->visibleLines());
        if (position != top) {
            top = position;
            invalidatePage(*pane, control->box());
        }
        break;
    }
    case Press::Kind::Field: {
        ControlElement* control = pane->layout->controlOf(*m_press->target);
        // If the focus has gone to another element during the drag, the selection is no longer
        // this field's and is left alone.
        if (control == nullptr || m_press->document->activeElement() != m_press->target)
            return;
        const long index = control->textIndexAt(page.x, page.y);
        // Extends only when the caret would move, so small movements within one character do not
        // change the selection again. The anchor stays where mouseDown() put it.
        if (index != m_press->document->selectionCaret())
            m_press->document->extendSelection(m_press->anchor, index);
        break;
    }
    case Press::Kind::Button: {
        ControlElement* control = pane->layout->controlOf(*m_press->target);
        if (control == nullptr)
            return;
        const bool inside = contains(control->box(), page);
        bool& pressed = pane->states.of(m_press->target).pressed;
        if (pressed != inside) {
            pressed = inside;
            invalidatePage(*pane, control->box());
        }
        break;
    }
    default:
        break;
    }
}

// Ends the press and turns it into a click if it was released on the element it began on. Thumb
// drags, presses without a target and targets that have left the document end without one.
void PageView::mouseUp(POINT point) {
    update();
    // Taken out of the member first, so handlers run by the click do not find a press still going
    // on. The capture is released even when there was no press.
    std::unique_ptr<Press> press = std::move(m_press);
    m_host.captureMouse(false);
    if (!press || press->target == nullptr)
        return;
    ComRef<Document> document = press->document;
    Pane* pane = paneOf(document.get());
    if (pane == nullptr || !pane->layout || !attached(press->target, *document.get()))
        return;
    if (press->kind == Press::Kind::PageThumb || press->kind == Press::Kind::ControlThumb)
        return;
    const POINT page = pagePoint(*pane, point);
    Element* over = pane->layout->elementAt(page.x, page.y);
    bool inside = over != nullptr && press->target->contains(over);
    if (press->kind == Press::Kind::Button) {
        if (ControlElement* control = pane->layout->controlOf(*press->target)) {
            // A button goes by its whole box, while other elements go by the element found under
            // the pointer. The button is repainted here, as its pressed look ends below.
            inside = contains(control->box(), page);
            invalidatePage(*pane, control->box());
        }
        pane->states.of(press->target).pressed = false;
    }
    // Selecting text often ends outside the field, so a press in a field becomes a click wherever
    // it is released. Others must be released on their target; dragging off a button cancels it.
    if (!inside && press->kind != Press::Kind::Field)
        return;
    document->userClick(press->target, mouseInfo(*pane, point, press->target), false);
}

// Closes an open list and still goes on to the page, unlike a left press, which only closes the
// list. On the scroll bar no context menu is asked for.
void PageView::rightClick(POINT point) {
    update();
    if (m_player)
        return;
    closeList();
    Pane* pane = paneAt(point);
    if (pane == nullptr || !pane->layout || contains(scrollBarRect(*pane), point))
        return;
    const POINT page = pagePoint(*pane, point);
    Element* target = pane->layout->elementAt(page.x, page.y);
    if (target == nullptr)
        return;
    ComRef<Document> document = pane->document;
    document->userContextMenu(target, mouseInfo(*pane, point, target));
}

// Goes to an open list first wherever the pointer is, then to a list box or text area under it,
// and else to the page. A positive delta moves towards the top.
void PageView::wheel(POINT point, int delta) {
    update();
    if (m_player)
        return;
    // Windows reports 120 per notch, so 240 is 2. Devices with finer steps send less, and those
    // count as one full notch in their direction: 30 gives 1 and -30 gives -1.
    const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
    if (m_list) {
        Pane* pane = paneOf(m_list->document.get());
        const int count = static_cast<int>(m_list->select->options().size());
        m_list->top = std::clamp(m_list->top - notches * 3, 0, std::max(0, count - m_list->rows));
        if (pane != nullptr)
            invalidatePage(*pane, m_list->box);
        return;
    }
    Pane* pane = paneAt(point);
    if (pane == nullptr || !pane->layout)
        return;
    const POINT page = pagePoint(*pane, point);
    if (Element* target = pane->layout->elementAt(page.x, page.y)) {
        ControlElement* control = pane->layout->controlOf(*target);
        if (control != nullptr && (control->kind() == ControlElement::Kind::ListBox ||
                                   control->kind() == ControlElement::Kind::TextArea)) {
            const int rows = control->visibleLines();
            const int total = control->totalLines();
            if (total > rows) {
                int& top = pane->states.of(target).scrollY;
                const int moved = std::clamp(top - notches * 3, 0, total - rows);
                if (moved != top) {
                    top = moved;
                    invalidatePage(*pane, control->box());
                }
                // A control with more lines than it shows keeps the wheel even at its end, so the
                // page does not start to move under it. If all its lines fit, the page scrolls
                // instead.
                return;
            }
        }
    }
    scrollTo(*pane, pane->scroll - notches * 3 * LineStep);
}

// Links are tested before controls, so a control inside a link shows the hand. While a list is
// open the cursor is an arrow everywhere, as a press would go to the list or close it.
PageView::Cursor PageView::cursorAt(POINT point) {
    update();
    if (m_player)
        return m_player->isHotSpot(point) ? Cursor::Link : Cursor::Arrow;
    if (m_list)
        return Cursor::Arrow;
    Pane* pane = paneAt(point);
    if (pane == nullptr || !pane->layout || !contains(pane->view, point))
        return Cursor::Arrow;
    const POINT page = pagePoint(*pane, point);
    Element* target = pane->layout->elementAt(page.x, page.y);
    if (target == nullptr)
        return Cursor::Arrow;
    if (linkAround(target) != nullptr)
        return Cursor::Link;
    if (ControlElement* control = pane->layout->controlOf(*target)) {
        const RECT bar = control->scrollBarBox();
        if ((control->kind() == ControlElement::Kind::TextField ||
             control->kind() == ControlElement::Kind::TextArea) &&
            !(contains(bar, page)))
            return Cursor::Text;
    }
    return Cursor::Arrow;
}

// ---------------------------------------------------------------- the keyboard

bool PageView::keyDown(LONG keyCode, KeyModifiers modifiers) {
    update();
    if (m_player)
        return m_player->keyDown(keyCode);
    if (m_list)
        return listKey(keyCode, modifiers);
    Document* document = m_control.focusDocument();
    if (document == nullptr)
        return false;
    Pane* pane = paneOf(document);
    if (pane == nullptr || !pane->layout)
        return false;
    Element* active = document->activeElement();
    ControlElement* control = active != nullptr ? pane->layout->controlOf(*active) : nullptr;
    if (control != nullptr && control->kind() == ControlElement::Kind::DropDown && !active->isDisabled() &&
        (keyCode == VK_F4 || (modifiers.alt && (keyCode == VK_DOWN || keyCode == VK_UP)))) {
        openListFor(*pane, *active);
        return true;
    }
    // Without a control in the way, the page's own keys scroll it; the page
    // still gets them.
    if (active == nullptr || active->is(u"body") || (control == nullptr && linkAround(active) == nullptr)) {
        const int height = pane->view.bottom - pane->view.top;
        switch (keyCode) {
        case VK_UP:
            scrollTo(*pane, pane->scroll - LineStep);
            break;
        case VK_DOWN:
            scrollTo(*pane, pane->scroll + LineStep);
            break;
        case VK_PRIOR:
            scrollTo(*pane, pane->scroll - std::max(LineStep, height - LineStep));
            break;
        case VK_NEXT:
        case VK_SPACE:
            scrollTo(*pane, pane->scroll + std::max(LineStep, height - LineStep));
            break;
        case VK_HOME:
            scrollTo(*pane, 0);
            break;
        case VK_END:
            scrollTo(*pane, maxScroll(*pane));
            break;
        default:
            break;
        }
    }
    return false;
}

// ---------------------------------------------------------------- drop-down lists

std::optional<RECT> PageView::listRect() const {
    // The list's box in client coordinates, cut to the view of its pane. No value when no list is
    // open, its page is not shown any more or it has been scrolled out of view.
    if (!m_list)
        return std::nullopt;
    Pane* pane = paneOf(m_list->document.get());
    if (pane == nullptr)
        return std::nullopt;
    const RECT shown = clientRect(*pane, m_list->box);
    if (empty(shown))
        return std::nullopt;
    return shown;
}

// Opens the list of a select, or closes the one that is open. An empty select opens nothing, so an
// opened list starts with at least one row. Place and size are worked out once in page
// coordinates, so the list scrolls with its page.
void PageView::openListFor(Pane& pane, Element& select) {
    ControlElement* control = pane.layout ? pane.layout->controlOf(select) : nullptr;
    if (control == nullptr || select.options().empty())
        return;
    if (m_list) {
        closeList();
        return;
    }
    const RECT box = control->box();
    const int count = static_cast<int>(select.options().size());
    const int lineHeight = control->lineHeight();
    const int rows = std::min(count, ListRows);
    // The 2 is for the border, one pixel above and one below the rows. The same border is taken
    // off when a pointer position is turned into a row.
    const int height = rows * lineHeight + 2;
    // Below the select when it fits in the pane, else above it.
    const int viewTop = pane.scroll;
    const int viewBottom = pane.scroll + (pane.view.bottom - pane.view.top);
    RECT list{box.left, box.bottom, std::max(box.right, box.left + 40), box.bottom + height};
    // With 12 rows of 16 the list is 194 high. For a select at 400..420 in a view of 0..500 it
    // would end at 614, so it goes above, at 206..400. If there is no room above either, it stays
    // below and is cut off by the view.
    if (list.bottom > viewBottom && box.top - height >= viewTop)
        list = RECT{list.left, box.top - height, list.right, box.top};
    auto open = std::make_unique<OpenList>();
    open->document = pane.document;
    open->select = &select;
    open->rows = rows;
    open->lineHeight = lineHeight;
    open->box = list;
    open->highlight = std::max<long>(0, select.selectedOptionIndex());
    // Puts the selected option near the middle without leaving empty rows. With 20 options, 12
    // rows and option 10 selected, 10 - 6 = 4 lies within 0..8 and is used. With no selection the
    // highlight starts at the first option.
    open->top = std::clamp(static_cast<int>(open->highlight) - rows / 2, 0, std::max(0, count - rows));
    m_list = std::move(open);
    pane.states.of(&select).open = true;
    invalidatePage(pane, list);
    invalidatePage(pane, box);
}

void PageView::closeList() {
    if (!m_list)
        return;
    // Taken out of the member first, so that from here on the view counts as having no open list.
    // The local pointer keeps the data for the repainting of both the list's area and the select.
    std::unique_ptr<OpenList> list = std::move(m_list);
    if (Pane* pane = paneOf(list->document.get())) {
        pane->states.of(list->select).open = false;
        invalidatePage(*pane, list->box);
        if (pane->layout) {
            if (const std::optional<RECT> box = pane->layout->boxOf(*list->select))
                invalidatePage(*pane, *box);
        }
    }
}

// Closes the list and reports the choice to the document as the user's. The index may come from a
// pointer position or an older highlight, so it is checked against the options as they are now.
void PageView::chooseFromList(long index) {
    if (!m_list)
        return;
    // Both are copied because closeList() destroys the object that holds them. The list is closed
    // first, since the choice may run page handlers.
    ComRef<Document> document = m_list->document;
    Element* select = m_list->select;
    closeList();
    if (index >= 0 && index < static_cast<long>(select->options().size()) &&
        attached(select, *document.get()))
        document->userChooseOption(select, index);
}

// A list must be open; keyDown() makes sure of that. Movement keys change only the highlight, and
// the select gets its new option when the choice is confirmed. Keys with no meaning here are used
// up, so they do not reach the page behind the list.
bool PageView::listKey(LONG keyCode, KeyModifiers modifiers) {
    // The reference is no longer valid after chooseFromList() or closeList(), so the cases that
    // call them return at once.
    OpenList& list = *m_list;
    const long count = static_cast<long>(list.select->options().size());
    long highlight = list.highlight;
    switch (keyCode) {
    case VK_UP:
        if (modifiers.alt) {
            chooseFromList(list.highlight);
            return true;
        }
        highlight = std::max<long>(0, highlight - 1);
        break;
    case VK_DOWN:
        if (modifiers.alt) {
            chooseFromList(list.highlight);
            return true;
        }
        highlight = std::min(count - 1, highlight + 1);
        break;
    case VK_PRIOR:
        highlight = std::max<long>(0, highlight - list.rows);
        break;
    case VK_NEXT:
        highlight = std::min(count - 1, highlight + list.rows);
        break;
    case VK_HOME:
        highlight = 0;
        break;
    case VK_END:
        highlight = count - 1;
        break;
    case VK_RETURN:
    case VK_F4:
        chooseFromList(list.highlight);
        return true;
    case VK_ESCAPE:
        closeList();
        return true;
    case VK_TAB:
        // Closes without choosing and returns false, so that the key can still do its usual work
        // of moving the focus.
        closeList();
        return false;
    default:
        return true;
    }
    if (highlight != list.highlight) {
        list.highlight = highlight;
        // Scrolls just far enough to keep the highlight in view. With 12 rows from top 0, moving
        // to option 12 makes top 1, so that option is in the last row.
        if (highlight < list.top)
            list.top = static_cast<int>(highlight);
        if (highlight >= list.top + list.rows)
            list.top = static_cast<int>(highlight) - list.rows + 1;
        if (Pane* pane = paneOf(list.document.get()))
            invalidatePage(*pane, list.box);
    }
    return true;
}

// Draws the open list over its page. paintPane() calls it with the origin already moved, so the
// box can be used in page coordinates. The options are read again, and the loop stops at their
// current count, even if that is now less than when the list opened.
void PageView::drawOpenList(HDC dc, Pane& pane) {
    OpenList& list = *m_list;
    ControlElement* control = pane.layout->controlOf(*list.select);
    if (control == nullptr)
        return;
    pane.layout->container().flushText(dc);
    const PageFont& font = control->controlFont();
    const std::vector<Element*> options = list.select->options();
    const int count = static_cast<int>(options.size());
    const RECT box = list.box;
    drawing::fill(dc, box, drawing::color(COLOR_WINDOW));
    drawing::frame(dc, box, drawing::color(COLOR_WINDOWTEXT));
    RECT items{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    // The same condition as in mouseDown(), so a bar is drawn where presses are taken as presses
    // on it. Rows end at its left side, and the highlight does not run under it.
    if (count > list.rows) {
        const RECT bar{items.right - BarWidth, items.top, items.right, items.bottom};
        drawing::drawScrollBar(dc, drawing::scrollBarParts(bar, count, list.rows, list.top));
        items.right = bar.left;
    }
    const int saved = SaveDC(dc);
    // Labels are not shortened to fit, so the clip keeps a long one from running over the bar or
    // the border.
    IntersectClipRect(dc, items.left, items.top, items.right, items.bottom);
    for (int i = list.top; i < count && i < list.top + list.rows; ++i) {
        const RECT row{items.left, items.top + (i - list.top) * list.lineHeight, items.right,
                       items.top + (i - list.top + 1) * list.lineHeight};
        COLORREF ink = drawing::color(COLOR_WINDOWTEXT);
        if (i == list.highlight) {
            drawing::fill(dc, row, drawing::color(COLOR_HIGHLIGHT));
            ink = drawing::color(COLOR_HIGHLIGHTTEXT);
        }
        drawing::text(dc, font, ink, row.left + 2, row.top,
                      optionLabel(*options[static_cast<std::size_t>(i)]));
    }
    RestoreDC(dc, saved);
}

} // namespace browser
