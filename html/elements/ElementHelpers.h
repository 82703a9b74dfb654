#pragma once

// Small operations on page elements that the element wrappers, the lists
// and the page binder share.

#include "html/HtmlHandles.h"

#include <string>

namespace HTMLMgmt {

// Marks of pages (tags, types, classes, names) are compared in lower case.
inline std::string lowerCased(std::string text) {
    return Utils::MVStringUtils::toLowerCase(text);
}

// Removes the element's children one by one, taking them anew after each.
inline void removeAllChildren(const HtmlElementPtr& element) {
    for (;;) {
        HtmlElementIterPtr children = element->getChildren();
        if (children->atEOL())
            return;
        element->removeChild(children->getHtmlElement());
    }
}

} // namespace HTMLMgmt
