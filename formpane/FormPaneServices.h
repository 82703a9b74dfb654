#pragma once

#include <string>

#include "toolkit/graphics/Point.h"

namespace ControlMgmt {
class Viewport;
}

namespace UIMgmt {

// What the form panes ask of the retail user interface, which is built
// above the screens: its message box, the form pane's context menu, the
// recent forms and forms-list dialogs and whether Forms Central is open. The application
// installs its implementation once; until then the defaults below stand
// in: messages go to the data tier's user interface, the rest does
// nothing.
class FormPaneServices {
public:
    virtual ~FormPaneServices() = default;

    // Not owned; null goes back to the defaults.
    static void setInstance(FormPaneServices* services);
    static FormPaneServices& getInstance();

    virtual void displayMessage(const std::string& text, unsigned char messageType,
                                unsigned char defaultButton, int iconFlags, const std::string& helpKey);
    // The context menu 188 at the point of the pane: its "Field" popup on a
    // field, its "Form" popup elsewhere.
    virtual void showContextMenu(bool onField, ControlMgmt::Viewport* pane, GraphicsMgmt::Point point) {}
    virtual void refreshRecentFormsDialog() {}
    virtual void closeRecentFormsDialog() {}
    // The main window's forms-list dialog, when it is open, lists the forms
    // of the return now chosen (the Error Check window's return tabs).
    virtual void refreshFormsListDialog() {}
    virtual bool isFormsCentralOpen() { return false; }

    // The clipboard commands act on the field that has the keyboard focus:
    // a form pane's editor, or the interview's input field.
    enum ClipboardCommand { Cut, Copy, Paste };
    // Runs the command on the interview's input field when it is its page's
    // active element and the page has the keyboard focus; false (nothing
    // done) otherwise, as while another window is in front of the interview.
    virtual bool runInterviewClipboardCommand(ClipboardCommand command) { return false; }
    // The clipboard states of the interview's current input field, and
    // whether the field has the keyboard focus; false when the interview has
    // no such field.
    struct ClipboardStates {
        bool canCut = false;
        bool canCopy = false;
        bool canPaste = false;
        bool isTextEdit = false;
        bool hasFocus = false;
    };
    virtual bool getInterviewClipboardStates(ClipboardStates& states) { return false; }
};

} // namespace UIMgmt
