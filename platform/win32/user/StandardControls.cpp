// The platform's own window classes: the dialog class and the standard
// controls, and what the controls share (fonts, notifications to the
// parent, the parent's colours, measuring text).

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/StandardControlsInternal.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

using namespace win32::user;

namespace win32::user::controls {

namespace {

// Keeps what the standard controls share and registers their window classes. A font set on a
// control is kept in one map by window handle; painting reads it back through drawingFont, and the
// control has to call forgetFont when it is destroyed, or a later window with the same handle
// would inherit the font. Colours and notifications go to the parent by SendMessageA, so the
// parent's code runs before those helpers return. ensureSystemClasses ties the class names to the
// procedures that use these helpers.
std::map<HWND, HFONT>& fonts() {
    static std::map<HWND, HFONT> map;
    return map;
}

} // namespace

const char* const ComboListClassName = "ComboLBox";

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

std::string windowText(HWND hwnd) {
    const int n = GetWindowTextLengthA(hwnd);
    if (n <= 0)
        return {};
    // GetWindowTextA also writes a terminating zero, so the buffer is one longer than the text;
    // the resize then cuts it to the count really copied. For "OK", n is 2, the buffer 3 and the
    // result 2.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(hwnd, text.data(), n + 1)));
    return text;
}

bool hasFocus(HWND hwnd) {
    return hwnd && GetFocus() == hwnd;
}

void notifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
}

void rememberFont(HWND hwnd, HFONT font) {
    fonts()[hwnd] = font;
}

HFONT rememberedFont(HWND hwnd) {
    auto it = fonts().find(hwnd);
    return it == fonts().end() ? nullptr : it->second;
}

HFONT drawingFont(HWND hwnd) {
    HFONT font = rememberedFont(hwnd);
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void forgetFont(HWND hwnd) {
    fonts().erase(hwnd);
}

// The parent may also set text colours in hdc while it answers, so callers ask for the brush
// before they draw text.
HBRUSH parentBrush(HWND control, HDC hdc, UINT message) {
    HWND parent = GetParent(control);
    auto brush = parent
                     ? reinterpret_cast<HBRUSH>(SendMessageA(parent, message, reinterpret_cast<WPARAM>(hdc),
                                                             reinterpret_cast<LPARAM>(control)))
                     : nullptr;
    if (!brush) // the default the parent's own default processing would give
        brush = reinterpret_cast<HBRUSH>(DefWindowProcA(control, message, reinterpret_cast<WPARAM>(hdc),
                                                        reinterpret_cast<LPARAM>(control)));
    return brush;
}

void endTracking(HWND hwnd, bool& tracking) {
    if (!tracking)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED: a handler that runs then finds
    // the tracking already over.
    tracking = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

bool canDrawNow(HWND hwnd) {
    Window* w = wm().find(hwnd);
    if (!w || !isVisible(*w))
        return false;
    // The climb tests the top-level window too and ends there.
    for (Window* cur = w; cur; cur = isTopLevel(*cur) ? nullptr : wm().find(cur->parent))
        if (!cur->redraw)
            return false;
    return true;
}

// The initialiser of m_old uses m_dc, so the class must declare m_dc first. The font stays
// selected until the destructor and must live that long.
TextMeasure::TextMeasure(HFONT font) : m_dc(GetDC(nullptr)), m_old(SelectObject(m_dc, font)) {
    TEXTMETRICA tm{};
    GetTextMetricsA(m_dc, &tm);
    m_height = tm.tmHeight > 0 ? tm.tmHeight : 16;
}

TextMeasure::~TextMeasure() {
    SelectObject(m_dc, m_old);
    ReleaseDC(nullptr, m_dc);
}

int TextMeasure::width(std::string_view text) const {
    if (text.empty())
        return 0;
    SIZE size{0, 0};
    GetTextExtentPoint32A(m_dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int TextMeasure::baseUnitX() const {
    const int all = width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // all / 26 is twice the mean width of the 52 letters, and adding 1 before halving rounds it to
    // the nearest unit: 364 gives 14 and then 7, 390 gives 15 and then 8.
    const int x = (all / 26 + 1) / 2;
    return x > 0 ? x : 4;
}

} // namespace win32::user::controls

namespace win32::user {

void ensureSystemClasses() {
    static bool done = false;
    // The flag alone does not suffice: if the dialog class can no longer be found, the whole set
    // is registered again.
    if (done && wm().findClass(DialogClassName, nullptr))
        return;
    done = true;
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR ibeam = LoadCursorA(nullptr, IDC_IBEAM);
    HBRUSH window = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    registerSystemClass(DialogClassName, CS_DBLCLKS | CS_SAVEBITS, DefDlgProcA, arrow, nullptr);
    registerSystemClass("Button", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, controls::buttonProc, arrow, nullptr);
    registerSystemClass("Static", 0, controls::staticProc, arrow, nullptr);
    registerSystemClass("Edit", CS_DBLCLKS, controls::editProc, ibeam, window);
    registerSystemClass("ListBox", CS_DBLCLKS, controls::listBoxProc, arrow, window);
    registerSystemClass("ComboBox", CS_DBLCLKS, controls::comboBoxProc, arrow, window);
    registerSystemClass(controls::ComboListClassName, CS_DBLCLKS | CS_SAVEBITS, controls::comboListProc,
                        arrow, window);
}

// Folds A to Z alone; other characters have to match exactly.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace win32::user
