// The Win32 factory's creators of the standard controls and bitmap buttons.

#include "datatier/base/MavletException.h"
#include "toolkit/controls/win/WinButtonImps.h"
#include "toolkit/controls/win/WinComboBoxImp.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/controls/win/WinDIBButtonImp.h"
#include "toolkit/controls/win/WinDIBLabelButtonImp.h"
#include "toolkit/controls/win/WinEditBoxImp.h"
#include "toolkit/controls/win/WinListBoxImp.h"
#include "toolkit/controls/win/WinToggleListBoxImp.h"
#include "toolkit/controls/win/WinTopicListBoxImp.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"

namespace ControlMgmtImp {

namespace {

// The list and combo boxes are created with this empty rectangle: they have no size until they are
// given bounds.
const CRect NoPlace(0, 0, 0, 0);

// The window object of a standard control in the parent's window; whether
// the window was made is not checked (the control then does nothing).
template <class Window>
Window* makeWindow(Window* window, LPCSTR className, LPCSTR text, DWORD style, ControlMgmt::Viewport* parent,
                   unsigned id) {
    // The result of createPeerWindow is dropped on purpose, so the pointer comes back even when no
    // window exists. Code that needs a window must ask for it, as makeButton does.
    WinControlFactory::createPeerWindow(*window, className, text, style,
                                        WinControlFactory::getParentWindow(parent), id);
    // Returning the argument with its own type lets the creators nest new, window creation and the
    // imp's constructor in one expression.
    return window;
}

// A bitmap button needs its window to hold its bitmap: without one it is
// not made at all.
template <class Button>
Button* makeButton(Button* button, const std::string& text, ControlMgmt::Viewport* parent, unsigned id,
                   const char* method) {
    // The text becomes the window text. For a label button that is the label, which its DrawItem
    // reads back from the window.
    if (!WinControlFactory::createPeerWindow(*button, "Button", text.c_str(),
                                             WinControlFactory::DIBButtonStyle,
                                             WinControlFactory::getParentWindow(parent), id)) {
        // The button was allocated by the caller's argument expression and nobody else holds it
        // yet, so it is deleted here before the exception makes the pointer unreachable.
        delete button;
        // The method argument names the public creator, so that the two kinds of button can be
        // told apart in the exception.
        throw Exceptions::MavletException("The button's window could not be created.", "WinControlFactory",
                                          method);
    }
    return button;
}

// Edit boxes start black on white.
ControlMgmt::EditBoxImp* makeEditBox(unsigned id, ControlMgmt::Viewport* parent, DWORD style,
                                     MvcMgmt::MvcComponent* listener) {
    // A listener selects the WinEditBoxPeer built on it; with null, a plain WinEditBoxControl is
    // used. Both are held as WinEditBoxControl, so the steps below are the same for either.
    WinEditBoxControl* control = listener ? new WinEditBoxPeer(listener) : new WinEditBoxControl;
    auto* imp = new WinEditBoxImp(makeWindow(control, "Edit", "", style, parent, id));
    // The colours are set on the finished imp, after the window was attempted, so every edit box
    // creator below gets them without code of its own.
    imp->setBackgroundColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_White));
    imp->setForegroundColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Black));
    return imp;
}

} // namespace

// The bitmap's name is also used as the window text. DrawItem of this button draws only the image,
// so that text is not painted.
ControlMgmt::DIBButtonImp* WinControlFactory::createDIBButtonImp(std::string bitmapName, unsigned short id,
                                                                 ControlMgmt::Viewport* parent) {
    WinDIBButtonImp* button = makeButton(new WinDIBButtonImp, bitmapName, parent, id, "createDIBButtonImp");
    // Must come after makeButton, because loadBitmap sizes the existing window to one image. The 5
    // divides the strip: a bitmap 200 pixels wide gives a button 40 pixels wide.
    button->loadBitmap(bitmapName, 5);
    return button;
}

