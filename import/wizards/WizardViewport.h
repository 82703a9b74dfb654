#pragma once

#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"

namespace GlyphMgmt {
class TopLevelGlyph;
}

namespace WizardMgmt {

// A scrolling child of a wizard page that shows one glyph: clicking a check
// box among its tab stops flips it, clicking a web link opens it.
class WizardViewport : public ControlMgmt::Viewport, public MvcMgmt::MvcMouseListener {
public:
    WizardViewport();
    ~WizardViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    // The viewport follows no subject.
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void mouseMoved(MvcMgmt::MvcMouseEvent& event) override;

    void setGlyph(GlyphMgmt::TopLevelGlyph* glyph);
    void setHotSpots(const GlyphMgmt::GlyphHotSpotsPtr& hotSpots) { m_hotSpots = hotSpots; }
    void setTabStops(const GlyphMgmt::GlyphTabStopsPtr& tabStops) { m_tabStops = tabStops; }
    const GlyphMgmt::GlyphPtr& getGlyph() const { return m_glyph; }
    const GlyphMgmt::GlyphTabStopsPtr& getTabStops() const { return m_tabStops; }

private:
    GlyphMgmt::GlyphTabStopsPtr m_tabStops;
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
    GlyphMgmt::GlyphPtr m_glyph;
};

// The viewport of the import preview's item table.
class ImportSummaryViewport : public WizardViewport {
public:
    ImportSummaryViewport() = default;
};

// The report glyph of wizard pages: laid out from a left margin of 5.
class WizardReportGlyph : public GlyphMgmt::ReportGlyph {
public:
    WizardReportGlyph() = default;
    ~WizardReportGlyph() override;

    GraphicsMgmt::Size measure(GraphicsMgmt::Graphics& graphics, int width) override;
};

} // namespace WizardMgmt
