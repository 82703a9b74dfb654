#pragma once

// Names and ids of the program's resources.

namespace resources {

// Dialog templates the toolkit builds its dialog boxes on.
inline constexpr const char* EmptyDialog = "EMPTY_DIALOG";
inline constexpr const char* EmptyResizable = "EMPTY_RESIZABLE";

// The hand cursor over viewports.
inline constexpr const char* HandCursor = "IDC_MVHAND";

// The main window's resources: its menu bar, accelerator table, icon and
// title string.
constexpr unsigned MainFrame = 100;
// The context menus of forms (pop-up 0, "Form") and fields (1, "Field").
constexpr unsigned ContextMenus = 188;
// The application's name, as the class library looks it up.
constexpr unsigned ApplicationTitleString = 57344;
inline constexpr const char* ApplicationTitle = "Mavlet 2006";

// Icons: the application's, the topic statuses and the current-topic arrow.
constexpr unsigned IconApplication = 100;
constexpr unsigned IconTickBox = 147;
constexpr unsigned IconWhiteBox = 148;
constexpr unsigned IconGreyBox = 149;
constexpr unsigned IconPaleGreenBox = 150;
constexpr unsigned IconGreenBox = 151;
constexpr unsigned IconArrow = 203;
// The topic navigator's window.
constexpr unsigned IconTopicNavigator = 153;
// The dialogs' icons.
constexpr unsigned IconSaveName = 154;
constexpr unsigned IconOpenName = 155;
constexpr unsigned IconPencil = 157;
constexpr unsigned IconCarriedEntry = 160;
constexpr unsigned IconCalculator = 162;
constexpr unsigned IconQuestion = 165;
constexpr unsigned IconErrors = 196;
constexpr unsigned IconShoebox = 175;

// The picture shown while the main window is made.
inline constexpr const char* SplashBitmap = "IDB_SPLASH";
// The clip the wait window plays.
constexpr unsigned WaitClip = 221;

// The marks of a toggle list's items, on and off (11 x 11).
inline constexpr const char* ToggleOnBitmap = "IDB_TOGGLE_ON";
inline constexpr const char* ToggleOffBitmap = "IDB_TOGGLE_OFF";

} // namespace resources
