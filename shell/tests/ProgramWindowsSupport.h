#pragma once

// What the program's windows hold, as tests look into them: the HTML view
// inside a window, the title of the page Help Central shows, the window of
// a glyph pane.

#include <string>

#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Strings.h"
#include "platform/com/Bstr.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"

namespace shelltest {

// The first HTML view among the window's descendants, or null.
inline CHtmlView* htmlViewIn(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (auto* view = dynamic_cast<CHtmlView*>(CWnd::FromHandle(child)))
            return view;
        if (CHtmlView* inner = htmlViewIn(child))
            return inner;
    }
    return nullptr;
}

// The title of the page Help Central shows.
inline std::string helpPageTitle(HWND helpWindow) {
    CHtmlView* view = htmlViewIn(helpWindow);
    auto* document = view != nullptr ? static_cast<IHTMLDocument2*>(view->GetHtmlDocument()) : nullptr;
    if (document == nullptr)
        return "";
    BSTR title = nullptr;
    document->get_title(&title);
    const std::string text = browser::narrowBytes(browser::fromBstr(title));
    SysFreeString(title);
    document->Release();
    return text;
}

// The window of a glyph pane, or null while it has none.
inline HWND windowOf(ControlMgmt::Viewport* pane) {
    auto* imp = pane != nullptr ? dynamic_cast<ControlMgmtImp::WinViewportImp*>(pane->getImp()) : nullptr;
    return imp != nullptr && imp->getWindow() != nullptr ? imp->getWindow()->m_hWnd : nullptr;
}

} // namespace shelltest
