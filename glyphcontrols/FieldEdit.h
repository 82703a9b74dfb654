#pragma once

#include <memory>

#include "core/mvc/MvcObserver.h"
#include "toolkit/controls/Control.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcListeners.h"

namespace DataMgmt {
class FormFieldHandle;
}

namespace GlyphMgmt {
class Glyph;
}

namespace ControlMgmt {

class ComboBox;
class Viewport;

// The in-place editor of tax-form fields. The viewport that shows a form
// page owns one, as a child component, and asks it to edit the form-field
// glyph the user clicked or tabbed to. The editor puts a real control over
// the glyph (a masked edit box, a combo box of display values, a check box,
// a radio button, or a read-only control), fills it with the field's value
// and writes a changed value back to the data tier, which answers with its
// edit message before the write returns. A refused value keeps the editor
// on its field. The editor reopens itself when the field changes from
// elsewhere and tells the user-interface bridge which form, copy and field
// are current.
//
// Every control the editor makes is a window of the host viewport, made
// once per kind with the editor id as its control id and kept, hidden,
// while other kinds are used. Child keys: the control of kind k under k,
// the frame bars under 51 (bottom) and 52 (right); 50 and 53 are kept for
// frame pieces as well.
//
// One editor is the current one of the process; the clipboard commands act
// on it.
class FieldEdit : public MvcMgmt::MvcContainer, public MvcMgmt::MvcObserver, public Control {
public:
    // Kinds of editor control, also their child keys.
    enum Kind {
        ReadOnlyTextKind = 1,
        ReadOnlyNumberKind = 2, // right-aligned
        ReadOnlyMarkKind = 3,   // a check box, radio button or placeholder
        EditBoxKind = 4,
        ComboBoxKind = 5,
        CheckBoxKind = 6,
        RadioButtonKind = 7,
        NoKind = 8
    };
    // The bars drawn below and right of the edit box.
    enum FrameKey { BottomBarKey = 51, RightBarKey = 52 };
    // How an edit was opened.
    enum Mode { ByProgram = 0, ByClick = 1, Forward = 2, Backward = 3 };

    // The flag is kept; nothing depends on it. The editor listens to the
    // data tier's edit (1169) and field-properties (1175) messages for its
    // whole life.
    FieldEdit(unsigned short editorId, unsigned short propertiesId, Viewport* host, bool flag);
    ~FieldEdit() override;

    // The controls are windows that paint themselves.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Shows (and places again) or hides the current control; hiding also
    // hides the frame.
    void setVisible(bool visible) override;
    using MvcMgmt::MvcComponent::setBounds;
    // Only the bounds change.
    void setBounds(int x, int y, int width, int height) override;

    virtual void attachMessage(const short& id);
    virtual void detachMessage(const short& id);
    virtual GraphicsMgmt::Color getBackgroundColor();

    // An edit made elsewhere (1169) or new field properties (1175) open the
    // current glyph again.
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    // Makes this editor the current one and focuses its control afresh.
    void requestFocus() override;
    void setReadOnly(bool readOnly) override;
    // Kept and given to every control the editor shows.
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void setFont(GraphicsMgmt::Font font) override;
    void clearModified() override;
    void setModified() override;
    bool isModified() override;
    // False for a read-only control.
    bool hasFocus() override;
    void onControlNotify(int code) override;

    // Commits the open edit and opens the editor on the glyph. Answers the
    // glyph editing stands on afterwards: the refused glyph when the data
    // tier refused the pending value, else the given one. openAll gives
    // protected fields (calculated, carried, itemized, tentative) the same
    // editors as ordinary ones.
    GlyphMgmt::Glyph* beginEdit(GlyphMgmt::Glyph* glyph, int mode, bool openAll);
    // Writes a changed value. Answers the glyph when the data tier refused
    // it (the editor stays as it is), else null. The argument is not used.
    GlyphMgmt::Glyph* commitEdit(int mode);
    // The last edit was accepted; other refusals than the one that keeps
    // the editor on its field end the edit but answer false here.
    bool isValueAccepted() const { return m_editStatus == 0; }
    // Ends editing without writing.
    void closeEditor();
    // Places and shows the control again; false without one or when the
    // glyph is hidden.
    bool activateEditor();
    // Repaints a combo box.
    void refreshEditor();
    // The properties command opens the field's properties; any other
    // command is the click of a check box or radio button, which is written
    // at once. Always true.
    bool onCommand(unsigned id, int code = 0, void* extra = nullptr);

