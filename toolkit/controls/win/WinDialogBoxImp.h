#pragma once

#include "toolkit/controls/ModalDialogBoxImp.h"
#include "toolkit/graphics/Size.h"

class CDialog;

namespace ControlMgmtImp {

// A dialog box on Win32: the viewport operations and the dialog's own on
// the window of a dialog object it owns (a WinDialogBoxPeer, or a plain
// dialog when no dialog box was given). Deleting it deletes the dialog
// object, which destroys a window that still exists. The window exists
// only while a modal run lasts, or from the first showModeless on; window
// operations are for those times.
class WinDialogBoxImp : public ControlMgmt::ModalDialogBoxImp {
public:
    explicit WinDialogBoxImp(CDialog* dialog);
    ~WinDialogBoxImp() override;

    // Shows or hides; a dialog is not disabled as a viewport is.
    void setVisible(bool visible) override;
    // Screen coordinates: the dialog is a pop-up.
    void setBounds(int x, int y, int width, int height) override;
    GraphicsMgmt::Size getClientSize() override;
    void repaint(const GraphicsMgmt::Rect* area) override;
    GraphicsMgmt::Graphics getGraphics() override;
    void requestFocus() override;
    void setHosted() override {}
    bool isScrollCompensated() override { return false; }
    void setScrollSize(GraphicsMgmt::Size) override {}
    GraphicsMgmt::Size getScrollSize() override;
    void setVerticalScrollPosition(int, bool) override {}
    void setHorizontalScrollPosition(int, bool) override {}
    int getVerticalScrollPosition() override { return 0; }
    int getHorizontalScrollPosition() override { return 0; }
    void setMouseInside(bool) override {}
    // 2 the wait cursor, 3 the hand, anything else (4 included) the arrow.
    void setCursor(int cursorType) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void setTabStop() override {}
    // The dialog manager moves the focus; both answer true.
    bool focusNextControl() override;
    bool focusPreviousControl() override;

    // A shown modeless dialog; a modal one answers false.
    bool isShowing() override;
    int doModal() override;
    // Makes the modeless window on the resizable template the first time,
    // inside the parent viewport's window; shows it every time.
    void showModeless(ControlMgmt::Viewport* parent) override;
    void centerWindow() override;
    void placeInOwner(int xPercent, int yPercent, int widthPercent, int heightPercent) override;
    void setDefaultButton(int id) override;
    // DM_GETDEFID's answer as it is: the id in the low 16 bits, DC_HASDEFID
    // in the high ones when there is a default push button.
    int getDefaultButton() override;
    void endDialog(int id) override;
    void setTitle(std::string title) override;
    bool isCreated() override { return m_created; }

    // A dialog is never part of another window.
    virtual bool isEmbedded() { return false; }
    virtual void setEnabled(bool enabled);

    // The window controls of the dialog box are made in.
    CDialog* getDialog() const { return m_dialog; }

private:
    CDialog* m_dialog;
    bool m_created = false;
};

} // namespace ControlMgmtImp
