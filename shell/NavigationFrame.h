#pragma once

#include "platform/mfc/CFrameWnd.h"

class MavletRetail;
namespace UIMgmt {
class MavletPresentationModel;
}

// The program's main window: the frame of resource 100 (menu, accelerators,
// icon and the title "Mavlet 2006") in the window class the window registry
// registered for it, so that a second copy of the program finds it. Its
// title names the open return file. The frame is made by the application
// during start-up; its window comes with LoadFrame. It does not host the
// main view yet.
class NavigationFrame : public CFrameWnd {
public:
    NavigationFrame(MavletRetail* application, UIMgmt::MavletPresentationModel* model);

    // "<file name> - Mavlet 2006", or "Untitled - Mavlet 2006" while the
    // return has not been saved as a file.
    void updateTitle();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // AutoSave goes with the main window.
    void OnDestroy() override;

private:
    MavletRetail* m_application;
    UIMgmt::MavletPresentationModel* m_presentationModel;
};
