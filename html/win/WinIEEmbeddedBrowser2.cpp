/*
 * Hosts pages whose element events must reach the owner component. When a document completes, the
 * view first connects its event sink to the root element and then dispatches event 1100 with the
 * document, so a listener finds the sink already offered to the page. Both the view and the sink
 * keep the owner, set together through setOwnerComponent. Text loading, style sheets and printing
 * act on the document shown at the time of the call and do nothing useful before there is one.
 */
#include "html/win/WinIEEmbeddedBrowser2.h"

#include "datatier/base/StringUtils.h"
#include "html/win/ComValues.h"
#include "html/win/WinHtmlWrap.h"
#include "html/win/WinIEBrowserWindow.h"
#include "html/win/WinIEFrames.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Conversion.h"
#include "platform/com/PersistStreamInit.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"

#include <cstring>

namespace InternetExplorerIntegration {

namespace {

// The element at position index of the collection, with a reference, or NULL.
IHTMLElement* elementAt(IHTMLElementCollection* collection, LONG index) {
    OwnedVariant name;
    OwnedVariant position;
    // Both arguments carry the index: a number as the first argument already selects by position.
    OwnedVariant::setInt(name.get(), index);
    OwnedVariant::setInt(position.get(), index);
    Held<IDispatch> item;
    if (FAILED(collection->item(name.get(), position.get(), item.put())) || !item)
        return nullptr;
    IHTMLElement* element = nullptr;
    if (FAILED(item.get()->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(&element))))
        return nullptr;
    return element;
}

// A stream over a copy of the text and its terminating zero byte, owning
// its memory; NULL when it cannot be made.
IStream* streamOf(const std::string& text) {
    // The extra byte holds the terminating zero, so "abc" takes 4 bytes. The block is moveable
    // because CreateStreamOnHGlobal requires that.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (block == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // TRUE makes the stream free the block on its last release. If the call fails, the block still
    // belongs to this function and must be freed here.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    return stream;
}

} // namespace

WinIEEmbeddedBrowser2* WinIEEmbeddedBrowser2::createBrowser(const RECT& rect, CWnd* parent, UINT id) {
    auto* view = new WinIEEmbeddedBrowser2;
    createBrowserWindow(*view, "IEEmbeddedBrowser2", rect, parent, id);
    return view;
}

// The dispatch pointer is borrowed, without a reference, and stays valid as long as m_sink. m_sink
// must stay declared before m_sinkDispatch, since members are initialised in declaration order.
WinIEEmbeddedBrowser2::WinIEEmbeddedBrowser2()
    : m_sinkDispatch(m_sink.GetIDispatch(FALSE)), m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()) {}

// Covers a view that is deleted without OnDestroy having run; otherwise the pointer is already
// null.
WinIEEmbeddedBrowser2::~WinIEEmbeddedBrowser2() {
    if (m_connectedRoot != nullptr)
        m_connectedRoot->Release();
}

// The view dispatches page events with its own copy of the owner and the sink dispatches element
// events with its copy, so both must change together.
void WinIEEmbeddedBrowser2::setOwnerComponent(MvcMgmt::MvcComponent* owner) {
    m_owner = owner;
    m_sink.setOwnerComponent(owner);
}

// The view fills no background of its own before the browser control draws.
BOOL WinIEEmbeddedBrowser2::OnEraseBkgnd(CDC*) {
    return FALSE;
}

void WinIEEmbeddedBrowser2::OnDestroy() {
    CHtmlView::OnDestroy();
    // The page has let the sink go with the control; so does the view.
    if (m_connectedRoot != nullptr) {
        m_connectedRoot->Release();
        // Keeps the destructor from releasing the root a second time.
        m_connectedRoot = nullptr;
    }
}

void WinIEEmbeddedBrowser2::OnNavigateComplete2(LPCSTR) {}

// The browser calls this for frames as well as for the page, and each call looks at the view's own
// top document, not at the frame's. Connecting does not depend on an owner: the sink drops its
// events until one is set.
void WinIEEmbeddedBrowser2::OnDocumentComplete(LPCSTR) {
    Held<IHTMLDocument2> document;
    *document.put() = htmlDocumentOf(*this);
    if (!document)
        return;
    Held<IHTMLElementCollection> all;
    LONG length = 0;
    if (SUCCEEDED(document.get()->get_all(all.put())) && all && SUCCEEDED(all.get()->get_length(&length))) {
        for (LONG i = 0; i < length; ++i) {
            Held<IHTMLElement> element;
            *element.put() = elementAt(all.get(), i);
            if (element)
                connectElementEvents(element.get());
        }
    }
    if (m_owner == nullptr)
        return;
    // release() hands the document's reference to the wrapper, so document is empty from here on.
    MvcMgmt::MvcBrowserEvent event(m_owner, GetDlgCtrlID(), 1100, wrapDocument(document.release()));
    m_dispatcher->dispatchEvent(event);
}

