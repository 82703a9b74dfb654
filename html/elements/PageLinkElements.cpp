/*
 * Recognizes page buttons, links and macro spans by tag, type and class, and reads or changes what
 * the page keeps in their attributes. An image carries its button id in its id attribute and other
 * elements in their title, while an anchor passes the question, and the disabling, on to a button
 * among its children. Tags, types and classes are compared in lower case. The wrappers keep no
 * copy of the attributes, so each call reads the element's present state.
 */
#include "html/elements/PageLinkElements.h"

#include "html/elements/ElementHelpers.h"

#include <cstdlib>

namespace HTMLMgmt {

namespace {

std::string lowered(const HtmlElementPtr& element, const std::string& attribute) {
    return lowerCased(element->getAttribute(attribute));
}

std::string tagOf(const HtmlElementPtr& element) {
    return lowerCased(element->getTagName());
}

bool isOneOf(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // The whole text has to match, so a class attribute that lists two classes is not
        // recognized. Callers lower the text first and pass lower-case names.
        if (text == name)
            return true;
    }
    return false;
}

} // namespace

bool MVButtonElement::isButton(const HtmlElementPtr& element) {
    if (element.isNull())
        return false;
    if (lowered(element, "type") == "submit")
        return true;
    return isOneOf(lowered(element, "class"), {"navbtnright", "navbtnleft", "navbtncenter", "contentbtn"});
}

// The tag is read during construction, so the element must not be null; isButton, by contrast,
// accepts null.
MVButtonElement::MVButtonElement(const HtmlElementPtr& element)
    : m_element(element), m_isAnchor(tagOf(element) == "a"), m_isImage(tagOf(element) == "img") {}

MVButtonElement::~MVButtonElement() {}

HtmlElementPtr MVButtonElement::buttonChild() {
    for (HtmlElementIterPtr it = m_element->getChildren(); !it->atEOL(); it->next()) {
        HtmlElementPtr child = it->getHtmlElement();
        if (isButton(child))
            return child;
    }
    return HtmlElementPtr();
}

int MVButtonElement::getButtonId() {
    if (m_isAnchor) {
        HtmlElementPtr child = buttonChild();
        // An anchor without a button child falls through to its own title.
        if (!child.isNull())
            return MVButtonElement(child).getButtonId();
    }
    if (m_isImage)
        return std::atoi(m_element->getAttribute("id").c_str());
    // atoi gives 0 for an empty or non-numeric title: "12" gives 12, "Next" gives 0.
    return std::atoi(m_element->getAttribute("title").c_str());
}

bool MVButtonElement::isEnabled() {
    if (m_isImage)
        return m_element->getAttribute("title") != "-1";
    return m_element->getAttribute("disabled") != "true";
}

void MVButtonElement::disable() {
    if (m_isAnchor) {
        HtmlElementPtr child = buttonChild();
        if (!child.isNull())
            MVButtonElement(child).disable();
        // Emptying the handlers stops the link's mouse and focus scripts, and the negative
        // tabindex takes it out of the tab order.
        for (const char* handler :
             {"onMouseOver", "onMouseOut", "onMouseDown", "onMouseUp", "onFocus", "onBlur"})
            m_element->setAttribute(handler, "");
        m_element->setAttribute("tabindex", "-1");
        return;
    }
    if (m_isImage) {
        std::string source = m_element->getAttribute("src");
        // The picture changes from its "_up" to its "_x" form: "next_up.gif" becomes "next_x.gif".
        // A source without that ending stays as it is.
        const std::string::size_type up = source.find("_up.gif");
        if (up != std::string::npos)
            m_element->setAttribute("src", source.substr(0, up) + "_x.gif");
        // From here on getButtonId answers -1 for this image.
        m_element->setAttribute("id", "-1");
        m_element->setAttribute("alt", "");
        return;
    }
    m_element->setBoolAttribute(true, "disabled");
}

bool MVAnchorElement::isVideoLink(const HtmlElementPtr& element) {
    if (element.isNull())
        return false;
    const std::string tag = tagOf(element);
    if (tag == "a")
        return true;
    if (tag != "img")
        return false;
    HtmlElementPtr parent = element->getParentElement();
    return !parent.isNull() && tagOf(parent) == "a" &&
           isOneOf(lowered(parent, "class"), {"videohelp", "quicktour", "videostate"});
}

MVAnchorElement::MVAnchorElement(const HtmlElementPtr& element) : m_element(element) {}

MVAnchorElement::~MVAnchorElement() {}

std::string MVAnchorElement::getHref() {
    // Any direct parent link serves here, whatever its class, which is wider than the test in
    // isVideoLink.
    if (tagOf(m_element) == "img") {
        HtmlElementPtr parent = m_element->getParentElement();
        if (!parent.isNull() && tagOf(parent) == "a")
            return parent->getAttribute("href");
    }
    return m_element->getAttribute("href");
}

MVLinkSpanElement::MVLinkSpanElement(const HtmlElementPtr& element) : m_element(element) {}

MVLinkSpanElement::~MVLinkSpanElement() {}

const HtmlElementPtr& MVLinkSpanElement::getParentElement() {
    return m_element->getParentElement();
}

bool isMacroSpan(const HtmlElementPtr& element) {
    return !element.isNull() && tagOf(element) == "span" &&
           isOneOf(lowered(element, "class"), {"static_macro", "dynamic_macro"});
}

bool isInVideoLink(const HtmlElementPtr& element) {
    if (element.isNull())
        return false;
    HtmlElementPtr parent = element->getParentElement();
    // isVideoLink answers false for a null parent, so an element without one needs no check here.
    return MVAnchorElement::isVideoLink(parent);
}

} // namespace HTMLMgmt
