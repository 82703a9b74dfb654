#pragma once

#include <vector>

#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Size.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {
class FieldEdit;
}

namespace DataMgmt {
class FormFieldHandle;
}

namespace UIMgmt {

// The form pane: a scrolling viewport that shows one copy of a tax form as
// a compiled facsimile page, with the in-place field editor moving from
// field to field by mouse and keyboard. It follows the data tier's edits,
// shows and hides the form's mini-worksheets, turns read-only, opens the
// data tier's dialogs for overridden, carried and calculated entries, and,
// when it tracks them, records the fields visited in the recent forms list.
// The pane is its own mouse, key and focus listener.
class FormViewport : public ControlMgmt::Viewport,
                     public MvcMgmt::MvcMouseListener,
                     public MvcMgmt::MvcKeyListener,
                     public MvcMgmt::MvcFocusListener {
public:
    // Control and child key of the field editor, and the command of its
    // properties button.
    static constexpr unsigned short EditorId = 6052;
    static constexpr unsigned short PropertiesId = 6053;

    // Listens to the data tier's edits (1169), field properties (1175),
    // reopen requests (1230) and imports (1183) until destroyed.
    explicit FormViewport(ControlMgmt::Viewport* owner = nullptr, bool trackRecentForms = false);
    ~FormViewport() override;

    void createControllers() override {}
    // Makes the field editor and listens to the model's close message (1168).
    void buildContent() override;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    bool onCommand(unsigned id, int code, void* extra) override;
    ControlMgmt::PageRectList* paginate(GraphicsMgmt::Graphics& graphics,
                                        GraphicsMgmt::Size pageSize) override;
    void printPage(GraphicsMgmt::Graphics& graphics, GraphicsMgmt::Rect page) override;
    void requestFocus() override;
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;

    // Shows the copy with the editor on its first field. An entry still
    // refused when the form changes is discarded, with a message. The page
    // shown is compiled again only when it would differ: for another copy,
    // another layout, or fields of another copy of the form.
    virtual void showForm(DataMgmt::TaxFormHandle form, bool showMiniWorksheets);
    virtual DataMgmt::TaxFormHandle getForm() const { return m_form; }
    virtual void hideMiniWorksheets();
    virtual void showMiniWorksheets();
    // A read-only pane closes its editor and answers clicks with a message.
    virtual void setReadOnly(bool readOnly);
    virtual bool isReadOnly() { return m_readOnly; }
    virtual bool areMiniWorksheetsShown() const { return m_miniWorksheetsShown; }

    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;
    void focusGained(MvcMgmt::MvcFocusEvent& event) override;

    // Commits the entry and opens the editor on the current field; false
    // when the entry was refused (the refused field stays current). With
    // record, the field goes to the recent forms list.
    bool endFieldEdit(int move, bool record);
    // Moves the editor to a field of the page shown.
    void showField(const DataMgmt::FormFieldHandle* field);
    // The form and field of an interview page's form link.
    void showFormSync(const GlyphMgmt::FormSyncInfoPtr& link);
    // The form and field of an error-check message, the field coloured.
    void showAuditField(const GlyphMgmt::FormAuditSyncInfoPtr& link);
    // False when the entry is refused; the editor is then open and focused
    // on it.
    bool commitPendingEdit();
    // Closes the editor; an entry it still refuses is dropped, with a message.
    void discardInvalidEntry();
    // The editor's last commit was accepted (true without an editor).
    bool isEntryAccepted() const;
    // The field being edited; null when the editor is closed.
    DataMgmt::FormFieldHandle* getCurrentField() const;
    // Whether the editor tells the user interface the field it lands on.
    void setEditEnabled(bool enabled);
    void setTrackRecentForms(bool track);

    ControlMgmt::FieldEdit* getFieldEdit() const { return m_editor; }
    GlyphMgmt::Glyph* getPage() const { return m_page.get(); }
    GlyphMgmt::GlyphTabStopsPtr getTabStops() const { return m_tabStops; }

private:
    // What a click on a protected entry opens: the override of an overridden
    // one, the carried or calculated entry's dialog, or the no-entry word;
    // false for an ordinary entry.
    bool explainProtectedField();
    void recordCurrentField();
    // Places the editor after the mini-worksheets were switched: on its own
    // field when that still shows, else on the next shown field (or, with
    // fallBack, the previous visible one at the end of the form).
    void replaceEditor(bool fallBack);
    void switchMiniWorksheets(bool show);
    void showFormOf(const GlyphMgmt::FormSyncInfo& link, int copy);

    // What a page was compiled from: the form, its layout's list, the form
    // the list named (0 for none) and the copy whose fields it shows.
    struct CompiledFrom {
        DataMgmt::TaxFormHandle form;
        DataMgmt::DisplayListPtr list;
        int selectedFormId = 0;
        DataMgmt::TaxFormHandle boundForm;
    };
    // A page shown before, kept to be shown again while it is still what
    // compiling its form would make.
    struct KeptPage {
        CompiledFrom from;
        GlyphMgmt::GlyphPtr page;
        GlyphMgmt::GlyphTabStopsPtr tabStops;
        GraphicsMgmt::Size contentSize;
        bool miniWorksheetsShown;
    };
    // Whether compiling the form now would make the page compiled from `from`.
    static bool isPageOf(const CompiledFrom& from, const DataMgmt::TaxFormHandle& form,
                         const DataMgmt::DisplayListPtr& list);
    // Makes the page of the form the one shown: the page shown or a kept
    // one when it is still current, else a newly compiled one. The page
    // shown before is kept.
    void takePageOf(const DataMgmt::TaxFormHandle& form, const DataMgmt::DisplayListPtr& list);
    void paintPage(GraphicsMgmt::Graphics& graphics);
    void focusEditor();

    GlyphMgmt::GlyphPtr m_page;
    ControlMgmt::FieldEdit* m_editor = nullptr;
    GlyphMgmt::GlyphTabStopsPtr m_tabStops;
    bool m_highlightPending = false;
    GraphicsMgmt::Color m_highlightColor;
    bool m_readOnly = false;
    bool m_miniWorksheetsShown = true;
    bool m_trackRecentForms;
    DataMgmt::TaxFormHandle m_form;
    CompiledFrom m_compiledFrom;
    // The pages shown last before this one, the latest first.
    std::vector<KeptPage> m_keptPages;
    GraphicsMgmt::Size m_contentSize;
    ControlMgmt::PageRectList m_pages;
};

} // namespace UIMgmt
