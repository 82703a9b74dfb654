#include "platform/browser/Element.h"

#include "platform/browser/Collection.h"
#include "platform/browser/ComRef.h"
#include "platform/browser/Document.h"
#include "platform/browser/PrivateIds.h"
#include "platform/browser/Strings.h"
#include "platform/browser/WebBrowserControl.h"

namespace browser {

Element::Element(Document& document, std::u16string tag)
    : Node(Kind::Element, document), m_tag(std::move(tag)) {}

Element::~Element() {
    releaseSinks();
    setFrameDocument(nullptr);
}

Element* Element::from(IUnknown* object) {
    return ownObject<Element>(object, IID_BrowserElement);
}

void Element::setFrameDocument(Document* frameDocument) {
    if (frameDocument == m_frameDocument)
        return;
    if (frameDocument != nullptr)
        frameDocument->AddRef();
    if (Document* old = m_frameDocument) {
        m_frameDocument = nullptr;
        old->unload();
        old->Release();
    }
    m_frameDocument = frameDocument;
    if (frameDocument != nullptr)
        document().contentChanged(this);
}

std::vector<IDispatch*> Element::takeSinkReferences() const {
    std::vector<IDispatch*> sinks;
    sinks.reserve(m_sinks.size());
    for (const Sink& sink : m_sinks) {
        sink.sink->AddRef();
        sinks.push_back(sink.sink);
    }
    return sinks;
}

void Element::releaseSinks() {
    std::vector<Sink> sinks;
    sinks.swap(m_sinks);
    for (const Sink& sink : sinks)
        sink.sink->Release();
}

HRESULT Element::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLElement)
        *object = static_cast<IHTMLElement*>(this);
    else if (iid == IID_IHTMLElement2)
        *object = static_cast<IHTMLElement2*>(this);
    else if (iid == IID_IHTMLElement3)
        *object = static_cast<IHTMLElement3*>(this);
    else if (iid == IID_IHTMLDOMNode)
        *object = static_cast<IHTMLDOMNode*>(this);
    else if (iid == IID_IHTMLSelectElement && is(u"select"))
        *object = static_cast<IHTMLSelectElement*>(this);
    else if (iid == IID_IConnectionPointContainer)
        *object = static_cast<IConnectionPointContainer*>(this);
    else if (iid == IID_BrowserElement)
        *object = this;
    if (*object == nullptr)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG Element::AddRef() {
    return document().AddRef();
}

ULONG Element::Release() {
    return document().Release();
}

