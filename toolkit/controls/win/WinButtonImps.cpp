/*
 * Adapts the toolkit's view of a control (a string value, toolkit colours, a read-only state) to
 * the Windows controls that show it. Each class owns one control object and forwards to it,
 * translating checked states to strings and toolkit colours to Windows ones. Standard controls
 * keep their check state in the Windows button, form-field controls in their own flag. Changes
 * made through here neither set the modified flag nor send the parent a click.
 */
#include "toolkit/controls/win/WinButtonImps.h"

#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/win/WinColorImp.h"

namespace ControlMgmtImp {

namespace {

// A value reads "X" for checked and a single space for unchecked.
std::string valueOf(bool checked) {
    return checked ? "X" : " ";
}

COLORREF colorRef(const GraphicsMgmt::Color& color) {
    return GraphicsMgmtImp::toColorRef(color);
}

// The third, indeterminate state of a button counts as checked.
bool isButtonChecked(CButton& button) {
    return button.GetCheck() != BST_UNCHECKED;
}

} // namespace

// ---------------------------------------------------------------- standard check box

WinCheckBoxImp::~WinCheckBoxImp() {
    // The control object belongs to this class; deleting it also destroys its window if that still
    // exists.
    delete m_control;
}

// Read-only is done by disabling the window, so it takes neither mouse nor keyboard input and
// Windows gives it its disabled look.
void WinCheckBoxImp::setReadOnly(bool readOnly) {
    m_control->EnableWindow(!readOnly);
}

// Replaces the brush that the control hands out the next time it is asked for its colours; nothing
// is repainted here.
void WinCheckBoxImp::setBackgroundColor(GraphicsMgmt::Color color) {
    m_control->colors.setBackground(colorRef(color));
}

void WinCheckBoxImp::setForegroundColor(GraphicsMgmt::Color color) {
    m_control->colors.setText(colorRef(color));
}

std::string WinCheckBoxImp::getValue() {
    return valueOf(isButtonChecked(*m_control));
}

void WinCheckBoxImp::setValue(std::string value) {
    m_control->SetWindowText(value.c_str());
    m_control->SetCheck(value.empty() ? BST_UNCHECKED : BST_CHECKED);
}

// An indeterminate button becomes unchecked, since it counts as checked. SetCheck sends no
// BN_CLICKED, so the parent does not hear of the change.
void WinCheckBoxImp::toggle() {
    m_control->SetCheck(isButtonChecked(*m_control) ? BST_UNCHECKED : BST_CHECKED);
}

// ---------------------------------------------------------------- form-field check box

WinFieldCheckBoxImp::~WinFieldCheckBoxImp() {
    delete m_control;
}

// A disabled form-field control gets no clicks or Space, but it looks the same as an enabled one
// because it draws no disabled state.
void WinFieldCheckBoxImp::setReadOnly(bool readOnly) {
    m_control->EnableWindow(!readOnly);
}

// Unlike the standard box, which is asked for its colours, this control draws with its own brushes
// and pens, so the colour goes straight into them.
void WinFieldCheckBoxImp::setBackgroundColor(GraphicsMgmt::Color color) {
    m_control->setBackgroundColor(colorRef(color));
}

void WinFieldCheckBoxImp::setForegroundColor(GraphicsMgmt::Color color) {
    m_control->setMarkColor(colorRef(color));
}

std::string WinFieldCheckBoxImp::getValue() {
    return valueOf(m_control->isChecked());
}

// The single space that getValue gives for unchecked is read back as unchecked, so a value
// survives the round trip: "X" checks, "" and " " uncheck. The comparison is exact, so two spaces
// would check the box. The text is kept as the window text but is not drawn.
void WinFieldCheckBoxImp::setValue(std::string value) {
    m_control->SetWindowText(value.c_str());
    m_control->setChecked(!value.empty() && value != " ");
}

// Goes through setChecked, which invalidates the window, so the new state shows at the next
// repaint.
void WinFieldCheckBoxImp::toggle() {
    m_control->setChecked(!m_control->isChecked());
}

// ---------------------------------------------------------------- standard radio button

WinRadioButtonImp::~WinRadioButtonImp() {
    delete m_control;
}

void WinRadioButtonImp::setReadOnly(bool readOnly) {
    m_control->EnableWindow(!readOnly);
}

void WinRadioButtonImp::setBackgroundColor(GraphicsMgmt::Color color) {
    m_control->colors.setBackground(colorRef(color));
}

void WinRadioButtonImp::setForegroundColor(GraphicsMgmt::Color color) {
    m_control->colors.setText(colorRef(color));
}

std::string WinRadioButtonImp::getValue() {
    return valueOf(isButtonChecked(*m_control));
}

void WinRadioButtonImp::setValue(std::string value) {
    m_control->SetWindowText(value.c_str());
    m_control->SetCheck(value.empty() ? BST_UNCHECKED : BST_CHECKED);
}

// Touches this button alone; the others of a group keep their state, so the caller has to clear
// them.
void WinRadioButtonImp::setChecked(bool checked) {
    m_control->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

bool WinRadioButtonImp::isChecked() {
    return isButtonChecked(*m_control);
}

// ---------------------------------------------------------------- form-field radio button

WinFieldRadioButtonImp::~WinFieldRadioButtonImp() {
    delete m_control;
}

void WinFieldRadioButtonImp::setReadOnly(bool readOnly) {
    m_control->EnableWindow(!readOnly);
}

void WinFieldRadioButtonImp::setBackgroundColor(GraphicsMgmt::Color color) {
    m_control->setBackgroundColor(colorRef(color));
}

void WinFieldRadioButtonImp::setForegroundColor(GraphicsMgmt::Color color) {
    m_control->setMarkColor(colorRef(color));
}

std::string WinFieldRadioButtonImp::getValue() {
    return valueOf(m_control->isChecked());
}

void WinFieldRadioButtonImp::setValue(std::string value) {
    m_control->SetWindowText(value.c_str());
    m_control->setChecked(!value.empty());
}

// The program can clear the button this way, which a mouse click cannot: a click only ever checks
// it.
void WinFieldRadioButtonImp::setChecked(bool checked) {
    m_control->setChecked(checked);
}

bool WinFieldRadioButtonImp::isChecked() {
    return m_control->isChecked();
}

// ---------------------------------------------------------------- colour box

WinColorBoxImp::~WinColorBoxImp() {
    delete m_control;
}

void WinColorBoxImp::setBounds(int x, int y, int width, int height) {
    // With no flags set, the call moves, sizes and reorders at once. Each call puts the box at the
    // bottom of the z-order, so sibling controls that overlap it stay in front.
    m_control->SetWindowPos(&CWnd::wndBottom, x, y, width, height, 0);
}

void WinColorBoxImp::setReadOnly(bool readOnly) {
    m_control->EnableWindow(!readOnly);
}

void WinColorBoxImp::setBackgroundColor(GraphicsMgmt::Color color) {
    m_control->colors.setBackground(colorRef(color));
}

void WinColorBoxImp::setForegroundColor(GraphicsMgmt::Color color) {
    m_control->colors.setText(colorRef(color));
}

// A colour box has no checked state, so its value is simply the window text that setValue stored,
// not "X" or a space.
std::string WinColorBoxImp::getValue() {
    return windowText(m_control->m_hWnd);
}

void WinColorBoxImp::setValue(std::string value) {
    m_control->SetWindowText(value.c_str());
}

} // namespace ControlMgmtImp
