#include "screens/GlyphPaneDescription.h"

#include <map>
#include <string>
#include <vector>

#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "platform/mfc/CView.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowTree.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"

namespace UIMgmt::GlyphPaneDescription {

namespace {

std::map<ControlMgmt::Viewport*, Source>& panes() {
    static std::map<ControlMgmt::Viewport*, Source> listed;
    return listed;
}

struct Clickable {
    std::string klass;
    std::string text;
    GraphicsMgmt::Rect bounds;
};

// The links with their words and the place they cover, and the go-to
// buttons with the message each goes to.
class ClickableCollector : public GlyphMgmt::GlyphVisitor {
public:
    explicit ClickableCollector(const GlyphMgmt::GlyphHotSpotsPtr& hotSpots) : m_hotSpots(hotSpots) {}

    void visitHypertext(GlyphMgmt::HypertextGlyph*, bool begin) override {
        if (begin) {
            things.push_back({"link", "", GraphicsMgmt::Rect()});
            m_link = static_cast<std::ptrdiff_t>(things.size()) - 1;
        } else {
            m_link = -1;
        }
    }
    void visitText(GlyphMgmt::TextGlyph* glyph) override {
        if (m_link < 0)
            return;
        Clickable& link = things[static_cast<std::size_t>(m_link)];
        link.text += glyph->getText();
        // The place is the link's first line: a link that wraps covers no
        // rectangle, and the middle of its outline may fall beside its words.
        const GraphicsMgmt::Rect word = glyph->getBounds();
        if (link.bounds.isEmpty())
            link.bounds = word;
        else if (word.top == link.bounds.top)
            link.bounds.unionWith(GraphicsMgmt::Rect(link.bounds), word);
    }
    void visitFormSyncButton(GlyphMgmt::FormSyncButtonGlyph* glyph) override {
        std::string message;
        if (!m_hotSpots.isNull())
            if (const GlyphMgmt::FormAuditSyncInfoPtr sync = m_hotSpots->getFormAuditSyncInfo(glyph);
                !sync.isNull())
                message = sync->getAuditMessage();
        things.push_back({"button", message, glyph->getBounds()});
    }

    std::vector<Clickable> things;

private:
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
    std::ptrdiff_t m_link = -1;
};

// The pane's own window, or the view that hosts it.
HWND windowOf(ControlMgmt::Viewport* pane) {
    auto* imp = dynamic_cast<ControlMgmtImp::WinViewportImp*>(pane->getImp());
    if (imp == nullptr)
        return nullptr;
    if (imp->getWindow() != nullptr)
        return imp->getWindow()->m_hWnd;
    return imp->getHostWindow() != nullptr ? imp->getHostWindow()->m_hWnd : nullptr;
}

RECT onScreen(const GraphicsMgmt::Rect& r, POINT origin) {
    return RECT{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
}

void describe(HWND hwnd, std::string& out) {
    for (auto& [pane, source] : panes()) {
        if (windowOf(pane) != hwnd || !IsWindowVisible(hwnd))
            continue;
        if (source.pictures) {
            POINT origin{0, 0};
            ClientToScreen(hwnd, &origin);
            for (const Picture& picture : source.pictures())
                win32::user::appendDescription(out, {"element", onScreen(picture.bounds, origin), "v",
                                                     std::to_string(picture.key), "picture", picture.text});
        }
        const GlyphMgmt::GlyphPtr page = source.page ? source.page() : GlyphMgmt::GlyphPtr();
        if (page.isNull())
            continue;
        ClickableCollector collector(source.hotSpots ? source.hotSpots() : GlyphMgmt::GlyphHotSpotsPtr());
        page->accept(collector);
        POINT origin{-pane->getHorizontalScrollPosition(), -pane->getVerticalScrollPosition()};
        ClientToScreen(hwnd, &origin);
        for (const Clickable& thing : collector.things)
            win32::user::appendDescription(
                out, {"element", onScreen(thing.bounds, origin), "ve", "", thing.klass, thing.text});
    }
}

} // namespace

void add(ControlMgmt::Viewport* pane, Source source) {
    static const bool described = [] {
        win32::user::addWindowDescriber(describe);
        return true;
    }();
    (void)described;
    panes()[pane] = std::move(source);
}

void remove(ControlMgmt::Viewport* pane) {
    panes().erase(pane);
}

} // namespace UIMgmt::GlyphPaneDescription
