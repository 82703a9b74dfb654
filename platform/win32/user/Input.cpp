// Keyboard and mouse input: queued as the hardware would queue it, turned
// into window messages when retrieved (target window, hit test, double
// clicks, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_PARENTNOTIFY), the keyboard
// state that follows retrieval, the US keyboard layout, and capture.

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/Hooks.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

using namespace win32::user;

namespace {

// Scan codes of set 1 for the US keyboard.
struct ScanEntry {
    int vk;
    UINT scan;
    bool extended;
};

// The first entry for a key wins. Letters, digits and keypad digits are absent because scanCodeOf
// computes them. The slash key and the keypad's divide share 0x35 and differ only in the extended
// flag.
constexpr ScanEntry scanTable[] = {
    {VK_ESCAPE, 0x01, false},    {VK_BACK, 0x0E, false},       {VK_TAB, 0x0F, false},
    {VK_RETURN, 0x1C, false},    {VK_CONTROL, 0x1D, false},    {VK_SHIFT, 0x2A, false},
    {VK_MENU, 0x38, false},      {VK_SPACE, 0x39, false},      {VK_CAPITAL, 0x3A, false},
    {VK_F1, 0x3B, false},        {VK_F2, 0x3C, false},         {VK_F3, 0x3D, false},
    {VK_F4, 0x3E, false},        {VK_F5, 0x3F, false},         {VK_F6, 0x40, false},
    {VK_F7, 0x41, false},        {VK_F8, 0x42, false},         {VK_F9, 0x43, false},
    {VK_F10, 0x44, false},       {VK_F11, 0x57, false},        {VK_F12, 0x58, false},
    {VK_HOME, 0x47, true},       {VK_UP, 0x48, true},          {VK_PRIOR, 0x49, true},
    {VK_LEFT, 0x4B, true},       {VK_RIGHT, 0x4D, true},       {VK_END, 0x4F, true},
    {VK_DOWN, 0x50, true},       {VK_NEXT, 0x51, true},        {VK_INSERT, 0x52, true},
    {VK_DELETE, 0x53, true},     {VK_OEM_MINUS, 0x0C, false},  {VK_OEM_PLUS, 0x0D, false},
    {VK_OEM_4, 0x1A, false},     {VK_OEM_6, 0x1B, false},      {VK_OEM_1, 0x27, false},
    {VK_OEM_7, 0x28, false},     {VK_OEM_3, 0x29, false},      {VK_OEM_5, 0x2B, false},
    {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false}, {VK_OEM_2, 0x35, false},
    {VK_MULTIPLY, 0x37, false},  {VK_SUBTRACT, 0x4A, false},   {VK_ADD, 0x4E, false},
    {VK_DIVIDE, 0x35, true},     {VK_DECIMAL, 0x53, false},
};

// The rows are separated by NULs, and the literal's own terminator ends the last one.
constexpr char letterRows[] = "QWERTYUIOP\0ASDFGHJKL\0ZXCVBNM";
// The scan code of the leftmost letter in each row; the others follow on from it, so W is 0x10 + 1
// = 0x11.
constexpr UINT rowStarts[] = {0x10, 0x1E, 0x2C};

const ScanEntry* scanEntry(int vk) {
    for (const auto& e : scanTable)
        if (e.vk == vk)
            return &e;
    return nullptr;
}

// The characters of the US layout: unshifted and shifted.
struct CharKey {
    int vk;
    char plain;
    char shifted;
};

// keyForCharacter searches this table backwards, from character to key, and takes the first match
// that is not a keypad key.
constexpr CharKey charKeys[] = {
    {VK_SPACE, ' ', ' '},     {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
    {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},     {VK_TAB, '\t', '\t'},    {VK_ESCAPE, 27, 27},
    {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
};
// Indexed by the digit itself: ')' is Shift+0 and '(' is Shift+9.
constexpr char shiftedDigits[] = ")!@#$%^&*(";

bool down(const std::uint8_t* state, int vk) {
    return (state[vk] & 0x80) != 0;
}

// The button is given as its virtual key code. Only the down bit 0x80 changes; the rest of the
// byte is kept.
void setLastMouseKeys(std::uint8_t* state, UINT button, bool isDown) {
    if (isDown)
        state[button] |= 0x80;
    else
        state[button] &= ~0x80;
}

WPARAM mouseKeys(const std::uint8_t* state) {
    WPARAM keys = 0;
    if (down(state, VK_LBUTTON))
        keys |= MK_LBUTTON;
    if (down(state, VK_RBUTTON))
        keys |= MK_RBUTTON;
    if (down(state, VK_MBUTTON))
        keys |= MK_MBUTTON;
    if (down(state, VK_SHIFT))
        keys |= MK_SHIFT;
    if (down(state, VK_CONTROL))
        keys |= MK_CONTROL;
    return keys;
}

// Each coordinate is cut to a signed 16-bit word, so x = -5 is stored as 0xFFFB and comes back as
// -5 when the reader sign-extends it.
LPARAM pointParam(LONG x, LONG y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

bool isKeyMessage(UINT m) {
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

// The message to deliver for a queued input event, and its side effects when
// it is taken from the queue.
bool prepareMouse(InputEvent& event, MSG* out, bool remove) {
    MSG msg = event.msg;
    const POINT pt = msg.pt;
    // A window holding the capture gets the event wherever the pointer is, and the hit then counts
    // as its client area.
    HWND target = wm().capture ? wm().capture : mouseTargetAt(pt);
    Window* w = wm().find(target);
    if (!w)
        return false;
    int hit = HTCLIENT;
    if (!wm().capture) {
        // Asking the window means sending it a message, so a mere peek skips the question and
        // assumes the client area.
        hit = remove ? static_cast<int>(SendMessageA(target, WM_NCHITTEST, 0, pointParam(pt.x, pt.y)))
                     : HTCLIENT;
        // The window procedure may have destroyed the target while it answered, so the pointer is
        // looked up again after the send.
        if (!(w = wm().find(target)))
            return false;
    }
    UINT message = msg.message;
    if (message == WM_MOUSEWHEEL) {
        // Wherever the pointer is over the window: the wheel's turn in the
        // high word, the point on the screen.
        if (remove)
            syncKeyState(event.keyState);
        *out = MSG{target,
                   WM_MOUSEWHEEL,
                   MAKEWPARAM(mouseKeys(event.keyState), LOWORD(msg.wParam)),
                   pointParam(pt.x, pt.y),
                   msg.time,
                   pt};
        return true;
    }
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    if (press && remove) {
        auto& last = wm().lastPress;
        const bool dblClass = (w->cls->style & CS_DBLCLKS) != 0 || hit != HTCLIENT;
        const bool near = std::abs(pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                          std::abs(pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // A press completes a double click only if the one before did not. Presses at 1000, 1400
        // and 1700 ms in one place give a single, a double and a single; a fourth at 2000 is a
        // double again.
        const bool isDouble = dblClass && !last.wasDouble && last.hwnd == target && last.message == message &&
                              msg.time - last.time <= 500 && near;
        // Stored before the message turns into a double click, so the next press is compared with
        // a plain button-down message.
        last = {target, message, msg.time, pt, isDouble};
        if (isDouble)
            message += 2; // WM_xBUTTONDOWN -> WM_xBUTTONDBLCLK
    }
    if (remove) {
        // The key state moves on before the sends below, so their handlers see the keys as they
        // were when this event was queued.
        syncKeyState(event.keyState);
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, message));
        if (!(w = wm().find(target)))
            return false;
        if (press) {
            HWND top = topLevelOf(target);
            if (top && top != wm().active) {
                LRESULT answer = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                              MAKELPARAM(hit, message));
                if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
                    activate(top, WA_CLICKACTIVE);
                // The window asked for the click to be swallowed. Returning false makes
                // retrieveInput go on to the next event.
                if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                    return false;
            }
            // The second test leaves out double clicks, whose message has been changed by now.
            if (hit == HTCLIENT && message == msg.message) {
                // Each ancestor hears of a press in a child, in its own client coordinates.
                for (Window* cur = wm().find(target);
                     cur && !isTopLevel(*cur) && !(cur->exStyle & WS_EX_NOPARENTNOTIFY);) {
                    Window* parent = wm().find(cur->parent);
                    if (!parent)
                        break;
                    POINT o = clientOrigin(*parent);
                    HWND parentHandle = parent->handle;
                    SendMessageA(parentHandle, WM_PARENTNOTIFY, MAKEWPARAM(message, 0),
                                 pointParam(pt.x - o.x, pt.y - o.y));
                    // Looked up by handle because the parent may have gone while it handled the
                    // notification; a null result ends the climb.
                    cur = wm().find(parentHandle);
                }
            }
            if (!(w = wm().find(target)))
                return false;
        }
    }
    // Client messages carry the held keys and client coordinates: screen point (110, 60) with the
    // client origin at (100, 50) becomes (10, 10). The others carry the hit code and the screen
    // point, and their number is shifted into the non-client range, so 0x201 becomes 0xA1.
    if (hit == HTCLIENT) {
        POINT o = clientOrigin(*w);
        *out =
            MSG{target, message, mouseKeys(event.keyState), pointParam(pt.x - o.x, pt.y - o.y), msg.time, pt};
    } else {
        *out = MSG{target,
                   message - WM_MOUSEMOVE + WM_NCMOUSEMOVE,
                   static_cast<WPARAM>(hit),
                   pointParam(pt.x, pt.y),
                   msg.time,
                   pt};
    }
    return true;
}

// Returns false when there is neither a focus nor an active window, or when the target or a window
// above it is disabled; retrieveInput then drops the key. Nothing is recorded unless the key is
// really being removed.
bool prepareKey(InputEvent& event, MSG* out, bool remove) {
    HWND target = wm().focus;
    UINT message = event.msg.message;
    if (!target) {
        // Without a focus window the active window hears the keys as system keys.
        target = wm().active;
        if (message == WM_KEYDOWN)
            message = WM_SYSKEYDOWN;
        else if (message == WM_KEYUP)
            message = WM_SYSKEYUP;
    }
    Window* w = wm().find(target);
    if (!w || !isEnabledTree(*w))
        return false;
    if (remove)
        syncKeyState(event.keyState);
    *out = event.msg;
    out->hwnd = target;
    out->message = message;
    if (remove) {
        wm().typedKey = *out;
        wm().typedCharacter = event.character;
    }
    return true;
}

} // namespace

namespace win32::user {

// Retrieval moves this state forward event by event, while asyncKeyState already reflects
// everything queued. The source must hold as many bytes as wm().keyState.
void syncKeyState(const std::uint8_t* state) {
    std::memcpy(wm().keyState, state, sizeof wm().keyState);
}

bool messageMatches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax);

// Works in two passes: the front event is first prepared without side effects to see whether it
// fits the filter, then prepared again for real once it has been taken off the queue.
bool retrieveInput(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    auto& queue = wm().input;
    while (!queue.empty()) {
        InputEvent& event = queue.front();
        MSG prepared;
        bool deliverable = isKeyMessage(event.msg.message) ? prepareKey(event, &prepared, false)
                                                           : prepareMouse(event, &prepared, false);
        if (!deliverable) {
            // Input for nobody (no window under the point, no focus) is lost.
            if (remove)
                syncKeyState(event.keyState);
            queue.pop_front();
            continue;
        }
        // An event that does not match stays at the front and holds back those behind it, so input
        // is never delivered out of order.
        if (!messageMatches(prepared, hwnd, filterMin, filterMax))
            return false;
        if (!remove) {
            *msg = prepared;
            return true;
        }
        // The copy is needed because event refers into the queue and is dead after pop_front.
        // Popping comes first so that a handler called during preparation does not meet the same
        // event again.
        InputEvent taken = event;
        queue.pop_front();
        bool key = isKeyMessage(taken.msg.message);
        bool ok = key ? prepareKey(taken, msg, true) : prepareMouse(taken, msg, true);
        // The mouse hooks see each pointer message as it is taken and may
        // keep it from its window.
        if (ok && !key && callMouseHooks(*msg))
            continue;
        if (ok)
            return true;
    }
    return false;
}

// Returns 0 for a key the layout does not know.
UINT scanCodeOf(int vk) {
    if (const ScanEntry* e = scanEntry(vk))
        return e->scan;
    if (vk >= '1' && vk <= '9')
        return 0x02 + (vk - '1');
    if (vk == '0')
        return 0x0B;
    if (vk >= 'A' && vk <= 'Z') {
        // For 'S' the first row is passed over, then column 1 of the second row gives 0x1E + 1 =
        // 0x1F.
        for (int row = 0, i = 0; row < 3; ++row) {
            for (UINT col = 0; letterRows[i]; ++col, ++i)
                if (letterRows[i] == vk)
                    return rowStarts[row] + col;
            // Steps over the NUL between two rows; without it the inner loop would stop at once on
            // the same NUL for every later row.
            ++i;
        }
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        // In the order 0 to 9. These are the codes of the navigation keys, so keypad 7 and Home
        // are both 0x47 and only the extended flag tells them apart.
        static constexpr UINT pad[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
        return pad[vk - VK_NUMPAD0];
    }
    return 0;
}

// Returns -1 when the key types nothing. The layout has no dead keys, so isDead is only ever set
// to false.
int charOfKey(int vk, const std::uint8_t* state, bool* isDead) {
    if (isDead)
        *isDead = false;
    const bool shift = down(state, VK_SHIFT);
    const bool control = down(state, VK_CONTROL);
    const bool caps = (state[VK_CAPITAL] & 0x01) != 0;
    // Ctrl wins over Shift and Caps Lock: Ctrl+C gives 'C' - 'A' + 1 = 3. Otherwise Shift and Caps
    // Lock cancel each other out, and Caps Lock affects letters alone.
    if (vk >= 'A' && vk <= 'Z') {
        if (control)
            return vk - 'A' + 1;
        return (shift != caps) ? vk : std::tolower(vk);
    }
    if (control) {
        switch (vk) {
        case VK_RETURN:
            return '\n';
        case VK_BACK:
            return 0x7F;
        case VK_OEM_4:
            return 0x1B;
        case VK_OEM_6:
            return 0x1D;
        case VK_OEM_5:
            return 0x1C;
        case VK_ESCAPE:
            return 0x1B;
        default:
            return -1;
        }
    }
    if (vk >= '0' && vk <= '9')
        return shift ? shiftedDigits[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return '0' + (vk - VK_NUMPAD0);
    for (const auto& k : charKeys)
        if (k.vk == vk)
            return static_cast<unsigned char>(shift ? k.shifted : k.plain);
    return -1;
}

// The reverse of charOfKey for typing text: the key to press and whether Shift is held, or nullopt
// for a character the layout cannot type.
std::optional<KeyStroke> keyForCharacter(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isupper(u))
        return KeyStroke{u, true};
    if (std::islower(u))
        return KeyStroke{std::toupper(u), false};
    if (std::isdigit(u))
        return KeyStroke{u, false};
    // Checked before the table, so '*' is typed as Shift+8 and not with the keypad's key.
    for (int i = 0; i < 10; ++i)
        if (shiftedDigits[i] == c)
            return KeyStroke{'0' + i, true};
    if (c == '\n')
        return KeyStroke{VK_RETURN, false};
    for (const auto& k : charKeys) {
        if (k.vk >= VK_MULTIPLY && k.vk <= VK_DIVIDE)
            continue; // the main keyboard's keys, not the keypad's
        if (k.plain == c)
            return KeyStroke{k.vk, false};
        if (k.shifted == c)
            return KeyStroke{k.vk, true};
    }
    return std::nullopt;
}

// Updates the immediate key state first and then queues the event with a snapshot of it, so the
// snapshot already includes this key.
void queueKey(int vk, bool isDown, bool extended, bool repeat) {
    auto& state = wm().asyncKeyState;
    const bool wasDown = down(state, vk);
    if (isDown) {
        // The toggle flips on the first press only; repeats while Caps Lock is held must not flip
        // it back.
        if (vk == VK_CAPITAL && !wasDown)
            state[vk] ^= 0x01;
        state[vk] |= 0x80;
    } else {
        state[vk] &= ~0x80;
    }
    const ScanEntry* entry = scanEntry(vk);
    const bool ext = extended || (entry && entry->extended);
    // Read after the update above, so pressing Alt counts as a system key itself, while its
    // release, with Alt already up, is an ordinary key-up.
    const bool alt = down(state, VK_MENU);
    UINT message = isDown ? WM_KEYDOWN : WM_KEYUP;
    if (alt || vk == VK_F10)
        message = isDown ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    // Repeat count 1 in the low word and the scan code from bit 16. Enter, code 0x1C, gives
    // 0x001C0001 when first pressed and 0xC01C0001 when released, with bits 30 and 31 set below.
    LPARAM lParam = 1 | (static_cast<LPARAM>(scanCodeOf(vk)) << 16);
    if (ext)
        lParam |= 1 << 24;
    if (alt)
        lParam |= 1 << 29;
    if (!isDown || wasDown || repeat)
        lParam |= 1 << 30;
    if (!isDown)
        lParam |= static_cast<LPARAM>(1u << 31);
    InputEvent event{};
    // No window is named yet: prepareKey picks it at retrieval, when the focus may have moved.
    event.msg = MSG{nullptr,
                    message,
                    static_cast<WPARAM>(vk),
                    static_cast<LPARAM>(static_cast<DWORD>(lParam)),
                    GetTickCount(),
                    wm().cursorPos};
    std::memcpy(event.keyState, state, sizeof event.keyState);
    wm().input.push_back(event);
}

// Relies on queueKey having just appended its event at the back.
void queueTypedKey(int vk, bool isDown, int character, bool extended, bool repeat) {
    queueKey(vk, isDown, extended, repeat);
    wm().input.back().character = character;
}

// The turn travels in the low word here, -120 as 0xFF88; prepareMouse moves it to the high word
// and adds the held keys.
void queueMouseWheel(int delta, POINT screen) {
    wm().cursorPos = screen;
    InputEvent event{};
    event.msg =
        MSG{nullptr, WM_MOUSEWHEEL,  static_cast<WPARAM>(static_cast<WORD>(static_cast<SHORT>(delta))),
            0,       GetTickCount(), screen};
    std::memcpy(event.keyState, wm().asyncKeyState, sizeof event.keyState);
    wm().input.push_back(event);
}

void queueMouseMove(POINT screen) {
    wm().cursorPos = screen;
    InputEvent event{};
    event.msg = MSG{nullptr, WM_MOUSEMOVE, 0, 0, GetTickCount(), screen};
    std::memcpy(event.keyState, wm().asyncKeyState, sizeof event.keyState);
    wm().input.push_back(event);
}

// Any button other than left or right is taken as the middle one.
void queueMouseButton(MouseButton button, bool isDown, POINT screen) {
    wm().cursorPos = screen;
    UINT vk = button == MouseButton::Left    ? VK_LBUTTON
              : button == MouseButton::Right ? VK_RBUTTON
                                             : VK_MBUTTON;
    UINT base = button == MouseButton::Left    ? WM_LBUTTONDOWN
                : button == MouseButton::Right ? WM_RBUTTONDOWN
                                               : WM_MBUTTONDOWN;
    // Done before the snapshot, so a press reports its own button as held and a release does not.
    setLastMouseKeys(wm().asyncKeyState, vk, isDown);
    InputEvent event{};
    event.msg = MSG{nullptr, isDown ? base : base + 1, 0, 0, GetTickCount(), screen};
    std::memcpy(event.keyState, wm().asyncKeyState, sizeof event.keyState);
    wm().input.push_back(event);
}

void releaseCaptureOf(HWND hwnd) {
    if (wm().capture == hwnd)
        ReleaseCapture();
}

} // namespace win32::user

SHORT GetKeyState(int vk) {
    if (vk < 0 || vk > 255)
        return 0;
    std::uint8_t s = wm().keyState[vk];
    // A key that is down gives a negative value, so callers can test for less than zero; down and
    // toggled together give 0xFF81.
    SHORT result = (s & 0x80) ? static_cast<SHORT>(0xFF80) : 0;
    if (s & 0x01)
        result |= 1;
    return result;
}

// Returns the previous holder even when nothing changes, as with an invalid window or the one that
// already has the capture.
HWND SetCapture(HWND hwnd) {
    HWND previous = wm().capture;
    if (!IsWindow(hwnd) || previous == hwnd)
        return previous;
    wm().capture = hwnd;
    displayDriver().captureChanged(hwnd);
    if (previous)
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL ReleaseCapture() {
    HWND previous = wm().capture;
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again finds no
    // holder and the notification does not repeat.
    wm().capture = nullptr;
    if (previous)
        displayDriver().captureChanged(nullptr);
    if (previous)
        SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return wm().capture;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    *point = wm().cursorPos;
    return TRUE;
}

// Only the recorded position changes; no mouse move is queued.
BOOL SetCursorPos(int x, int y) {
    wm().cursorPos = {x, y};
    return TRUE;
}
