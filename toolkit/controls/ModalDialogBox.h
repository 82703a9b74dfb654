#pragma once

#include <string>

#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcListeners.h"

namespace ControlMgmt {

class Control;
class ModalDialogBoxImp;

// A viewport shown as a dialog window built at run time on an empty
// template: modal (doModal, dialogs and wizards) or modeless in a resizable
// frame (showModeless). Subclasses make their controls from the dialog
// events, when the window exists: the base sets default bounds and asks for
// the OK and Cancel buttons when the window is created.
class ModalDialogBox : public Viewport, public MvcMgmt::MvcDialogListener, public MvcMgmt::MvcPaintListener {
public:
    // The control factory makes the implementation; the window does not
    // exist yet.
    ModalDialogBox(unsigned short id, Viewport* parent, bool flag);
    // A window that still exists goes (event 902) while this dialog box can
    // still hear it.
    ~ModalDialogBox() override;

    // White under the children.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Whether a modeless window is shown; a modal dialog answers false.
    bool isVisible() const override;
    void createControllers() override;
    // Dialogs track no hover.
    void buildContent() override;
    // OK and Cancel end the dialog when onOk and onCancel allow it. Always
    // false, so that the platform's routing goes on.
    bool onCommand(unsigned id, int code, void* extra) override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override;
    void paintComponent(MvcMgmt::MvcPaintEvent& event) override;

    // Whether the dialog may close with OK, with Cancel.
    virtual bool onOk();
    virtual bool onCancel();
    // Subclasses make their buttons with these command ids.
    virtual void createOkButton(int id);
    virtual void createCancelButton(int id);

    int getOkButtonId() const;
    int getCancelButtonId() const;
    int getUserButtonIdBase() const;
    bool isShowing() const;
    int doModal();
    void showModeless(Viewport* parent);
    void centerWindow();
    void placeInOwner(int xPercent, int yPercent, int widthPercent, int heightPercent);
    void setDefaultButton(int id);
    int getDefaultButton();
    void endDialog(int id);
    void setTitle(std::string title);
    // The dialog box holds the control under the key id from now on.
    void addControl(Control* control, int id);
    // Gives the focus to the bitmap button under the key id.
    void focusButton(int id);
    bool isCreated() const;

private:
    ModalDialogBoxImp* m_dialogImp;
};

} // namespace ControlMgmt
