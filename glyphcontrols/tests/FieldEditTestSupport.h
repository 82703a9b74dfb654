#pragma once

// What the field editor's tests share: a form pane that shows a compiled
// page of the sample installation's forms and moves its field editor as
// the program's form pane does (a click on a field, Tab and Shift+Tab
// through the page's focus order), the data tier's user interface as a
// script, and a fixture that hosts the pane in the main window.

#include <memory>
#include <string>
#include <vector>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace GlyphMgmt {
class FormFieldGlyph;
}

namespace ControlMgmt {
class FieldEdit;
}

namespace fieldedittest {

// Records the messages the data tier shows and answers its field-edit
// dialog as the test says.
class ScriptedUserInterface : public UIBridgeMgmt::UserInterface {
public:
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    bool editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field,
                   bool* hasNewValue, std::string& newValue, bool* markedTentative, bool* hasItemizedList,
                   std::vector<UIBridgeMgmt::ItemizedListItem>* items, std::string* listTitle,
                   bool* listCarried) override;

    std::vector<std::string> shown;
    // The value the field-edit dialog confirms; none when it is cancelled.
    std::string overrideValue;
    int dialogs = 0;
};

// A form pane: the page of one form copy with its focus order and the
// field editor (control 6052, properties command 6053). A click on a field
// opens the editor there (mode 1); Tab and Enter move forward and Shift+Tab
// backward through the focus order, wrapping at the ends; a refused entry
// keeps the editor where it is. The properties command commits the entry
// first. The focus that reaches the pane goes on to the editor.
class FormPane : public ControlMgmt::Viewport,
                 public MvcMgmt::MvcMouseListener,
                 public MvcMgmt::MvcKeyListener,
                 public MvcMgmt::MvcFocusListener {
public:
    static constexpr unsigned short EditorId = 6052;
    static constexpr unsigned short PropertiesId = 6053;

    void createControllers() override {}
    void buildContent() override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    void paint(GraphicsMgmt::Graphics& graphics) override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;
    // The focus that reaches the pane goes on to the editor.
    void focusGained(MvcMgmt::MvcFocusEvent& event) override;

    // Compiles and measures the form's page; the scroll size is the page's
    // (no width).
    void showForm(const DataMgmt::TaxFormHandle& form);
    // The editor on the glyph, which becomes the current tab stop (or the
    // refused one does); the editor then takes the focus.
    GlyphMgmt::Glyph* moveTo(GlyphMgmt::Glyph* glyph, int mode);
    GlyphMgmt::FormFieldGlyph* glyphOf(int fieldId);

    std::unique_ptr<GlyphMgmt::FormGlyph> page;
    GlyphMgmt::GlyphTabStopsPtr tabStops;
    ControlMgmt::FieldEdit* editor = nullptr;
    bool openAll = false;

private:
    DataMgmt::TaxFormHandle m_form;
};

// The main window hosts a pane with a window of its own, 600 by 400 unless
// a test resizes it, over a federal return of the sample installation.
class FieldEditTest : public controlstest::ControlsTest {
protected:
    FieldEditTest();
    ~FieldEditTest() override;
    void SetUp() override;
    void TearDown() override;
    // The pane takes the whole main window, wide enough for Form 1040.
    void widenPane();

    DataMgmt::TaxFormHandle form(int formId) const;
    DataMgmt::FormFieldHandle field(int formId, int fieldId) const;
    // The stored edit text of a field.
    std::string valueOf(int formId, int fieldId) const;
    HWND paneWindow() const;
    // The editor's control windows that show (all have the editor's id).
    std::vector<HWND> shownEditors() const;
    // The one shown editor window; fails the test when not exactly one shows.
    HWND shownEditor() const;
    // A click in the middle of a field's glyph where the pane shows it; the
    // pane is scrolled first when the glyph does not show whole.
    void clickField(int fieldId);
    void clickGlyph(GlyphMgmt::Glyph* glyph);
    // The glyph's rectangle in the pane window's client coordinates.
    RECT onScreen(GlyphMgmt::Glyph* glyph) const;
    // A window's rectangle in the pane window's client coordinates.
    RECT inPane(HWND hwnd) const;

    ScriptedUserInterface ui;
    std::unique_ptr<MvcMgmt::MvcPresentationModel> model = std::make_unique<MvcMgmt::MvcPresentationModel>();
    controlstest::TestViewport* root = new controlstest::TestViewport;
    FormPane* pane = nullptr;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

// Left, top, right and bottom.
std::vector<LONG> edges(const RECT& rect);

} // namespace fieldedittest
