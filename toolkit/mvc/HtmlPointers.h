#pragma once

#include "toolkit/smartpointers/CountedPtr.h"

// The page objects that browser events carry. The toolkit only stores and
// hands them out; the HTML layer defines what they are.
namespace HTMLMgmt {

class HtmlElement {
public:
    virtual ~HtmlElement() = default;
};

class HtmlDocument {
public:
    virtual ~HtmlDocument() = default;
};

SMARTPOINTERS_DECLARE_PTR(HtmlElementPtr, HtmlElement);
SMARTPOINTERS_DECLARE_PTR(HtmlDocumentPtr, HtmlDocument);

} // namespace HTMLMgmt
