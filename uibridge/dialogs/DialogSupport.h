#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/win32/base/WinTypes.h"

class CDialog;
class CFont;
class CWnd;

namespace UIBridgeMgmt {

// The window that owns the dialogs and boxes the services open: the one
// with the keyboard focus, none (the desktop) when no window has it.
CWnd* focusOwner();

// The font the dialogs set on their controls: "MS Sans Serif" of the given
// height, every other property zero.
void createDialogFont(CFont& font, int height);
void setFontOn(CWnd& dialog, std::initializer_list<int> ids, CFont& font);

// The text of a C string the caller may leave null.
inline std::string textOf(const char* text) {
    return text ? text : "";
}

std::string itemText(const CWnd& dialog, int id);
void setItemText(CWnd& dialog, int id, const std::string& text);
void enableItems(CWnd& dialog, std::initializer_list<int> ids, bool enable);
void showItem(CWnd& dialog, int id, bool show);
// Selects the whole text of an edit control and gives it the focus.
void selectAllAndFocus(CDialog& dialog, int id);
// Puts an icon resource of the program into an icon static.
void setIconOf(CWnd& dialog, int id, int iconResource);
// Where a control stands in its dialog's client area.
RECT itemPlace(const CWnd& dialog, int id);
// Makes room for texts set at run time (a name only known then) that do not
// fit the place the template gives them: a static wraps onto the lines it
// needs, and what stands below it moves down when the lines reach it; a
// button or check box widens on its line. The dialog grows with them.
void fitTexts(CWnd& dialog, std::initializer_list<int> ids);

// Help pages of the dialogs' Help buttons, by help key or by help id. The
// application installs what opens them (its main presentation model);
// without it a Help button opens nothing.
struct DialogHelp {
    std::function<void(const std::string& key)> openForKey;
    std::function<void(int id)> openForId;
};
void setDialogHelp(DialogHelp help);
void openHelpForKey(const std::string& key);
void openHelpForId(int id);

} // namespace UIBridgeMgmt
