#pragma once

// A browser control's pages as a window shows them: the top page (or the
// frames of a frameset, each a pane of its own) laid out by the layout
// engine, painted, scrolled with the wheel and a scroll bar, and used with
// the pointer and the keyboard: a press at a control's box focuses it in the
// DOM, places the caret or opens a drop-down list; a click toggles check
// boxes, chooses options, presses buttons and follows links; the keyboard
// goes to the page (UserInput.h), except what an open drop-down list takes.
//
// The DOM stays the one truth. The view follows its changes (PageWatcher):
// a change of state repaints the element's box; a change of tree or style
// lays the page out again and repaints what moved or changed. Repaints are
// asked of the host window, which paints through paint().

#include "platform/browser/ComRef.h"
#include "platform/browser/UserInput.h"
#include "platform/browser/WebBrowserControl.h"

#include <memory>
#include <optional>
#include <vector>

class IHTMLDocument2;
class IHTMLElement;

namespace browser {

class ControlElement;
class FontCache;
class MediaPlayer;
class ImageCache;
class PageLayout;

// The window that shows a page view.
class PageHost {
public:
    // area (client coordinates) must be painted again.
    virtual void invalidate(const RECT& area) = 0;
    // Pointer input goes to the window while a button is held.
    virtual void captureMouse(bool capture) = 0;
    virtual POINT screenPoint(POINT client) = 0;

protected:
    ~PageHost() = default;
};

// The pointer over a link.
HCURSOR linkCursor();

class PageView final : private PageWatcher {
public:
    enum class Cursor { Arrow, Link, Text };

    // Draws the control's pages for the host until it is destroyed.
    PageView(WebBrowserControl& control, PageHost& host);
    ~PageView();
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    void setSize(int width, int height);
    // The page shown is still being filled in by its completion handlers.
    bool loading() const;
    // The window has the keyboard focus: the focused element shows it.
    void setWindowFocus(bool focused);
    // Lays out what changed since and asks the host to repaint it.
    void update();
    // Paints the part of the client area in area.
    void paint(HDC dc, const RECT& area);

    // The pointer, in client coordinates.
    void mouseDown(POINT point, KeyModifiers modifiers);
    void mouseMove(POINT point);
    void mouseUp(POINT point);
    void rightClick(POINT point);
    // delta: WHEEL_DELTA (120) per notch, positive away from the user.
    void wheel(POINT point, int delta);
    Cursor cursorAt(POINT point);
    // Keys the view itself takes (an open drop-down list, opening one);
    // false when the key is the page's.
    bool keyDown(LONG keyCode, KeyModifiers modifiers);

    // What the window shows, in client coordinates: an element's box (of the
    // top page or a frame's), nullopt when it is not shown.
    std::optional<RECT> boxOf(IHTMLElement* element);
    // How far the page of a document (the top one by default) is scrolled.
    int scrollTop(IHTMLDocument2* document = nullptr);
    // The open drop-down list, if any.
    std::optional<RECT> openList();
    // The player shown in place of a page when the top document is a video
    // file; nullptr otherwise.
    MediaPlayer* videoPlayer();

private:
    struct Pane;
    struct OpenList;
    struct Press;

    // PageWatcher
    void pageShown() override;
    void contentChanged(Document& document, Element* where) override;
    void stateChanged(Document& document, Element& element) override;

    void schedule();
    // The posted update: waits for the completion handlers of a page just
    // shown before laying it out.
    void updateWhenFilled();
    // Panes for the page shown since the last update, all to be drawn.
    void showNewPage();
    void rebuild();
    void arrange(Pane& pane);
    void arrangeFrames(Pane& pane, Element& frameset, const RECT& area, bool edges);
    void layOut(Pane& pane);
    void refresh(Pane& pane);
    void reveal();

    Pane* paneOf(const Document* document) const;
    // The pane whose page holds an inline frame showing the document.
    Pane* paneShowingInline(const Document* document) const;
    void drawInlineFrame(HDC dc, Pane& pane, const Element& frame, const RECT& inside);
    int inlineFrameDepth(const Pane& pane) const;
    Pane* paneAt(POINT point) const;
    POINT pagePoint(const Pane& pane, POINT client) const;
    RECT clientRect(const Pane& pane, const RECT& page) const;
    RECT scrollBarRect(const Pane& pane) const;
    void invalidatePage(const Pane& pane, const RECT& page);
    void scrollTo(Pane& pane, int position);
    int maxScroll(const Pane& pane) const;
    void paintPane(HDC dc, Pane& pane, const RECT& area);
    MouseInfo mouseInfo(const Pane& pane, POINT client, const Element* target) const;
    bool pressScrollBar(Pane& pane, POINT point);

    void openListFor(Pane& pane, Element& select);
    void closeList();
    void drawOpenList(HDC dc, Pane& pane);
    std::optional<RECT> listRect() const;
    bool listKey(LONG keyCode, KeyModifiers modifiers);
    void chooseFromList(long index);

    WebBrowserControl& m_control;
    PageHost& m_host;
    std::unique_ptr<FontCache> m_fonts;
    std::unique_ptr<ImageCache> m_images;
    std::unique_ptr<Pane> m_root;
    // The top page's layout, put away while the next page loads: it keeps
    // the trees of the pages shown last for a page shown again.
    std::unique_ptr<PageLayout> m_spareLayout;
    int m_width = 0;
    int m_height = 0;
    bool m_windowFocused = false;
    bool m_stale = true;
    bool m_scheduled = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The focused element to scroll into view, and selects whose list may
    // need to follow their choice.
    ComRef<Document> m_revealDocument;
    Element* m_revealElement = nullptr;
    std::vector<std::pair<ComRef<Document>, Element*>> m_listsToFollow;
    std::unique_ptr<OpenList> m_list;
    std::unique_ptr<Press> m_press;
    std::unique_ptr<MediaPlayer> m_player;
};

} // namespace browser
