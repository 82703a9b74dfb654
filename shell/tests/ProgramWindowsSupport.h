#pragma once

// What the program's windows hold, as tests look into them: the HTML view
// inside a window, the title of the page Help Central shows, the window of
// a glyph pane, the Error Check window's pane; and the answer to the list
// of related entries.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/browser/Document.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Strings.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/com/Bstr.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/user/WinUser.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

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

// Where Help Central's browser is: the address of the page it shows.
inline std::string helpPageLocation(HWND helpWindow) {
    CHtmlView* view = helpWindow != nullptr ? htmlViewIn(helpWindow) : nullptr;
    const browser::WebBrowserControl* control =
        view != nullptr ? browser::WebBrowserControl::from(view->m_pBrowserApp) : nullptr;
    if (control == nullptr || control->topDocument() == nullptr)
        return "";
    return browser::narrowBytes(control->topDocument()->location());
}

// The file a "file:///C:/Program%20Files/..." address names, as its POSIX path.
inline std::string filePathOf(const std::string& url) {
    std::string path;
    for (std::size_t i = std::string("file:///").size(); i < url.size() && url[i] != '#'; ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i] == '/' ? '\\' : url[i];
        }
    }
    return testdriver::posixPath(path);
}

// The source of the page Help Central shows ("" when it shows none).
inline std::string helpPageSource(HWND helpWindow) {
    const std::string location = helpPageLocation(helpWindow);
    if (location.rfind("file:///", 0) != 0)
        return "";
    std::ifstream in(filePathOf(location), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The window of a glyph pane, or null while it has none.
inline HWND windowOf(ControlMgmt::Viewport* pane) {
    auto* imp = pane != nullptr ? dynamic_cast<ControlMgmtImp::WinViewportImp*>(pane->getImp()) : nullptr;
    return imp != nullptr && imp->getWindow() != nullptr ? imp->getWindow()->m_hWnd : nullptr;
}

// The Error Check window's pane, or null while the window is closed.
inline UIMgmt::ErrorCheckNavViewport* errorCheckPane(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& windows) {
    CWnd* frame = windows.findWindow(UIBridgeMgmt::ErrorCheckWindowId);
    if (frame == nullptr)
        return nullptr;
    auto* view = dynamic_cast<ViewportView*>(static_cast<CFrameWnd*>(frame)->GetActiveView());
    if (view == nullptr)
        view = static_cast<SecondaryFrame*>(frame)->getView();
    return view != nullptr ? dynamic_cast<UIMgmt::ErrorCheckNavViewport*>(view->getViewport()) : nullptr;
}

// Answers the list of related entries that Jump To Related opens next:
// keeps the entries it lists in `listed` and goes to the first.
inline void goToFirstRelatedEntry(std::vector<std::string>& listed) {
    testdriver::answerDialog(
        [&listed](HWND dialog) {
            HWND list = GetDlgItem(dialog, 1098);
            listed = testdriver::listBoxState(list).items;
            SendMessageA(list, LB_SETCURSEL, 0, 0);
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        },
        {"", "Entries Related to this Line"});
}

} // namespace shelltest
