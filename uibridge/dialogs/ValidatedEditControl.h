#pragma once

#include "platform/mfc/CEdit.h"

namespace UIBridgeMgmt {

// An edit control that refuses, with a beep, the typed characters that do
// not fit its input kind. Pasted text is not checked.
//   0 everything; 1 and 8 digits and minus; 2 digits, minus and point;
//   3 letters; 4 everything but " * , . / : < > ? \ |; 5 everything but
//   " * , / < > ? |; 6 a, b, A, B, colon and backslash (a drive);
//   7 digits, minus and slash (a date); 10 a name or a path: everything but
//   " * , < > ? |; any other kind nothing.
// Backspace passes wherever a kind lists characters.
class ValidatedEditControl : public CEdit {
public:
    // Takes over the dialog's control with that id, when there is one.
    void attach(int controlId, CWnd* dialog, unsigned char inputKind);

    static bool accepts(unsigned char inputKind, unsigned character);

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    unsigned char m_inputKind = 0;
};

} // namespace UIBridgeMgmt
