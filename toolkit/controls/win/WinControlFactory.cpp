#include "toolkit/controls/win/WinControlFactory.h"

#include "platform/mfc/CDialog.h"
#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/ModalDialogBox.h"
#include "toolkit/controls/win/WinDialogBoxImp.h"
#include "toolkit/controls/win/WinDialogBoxPeer.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "toolkit/graphics/Size.h"

namespace ControlMgmtImp {

CWnd* WinControlFactory::getParentWindow(ControlMgmt::Viewport* parent) {
    if (!parent)
        return nullptr;
    if (dynamic_cast<ControlMgmt::ModalDialogBox*>(parent)) {
        auto* dialog = dynamic_cast<WinDialogBoxImp*>(parent->getImp());
        return dialog ? dialog->getDialog() : nullptr;
    }
    auto* imp = dynamic_cast<WinViewportImp*>(parent->getImp());
    if (!imp)
        return nullptr;
    return imp->isHosted() ? static_cast<CWnd*>(imp->getHostWindow()) : static_cast<CWnd*>(imp->getWindow());
}

BOOL WinControlFactory::createPeerWindow(CWnd& peer, LPCSTR className, LPCSTR text, DWORD style, CWnd* parent,
                                         unsigned id) {
    return peer.CreateEx(0, className, text, style, CRect(0, 0, 0, 0), parent, id & 0xFFFF);
}

void WinControlFactory::getScrollBarSize(GraphicsMgmt::Size& size) {
    size.width = GetSystemMetrics(SM_CXVSCROLL);
    size.height = GetSystemMetrics(SM_CYHSCROLL);
}

ControlMgmt::ViewportImp* WinControlFactory::createViewportImp(ControlMgmt::Viewport* parent,
                                                               ControlMgmt::Viewport* viewport) {
    CWnd* parentWindow = getParentWindow(parent);
    auto* peer = new WinViewportPeer(viewport);
    LPCSTR className =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
    // A view whose window cannot be made has deleted itself.
    if (!createPeerWindow(*peer, className, "Viewport", ViewportStyle, parentWindow, 0))
        peer = nullptr;
    auto* imp = new WinViewportImp();
    imp->setWindow(peer);
    viewport->setImp(imp);
    if (peer)
        peer->SetScrollSizes(MM_TEXT, CSize(20, 20));
    viewport->buildContent();
    return imp;
}

ControlMgmt::ModalDialogBoxImp* WinControlFactory::createDialogBoxImp(unsigned short,
                                                                      ControlMgmt::Viewport* parent,
                                                                      ControlMgmt::ModalDialogBox* dialogBox,
                                                                      bool) {
    // The parent's window is looked up but the dialog window is made
    // without one.
    getParentWindow(parent);
    CDialog* dialog = dialogBox ? new WinDialogBoxPeer(dialogBox) : new CDialog("empty_dialog");
    return new WinDialogBoxImp(dialog);
}

void* WinControlFactory::createNullImp(unsigned short, ControlMgmt::Viewport* parent, int) {
    getParentWindow(parent);
    return nullptr;
}

} // namespace ControlMgmtImp
