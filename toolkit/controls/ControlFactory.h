#pragma once

#include <string>

namespace GraphicsMgmt {
class Size;
}

namespace MvcMgmt {
class MvcComponent;
}

namespace ControlMgmt {

class CheckBoxImp;
class ColorBoxImp;
class ComboBoxImp;
class DIBButtonImp;
class DIBLabelButtonImp;
class EditBoxImp;
class ListBoxImp;
class ModalDialogBox;
class ModalDialogBoxImp;
class MultimediaControlImp;
class RadioButtonImp;
class ToggleListBoxImp;
class TopicListBoxImp;
class Viewport;
class ViewportImp;
class WebBrowser2Imp;
class WebBrowserImp;

// Makes the platform implementation of every portable control. The front
// asks the registered factory for the kind it wants and takes ownership of
// the answer. Control ids are 16-bit: every creator keeps only the low 16
// bits of the id it is given. The parent viewport decides the window the
// control's window is made in; `source` is the front itself, which the
// peer names as the source of its events.
//
// The application object owns the one factory of the process; constructing
// it registers it (a later factory replaces an earlier one) until it goes.
class ControlFactory {
public:
    ControlFactory();
    ControlFactory(const ControlFactory&) = delete;
    ControlFactory& operator=(const ControlFactory&) = delete;
    virtual ~ControlFactory();

    // The registered factory, unchecked: null when there is none.
    static ControlFactory* getInstance();

    virtual DIBButtonImp* createDIBButtonImp(std::string bitmapName, unsigned short id, Viewport* parent) = 0;
    virtual DIBLabelButtonImp* createDIBLabelButtonImp(std::string label, std::string bitmapName,
                                                       unsigned short leftCapWidth,
                                                       unsigned short rightCapStart,
                                                       unsigned short stateWidth, unsigned short id,
                                                       Viewport* parent) = 0;
    // The edit box reports keys and text changes to `listener`.
    virtual EditBoxImp* createMaskedEditBoxImp(unsigned short id, Viewport* parent,
                                               MvcMgmt::MvcComponent* listener, bool rightAligned) = 0;
    virtual EditBoxImp* createEditBoxImp(unsigned short id, Viewport* parent) = 0;
    virtual EditBoxImp* createNoBorderEditBoxImp(unsigned short id, Viewport* parent) = 0;
    virtual EditBoxImp* createPasswordEditBoxImp(unsigned short id, Viewport* parent) = 0;
    virtual EditBoxImp* createMultiLineEditBoxImp(unsigned short id, Viewport* parent, bool bordered) = 0;
    virtual CheckBoxImp* createCheckBoxImp(unsigned short id, Viewport* parent) = 0;
    virtual CheckBoxImp* createFieldCheckBoxImp(unsigned short id, Viewport* parent) = 0;
    virtual RadioButtonImp* createRadioButtonImp(unsigned short id, Viewport* parent) = 0;
    virtual RadioButtonImp* createFieldRadioButtonImp(unsigned short id, Viewport* parent) = 0;
    virtual ColorBoxImp* createColorBoxImp(unsigned short id, Viewport* parent) = 0;
    virtual ListBoxImp* createListBoxImp(unsigned short id, Viewport* parent, bool sorted) = 0;
    virtual ListBoxImp* createOwnerDrawnListBoxImp(unsigned short id, Viewport* parent,
                                                   MvcMgmt::MvcComponent* source) = 0;
    virtual TopicListBoxImp* createTopicListBoxImp(unsigned short id, Viewport* parent,
                                                   MvcMgmt::MvcComponent* source) = 0;
    virtual ToggleListBoxImp* createToggleListBoxImp(unsigned short id, Viewport* parent,
                                                     MvcMgmt::MvcComponent* source) = 0;
    virtual ToggleListBoxImp* createPlainToggleListBoxImp(unsigned short id, Viewport* parent) = 0;
    virtual ComboBoxImp* createComboBoxImp(unsigned short id, Viewport* parent, MvcMgmt::MvcComponent* source,
                                           bool dropDownList) = 0;
    virtual ComboBoxImp* createOwnerDrawnComboBoxImp(unsigned short id, Viewport* parent,
                                                     MvcMgmt::MvcComponent* source) = 0;
    // The width of a vertical and the height of a horizontal scroll bar.
    virtual void getScrollBarSize(GraphicsMgmt::Size& size) = 0;
    virtual MultimediaControlImp* createMultimediaControlImp(unsigned short id, Viewport* parent,
                                                             int value) = 0;
    // The browser's events name `eventSource` as their source.
    virtual WebBrowserImp* createWebBrowserImp(unsigned short id, Viewport* parent,
                                               MvcMgmt::MvcComponent* eventSource) = 0;
    virtual WebBrowser2Imp* createWebBrowser2Imp(unsigned short id, Viewport* parent,
                                                 MvcMgmt::MvcComponent* eventSource) = 0;
    // Makes the viewport's window inside the parent's, installs the answer
    // with the viewport's setImp and then lets the viewport build its
    // content.
    virtual ViewportImp* createViewportImp(Viewport* parent, Viewport* viewport) = 0;
    virtual ModalDialogBoxImp* createDialogBoxImp(unsigned short id, Viewport* parent,
                                                  ModalDialogBox* dialogBox, bool flag) = 0;
    virtual void* createNullImp(unsigned short id, Viewport* parent, int value) = 0;
    virtual unsigned short getCancelButtonId() = 0;
    // Also the id of Close buttons.
    virtual unsigned short getOkButtonId() = 0;
    // The first command id free for a dialog's own buttons.
    virtual unsigned short getUserButtonIdBase() = 0;
};

// The registered factory's scroll-bar size.
void getScrollBarSize(GraphicsMgmt::Size& size);

} // namespace ControlMgmt
