#pragma once

#include <string>

#include "toolkit/controls/EditBox.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {

class Viewport;

// A single-line edit box that keeps its text to an input mask, a pattern of
// the data tier's regular expressions. Every change of the text is checked
// (in upper case) up to the end of the selection: one that can no longer
// lead to a match is undone to the state before the last key press. When
// the mask leaves one way (or one common beginning) to go on, the box can
// type it for the user and select it, so that the next key replaces it.
// Deletions with Backspace are never undone. A box whose text the mask
// takes whole, with nothing to follow, is full: a key that would add to it
// rings the bell and changes nothing.
class MaskedEditBox : public EditBox, public MvcMgmt::MvcKeyListener, public MvcMgmt::MvcItemListener {
public:
    MaskedEditBox(unsigned short id, Viewport* parent, bool rightAligned);
    ~MaskedEditBox() override;

    // The current text is not checked again.
    void setMask(std::string mask);
    // Whether the box types the continuation the mask expects.
    void setOptionFlag(bool autofill);
    void setBeepOnReject(bool beep);
    // A marker free for the owner; the field editor keeps there whether the
    // field holds text.
    bool isTextField() const { return m_textField; }
    void setTextField(bool textField) { m_textField = textField; }

    // Remembers the state before the key changes anything.
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;
    // Checks the text after every change, whoever made it.
    void itemChanged(MvcMgmt::MvcItemEvent& event) override;

private:
    void revert(bool beep);

    std::string m_mask;
    int m_lastKey = 0;
    bool m_autofill = false;
    bool m_autofilling = false;
    std::string m_savedText;
    int m_savedStart = 0;
    int m_savedEnd = 0;
    bool m_savedModified = false;
    bool m_reverting = false;
    bool m_beepOnReject = false;
    bool m_textField = true;
};

} // namespace ControlMgmt
