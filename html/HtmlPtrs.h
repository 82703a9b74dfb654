/*
 * Names the counted pointers before their classes are defined, which breaks the cycle between
 * handles and implementations: HtmlElementImp::getDocument answers an HtmlDocumentPtr, yet the
 * header defining HtmlDocument itself includes HtmlImp.h.
 */
#pragma once

// The counted pointers of the page-access layer: one per handle and one per
// implementation interface. Include HtmlHandles.h to use them.

#include "core/smartpointers/CountedPtr.h"

namespace HTMLMgmt {

class HtmlNode;
class HtmlElement;
class HtmlSelectElement;
class HtmlDocument;
class HtmlElementIter;
class HtmlSelectElementIter;
class HtmlStyle;

class HtmlNodeImp;
class HtmlElementImp;
class HtmlSelectElementImp;
class HtmlDocumentImp;
class HtmlElementIterImp;
class HtmlSelectElementIterImp;
class HtmlStyleImp;

// Iterators and styles travel in these pointers too, so a query's answer stays alive as long as
// its caller holds it.
SMARTPOINTERS_DECLARE_PTR(HtmlNodePtr, HtmlNode);
SMARTPOINTERS_DECLARE_PTR(HtmlElementPtr, HtmlElement);
SMARTPOINTERS_DECLARE_PTR(HtmlSelectElementPtr, HtmlSelectElement);
SMARTPOINTERS_DECLARE_PTR(HtmlDocumentPtr, HtmlDocument);
SMARTPOINTERS_DECLARE_PTR(HtmlElementIterPtr, HtmlElementIter);
SMARTPOINTERS_DECLARE_PTR(HtmlSelectElementIterPtr, HtmlSelectElementIter);
SMARTPOINTERS_DECLARE_PTR(HtmlStylePtr, HtmlStyle);

// Two handles can share one of these: HtmlSelectElement::asElement builds a second handle over the
// same implementation.
SMARTPOINTERS_DECLARE_PTR(HtmlNodeImpPtr, HtmlNodeImp);
SMARTPOINTERS_DECLARE_PTR(HtmlElementImpPtr, HtmlElementImp);
SMARTPOINTERS_DECLARE_PTR(HtmlSelectElementImpPtr, HtmlSelectElementImp);
SMARTPOINTERS_DECLARE_PTR(HtmlDocumentImpPtr, HtmlDocumentImp);
SMARTPOINTERS_DECLARE_PTR(HtmlElementIterImpPtr, HtmlElementIterImp);
SMARTPOINTERS_DECLARE_PTR(HtmlSelectElementIterImpPtr, HtmlSelectElementIterImp);
SMARTPOINTERS_DECLARE_PTR(HtmlStyleImpPtr, HtmlStyleImp);

} // namespace HTMLMgmt
