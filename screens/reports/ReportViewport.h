#pragma once

#include <string>

#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/EntryList.h"
#include "datatier/reports/ParagraphReports.h"
#include "datatier/reports/YourEntriesReport.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class FieldEdit;
}
namespace DataMgmt {
class FormFieldHandle;
}
namespace GlyphMgmt {
class GlyphCompiler;
}

namespace UIMgmt {

// The report pane: a scrolling page the glyph engine compiles from one of
// the data tier's reports (entry lists, per-return entry reports, paragraph
// reports, the tax summaries or markup text). It follows the return: the
// page's live fields show the values as they are now, so the pane repaints
// after every accepted edit and import, and measures again when the
// interview moves. Links that leave the program open through the main
// model; a click on a form link tells the pane's owner (message 15), which
// takes the main window to that field.
class ReportViewport : public ControlMgmt::Viewport,
                       public MvcMgmt::MvcMouseListener,
                       public MvcMgmt::MvcKeyListener,
                       public MvcMgmt::MvcFocusListener {
public:
    static constexpr short PageInstalled = 10;
    static constexpr short FormSyncClicked = 15;
    static constexpr short FieldFocusMoved = 3;
    static constexpr unsigned short EditorId = 6052;
    static constexpr unsigned short PropertiesId = 6053;

    // Listens to the data tier's edits (1169), imports (1183) and page
    // changes (1268) until destroyed. mode: 1 in the main window, else 0.
    ReportViewport(ControlMgmt::Viewport* parentViewport, int mode);
    ~ReportViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override {}
    void buildContent() override;
    // The field editor's commands; nothing else.
    bool onCommand(unsigned id, int code, void* extra) override;
    void requestFocus() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;
    ControlMgmt::PageRectList* paginate(GraphicsMgmt::Graphics&, GraphicsMgmt::Size) override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    virtual GlyphMgmt::GlyphPtr getGlyph() const { return m_reportGlyph; }
    // Compiles a display list (a page of the interview's report pane, such
    // as a chart) for the return and shows the pane; a null list keeps the
    // page shown.
    virtual void showDisplayList(const DataMgmt::DisplayListPtr& list, const DataMgmt::TaxReturnHandle& taxReturn);
    // Installs a compiled page with what its compiler found on it (links,
    // form links); a null page changes nothing.
    virtual void setReportGlyph(GlyphMgmt::Glyph* glyph, GlyphMgmt::GlyphCompiler& compiler);

    void showEntriesReport(int reportId, const ReportMgmt::YourEntriesReportPtr& report,
                           const DataMgmt::TaxDataStoreHandle& store);
    void showEntryListReport(int reportId, DataMgmt::EntryListIter entries,
                             const DataMgmt::TaxDataStoreHandle& store);
    void showParagraphReport(int reportId, const ReportMgmt::ParagraphDescIter& paragraphs);
    void showTaxSummary(const ReportMgmt::TaxSummaryReportIter& reports,
                        const DataMgmt::TaxDataStoreHandle& store);
    // Only the e-file rejection report (13) and the interview's markup
    // report (8) are text reports.
    void showTextReport(int reportId, const std::string& markup, const DataMgmt::TaxDataStoreHandle& store);

    // Applies the entry being typed; false when the data tier refused it
    // (the editor then keeps its field and the focus).
    bool commitFieldEdit();
    // Edits the current field of the page: 0 the first, 1 the one clicked,
    // 2 forward, 3 backward.
    void moveFocus(int direction);
    // The field being edited; null when none.
    DataMgmt::FormFieldHandle* getEditedField() const;
    ControlMgmt::FieldEdit* getFieldEditor() const { return m_fieldEditor; }

    GlyphMgmt::FormSyncInfoPtr getFormSyncInfo() const { return m_formSync; }
    GlyphMgmt::GlyphHotSpotsPtr getHotSpots() const { return m_hotSpots; }

    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void mouseMoved(MvcMgmt::MvcMouseEvent& event) override;
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;
    void focusGained(MvcMgmt::MvcFocusEvent& event) override;

private:
    ControlMgmt::Viewport* m_parentViewport;
    int m_mode;
    GlyphMgmt::GlyphPtr m_reportGlyph;
    DataMgmt::DisplayListPtr m_displayList;
    GlyphMgmt::GlyphHotSpotsPtr m_hotSpots;
    GlyphMgmt::Glyph* m_clickedGlyph = nullptr;
    GlyphMgmt::FormSyncInfoPtr m_formSync;
    GlyphMgmt::GlyphTabStopsPtr m_tabStops;
    ControlMgmt::FieldEdit* m_fieldEditor = nullptr;
    ControlMgmt::PageRectList m_noPages;
};

} // namespace UIMgmt
