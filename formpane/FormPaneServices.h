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

    // The interview's input field, when it is its page's active element,
    // takes the clipboard commands before a form pane's editor.
    enum ClipboardCommand { Cut, Copy, Paste };
    // False when no interview input is active; the form pane's editor then
    // gets the command.
    virtual bool runInterviewClipboardCommand(ClipboardCommand command) { return false; }
    // The clipboard states of the interview's current input field; false
    // when the interview has none.
    struct ClipboardStates {
        bool canCut = false;
        bool canCopy = false;
        bool canPaste = false;
        bool isTextEdit = false;
    };
    virtual bool getInterviewClipboardStates(ClipboardStates& states) { return false; }
};

} // namespace UIMgmt