HRESULT Element::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO*, UINT*) {
    const bool method = (flags & DISPATCH_METHOD) != 0;
    switch (member) {
    case DISPID_IHTMLELEMENT2_FOCUS:
        return method ? focus() : DISP_E_MEMBERNOTFOUND;
    case DISPID_IHTMLELEMENT3_SETACTIVE:
        return method ? setActive() : DISP_E_MEMBERNOTFOUND;
    case DISPID_IHTMLELEMENT2_TABINDEX: {
        if ((flags & DISPATCH_PROPERTYGET) == 0)
            return DISP_E_MEMBERNOTFOUND;
        if (result != nullptr) {
            VariantInit(result);
            result->vt = VT_I2;
            result->iVal = tabIndexValue();
        }
        return S_OK;
    }
    case DISPID_IHTMLDOMNODE_REMOVECHILD:
    case DISPID_IHTMLDOMNODE_APPENDCHILD: {
        if (!method)
            return DISP_E_MEMBERNOTFOUND;
        IDispatch* argument = dispatchArgument(params);
        if (argument == nullptr)
            return params == nullptr || params->cArgs != 1 ? DISP_E_BADPARAMCOUNT : DISP_E_TYPEMISMATCH;
        ComRef<IHTMLDOMNode> child;
        if (FAILED(argument->QueryInterface(IID_IHTMLDOMNode, reinterpret_cast<void**>(child.put()))))
            return DISP_E_TYPEMISMATCH;
        ComRef<IHTMLDOMNode> answer;
        const HRESULT hr = member == DISPID_IHTMLDOMNODE_APPENDCHILD ? appendChild(child.get(), answer.put())
                                                                     : removeChild(child.get(), answer.put());
        if (SUCCEEDED(hr))
            returnDispatch(result, answer.get());
        return hr;
    }
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT Element::get_tagName(BSTR* tag) {
    if (tag == nullptr)
        return E_POINTER;
    *tag = toBstr(upperAscii(m_tag));
    return S_OK;
}

HRESULT Element::get_parentElement(IHTMLElement** parentElement) {
    Element* up = parent();
    return giveOut<IHTMLElement>(up != nullptr ? up->html() : nullptr, parentElement);
}

HRESULT Element::get_style(IHTMLStyle** style) {
    return giveOut<IHTMLStyle>(&m_style, style);
}

HRESULT Element::get_document(IDispatch** documentOut) {
    return giveOut<IDispatch>(static_cast<IHTMLDocument2*>(&document()), documentOut);
}

HRESULT Element::get_sourceIndex(LONG* index) {
    if (index == nullptr)
        return E_POINTER;
    *index = document().sourceIndexOf(this);
    return S_OK;
}

HRESULT Element::put_innerHTML(BSTR html) {
    setInnerHtml(fromBstr(html));
    return S_OK;
}

HRESULT Element::get_innerHTML(BSTR* html) {
    if (html == nullptr)
        return E_POINTER;
    *html = toBstr(innerHtml());
    return S_OK;
}

HRESULT Element::put_innerText(BSTR text) {
    setInnerText(fromBstr(text));
    return S_OK;
}

HRESULT Element::get_innerText(BSTR* text) {
    if (text == nullptr)
        return E_POINTER;
    *text = toBstr(innerText());
    return S_OK;
}

HRESULT Element::get_isTextEdit(VARIANT_BOOL* isTextEdit) {
    if (isTextEdit == nullptr)
        return E_POINTER;
    *isTextEdit = isTextEditElement() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT Element::get_children(IDispatch** children) {
    if (children == nullptr)
        return E_POINTER;
    *children = ElementCollection::create(document(), this, u"");
    return S_OK;
}

HRESULT Element::get_tabIndex(SHORT* index) {
    if (index == nullptr)
        return E_POINTER;
    *index = tabIndexValue();
    return S_OK;
}

HRESULT Element::focus() {
    // Only what a user could focus takes the focus; anything else ignores it.
    if (!isFocusable() || document().sourceIndexOf(this) < 0)
        return S_OK;
    return setActive();
}

HRESULT Element::setActive() {
    Document& owner = document();
    if (owner.sourceIndexOf(this) < 0 || isDisabled())
        return S_OK;
    ComRef<IHTMLDocument2> keep(&owner);
    if (owner.moveFocus(this, false) && owner.control() != nullptr)
        owner.control()->setFocusDocument(&owner);
    return S_OK;
}

HRESULT Element::appendChild(IHTMLDOMNode* childNode, IHTMLDOMNode** appended) {
    if (appended != nullptr)
        *appended = nullptr;
    Element* child = Element::from(childNode);
    // A node of another document, or one that holds this element, cannot go here.
    if (child == nullptr || &child->document() != &document() || child->contains(this))
        return E_INVALIDARG;
    append(child);
    if (child->is(u"option") && child->isSelected())
        child->setSelected(true); // a single-choice select keeps one selected option
    return giveOut<IHTMLDOMNode>(child, appended);
}

HRESULT Element::removeChild(IHTMLDOMNode* childNode, IHTMLDOMNode** removed) {
    if (removed != nullptr)
        *removed = nullptr;
    Element* child = Element::from(childNode);
    if (child == nullptr || child->parent() != this)
        return E_INVALIDARG;
    ComRef<IHTMLDOMNode> keep(child);
    remove(child);
    return giveOut<IHTMLDOMNode>(child, removed);
}

HRESULT Element::put_selectedIndex(LONG index) {
    selectOptionIndex(index);
    return S_OK;
}

HRESULT Element::get_selectedIndex(LONG* index) {
    if (index == nullptr)
        return E_POINTER;
    *index = selectedOptionIndex();
    return S_OK;
}

HRESULT Element::FindConnectionPoint(REFIID eventInterface, IConnectionPoint** point) {
    if (point == nullptr)
        return E_POINTER;
    *point = nullptr;
    if (!(eventInterface == DIID_HTMLElementEvents2))
        return CONNECT_E_NOCONNECTION;
    return giveOut<IConnectionPoint>(&m_eventsPoint, point);
}

HRESULT Element::EventsPoint::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IConnectionPoint))
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT Element::EventsPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (sink == nullptr || cookie == nullptr)
        return E_POINTER;
    *cookie = 0;
    void* events = nullptr;
    if (FAILED(sink->QueryInterface(DIID_HTMLElementEvents2, &events)) || events == nullptr)
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_owner.document().nextCookie();
    m_owner.m_sinks.push_back({*cookie, static_cast<IDispatch*>(events)});
    return S_OK;
}

HRESULT Element::EventsPoint::Unadvise(DWORD cookie) {
    auto& sinks = m_owner.m_sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->cookie == cookie) {
            IDispatch* sink = it->sink;
            sinks.erase(it);
            sink->Release();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

} // namespace browser