// Unlike the plain bitmap button, the window text here is the label and not the bitmap's name. The
// three widths are pixel positions within one state's image: the left cap ends at leftCapWidth,
// the right cap runs from rightCapStart to stateWidth.
ControlMgmt::DIBLabelButtonImp* WinControlFactory::createDIBLabelButtonImp(
    std::string label, std::string bitmapName, unsigned short leftCapWidth, unsigned short rightCapStart,
    unsigned short stateWidth, unsigned short id, ControlMgmt::Viewport* parent) {
    WinDIBLabelButtonImp* button =
        makeButton(new WinDIBLabelButtonImp, label, parent, id, "createDIBLabelButtonImp");
    // Needs the window from makeButton: without one, loadBitmap would only store the values and
    // leave the height unset.
    button->loadBitmap(bitmapName, leftCapWidth, rightCapStart, stateWidth);
    return button;
}

// The only edit box creator that passes a listener on, and so the only one that can produce a
// WinEditBoxPeer. A null listener gives the same control class as createEditBoxImp.
ControlMgmt::EditBoxImp* WinControlFactory::createMaskedEditBoxImp(unsigned short id,
                                                                   ControlMgmt::Viewport* parent,
                                                                   MvcMgmt::MvcComponent* listener,
                                                                   bool rightAligned) {
    return makeEditBox(id, parent, rightAligned ? RightAlignedEditBoxStyle : EditBoxStyle, listener);
}

ControlMgmt::EditBoxImp* WinControlFactory::createEditBoxImp(unsigned short id,
                                                             ControlMgmt::Viewport* parent) {
    return makeEditBox(id, parent, EditBoxStyle, nullptr);
}

ControlMgmt::EditBoxImp* WinControlFactory::createNoBorderEditBoxImp(unsigned short id,
                                                                     ControlMgmt::Viewport* parent) {
    return makeEditBox(id, parent, NoBorderEditBoxStyle, nullptr);
}

// Differs from createEditBoxImp in the window style alone; the control class, the imp and the
// starting colours are shared.
ControlMgmt::EditBoxImp* WinControlFactory::createPasswordEditBoxImp(unsigned short id,
                                                                     ControlMgmt::Viewport* parent) {
    return makeEditBox(id, parent, PasswordEditBoxStyle, nullptr);
}

// The border is chosen by style when the window is created; the flag is not kept afterwards.
ControlMgmt::EditBoxImp* WinControlFactory::createMultiLineEditBoxImp(unsigned short id,
                                                                      ControlMgmt::Viewport* parent,
                                                                      bool bordered) {
    return makeEditBox(id, parent, bordered ? BorderedMultiLineEditBoxStyle : MultiLineEditBoxStyle, nullptr);
}

// The control object is created first, then its window, and the imp is wrapped round it last. If
// the window fails, the imp still exists round a control without one.
ControlMgmt::CheckBoxImp* WinControlFactory::createCheckBoxImp(unsigned short id,
                                                               ControlMgmt::Viewport* parent) {
    return new WinCheckBoxImp(makeWindow(new WinCheckBoxControl, "Button", "", CheckBoxStyle, parent, id));
}

// Passes no class name, unlike createCheckBoxImp with its "Button" class, and gives the window the
// fixed text "xBox".
ControlMgmt::CheckBoxImp* WinControlFactory::createFieldCheckBoxImp(unsigned short id,
                                                                    ControlMgmt::Viewport* parent) {
    return new WinFieldCheckBoxImp(
        makeWindow(new WinFieldCheckBoxControl, nullptr, "xBox", FieldButtonStyle, parent, id));
}

ControlMgmt::RadioButtonImp* WinControlFactory::createRadioButtonImp(unsigned short id,
                                                                     ControlMgmt::Viewport* parent) {
    return new WinRadioButtonImp(
        makeWindow(new WinRadioButtonControl, "Button", "", RadioButtonStyle, parent, id));
}

