#pragma once

#include "platform/mfc/CWinApp.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinIconFactory.h"

// The application object. It holds the platform factories of the toolkit,
// each of which registers itself as the process-wide factory of its kind as
// it is built, so they all exist before any window, control, font, colour
// or bitmap is made. They are built in this order and go in the reverse order with the
// application object at the end of the process.
class MavletRetailWin : public CWinApp {
public:
    MavletRetailWin();
    MavletRetailWin(const MavletRetailWin&) = delete;
    MavletRetailWin& operator=(const MavletRetailWin&) = delete;
    ~MavletRetailWin() override;

private:
    GraphicsMgmtImp::WinFontFactory m_fontFactory;
    GraphicsMgmtImp::WinColorFactory m_colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory m_bitmapFactory;
    ControlMgmtImp::WinControlFactory m_controlFactory;
    GraphicsMgmtImp::WinIconFactory m_iconFactory;
    // The chart factory of the glyph engine comes last.
};
