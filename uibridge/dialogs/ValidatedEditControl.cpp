/*
 * Filters typed characters for an edit control: attach() stores the input kind and subclasses the
 * control, after which OnChar asks accepts() about each character before the edit sees it.
 */
#include "uibridge/dialogs/ValidatedEditControl.h"

#include <cstring>

#include "platform/win32/user/WinUser.h"

namespace UIBridgeMgmt {

namespace {

constexpr unsigned Backspace = 8;

bool isDigit(unsigned c) {
    return c >= '0' && c <= '9';
}

bool isLetter(unsigned c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isOneOf(unsigned c, const char* set) {
    // Zero is excluded because strchr also matches the terminating null, and values from 256 up
    // because the conversion to char would fold them onto another character: 0x12A would become
    // '*'.
    return c != 0 && c < 256 && std::strchr(set, static_cast<int>(c)) != nullptr;
}

} // namespace

void ValidatedEditControl::attach(int controlId, CWnd* dialog, unsigned char inputKind) {
    m_inputKind = inputKind;
    if (dialog != nullptr && dialog->GetDlgItem(controlId) != nullptr)
        SubclassDlgItem(static_cast<UINT>(controlId), dialog);
}

bool ValidatedEditControl::accepts(unsigned char inputKind, unsigned c) {
    switch (inputKind) {
    case 0:
        return true;
    case 1:
    case 8:
        return isDigit(c) || c == '-' || c == Backspace;
    case 2:
        return isDigit(c) || c == '-' || c == '.' || c == Backspace;
    case 3:
        return isLetter(c) || c == Backspace;
    case 4:
        return !isOneOf(c, "\"*,./:<>?\\|");
    case 5:
        return !isOneOf(c, "\"*,/<>?|");
    case 6:
        return isOneOf(c, "abAB:\\") || c == Backspace;
    case 7:
        return isDigit(c) || c == '-' || c == '/' || c == Backspace;
    case 10:
        return !isOneOf(c, "\"*,<>?|");
    default:
        return false;
    }
}

void ValidatedEditControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!accepts(m_inputKind, nChar)) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Only the base handler inserts the character, so returning before this call is what drops a
    // refused one.
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

} // namespace UIBridgeMgmt
