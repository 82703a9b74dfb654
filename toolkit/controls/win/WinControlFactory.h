#pragma once

#include "platform/win32/user/UserTypes.h"
#include "toolkit/controls/ControlFactory.h"

class CWnd;

namespace ControlMgmtImp {

// The Win32 control factory: which peer each kind of control gets, with
// which window style, in which parent window. A peer's window is made with
// an empty rectangle and has no size until its front's setBounds moves it.
class WinControlFactory : public ControlMgmt::ControlFactory {
public:
    // The window style of each kind of peer.
    static constexpr DWORD DIBButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    static constexpr DWORD EditBoxStyle =
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NOHIDESEL;
    static constexpr DWORD RightAlignedEditBoxStyle = EditBoxStyle | ES_RIGHT;
    static constexpr DWORD NoBorderEditBoxStyle =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_NOHIDESEL;
    static constexpr DWORD PasswordEditBoxStyle = EditBoxStyle | ES_PASSWORD;
    static constexpr DWORD MultiLineEditBoxStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP |
                                                   ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL |
                                                   ES_WANTRETURN;
    static constexpr DWORD BorderedMultiLineEditBoxStyle = MultiLineEditBoxStyle | WS_BORDER;
    static constexpr DWORD CheckBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    // The self-drawn check boxes and radio buttons of form fields.
    static constexpr DWORD FieldButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    static constexpr DWORD RadioButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    static constexpr DWORD ColorBoxStyle = WS_CHILD | WS_VISIBLE;
    static constexpr DWORD ListBoxStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    static constexpr DWORD SortedListBoxStyle = ListBoxStyle | LBS_SORT;
    static constexpr DWORD OwnerDrawnListBoxStyle =
        ListBoxStyle | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    // The topic list's creator adds LBS_WANTKEYBOARDINPUT.
    static constexpr DWORD TopicListBoxStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY |
                                               LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    static constexpr DWORD ToggleListBoxStyle =
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    // Combo boxes appear on their first setVisible(true).
    static constexpr DWORD DropDownComboBoxStyle = WS_CHILD | WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWN;
    static constexpr DWORD DropDownListComboBoxStyle =
        WS_CHILD | WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST;
    static constexpr DWORD OwnerDrawnComboBoxStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                                                     CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                                                     CBS_NOINTEGRALHEIGHT;
    static constexpr DWORD WebBrowserStyle = WS_VISIBLE;
    static constexpr DWORD ViewportStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

    // The window a control placed in `parent` is made in: a dialog box's
    // dialog window; else the view that hosts the viewport, or the
    // viewport's own window. Null for no parent.
    static CWnd* getParentWindow(ControlMgmt::Viewport* parent);
    // Makes a peer's window: the style as given, an empty rectangle, the
    // parent window and the low 16 bits of the id. Whether the window was
    // made is the caller's business.
    static BOOL createPeerWindow(CWnd& peer, LPCSTR className, LPCSTR text, DWORD style, CWnd* parent,
                                 unsigned id);

    ControlMgmt::DIBButtonImp* createDIBButtonImp(std::string bitmapName, unsigned short id,
                                                  ControlMgmt::Viewport* parent) override;
    ControlMgmt::DIBLabelButtonImp* createDIBLabelButtonImp(std::string label, std::string bitmapName,
                                                            unsigned short leftCapWidth,
                                                            unsigned short rightCapStart,
                                                            unsigned short stateWidth, unsigned short id,
                                                            ControlMgmt::Viewport* parent) override;
    ControlMgmt::EditBoxImp* createMaskedEditBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                    MvcMgmt::MvcComponent* listener,
                                                    bool rightAligned) override;
    ControlMgmt::EditBoxImp* createEditBoxImp(unsigned short id, ControlMgmt::Viewport* parent) override;
    ControlMgmt::EditBoxImp* createNoBorderEditBoxImp(unsigned short id,
                                                      ControlMgmt::Viewport* parent) override;
    ControlMgmt::EditBoxImp* createPasswordEditBoxImp(unsigned short id,
                                                      ControlMgmt::Viewport* parent) override;
    ControlMgmt::EditBoxImp* createMultiLineEditBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                       bool bordered) override;
    ControlMgmt::CheckBoxImp* createCheckBoxImp(unsigned short id, ControlMgmt::Viewport* parent) override;
    ControlMgmt::CheckBoxImp* createFieldCheckBoxImp(unsigned short id,
                                                     ControlMgmt::Viewport* parent) override;
    ControlMgmt::RadioButtonImp* createRadioButtonImp(unsigned short id,
                                                      ControlMgmt::Viewport* parent) override;
    ControlMgmt::RadioButtonImp* createFieldRadioButtonImp(unsigned short id,
                                                           ControlMgmt::Viewport* parent) override;
    ControlMgmt::ColorBoxImp* createColorBoxImp(unsigned short id, ControlMgmt::Viewport* parent) override;
    ControlMgmt::ListBoxImp* createListBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                              bool sorted) override;
    ControlMgmt::ListBoxImp* createOwnerDrawnListBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                        MvcMgmt::MvcComponent* source) override;
    ControlMgmt::TopicListBoxImp* createTopicListBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                        MvcMgmt::MvcComponent* source) override;
    ControlMgmt::ToggleListBoxImp* createToggleListBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                          MvcMgmt::MvcComponent* source) override;
    ControlMgmt::ToggleListBoxImp* createPlainToggleListBoxImp(unsigned short id,
                                                               ControlMgmt::Viewport* parent) override;
    ControlMgmt::ComboBoxImp* createComboBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                MvcMgmt::MvcComponent* source, bool dropDownList) override;
    ControlMgmt::ComboBoxImp* createOwnerDrawnComboBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                          MvcMgmt::MvcComponent* source) override;
    // SM_CXVSCROLL by SM_CYHSCROLL.
    void getScrollBarSize(GraphicsMgmt::Size& size) override;
    ControlMgmt::MultimediaControlImp*
    createMultimediaControlImp(unsigned short id, ControlMgmt::Viewport* parent, int value) override;
    ControlMgmt::WebBrowserImp* createWebBrowserImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                    MvcMgmt::MvcComponent* eventSource) override;
    ControlMgmt::WebBrowser2Imp* createWebBrowser2Imp(unsigned short id, ControlMgmt::Viewport* parent,
                                                      MvcMgmt::MvcComponent* eventSource) override;
    // A WinViewportPeer child of the parent's window, scroll size 20 by 20.
    ControlMgmt::ViewportImp* createViewportImp(ControlMgmt::Viewport* parent,
                                                ControlMgmt::Viewport* viewport) override;
    // A WinDialogBoxPeer without parent window (a plain dialog when no
    // dialog box is given); the id and the flag are not used.
    ControlMgmt::ModalDialogBoxImp* createDialogBoxImp(unsigned short id, ControlMgmt::Viewport* parent,
                                                       ControlMgmt::ModalDialogBox* dialogBox,
                                                       bool flag) override;
    // Win32 has no such peer: null.
    void* createNullImp(unsigned short id, ControlMgmt::Viewport* parent, int value) override;
    unsigned short getCancelButtonId() override { return 2; }
    unsigned short getOkButtonId() override { return 1; }
    unsigned short getUserButtonIdBase() override { return 12; }
};

} // namespace ControlMgmtImp
