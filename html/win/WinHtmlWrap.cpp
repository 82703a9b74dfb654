/*
 * Builds the two layers that portable code sees for a browser pointer: an implementation that
 * receives the pointer, inside a handle that owns the implementation. The pointer's reference
 * moves along this chain, so callers must not release it afterwards. Documents and elements are
 * tested for null first, while collections go straight to their iterator.
 */
#include "html/win/WinHtmlWrap.h"

#include "html/win/ComValues.h"
#include "html/win/WinHtmlDocumentImp.h"
#include "html/win/WinHtmlElementImp.h"
#include "html/win/WinHtmlElementIterImp.h"
#include "platform/browser/HtmlInterfaces.h"

namespace InternetExplorerIntegration {

using namespace HTMLMgmt;

HtmlDocumentPtr wrapDocument(IHTMLDocument2* document) {
    if (document == nullptr)
        return HtmlDocumentPtr();
    return HtmlDocumentPtr(new HtmlDocument(HtmlDocumentImpPtr(new WinHtmlDocumentImp(document))));
}

HtmlElementPtr wrapElement(IHTMLElement* element) {
    if (element == nullptr)
        return HtmlElementPtr();
    return HtmlElementPtr(new HtmlElement(HtmlElementImpPtr(new WinHtmlElementImp(element))));
}

HtmlSelectElementPtr wrapSelectElement(IHTMLElement* element) {
    if (element == nullptr)
        return HtmlSelectElementPtr();
    return HtmlSelectElementPtr(
        new HtmlSelectElement(HtmlSelectElementImpPtr(new WinHtmlSelectElementImp(element))));
}

// The reference is passed on exactly once, through wrapElement or to the select implementation.
// Only the two spellings match: a tag read as "Select" would become a plain element.
HtmlElementPtr wrapEventElement(IHTMLElement* element) {
    if (element == nullptr)
        return HtmlElementPtr();
    OwnedBstr tag;
    element->get_tagName(tag.put());
    if (tag.text() != "select" && tag.text() != "SELECT")
        return wrapElement(element);
    return HtmlElementPtr(
        new HtmlSelectElement(HtmlSelectElementImpPtr(new WinHtmlSelectElementImp(element))));
}

// A null collection is not stopped here but reaches the iterator implementation.
HtmlElementIterPtr wrapElements(IHTMLElementCollection* collection) {
    return HtmlElementIterPtr(
        new HtmlElementIter(HtmlElementIterImpPtr(new WinHtmlElementIterImp(collection))));
}

HtmlSelectElementIterPtr wrapSelectElements(IHTMLElementCollection* collection) {
    return HtmlSelectElementIterPtr(
        new HtmlSelectElementIter(HtmlSelectElementIterImpPtr(new WinHtmlSelectElementIterImp(collection))));
}

} // namespace InternetExplorerIntegration