void WinIEEmbeddedBrowser2::connectElementEvents(IHTMLElement* element) {
    OwnedBstr tag;
    element->get_tagName(tag.put());
    if (Utils::MVStringUtils::stricmp(tag.text(), "html") != 0)
        return;
    // COM promises the same pointer for one object only when IUnknown is asked for, so this is the
    // pointer to compare and to keep.
    Held<IUnknown> identity;
    if (FAILED(element->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.put()))))
        return;
    // The reference kept on the old root stops its address from being reused by a new page's root,
    // so equal pointers do mean the same element. Without this test, a second completion of the
    // same page would advise the sink again and each event would arrive twice.
    if (identity.get() == m_connectedRoot)
        return;
    Held<IConnectionPointContainer> container;
    if (FAILED(element->QueryInterface(IID_IConnectionPointContainer,
                                       reinterpret_cast<void**>(container.put()))))
        return;
    Held<IConnectionPoint> point;
    if (FAILED(container.get()->FindConnectionPoint(DIID_HTMLElementEvents2, point.put())) || !point)
        return;
    DWORD cookie = 0;
    if (FAILED(point.get()->Advise(m_sinkDispatch, &cookie)))
        return;
    // The old root is given up only once Advise has succeeded, so after any failure the record
    // still names the last connected root and a later completion can try again.
    if (m_connectedRoot != nullptr)
        m_connectedRoot->Release();
    m_connectedRoot = identity.release();
}

// The document itself reads the text from a memory stream, so no address is involved.
void WinIEEmbeddedBrowser2::loadHtml(const std::string& html) {
    Held<IStream> stream;
    *stream.put() = streamOf(html);
    if (!stream)
        return;
    Held<IDispatch> document;
    *document.put() = GetHtmlDocument();
    if (!document)
        return;
    // Not used after the query: it only makes sure that the document is an HTML document before
    // its content is replaced.
    Held<IHTMLDocument2> htmlDocument;
    Held<IPersistStreamInit> persist;
    if (FAILED(document.get()->QueryInterface(IID_IHTMLDocument2,
                                              reinterpret_cast<void**>(htmlDocument.put()))) ||
        FAILED(
            document.get()->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(persist.put()))))
        return;
    // Puts the document into its initial state before Load reads the new text.
    if (FAILED(persist.get()->InitNew()))
        return;
    persist.get()->Load(stream.get());
}

void WinIEEmbeddedBrowser2::addStyleSheet(const std::string& href, int index) {
    Held<IHTMLDocument2> document;
    *document.put() = htmlDocumentOf(*this);
    if (!document)
        return;
    const std::u16string wide = com::ansiToWide(href.c_str());
    BSTR url = SysAllocString(wide.c_str());
    // The new sheet is not needed, but its reference comes back to the caller and has to be held
    // and let go.
    Held<IHTMLStyleSheet> sheet;
    document.get()->createStyleSheet(url, index, sheet.put());
    SysFreeString(url);
}

// As in the other view, the focus moves first so that the print command applies to the content
// frame.
void WinIEEmbeddedBrowser2::printContentFrame() {
    Held<IHTMLDocument2> document;
    *document.put() = htmlDocumentOf(*this);
    forEachInnerFrame(document.get(), [](IHTMLWindow2* frame) {
        if (isContentFrame(frame))
            frame->focus();
    });
    // A blank page header and footer: the page prints as it is.
    SAFEARRAY* texts = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    if (texts == nullptr)
        return;
    bool made = true;
    for (LONG i = 0; i < 2 && made; ++i) {
        OwnedVariant blank;
        OwnedVariant::setText(blank.get(), " ");
        // SafeArrayPutElement stores a copy, so blank can go at the end of each pass. A failed
        // step ends the loop and nothing is printed, but the array is still destroyed.
        made = blank.get().bstrVal != nullptr && SUCCEEDED(SafeArrayPutElement(texts, &i, &blank.get()));
    }
    if (made) {
        VARIANT in;
        VariantInit(&in);
        in.vt = VT_ARRAY | VT_BYREF;
        // The argument points at the local variable texts, so the array must live until ExecWB has
        // returned.
        in.pparray = &texts;
        ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER, &in, nullptr);
    }
    SafeArrayDestroy(texts);
}

} // namespace InternetExplorerIntegration
