#pragma once

namespace MvcMgmt {

// Modifier bits of input events.
constexpr int ShiftModifier = 1;
constexpr int ControlModifier = 2;
constexpr int RightButtonModifier = 4; // set on right-button presses
constexpr int AltModifier = 8;         // set on key events only
constexpr int LeftButtonModifier = 16;
constexpr int ReservedModifier = 32; // no raiser sets it

// Key codes of key events: every raiser translates the platform's key into
// this one table.
constexpr int KeyEnter = 1;
constexpr int KeyBackspace = 2;
constexpr int KeyTab = 3;
constexpr int KeyShiftTab = 4; // Tab with the shift modifier
constexpr int KeyCancel = 5;
constexpr int KeyClear = 6;
constexpr int KeyShift = 7;
constexpr int KeyControl = 8;
constexpr int KeyAlt = 9;
constexpr int KeyPause = 10;
constexpr int KeyCapsLock = 11;
constexpr int KeyEscape = 12;
constexpr int KeySpace = 13;
constexpr int KeyPageUp = 14;
constexpr int KeyPageDown = 15;
constexpr int KeyEnd = 16;
constexpr int KeyHome = 17;
constexpr int KeyLeft = 18;
constexpr int KeyUp = 19;
constexpr int KeyRight = 20;
constexpr int KeyDown = 21;
constexpr int KeyOther = 22; // any key the table does not name

// The key code for a Windows virtual-key code; shiftDown turns Tab into
// KeyShiftTab.
int keyCodeFromVirtualKey(int virtualKey, bool shiftDown);

} // namespace MvcMgmt
