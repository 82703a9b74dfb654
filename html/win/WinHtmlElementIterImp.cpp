/*
 * Walks a browser collection by position and hands out each element wrapped. Both iterators share
 * the cursor, which owns the collection and fetches an element anew on each request, so asking
 * twice without next() gives the same position again.
 */
#include "html/win/WinHtmlElementIterImp.h"

#include "html/win/ComValues.h"
#include "html/win/WinHtmlWrap.h"
#include "platform/browser/HtmlInterfaces.h"

namespace InternetExplorerIntegration {

WinHtmlCollectionCursor::WinHtmlCollectionCursor(IHTMLElementCollection* collection)
    : m_collection(collection) {
    // atEOL compares for equality, so a negative length would never be reached; it counts as
    // empty.
    if (m_collection == nullptr || FAILED(m_collection->get_length(&m_length)) || m_length < 0)
        m_length = 0;
}

WinHtmlCollectionCursor::~WinHtmlCollectionCursor() {
    if (m_collection != nullptr)
        m_collection->Release();
}

// Answers whether the cursor already stood at its end. With two elements, the calls give false,
// false, true.
bool WinHtmlCollectionCursor::next() {
    const bool wasAtEnd = atEOL();
    if (!wasAtEnd)
        ++m_position;
    return wasAtEnd;
}

IHTMLElement* WinHtmlCollectionCursor::current() const {
    if (m_collection == nullptr)
        return nullptr;
    OwnedVariant name;
    OwnedVariant index;
    OwnedVariant::setInt(name.get(), m_position);
    OwnedVariant::setInt(index.get(), m_position);
    IDispatch* item = nullptr;
    if (FAILED(m_collection->item(name.get(), index.get(), &item)) || item == nullptr)
        return nullptr;
    IHTMLElement* element = nullptr;
    if (FAILED(item->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(&element))))
        element = nullptr;
    item->Release();
    return element;
}

HTMLMgmt::HtmlElementPtr WinHtmlElementIterImp::getHtmlElement() {
    return wrapElement(m_cursor.current());
}

HTMLMgmt::HtmlSelectElementPtr WinHtmlSelectElementIterImp::getHtmlElement() {
    return wrapSelectElement(m_cursor.current());
}

} // namespace InternetExplorerIntegration