// Uses the same style, text and missing class name as createFieldCheckBoxImp; only the control and
// imp classes make it a radio button.
ControlMgmt::RadioButtonImp* WinControlFactory::createFieldRadioButtonImp(unsigned short id,
                                                                          ControlMgmt::Viewport* parent) {
    return new WinFieldRadioButtonImp(
        makeWindow(new WinFieldRadioButtonControl, nullptr, "xBox", FieldButtonStyle, parent, id));
}

// Built on a "Static" window, the Win32 class for display-only controls.
ControlMgmt::ColorBoxImp* WinControlFactory::createColorBoxImp(unsigned short id,
                                                               ControlMgmt::Viewport* parent) {
    return new WinColorBoxImp(makeWindow(new WinColorBoxControl, "Static", "", ColorBoxStyle, parent, id));
}

// From here on the imp's own create function makes the window, so makeWindow is not used and the
// parent has to be resolved here. The null at the end means that no event source is given.
ControlMgmt::ListBoxImp* WinControlFactory::createListBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                             bool sorted) {
    return WinListBoxImp::create(sorted ? SortedListBoxStyle : ListBoxStyle, NoPlace, getParentWindow(parent),
                                 id, nullptr);
}

// The source is handed over because an owner-drawn list has its items painted by someone else;
// raiseItemPaint does nothing when its source is null.
ControlMgmt::ListBoxImp* WinControlFactory::createOwnerDrawnListBoxImp(unsigned short id,
                                                                       ControlMgmt::Viewport* parent,
                                                                       MvcMgmt::MvcComponent* source) {
    return WinListBoxImp::create(OwnerDrawnListBoxStyle, NoPlace, getParentWindow(parent), id, source);
}

// The topic and toggle lists take the source before the id, the reverse of WinListBoxImp::create;
// keep this in mind when copying a call.
ControlMgmt::TopicListBoxImp* WinControlFactory::createTopicListBoxImp(unsigned short id,
                                                                       ControlMgmt::Viewport* parent,
                                                                       MvcMgmt::MvcComponent* source) {
    return WinTopicListBoxImp::create(TopicListBoxStyle, NoPlace, getParentWindow(parent), source, id);
}

ControlMgmt::ToggleListBoxImp* WinControlFactory::createToggleListBoxImp(unsigned short id,
                                                                         ControlMgmt::Viewport* parent,
                                                                         MvcMgmt::MvcComponent* source) {
    return WinToggleListBoxImp::create(ToggleListBoxStyle, NoPlace, getParentWindow(parent), source, id);
}

// A toggle list without an event source: it shares the style and class of createToggleListBoxImp,
// so a change there reaches both.
ControlMgmt::ToggleListBoxImp* WinControlFactory::createPlainToggleListBoxImp(unsigned short id,
                                                                              ControlMgmt::Viewport* parent) {
    return createToggleListBoxImp(id, parent, nullptr);
}

// The final false marks a box that is not owner-drawn; createOwnerDrawnComboBoxImp passes true
// together with its own style, and the two must agree. The flag dropDownList selects the style
// only.
ControlMgmt::ComboBoxImp* WinControlFactory::createComboBoxImp(unsigned short id,
                                                               ControlMgmt::Viewport* parent,
                                                               MvcMgmt::MvcComponent* source,
                                                               bool dropDownList) {
    return WinComboBoxImp::create(dropDownList ? DropDownListComboBoxStyle : DropDownComboBoxStyle, NoPlace,
                                  getParentWindow(parent), id, source, false);
}

ControlMgmt::ComboBoxImp* WinControlFactory::createOwnerDrawnComboBoxImp(unsigned short id,
                                                                         ControlMgmt::Viewport* parent,
                                                                         MvcMgmt::MvcComponent* source) {
    return WinComboBoxImp::create(OwnerDrawnComboBoxStyle, NoPlace, getParentWindow(parent), id, source,
                                  true);
}

} // namespace ControlMgmtImp
