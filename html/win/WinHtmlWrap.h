#pragma once

// How the browser layer hands the browser's objects to the portable
// handles: each call makes a new implementation and a new handle over it,
// taking over the caller's reference. A NULL object gives an empty pointer
// (a collection gives an iterator that is at its end at once).

#include "html/HtmlHandles.h"

class IHTMLDocument2;
class IHTMLElement;
class IHTMLElementCollection;

namespace InternetExplorerIntegration {

HTMLMgmt::HtmlDocumentPtr wrapDocument(IHTMLDocument2* document);
HTMLMgmt::HtmlElementPtr wrapElement(IHTMLElement* element);
HTMLMgmt::HtmlSelectElementPtr wrapSelectElement(IHTMLElement* element);
// A select element (tag "select" or "SELECT") as a select element inside the
// element pointer, any other as a plain element.
HTMLMgmt::HtmlElementPtr wrapEventElement(IHTMLElement* element);
HTMLMgmt::HtmlElementIterPtr wrapElements(IHTMLElementCollection* collection);
HTMLMgmt::HtmlSelectElementIterPtr wrapSelectElements(IHTMLElementCollection* collection);

} // namespace InternetExplorerIntegration
