#include "import/wizards/WizardDescription.h"

#include <map>
#include <string>
#include <vector>

#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "platform/mfc/CView.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowTree.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"

namespace WizardMgmt::WizardDescription {

namespace {

std::map<ControlMgmt::Viewport*, std::function<GlyphMgmt::GlyphPtr()>>& describedViews() {
    static std::map<ControlMgmt::Viewport*, std::function<GlyphMgmt::GlyphPtr()>> listed;
    return listed;
}

struct Drawn {
    std::string klass;
    std::string text;
    GraphicsMgmt::Rect bounds;
    bool checked = false;
};

// The words of each paragraph and table cell, and the check boxes, as the
// glyph tree paints them (a glyph that does not paint itself is left out).
class DrawnCollector : public GlyphMgmt::GlyphVisitor {
public:
    void visitParagraph(GlyphMgmt::ParagraphGlyph*, bool begin) override { group(begin); }
    void visitTableCell(GlyphMgmt::TableCellGlyph*, bool begin) override { group(begin); }
    void visitTopLevel(GlyphMgmt::TopLevelGlyph*, bool begin) override {
        if (!begin)
            while (!m_open.empty())
                group(false);
    }
    void visitText(GlyphMgmt::TextGlyph* glyph) override {
        if (glyph->isPaintSuppressed() || glyph->getText().empty())
            return;
        if (m_open.empty())
            group(true);
        Drawn& text = m_open.back();
        text.text += glyph->getText();
        // The place is the first line's: the middle of a wrapped
        // paragraph's outline may fall beside its words.
        const GraphicsMgmt::Rect word = glyph->getBounds();
        if (text.bounds.isEmpty())
            text.bounds = word;
        else if (word.top == text.bounds.top)
            text.bounds.unionWith(GraphicsMgmt::Rect(text.bounds), word);
    }
    void visitCheckBox(GlyphMgmt::CheckBoxGlyph* glyph) override {
        if (!glyph->isPaintSuppressed())
            drawn.push_back({"checkbox", "", glyph->getBounds(), glyph->isChecked()});
    }

    std::vector<Drawn> drawn;

private:
    void group(bool begin) {
        if (begin) {
            m_open.push_back({"text", "", GraphicsMgmt::Rect(), false});
            return;
        }
        if (m_open.empty())
            return;
        Drawn done = m_open.back();
        m_open.pop_back();
        if (done.text.find_first_not_of(' ') != std::string::npos)
            drawn.push_back(done);
    }

    std::vector<Drawn> m_open;
};

HWND viewWindow(ControlMgmt::Viewport* view) {
    auto* imp = dynamic_cast<ControlMgmtImp::WinViewportImp*>(view->getImp());
    if (imp == nullptr)
        return nullptr;
    if (imp->getWindow() != nullptr)
        return imp->getWindow()->m_hWnd;
    return imp->getHostWindow() != nullptr ? imp->getHostWindow()->m_hWnd : nullptr;
}

void describeDrawnGlyphs(HWND hwnd, std::string& out) {
    for (auto& [view, glyph] : describedViews()) {
        if (viewWindow(view) != hwnd || !IsWindowVisible(hwnd))
            continue;
        const GlyphMgmt::GlyphPtr shown = glyph ? glyph() : GlyphMgmt::GlyphPtr();
        if (shown.isNull())
            continue;
        DrawnCollector collector;
        shown->accept(collector);
        POINT origin{-view->getHorizontalScrollPosition(), -view->getVerticalScrollPosition()};
        ClientToScreen(hwnd, &origin);
        for (const Drawn& thing : collector.drawn) {
            const GraphicsMgmt::Rect& r = thing.bounds;
            win32::user::appendDescription(
                out, {"element",
                      RECT{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom},
                      thing.checked ? "vc" : "v", "", thing.klass, thing.text});
        }
    }
}

} // namespace

void add(ControlMgmt::Viewport* view, std::function<GlyphMgmt::GlyphPtr()> glyph) {
    static const bool described = [] {
        win32::user::addWindowDescriber(describeDrawnGlyphs);
        return true;
    }();
    (void)described;
    describedViews()[view] = std::move(glyph);
}

void remove(ControlMgmt::Viewport* view) {
    describedViews().erase(view);
}

} // namespace WizardMgmt::WizardDescription
