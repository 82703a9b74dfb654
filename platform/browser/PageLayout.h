#pragma once

// A page laid out by the layout engine (litehtml): HTML and CSS layout of a
// document's tree as the DOM holds it at the moment it is built. The DOM
// stays the one truth: the layout is made from it again whenever its tree,
// attributes or styles change; controls draw their live state from it.
// The engine's tree is made from the page's source alone, so the trees of
// the last few pages are kept and taken again for a page whose source,
// address, imported sheets and viewport are the same (a tab or an
// interview page shown again), its controls led to the new DOM.
//
// Coordinates are CSS pixels of the page, (0, 0) at its top-left corner.
// A hostile page is bounded: elements nested deeper than MaxLayoutDepth are
// laid out inside their ancestor at that depth, and text and elements beyond
// the budgets below are left out (truncated()).

#include "platform/browser/PageContainer.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace browser {

class ControlElement;
class Document;
class Element;

constexpr std::size_t MaxLayoutDepth = 96;
constexpr std::size_t MaxLayoutCharacters = 1000000;
constexpr std::size_t MaxLayoutElements = 60000;

class PageLayout {
public:
    PageLayout(PageContainer::Medium medium, FontCache& fonts, ImageCache& images);
    ~PageLayout();
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // Makes the layout's tree from the document's (the document must stay
    // alive while the layout is used). states: what the view keeps of its
    // controls (nullptr when printing).
    void build(Document& document, ControlStates* states);
    // Lets go of the document and its view's control states, keeping the
    // tree made from it; build() makes the layout of a document again.
    void putAway();
    // Lays the page out for a viewport of the given size.
    void layOut(int width, int viewportHeight);

    bool truncated() const { return m_truncated; }
    int width() const;
    int height() const;
    // The page's background colour (its root's or its body's).
    COLORREF canvasColor(COLORREF fallback) const;

    // The element's box (border box; for inline content the boxes of its
    // lines together), nullopt when it is not laid out or has no size.
    std::optional<RECT> boxOf(const Element& element) const;
    // Whether the element is part of the layout (it may still show nothing).
    bool contains(const Element& element) const { return m_elements.count(&element) != 0; }
    // The control or picture the element is drawn as, or nullptr.
    ControlElement* controlOf(const Element& element) const;
    // The innermost element at a page point (the body where there is none).
    Element* elementAt(int x, int y) const;
    // The box of every element laid out that draws something itself
    // (background, border, marker, text, picture, control).
    std::unordered_map<const Element*, RECT> boxes() const;
    // Spans [top, bottom) of lines of text and of pictures and controls,
    // which a page break should not cut.
    std::vector<std::pair<int, int>> unbreakableSpans() const;

    // Draws the part of the page inside clip (page coordinates, which are
    // the DC's logical coordinates).
    void draw(HDC dc, const RECT& clip);

    PageContainer& container() { return *m_container; }

private:
    // The engine's tree and what it was made from.
    struct Made {
        std::string source;
        std::string location;
        int viewportWidth = 0;
        int viewportHeight = 0;
        // The base address after the page's base element, if any.
        std::string baseUrl;
        std::vector<PageContainer::ImportedSheet> sheets;
        std::shared_ptr<litehtml::document> document;
    };
    static constexpr std::size_t KeptTrees = 4;
    // Trees of sources longer than this are not kept: a tree costs far more
    // memory than its source.
    static constexpr std::size_t MaxKeptSource = 256u << 10;

    std::optional<RECT> boxOf(litehtml::element* element) const;
    // Keeps the tree shown last, the newest first.
    void keepShown();
    // Takes the kept tree made from the same source and surroundings as
    // wanted, with its controls led to the new DOM; false when none is.
    bool takeKept(Made& wanted);
    // Maps the DOM's elements to the tree's; leads its controls to them
    // when rebind. False when a control's element is missing.
    bool mapElements(bool rebind);

    std::unique_ptr<PageContainer> m_container;
    std::shared_ptr<litehtml::document> m_document;
    // What the tree shown was made from (empty when it is not to be kept),
    // and the trees kept, the newest first.
    Made m_shown;
    std::vector<Made> m_kept;
    std::vector<Element*> m_nodes;
    std::unordered_map<const Element*, litehtml::element*> m_elements;
    bool m_truncated = false;
};

} // namespace browser
