#pragma once

// An element's inline style over the browser's style object. Colours are
// passed as numbers (0xRRGGBB); a colour the page wrote as text reads as 0.

#include "html/HtmlHandles.h"

class IHTMLStyle;

namespace InternetExplorerIntegration {

class WinHtmlStyleImp : public HTMLMgmt::HtmlStyleImp {
public:
    // Takes over the caller's reference.
    explicit WinHtmlStyleImp(IHTMLStyle* style) : m_style(style) {}
    ~WinHtmlStyleImp() override;
    WinHtmlStyleImp(const WinHtmlStyleImp&) = delete;
    WinHtmlStyleImp& operator=(const WinHtmlStyleImp&) = delete;

    void setColor(int color) override;
    int getColor() override;
    void setBackgroundColor(int color) override;
    int getBackgroundColor() override;

private:
    IHTMLStyle* m_style;
};

} // namespace InternetExplorerIntegration
