#pragma once

#include <string>

#include "toolkit/controls/WindowControl.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {

class Viewport;

// The platform side of an edit box. Text, selection, limit and modified
// flag live in the window; nothing is cached.
class EditBoxImp : public WindowControlImp {
public:
    // Whether something is selected.
    virtual bool canCut() = 0;
    virtual bool canCopy() = 0;
    // Whether the clipboard holds text.
    virtual bool canPaste() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    virtual std::string getText() = 0;
    virtual void setText(std::string text) = 0;
    virtual int getLimitText() = 0;
    // What the user may type or paste; the program's setText is not limited.
    virtual void setLimitText(int limit) = 0;
    // Neither selecting operation scrolls the caret into view.
    virtual void selectAll() = 0;
    virtual void setSelection(int start, int end) = 0;
    virtual void getSelection(int& start, int& end) = 0;
    virtual void beep() = 0;
    virtual std::string getSelectedText() = 0;
    // Replaces the selection, or inserts at the caret; the window's undo
    // does not take it back.
    virtual void replaceSelection(std::string text) = 0;
};

SMARTPOINTERS_DECLARE_PTR(EditBoxImpPtr, EditBoxImp);

// A bordered single-line edit box. The plain edit boxes raise no toolkit
// events; Tab, Enter and Down typed into one reach its parent window as key
// presses (Down as Tab).
class EditBox : public WindowControl {
public:
    EditBox(unsigned short id, Viewport* parent);
    ~EditBox() override;

    std::string getText();
    void setText(std::string text);

    // The clipboard, selection and limit operations.
    EditBoxImp* getImp() const { return m_imp.get(); }

protected:
    // Without an implementation: the subclass asks the factory for its kind
    // and hands it to setImp.
    EditBox();
    void setImp(EditBoxImpPtr imp);

private:
    EditBoxImpPtr m_imp;
};

// A multi-line edit box with a vertical scroll bar; Enter inserts a line.
// It is its own key and item listener, and answers nothing.
class MultiLineEditBox : public EditBox, public MvcMgmt::MvcKeyListener, public MvcMgmt::MvcItemListener {
public:
    MultiLineEditBox(unsigned short id, Viewport* parent, bool bordered);

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;
};

// A single-line edit box without a border.
class NoBorderEditBox : public EditBox {
public:
    NoBorderEditBox(unsigned short id, Viewport* parent);
};

// A single-line edit box that shows its text masked.
class PasswordEditBox : public EditBox {
public:
    PasswordEditBox(unsigned short id, Viewport* parent);
};

} // namespace ControlMgmt
