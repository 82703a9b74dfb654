#pragma once

#include <string>

#include "toolkit/controls/ViewportImp.h"

namespace ControlMgmt {

class Viewport;

// The platform side of a dialog box: a viewport implementation over a
// dialog window that exists from the start of doModal (or the first
// showModeless) to the end of the dialog.
class ModalDialogBoxImp : public ViewportImp {
public:
    virtual bool isShowing() = 0;
    // The id that ended the dialog.
    virtual int doModal() = 0;
    virtual void showModeless(Viewport* parent) = 0;
    virtual void centerWindow() = 0;
    // Position and size as percentages of the owner's window rectangle.
    virtual void placeInOwner(int xPercent, int yPercent, int widthPercent, int heightPercent) = 0;
    virtual void setDefaultButton(int id) = 0;
    // The id in the low 16 bits.
    virtual int getDefaultButton() = 0;
    virtual void endDialog(int id) = 0;
    virtual void setTitle(std::string title) = 0;
    // True once a modeless window was made.
    virtual bool isCreated() = 0;
};

} // namespace ControlMgmt