    GlyphMgmt::Glyph* getGlyph() const { return m_glyph; }
    // Null when no field is edited.
    DataMgmt::FormFieldHandle* getFormFieldHandle() const { return m_field.get(); }
    int getKind() const { return m_kind; }
    bool isEditBoxKind() const { return m_kind == EditBoxKind; }
    bool isComboBoxKind() const { return m_kind == ComboBoxKind; }
    // The control shown takes no typing (a protected or disabled field).
    bool isControlReadOnly() const { return m_readOnly; }
    void setNotifyUserInterface(bool notify) { m_notify = notify; }
    void setDrawFrame(bool drawFrame) { m_drawFrame = drawFrame; }
    // A pane whose fields stand in running text (a report page) has the
    // control cover the field's box exactly: no kind's margin, which would
    // reach over the words beside the field.
    void setFitToGlyph(bool fit) { m_fitToGlyph = fit; }
    bool isFitToGlyph() const { return m_fitToGlyph; }
    void setAutoDropDown(bool autoDropDown) { m_autoDropDown = autoDropDown; }

    // The current editor of the process, or null.
    static FieldEdit* getCurrent();

    // The clipboard acts on an edit box or combo box only.
    bool canCut();
    bool canCopy();
    bool canPaste();
    bool hasCuttableSelection();
    void cut();
    void copy();
    void paste();

    // The makers of each kind of control, which the glyph visitor calls.
    void createReadOnlyEditor(GlyphMgmt::Glyph* glyph);
    void createEditBoxEditor(GlyphMgmt::Glyph* glyph);
    void createComboBoxEditor(GlyphMgmt::Glyph* glyph);
    void createCheckBoxEditor(GlyphMgmt::Glyph* glyph);
    void createRadioButtonEditor(GlyphMgmt::Glyph* glyph);

    // Puts the control over the glyph, widened by the kind's margin,
    // scrolling the host so that it can be seen.
    void placeEditor(const MvcMgmt::MvcComponentPtr& control, GlyphMgmt::Glyph* glyph);
    // The bars right of and below the rectangle.
    void drawFrame(GraphicsMgmt::Rect rect);
    // The read-only state and colours onto the current control.
    void applyEditorState();
    void setFieldHandle(const DataMgmt::FormFieldHandle& field);
    // Tells the user-interface bridge the form, copy and field.
    void notifyUserInterface();
    // A copy of the field handle of a form-field glyph.
    DataMgmt::FormFieldHandle getFieldHandle(GlyphMgmt::Glyph* glyph);
    // The child under the key as a control; null when there is none.
    Control* getEditorControl(int key);

    // The form pane is a screen's class, above the toolkit: it hands the
    // editors the test that tells it apart (a combo box there does not drop
    // its list at once). Without a test no host is a form pane.
    using FormPaneTest = bool (*)(Viewport* viewport);
    static void setFormPaneTest(FormPaneTest test);

private:
    // The list box's item events: the box's own handling first, then a
    // choice made in the list is stored as it is made, as a box's tick is,
    // so that what follows from it (the refund meter) shows at once.
    class ChoiceListener : public MvcMgmt::MvcItemListener {
    public:
        explicit ChoiceListener(FieldEdit& edit) : m_edit(edit) {}
        void itemSelected(MvcMgmt::MvcItemEvent& event) override;
        ComboBox* box = nullptr;

    private:
        FieldEdit& m_edit;
    };

    void storeValue();
    // Opens the editor again on its glyph after a message.
    void reopen(GlyphMgmt::Glyph* glyph, bool openAll);
    // The colours of the glyph's field, then the state, after the control
    // was filled and placed.
    void finishEditor(const MvcMgmt::MvcComponentPtr& control, GlyphMgmt::Glyph* glyph,
                      const DataMgmt::FormFieldHandle& field);
    void finishEditor(const MvcMgmt::MvcComponentPtr& control, GlyphMgmt::Glyph* glyph,
                      const DataMgmt::FormFieldHandle& field, GraphicsMgmt::Color background,
                      GraphicsMgmt::Color text);
    MvcMgmt::MvcComponentPtr currentControl() const;
    bool isHostFormPane() const;

    Viewport* m_host;
    unsigned short m_editorId;
    unsigned short m_propertiesId;
    GlyphMgmt::Glyph* m_glyph = nullptr;
    GraphicsMgmt::Rect m_margin{0, 0, 0, 0};
    int m_mode = ByProgram;
    std::unique_ptr<DataMgmt::FormFieldHandle> m_field;
    int m_editStatus = 0;
    bool m_readOnly = false;
    bool m_storing = false;
    GraphicsMgmt::Color m_backgroundColor;
    GraphicsMgmt::Color m_textColor;
    GraphicsMgmt::Font m_font;
    bool m_openAll = false;
    bool m_flag;
    int m_kind = NoKind;
    GraphicsMgmt::Point m_frameOffset{0, 0};
    bool m_notify = true;
    bool m_drawFrame = true;
    bool m_fitToGlyph = false;
    bool m_autoDropDown = true;
    // The height of the combo box's list, which the combo box keeps below
    // its field wherever it is placed.
    int m_listHeight = 0;
    ChoiceListener m_choices{*this};
};

} // namespace ControlMgmt
