#pragma once

#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "toolkit/controls/Viewport.h"

namespace UIMgmt {

// The status pane of the Error Check window: one page the window compiles
// itself, telling the user what the audit found and which button to press.
class ErrorCheckStatusPane : public ControlMgmt::Viewport {
public:
    ErrorCheckStatusPane();

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override {}
    void buildContent() override { createControllers(); }
    bool onCommand(unsigned, int, void*) override { return false; }
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    // Takes the page and shows it, measured to the pane's width.
    void setPageGlyph(GlyphMgmt::Glyph* page, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots,
                      const DataMgmt::TaxReturnHandle& taxReturn);
    GlyphMgmt::GlyphPtr getGlyph() const { return m_page; }

private:
    void measure();

    GlyphMgmt::GlyphPtr m_page;
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
    DataMgmt::TaxReturnHandle m_return;
};

} // namespace UIMgmt
