#pragma once

// The page buttons and links of interview pages: which clicked element is a
// page button (and its id, whether it is enabled, how it is disabled), which
// is a link the program follows, and which span stands for a macro inside a
// link.

#include "html/HtmlHandles.h"

#include <string>

namespace HTMLMgmt {

class MVButtonElement {
public:
    // An element of type submit, or of one of the page-button classes.
    static bool isButton(const HtmlElementPtr& element);

    explicit MVButtonElement(const HtmlElementPtr& element);
    virtual ~MVButtonElement();

    // The data tier's user event the button stands for.
    int getButtonId();
    bool isEnabled();
    void disable();

private:
    // The first child that is a button, or empty.
    HtmlElementPtr buttonChild();

    HtmlElementPtr m_element;
    bool m_isAnchor;
    bool m_isImage;
};

SMARTPOINTERS_DECLARE_PTR(MVButtonElementPtr, MVButtonElement);

class MVAnchorElement {
public:
    // Every link, and an image inside a video link.
    static bool isVideoLink(const HtmlElementPtr& element);

    explicit MVAnchorElement(const HtmlElementPtr& element);
    virtual ~MVAnchorElement();

    // The link's target; for an image inside a link, the link's.
    std::string getHref();

private:
    HtmlElementPtr m_element;
};

SMARTPOINTERS_DECLARE_PTR(MVAnchorElementPtr, MVAnchorElement);

class MVLinkSpanElement {
public:
    explicit MVLinkSpanElement(const HtmlElementPtr& element);
    virtual ~MVLinkSpanElement();

    const HtmlElementPtr& getParentElement();

private:
    HtmlElementPtr m_element;
};

// A span of the static or dynamic macro class.
bool isMacroSpan(const HtmlElementPtr& element);
// Whether the element's parent is a link.
bool isInVideoLink(const HtmlElementPtr& element);

} // namespace HTMLMgmt
