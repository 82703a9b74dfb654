#pragma once

// Pieces every scriptable object of the browser shares: none of them has
// type information or names, so IDispatch answers only by dispatch id.

#include "platform/com/Variant.h"

#define BROWSER_DISPATCH_WITHOUT_NAMES                                                                       \
    HRESULT GetTypeInfoCount(UINT* count) override {                                                         \
        if (count == nullptr)                                                                                \
            return E_POINTER;                                                                                \
        *count = 0;                                                                                          \
        return S_OK;                                                                                         \
    }                                                                                                        \
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {                                             \
        if (info != nullptr)                                                                                 \
            *info = nullptr;                                                                                 \
        return E_NOTIMPL;                                                                                    \
    }                                                                                                        \
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {                                 \
        return DISP_E_UNKNOWNNAME;                                                                           \
    }

class IHTMLStyleSheet;

namespace browser {

// Hands out object with a reference, as QueryInterface and the getters do.
template <class T> HRESULT giveOut(T* object, T** out) {
    if (out == nullptr)
        return E_POINTER;
    *out = object;
    if (object != nullptr)
        object->AddRef();
    return S_OK;
}

// QueryInterface of an object that offers one interface besides the IUnknown
// and IDispatch it derives from: self is that interface.
HRESULT answerQuery(IDispatch* self, REFIID iid, REFIID offered, void** object);

// Release of an object that owns itself: it goes with its last reference.
template <class T> ULONG dropReference(T* self, ULONG& refs) {
    const ULONG left = --refs;
    if (left == 0)
        delete self;
    return left;
}

// The object of class T behind an interface pointer when it is one of this
// browser's (it answers T's private id), else nullptr. No reference is kept.
template <class T> T* ownObject(IUnknown* object, REFIID privateId) {
    void* found = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(privateId, &found)) || found == nullptr)
        return nullptr;
    T* own = static_cast<T*>(found);
    own->Release();
    return own;
}

// An object without members of its own that answers only the interface
// offered (a style sheet, or IDispatch itself); one reference for the caller.
IHTMLStyleSheet* createMemberlessObject(REFIID offered);

// The one VT_DISPATCH argument of a method called through Invoke, or null.
IDispatch* dispatchArgument(const DISPPARAMS* params);
// Puts object (with a reference) into result as VT_DISPATCH, when result is given.
void returnDispatch(VARIANT* result, IDispatch* object);

} // namespace browser
