/*
 * Carries the data of one element event to its listeners and brings their answer back. The key,
 * modifier and mouse fields are public, to be filled in directly, and the getters copy them out. A
 * listener answers through put_returnValue or put_keyCode, which returnedFalse and keyCode then
 * show. The object holds a reference on both elements, so they outlive it.
 */
#include "platform/browser/EventObject.h"

#include "platform/browser/Element.h"

namespace browser {

namespace {

HRESULT give(LONG value, LONG* out) {
    if (out == nullptr)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// COM's true is VARIANT_TRUE, which is -1, so a bool is translated here and not just assigned.
HRESULT give(bool value, VARIANT_BOOL* out) {
    if (out == nullptr)
        return E_POINTER;
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

} // namespace

EventObject::EventObject(Element* source, Element* to) : m_source(source), m_to(to) {
    // Must come before any put_returnValue, because VariantCopy first clears what the target
    // holds.
    VariantInit(&m_returnValue);
    if (m_source != nullptr)
        m_source->AddRef();
    if (m_to != nullptr)
        m_to->AddRef();
}

EventObject::~EventObject() {
    VariantClear(&m_returnValue);
    if (m_source != nullptr)
        m_source->Release();
    if (m_to != nullptr)
        m_to->Release();
}

EventObject* EventObject::create(Element* source, Element* to) {
    return new EventObject(source, to);
}

ULONG EventObject::Release() {
    // The destructor is private, so dropReference, a friend of the class, is what can delete the
    // object.
    return dropReference(this, m_refs);
}

// Requires VT_BOOL: a return value never set, or a VT_I4 of 0, does not cancel the default action.
bool EventObject::returnedFalse() const {
    return m_returnValue.vt == VT_BOOL && m_returnValue.boolVal == VARIANT_FALSE;
}

HRESULT EventObject::QueryInterface(REFIID iid, void** object) {
    return answerQuery(this, iid, IID_IHTMLEventObj, object);
}

HRESULT EventObject::get_srcElement(IHTMLElement** element) {
    return giveOut<IHTMLElement>(m_source != nullptr ? m_source->html() : nullptr, element);
}

HRESULT EventObject::get_toElement(IHTMLElement** element) {
    return giveOut<IHTMLElement>(m_to != nullptr ? m_to->html() : nullptr, element);
}

HRESULT EventObject::get_altKey(VARIANT_BOOL* down) {
    return give(modifiers.alt, down);
}
HRESULT EventObject::get_ctrlKey(VARIANT_BOOL* down) {
    return give(modifiers.ctrl, down);
}
HRESULT EventObject::get_shiftKey(VARIANT_BOOL* down) {
    return give(modifiers.shift, down);
}

HRESULT EventObject::put_returnValue(VARIANT value) {
    // Makes an own copy, so the listener keeps ownership of its value; a failed copy is returned
    // to it.
    return VariantCopy(&m_returnValue, &value);
}

HRESULT EventObject::put_keyCode(LONG code) {
    keyCode = code;
    return S_OK;
}

HRESULT EventObject::get_keyCode(LONG* code) {
    return give(keyCode, code);
}
HRESULT EventObject::get_x(LONG* x) {
    return give(mouse.x, x);
}
HRESULT EventObject::get_y(LONG* y) {
    return give(mouse.y, y);
}
HRESULT EventObject::get_clientX(LONG* x) {
    return give(mouse.clientX, x);
}
HRESULT EventObject::get_clientY(LONG* y) {
    return give(mouse.clientY, y);
}
HRESULT EventObject::get_offsetX(LONG* x) {
    return give(mouse.offsetX, x);
}
HRESULT EventObject::get_offsetY(LONG* y) {
    return give(mouse.offsetY, y);
}
HRESULT EventObject::get_screenX(LONG* x) {
    return give(mouse.screenX, x);
}
HRESULT EventObject::get_screenY(LONG* y) {
    return give(mouse.screenY, y);
}

} // namespace browser
