#pragma once

// What the platform must offer the two web browser controls. Both
// interfaces begin with the window operations every control's peer has,
// then the browser's own operations in their slot order. Each ends with
// three queries and three operations that no caller uses; they keep their
// places, answer false and do nothing.

#include "core/smartpointers/CountedPtr.h"

#include <string>

namespace GraphicsMgmt {
class Color;
class Font;
} // namespace GraphicsMgmt

namespace ControlMgmt {

// The window operations the browser controls share with every peer.
class WebBrowserPeerImp {
public:
    virtual ~WebBrowserPeerImp() = default;
    virtual void setBounds(int x, int y, int width, int height) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void requestFocus() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual void setBackgroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setForegroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setFont(GraphicsMgmt::Font font) = 0;
    virtual void clearModified() = 0;
    virtual void setModified() = 0;
    virtual bool isModified() = 0;
    virtual bool hasFocus() = 0;
};

class WebBrowserImp : public WebBrowserPeerImp {
public:
    virtual void navigate(std::string url) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void print() = 0;
    virtual bool reservedQuery1() = 0;
    virtual bool reservedQuery2() = 0;
    virtual bool reservedQuery3() = 0;
    virtual void reservedOperation1() = 0;
    virtual void reservedOperation2() = 0;
    virtual void reservedOperation3() = 0;
};

class WebBrowser2Imp : public WebBrowserPeerImp {
public:
    virtual void navigate(std::string url) = 0;
    virtual void refresh() = 0;
    virtual void addStyleSheet(std::string href, int index) = 0;
    virtual void loadHtml(std::string html) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void print() = 0;
    virtual bool reservedQuery1() = 0;
    virtual bool reservedQuery2() = 0;
    virtual bool reservedQuery3() = 0;
    virtual void reservedOperation1() = 0;
    virtual void reservedOperation2() = 0;
    virtual void reservedOperation3() = 0;
};

SMARTPOINTERS_DECLARE_PTR(WebBrowserImpPtr, WebBrowserImp);
SMARTPOINTERS_DECLARE_PTR(WebBrowser2ImpPtr, WebBrowser2Imp);

} // namespace ControlMgmt
