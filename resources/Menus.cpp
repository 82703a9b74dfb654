// The main window's menu bar and accelerator keys (resource 100, with its
// title), the context menus of forms and fields (188), and the application's
// name.

#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserTypes.h"
#include "resources/ResourceIds.h"

namespace resources {

namespace {

// The id is what the program receives when the entry is chosen. In the text, & marks the letter
// that picks the entry while the menu is open, and what follows \t is only shown at the right
// edge: the key itself works through mainAccelerators, so both places must change together.
constexpr MENUITEMTEMPLATE command(WORD id, const char* text) {
    return {MF_STRING, id, text, nullptr, 0};
}
constexpr MENUITEMTEMPLATE separator() {
    return {MF_SEPARATOR, 0, nullptr, nullptr, 0};
}
// N is deduced from the array, so an entry added to a menu is counted by itself. Only the address
// of the items is kept, which is why each menu is a namespace-scope array defined before the popup
// that uses it.
template <WORD N> constexpr MENUITEMTEMPLATE popup(const char* text, const MENUITEMTEMPLATE (&items)[N]) {
    return {MF_POPUP, 0, text, items, N};
}

// Each marked letter occurs once in this menu. A new entry needs a free one, since with a shared
// letter Windows only moves between the entries instead of choosing one.
constexpr MENUITEMTEMPLATE fileMenu[] = {
    command(1190, "Create &New Return\tCtrl+N"),
    command(1191, "&Open Saved Return...\tCtrl+O"),
    separator(),
    command(1186, "Import Last &Year's Tax Data..."),
    command(1183, "Import &Financial Information..."),
    separator(),
    command(1214, "&Save\tCtrl+S"),
    command(1213, "Save &As..."),
    command(1280, "Save As PDF..."),
    command(1241, "AutoSa&ve..."),
    command(1166, "&Backup Tax Return..."),
    separator(),
    command(1195, "Pass&word Protection..."),
    separator(),
    command(1200, "Print Set&up..."),
    command(1198, "&Print...\tCtrl+P"),
    separator(),
    command(1251, "F&iling Options"),
    command(1260, "Chec&k Status"),
    separator(),
    command(1025, "Re&cent File"),
    separator(),
    command(1176, "E&xit"),
};

// These ids recur in fieldContextMenu and mainAccelerators. Copy, for example, is 1170 here, in
// the field's context menu, and for both Ctrl+C and Ctrl+Insert, so a changed id must be changed
// in all of them.
constexpr MENUITEMTEMPLATE editMenu[] = {
    command(1173, "Cu&t\tCtrl+X"),
    command(1170, "&Copy\tCtrl+C"),
    command(1196, "&Paste\tCtrl+V"),
    separator(),
    command(1164, "&Add Itemized List...\tCtrl+A"),
    command(1194, "O&pen Itemized List..."),
    command(1189, "Mov&e Itemized List Here..."),
    separator(),
    command(1187, "&Mark Entry Tentative\tCtrl+D"),
    command(1175, "&Override...\tAlt+O"),
};

constexpr MENUITEMTEMPLATE formsMenu[] = {
    command(1193, "&Open Forms...\tCtrl+F"),
    command(1174, "&Delete Form"),
    separator(),
    command(1182, "&Hide Mini-Worksheets"),
    separator(),
    command(1184, "&Jump To Related...\tCtrl+J"),
};

// None of these commands has a key in mainAccelerators.
constexpr MENUITEMTEMPLATE reportsMenu[] = {
    command(1205, "Review &Last Year's Data"),
    command(1206, "&Compare To Last Year's Data"),
    command(1203, "Review Financial &Imports"),
    command(1204, "Review &Gleanary Imports"),
    command(1207, "Review Your &Entries"),
    command(1208, "Your &RNIRA Entries"),
    command(1209, "&Pindrel"),
    separator(),
    command(1210, "E-file &Rejection Report"),
    separator(),
    command(1211, "View Tax Summary"),
    command(1212, "View &MS Money Tax Summary"),
};

constexpr MENUITEMTEMPLATE toolsMenu[] = {
    command(1228, "Final &Error Check\tCtrl+E"),
    command(1215, "S&hoebox...\tCtrl+H"),
    separator(),
    command(1159, "&Do You Need 1040?"),
    separator(),
    command(1188, "&Memo Pad\tCtrl+M"),
    command(1167, "&Calculator"),
    separator(),
    command(1201, "Reca&lculate\tCtrl+R"),
    separator(),
    command(1218, "&Update Mavlet..."),
    command(1177, "Proxy Settings..."),
};

// The marked letter and the shortcut key are separate: T picks Tax Tips (1037) while this menu is
// open, but Ctrl+T runs IRS Instructions (1038) and Tax Tips has Ctrl+K.
constexpr MENUITEMTEMPLATE taxHelpMenu[] = {
    command(1037, "&Tax Tips\tCtrl+K"),
    command(1038, "IRS &Instructions\tCtrl+T"),
    command(1039, "IRS &Publications\tCtrl+I"),
    command(1040, "&Explain This Form\tCtrl+L"),
    command(1049, "&Cut Your Taxes"),
    command(1041, "Tax &FAQ"),
    command(1048, "Tax and Financial Planning &Library"),
    command(1047, "&Ask a Tax Advisor"),
};

// This menu and the three after it are submenus of helpMenu and must stay above it.
constexpr MENUITEMTEMPLATE webMenu[] = {
    command(1029, "&Mavlet Home Page..."),
    command(1030, "&Online Customer Support..."),
};

constexpr MENUITEMTEMPLATE servicesMenu[] = {
    command(1033, "&Banking Services..."),
    command(1034, "&Investing Services..."),
    command(1035, "&Retirement Planning..."),
};

constexpr MENUITEMTEMPLATE taxOfficeMenu[] = {
    command(1050, "&Learn more"),
    command(1036, "&Office Locator"),
};

constexpr MENUITEMTEMPLATE professionalReviewMenu[] = {
    command(1254, "&Request a Review"),
};

constexpr MENUITEMTEMPLATE helpMenu[] = {
    command(1043, "(Help Here)\tF1"),
    command(1044, "How To &Use Mavlet"),
    command(1045, "&Shortcut Keys"),
    command(1233, "Sea&rch..."),
    command(1046, "&Customer Support"),
    separator(),
    popup("Tax &Help", taxHelpMenu),
    command(1042, "&2006 Tax Changes"),
    separator(),
    popup("Mavlet on the &Web", webMenu),
    popup("Other Web &Services", servicesMenu),
    popup("Find a Tax Office", taxOfficeMenu),
    separator(),
    popup("&Professional Review", professionalReviewMenu),
    separator(),
    command(1163, "&About Mavlet"),
};

// Popups carry id 0, so a menu in the bar can be told apart only by its position, from File at 0
// to Help at 5. Reordering them shifts those positions.
constexpr MENUITEMTEMPLATE mainMenuBar[] = {
    popup("&File", fileMenu),       popup("&Edit", editMenu),   popup("Fo&rms", formsMenu),
    popup("Re&ports", reportsMenu), popup("&Tools", toolsMenu), popup("&Help", helpMenu),
};

// The commands are the main menu's own, though a label may differ: 1174 reads "Delete Form" there
// and "Delete Copy" here.
constexpr MENUITEMTEMPLATE formContextMenu[] = {
    command(1174, "&Delete Copy"),
    separator(),
    command(1182, "&Hide Mini-Worksheets"),
    separator(),
    command(1037, "&Tax Tips\tCtrl+K"),
    command(1038, "IRS &Instructions\tCtrl+T"),
    command(1040, "&Explain This Form\tCtrl+L"),
};

// The first ten entries repeat editMenu; a change to one list usually belongs in the other as
// well.
constexpr MENUITEMTEMPLATE fieldContextMenu[] = {
    command(1173, "Cu&t\tCtrl+X"),
    command(1170, "&Copy\tCtrl+C"),
    command(1196, "&Paste\tCtrl+V"),
    separator(),
    command(1164, "&Add Itemized List...\tCtrl+A"),
    command(1194, "O&pen Itemized List..."),
    command(1189, "Mov&e Itemized List Here..."),
    separator(),
    command(1187, "&Mark Entry Tentative\tCtrl+D"),
    command(1175, "&Override...\tAlt+O"),
    separator(),
    command(1184, "&Jump To Related...\tCtrl+J"),
    separator(),
    command(1037, "&Tax Tips\tCtrl+K"),
    command(1038, "IRS &Instructions\tCtrl+T"),
    command(1040, "&Explain This Form\tCtrl+L"),
};

// The two context menus share one resource as popups of a bar: Form is at position 0 and Field at
// 1.
constexpr MENUITEMTEMPLATE contextMenuBar[] = {
    popup("Form", formContextMenu),
    popup("Field", fieldContextMenu),
};

// The template holds a pointer to the bar and its entry count, here 6, worked out from the array.
constexpr MENUTEMPLATE mainMenu{mainMenuBar, sizeof mainMenuBar / sizeof mainMenuBar[0]};
constexpr MENUTEMPLATE contextMenus{contextMenuBar, sizeof contextMenuBar / sizeof contextMenuBar[0]};

// Every key is a virtual key that highlights no menu entry.
constexpr BYTE Key = FVIRTKEY | FNOINVERT;

// Letters must be capitals, because a virtual-key code equals the capital's character code; a
// small 'c' is 0x63, the code of numeric keypad 3. The modifiers must match exactly, so Ctrl+F
// (1193) and Ctrl+Shift+Alt+F (1243) do not collide. Cut, Copy and Paste have two keys each, and
// 1243 has no menu entry, so its key is the only way to it in these tables.
constexpr ACCEL mainAccelerators[] = {
    {Key | FCONTROL, 'C', 1170},
    {Key | FCONTROL, 'V', 1196},
    {Key | FSHIFT, VK_DELETE, 1173},
    {Key | FCONTROL, VK_INSERT, 1170},
    {Key | FSHIFT, VK_INSERT, 1196},
    {Key | FSHIFT, VK_F3, 1233},
    {Key, VK_F1, 1043},
    {Key | FCONTROL, 'X', 1173},
    {Key | FCONTROL, 'N', 1190},
    {Key | FCONTROL, 'O', 1191},
    {Key | FCONTROL, 'S', 1214},
    {Key | FCONTROL, 'P', 1198},
    {Key | FCONTROL, 'A', 1164},
    {Key | FCONTROL, 'D', 1187},
    {Key | FCONTROL, 'F', 1193},
    {Key | FCONTROL, 'J', 1184},
    {Key | FCONTROL, 'E', 1228},
    {Key | FCONTROL, 'H', 1215},
    {Key | FCONTROL, 'M', 1188},
    {Key | FCONTROL, 'R', 1201},
    {Key | FCONTROL, 'K', 1037},
    {Key | FCONTROL, 'T', 1038},
    {Key | FCONTROL, 'I', 1039},
    {Key | FCONTROL, 'L', 1040},
    // Edit > Override... shows Alt+O beside it.
    {Key | FALT, 'O', 1175},
    {Key | FCONTROL | FSHIFT | FALT, 'F', 1243},
};

} // namespace

// The menu bar, the accelerators and the title can share the id MainFrame because resources are
// looked up by type as well as by id.
void registerMenus() {
    win32::registerBuiltInResource(nullptr, RT_MENU, MAKEINTRESOURCE(MainFrame), &mainMenu, sizeof mainMenu);
    win32::registerBuiltInResource(nullptr, RT_MENU, MAKEINTRESOURCE(ContextMenus), &contextMenus,
                                   sizeof contextMenus);
    // The accelerators are a bare array with no count beside them, so the size in bytes is the
    // only thing that tells their number.
    win32::registerBuiltInResource(nullptr, RT_ACCELERATOR, MAKEINTRESOURCE(MainFrame), mainAccelerators,
                                   sizeof mainAccelerators);
    win32::registerString(nullptr, MainFrame, ApplicationTitle);
    win32::registerString(nullptr, ApplicationTitleString, ApplicationTitle);
}

} // namespace resources
