#pragma once

#include <string>

#include "datatier/model/DisplayList.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"

namespace DataMgmt {
class TaxReturnHandle;
}

namespace UIMgmt {

// The small pane of help links beside a form or interview: a help page
// compiled from a display list or from a text. Links light up under the
// pointer; a click hands the link to the help of the window the pane sits in.
class HelpLinksViewport : public ControlMgmt::Viewport,
                          public MvcMgmt::MvcMouseListener,
                          public MvcMgmt::MvcWindowListener {
public:
    HelpLinksViewport();
    ~HelpLinksViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override {}
    void buildContent() override;
    bool onCommand(unsigned, int, void*) override { return false; }
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    virtual void showText(const std::string& text, const DataMgmt::TaxReturnHandle& taxReturn);
    virtual void showDisplayList(const DataMgmt::DisplayListPtr& list,
                                 const DataMgmt::TaxReturnHandle& taxReturn, bool suppressTitleLine);
    virtual void setPageGlyph(GlyphMgmt::Glyph* glyph, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots,
                              const DataMgmt::TaxReturnHandle& taxReturn);
    virtual DataMgmt::DisplayListPtr getDisplayList() const { return m_displayList; }
    virtual void scrollToAnchor(int anchorId);
    virtual GlyphMgmt::GlyphPtr getGlyph() const { return m_helpGlyph; }

    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void mouseExited(MvcMgmt::MvcMouseEvent& event) override;
    void mouseMoved(MvcMgmt::MvcMouseEvent& event) override;

private:
    void install(GlyphMgmt::Glyph* glyph, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots);
    void measure();
    void followLink(const std::string& link);

    GlyphMgmt::GlyphPtr m_helpGlyph;
    DataMgmt::DisplayListPtr m_displayList;
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
    GlyphMgmt::Glyph* m_hoveredHotSpot = nullptr;
};

} // namespace UIMgmt
