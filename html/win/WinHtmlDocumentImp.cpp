/*
 * Answers the page layer's document calls from the browser's COM document. Lookups by tag run
 * through taggedElements, which filters the collection of all elements, and then asCollection,
 * which turns the result into the type the wrappers take. Each step hands its reference on to the
 * next. Focus and recalculation use further document interfaces and do nothing where the browser
 * does not offer them.
 */
#include "html/win/WinHtmlDocumentImp.h"

#include "html/win/ComValues.h"
#include "html/win/WinHtmlElementIterImp.h"
#include "html/win/WinHtmlWrap.h"
#include "platform/browser/HtmlInterfaces.h"

namespace InternetExplorerIntegration {

using namespace HTMLMgmt;

namespace {

// Takes over the caller's reference and releases it whether or not the query succeeds. The
// collection outlives that release because QueryInterface added a reference of its own. Null gives
// null.
IHTMLElementCollection* asCollection(IDispatch* object) {
    IHTMLElementCollection* collection = nullptr;
    if (object != nullptr &&
        FAILED(object->QueryInterface(IID_IHTMLElementCollection, reinterpret_cast<void**>(&collection))))
        collection = nullptr;
    if (object != nullptr)
        object->Release();
    return collection;
}

} // namespace

// Takes over the reference passed in, without an AddRef; the destructor releases it along with the
// two gained here.
WinHtmlDocumentImp::WinHtmlDocumentImp(IHTMLDocument2* document) : m_document(document) {
    if (m_document == nullptr)
        return;
    if (FAILED(m_document->QueryInterface(IID_IHTMLDocument3, reinterpret_cast<void**>(&m_document3))))
        m_document3 = nullptr;
    if (FAILED(m_document->QueryInterface(IID_IHTMLDocument4, reinterpret_cast<void**>(&m_document4))))
        m_document4 = nullptr;
}

WinHtmlDocumentImp::~WinHtmlDocumentImp() {
    if (m_document4 != nullptr)
        m_document4->Release();
    if (m_document3 != nullptr)
        m_document3->Release();
    if (m_document != nullptr)
        m_document->Release();
}

HtmlElementPtr WinHtmlDocumentImp::createElement(const std::string& tag) {
    OwnedBstr name(tag);
    IHTMLElement* element = nullptr;
    if (FAILED(m_document->createElement(name.get(), &element)))
        return HtmlElementPtr();
    return wrapElement(element);
}

HtmlElementIterPtr WinHtmlDocumentImp::getInputElements() {
    return getElementsByTagName("input");
}

HtmlElementPtr WinHtmlDocumentImp::getFirstElementByTagName(const std::string& tag) {
    // A failed lookup reaches wrapElements as a null collection, and the iterator is used
    // unchecked, so that function must answer with an empty iterator and not a null one.
    HtmlElementIterPtr elements = getElementsByTagName(tag);
    if (elements->atEOL())
        return HtmlElementPtr();
    return elements->getHtmlElement();
}

HtmlSelectElementIterPtr WinHtmlDocumentImp::getSelectElements() {
    return wrapSelectElements(asCollection(taggedElements("select")));
}

HtmlElementIterPtr WinHtmlDocumentImp::getElementsByTagName(const std::string& tag) {
    return wrapElements(asCollection(taggedElements(tag)));
}

IDispatch* WinHtmlDocumentImp::taggedElements(const std::string& tag) {
    IHTMLElementCollection* all = nullptr;
    if (FAILED(m_document->get_all(&all)) || all == nullptr)
        return nullptr;
    OwnedVariant name;
    OwnedVariant::setText(name.get(), tag);
    IDispatch* tagged = nullptr;
    if (FAILED(all->tags(name.get(), &tagged)))
        tagged = nullptr;
    // The filtered result holds its own reference, so the full collection can go first.
    all->Release();
    return tagged;
}

HtmlElementPtr WinHtmlDocumentImp::getActiveElement() {
    IHTMLElement* active = nullptr;
    if (FAILED(m_document->get_activeElement(&active)))
        return HtmlElementPtr();
    return wrapElement(active);
}

void WinHtmlDocumentImp::focus() {
    if (m_document4 != nullptr)
        invokeMember(m_document4, DISPID_IHTMLDOCUMENT4_FOCUS, DISPATCH_METHOD);
}

void WinHtmlDocumentImp::recalc(bool force) {
    if (m_document3 == nullptr)
        return;
    OwnedVariant argument;
    OwnedVariant::setBool(argument.get(), force);
    invokeMember(m_document3, DISPID_IHTMLDOCUMENT3_RECALC, DISPATCH_METHOD, &argument.get(), 1);
}

} // namespace InternetExplorerIntegration
