#pragma once

#include "datatier/audit/AuditMessage.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"

namespace UIMgmt {

// The results pane of the error check: a scrolling page of audit messages
// compiled by the glyph engine (the message list of a return, the same list
// as a summary, one message, its message page, or the counts). A click on a
// message's button selects it and tells the pane's observers (message 16,
// posted); a click on a link follows it through the main presentation
// model; the mouse gives hot spots their cursor and mouse-over look.
class ErrorCheckViewport : public ControlMgmt::Viewport, public MvcMgmt::MvcMouseListener {
public:
    // The message the pane posts when the message to show changed.
    static constexpr short MessageSelected = 16;

    // showEmptySections: sections without messages still get their header.
    ErrorCheckViewport(ControlMgmt::Viewport* parent, bool showEmptySections);
    ~ErrorCheckViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override {}
    void buildContent() override;
    bool onCommand(unsigned, int, void*) override { return false; }
    ControlMgmt::PageRectList* paginate(GraphicsMgmt::Graphics&, GraphicsMgmt::Size) override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    virtual void showAuditList(const AuditMgmt::AuditMessageIter& errors, int errorCount,
                               const AuditMgmt::AuditMessageIter& warnings, int warningCount,
                               const AuditMgmt::AuditMessageIter& tips, int tipCount,
                               const DataMgmt::TaxReturnHandle& taxReturn, bool eFile);
    virtual void showAuditMessage(const AuditMgmt::AuditMessagePtr& message,
                                  const DataMgmt::TaxReturnHandle& taxReturn, int index, bool isError);
    virtual void showAuditMessagePage(const GlyphMgmt::FormAuditSyncInfoPtr& message,
                                      const DataMgmt::TaxReturnHandle& taxReturn, bool eFile);
    virtual void showAuditSummary(const AuditMgmt::AuditMessageIter& errors,
                                  const AuditMgmt::AuditMessageIter& warnings,
                                  const AuditMgmt::AuditMessageIter& tips, const DataMgmt::TaxReturnHandle& taxReturn,
                                  bool eFile);
    virtual GlyphMgmt::GlyphPtr getGlyph() const { return m_page; }
    void showCounts(int errors, int warnings, const DataMgmt::TaxReturnHandle& taxReturn);

    GlyphMgmt::FormAuditSyncInfoPtr getFormAuditSyncInfo() const { return m_selectedMessage; }
    int getErrorCount() const { return m_errorCount; }
    int getWarningCount() const { return m_warningCount; }
    GlyphMgmt::GlyphHotSpotsPtr getHotSpots() const { return m_hotSpots; }

    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void mouseMoved(MvcMgmt::MvcMouseEvent& event) override;

private:
    void install(GlyphMgmt::Glyph* page, const GlyphMgmt::GlyphHotSpotsPtr& hotSpots,
                 const DataMgmt::TaxReturnHandle& taxReturn);
    void postSelected();

    GlyphMgmt::GlyphPtr m_page;
    GlyphMgmt::Glyph* m_lastClicked = nullptr;
    GlyphMgmt::Glyph* m_hovered = nullptr;
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
    GlyphMgmt::FormAuditSyncInfoPtr m_selectedMessage;
    int m_errorCount = 0;
    int m_warningCount = 0;
    bool m_showEmptySections;
    DataMgmt::TaxReturnHandle m_currentReturn;
    ControlMgmt::PageRectList m_noPages;
};

} // namespace UIMgmt
